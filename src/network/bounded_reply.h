#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class QNetworkReply;

// Reads a network reply as its bytes arrive, under a cap on what it may
// deliver and a deadline on how long it may take, whatever the framing
// (announced length, chunked, none, compressed: what counts is what the reply
// hands over after decoding). The reply gets a small read buffer, so the
// network stack stops taking bytes from the peer while nobody reads; a reply
// that goes over a bound is aborted and remembers why.
//
// The reader is a child of the reply and goes with it.
class BoundedReply : public QObject
{
    Q_OBJECT

public:
    enum class Cut {
        None,
        TooLarge,   // more than maxBytes arrived, or were announced
        Deadline,   // not finished within deadlineMs
        TooSlow,    // fewer than minBytesPerWindow arrived within one rate window
        SinkFailed, // the sink refused bytes (a file that cannot be written)
    };

    struct Limits
    {
        qint64 maxBytes = 0;  // 0: no cap
        int deadlineMs = 0;   // 0: no deadline
        int rateWindowMs = 0; // 0: no minimum rate
        qint64 minBytesPerWindow = 0;
    };

    // Where the bytes go instead of memory; false when they could not be kept.
    using Sink = std::function<bool(const QByteArray &bytes)>;

    // How much of a reply the network stack holds for the reader at most.
    static constexpr qint64 kReadBufferBytes = 256 * 1024;

    static BoundedReply *attach(QNetworkReply *reply, const Limits &limits, Sink sink = {});
    static BoundedReply *of(const QNetworkReply *reply);

    // What arrived so far (after reading what the reply still holds). Empty
    // once the reply was cut off, and always empty with a sink.
    QByteArray body();
    Cut cut() const { return m_cut; }
    qint64 received() const { return m_received; }

private:
    BoundedReply(QNetworkReply *reply, const Limits &limits, Sink sink);
    void drain();
    void checkAnnouncedLength();
    void checkRate();
    void cutOff(Cut why);

    QPointer<QNetworkReply> m_reply;
    Limits m_limits;
    Sink m_sink;
    QByteArray m_body;
    qint64 m_received = 0;
    qint64 m_receivedAtWindowStart = 0;
    Cut m_cut = Cut::None;
    bool m_draining = false;
    QTimer m_deadline;
    QTimer m_rateWindow;
};
