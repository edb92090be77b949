#include "network/bounded_reply.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace {
const char *const kReaderProperty = "vesk_bounded_reply";
}

BoundedReply *BoundedReply::attach(QNetworkReply *reply, const Limits &limits, Sink sink)
{
    auto *reader = new BoundedReply(reply, limits, std::move(sink));
    reply->setProperty(kReaderProperty, QVariant::fromValue(static_cast<QObject *>(reader)));
    return reader;
}

BoundedReply *BoundedReply::of(const QNetworkReply *reply)
{
    return reply ? qobject_cast<BoundedReply *>(reply->property(kReaderProperty).value<QObject *>()) : nullptr;
}

BoundedReply::BoundedReply(QNetworkReply *reply, const Limits &limits, Sink sink)
    : QObject(reply),
      m_reply(reply),
      m_limits(limits),
      m_sink(std::move(sink))
{
    // Back-pressure: without a bound the network stack keeps filling the
    // reply's buffer from the socket whether or not anyone reads it.
    reply->setReadBufferSize(kReadBufferBytes);
    connect(reply, &QIODevice::readyRead, this, &BoundedReply::drain);
    connect(reply, &QNetworkReply::metaDataChanged, this, &BoundedReply::checkAnnouncedLength);

    if (m_limits.deadlineMs > 0) {
        m_deadline.setSingleShot(true);
        m_deadline.setInterval(m_limits.deadlineMs);
        connect(&m_deadline, &QTimer::timeout, this, [this]() { cutOff(Cut::Deadline); });
        m_deadline.start();
    }
    if (m_limits.rateWindowMs > 0 && m_limits.minBytesPerWindow > 0) {
        m_rateWindow.setInterval(m_limits.rateWindowMs);
        connect(&m_rateWindow, &QTimer::timeout, this, &BoundedReply::checkRate);
        m_rateWindow.start();
    }
    connect(reply, &QNetworkReply::finished, this, [this]() {
        m_deadline.stop();
        m_rateWindow.stop();
    });
}

QByteArray BoundedReply::body()
{
    drain();
    return m_cut == Cut::None ? m_body : QByteArray();
}

void BoundedReply::drain()
{
    // abort() reports the end at once, and the handler of that end reads the
    // body again: it finds the reader busy or the reply cut off.
    if (m_draining || m_cut != Cut::None || !m_reply)
        return;
    m_draining = true;
    while (m_cut == Cut::None && m_reply && m_reply->bytesAvailable() > 0) {
        qint64 room = kReadBufferBytes;
        if (m_limits.maxBytes > 0)
            room = qMin(room, m_limits.maxBytes - m_received + 1); // one byte more tells "over the cap"
        const QByteArray chunk = m_reply->read(qMax<qint64>(room, 1));
        if (chunk.isEmpty())
            break;
        m_received += chunk.size();
        if (m_limits.maxBytes > 0 && m_received > m_limits.maxBytes) {
            cutOff(Cut::TooLarge);
            break;
        }
        if (m_sink) {
            if (!m_sink(chunk)) {
                cutOff(Cut::SinkFailed);
                break;
            }
        } else {
            m_body.append(chunk);
        }
    }
    m_draining = false;
}

void BoundedReply::checkAnnouncedLength()
{
    if (!m_reply || m_limits.maxBytes <= 0)
        return;
    // An announced length is what is sent on the wire; a compressed body may
    // announce little and decode to much, which drain() catches.
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > m_limits.maxBytes)
        cutOff(Cut::TooLarge);
}

void BoundedReply::checkRate()
{
    const qint64 inWindow = m_received - m_receivedAtWindowStart;
    m_receivedAtWindowStart = m_received;
    if (inWindow < m_limits.minBytesPerWindow)
        cutOff(Cut::TooSlow);
}

void BoundedReply::cutOff(Cut why)
{
    if (m_cut != Cut::None || !m_reply)
        return;
    m_cut = why;
    m_body.clear();
    m_body.squeeze();
    m_deadline.stop();
    m_rateWindow.stop();
    if (!m_reply->isFinished())
        m_reply->abort();
}
