#include "network/reply_reader.h"

#include "network/json_variant.h"
#include "models/list_rows.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <memory>
#include <utility>

namespace vesk {

ReplyReader::ReplyReader(QObject *parent)
    : QObject(parent)
{
    m_thread.setObjectName(QStringLiteral("ReplyReader"));
}

ReplyReader::~ReplyReader()
{
    if (m_thread.isRunning()) {
        m_thread.quit();
        m_thread.wait();
    }
}

bool ReplyReader::readBody(const QByteArray &body, QVariant *data)
{
    // A list of records is read straight into the values handed on; what
    // that reader leaves, Qt's decides.
    if (readJsonVariant(body, data))
        return true;
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError || doc.isNull())
        return false;
    *data = doc.toVariant();
    return true;
}

void ReplyReader::read(QByteArray body, bool read, Done done, Prepare prepare)
{
    if (m_pending == 0 && (!read || body.size() <= kReadAtOnceBytes)) {
        QVariant data;
        const bool isJson = read && readBody(body, &data);
        if (isJson && prepare)
            prepare(data);
        done(isJson, data);
        return;
    }
    if (!m_worker) {
        // Made when first needed: a session of small replies never starts it.
        m_worker = new QObject;
        m_worker->moveToThread(&m_thread);
        connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
        m_thread.start();
    }
    ++m_pending;
    QMetaObject::invokeMethod(
        m_worker,
        [this, body = std::move(body), read, done = std::move(done), prepare = std::move(prepare)]() mutable {
            auto data = std::make_shared<QVariant>();
            const bool isJson = read && readBody(body, data.get());
            // The bytes go here too, not on the window's thread.
            body = QByteArray();
            if (isJson && prepare)
                prepare(*data);
            prepare = nullptr;
            QMetaObject::invokeMethod(
                this,
                [this, isJson, data, done = std::move(done)]() {
                    --m_pending;
                    done(isJson, *data);
                    // What no one kept of a long reply is freed off the window's thread.
                    vesk::releaseElsewhere(std::exchange(*data, QVariant()));
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

} // namespace vesk
