#pragma once

#include <QAbstractHttpServer>
#include <QDateTime>
#include <QHash>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QList>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

// A small HTTP file server on 127.0.0.1 for the update tests and the
// screenshot tool: each path answers with a fixed status and body, sent in
// one of a few ways, and every request is recorded with its query and headers.
class LocalFileServer : public QAbstractHttpServer
{
public:
    enum class Mode {
        Normal,   // Content-Length given, the whole body at once
        Trickle,  // Content-Length given, the body in four parts 150 ms apart
        NoLength, // no Content-Length, four parts 150 ms apart, then the connection closes
        Stall,    // announces the full length, sends two of four parts, then stays silent
        // Announces `announcedLength`, sends the whole body (its last kilobyte
        // 400 ms late: the network stack reports progress at most every few
        // tenths of a second, so the figure after the final chunk only shows
        // when that chunk comes late), then stays silent: a download that
        // holds at a known fraction.
        Partial,
        Hold, // never answers
    };

    struct Route
    {
        int status = 200;
        QByteArray body;
        Mode mode = Mode::Normal;
        qint64 announcedLength = -1; // Partial only
    };

    struct Seen
    {
        QString path;
        QUrlQuery query;
        QHash<QByteArray, QByteArray> headers; // lower-case names
        qint64 receivedAtMs = 0;
    };

    quint16 start()
    {
        m_port = listen(QHostAddress::LocalHost, 0);
        return m_port;
    }

    QString url(const QString &path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path); }

    void setRoute(const QString &path, int status, const QByteArray &body, Mode mode = Mode::Normal,
                  qint64 announcedLength = -1)
    {
        m_routes.insert(path, Route{status, body, mode, announcedLength});
    }

    void reset()
    {
        m_routes.clear();
        m_seen.clear();
        for (const QPointer<QTcpSocket> &s : std::as_const(m_open)) {
            if (s)
                s->abort();
        }
        m_open.clear();
    }

    QList<Seen> seen(const QString &path) const
    {
        QList<Seen> out;
        for (const Seen &s : m_seen) {
            if (s.path == path)
                out << s;
        }
        return out;
    }

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        Seen s;
        s.path = request.url().path();
        s.query = request.query();
        for (const auto &h : request.headers())
            s.headers.insert(h.first.toLower(), h.second);
        s.receivedAtMs = QDateTime::currentMSecsSinceEpoch();
        m_seen << s;

        const auto it = m_routes.constFind(s.path);
        if (it != m_routes.constEnd() && it->mode == Mode::Hold) {
            m_open << QPointer<QTcpSocket>(socket);
            return true;
        }
        QHttpServerResponder responder = makeResponder(request, socket);
        if (it == m_routes.constEnd()) {
            responder.write(QHttpServerResponder::StatusCode::NotFound);
            return true;
        }
        const Route &r = *it;
        const auto status = static_cast<QHttpServerResponder::StatusCode>(r.status);
        if (r.mode == Mode::Normal) {
            responder.write(r.body, {{"Content-Type", "application/octet-stream"}}, status);
            return true;
        }
        responder.writeStatusLine(status);
        if (r.mode == Mode::NoLength) {
            responder.writeHeaders({{"Content-Type", "application/octet-stream"}, {"Connection", "close"}});
        } else {
            const qint64 length = r.mode == Mode::Partial && r.announcedLength >= 0 ? r.announcedLength : r.body.size();
            responder.writeHeaders(
                {{"Content-Type", "application/octet-stream"}, {"Content-Length", QByteArray::number(length)}});
        }
        QPointer<QTcpSocket> guard(socket);
        m_open << guard;
        if (r.mode == Mode::Partial) {
            const qsizetype late = qMin<qsizetype>(1000, r.body.size());
            responder.writeBody(r.body.left(r.body.size() - late));
            const QByteArray tail = r.body.right(late);
            QTimer::singleShot(400, this, [guard, tail]() {
                if (guard)
                    guard->write(tail);
            });
            return true;
        }
        // Parts well apart, so that the client reports progress between them.
        const int parts = r.mode == Mode::Stall ? 2 : 4;
        const qsizetype partSize = (r.body.size() + 3) / 4;
        // The responder ends the header block with the first part of the body.
        responder.writeBody(r.body.left(partSize));
        for (int i = 1; i < parts; ++i) {
            const QByteArray part = r.body.mid(i * partSize, partSize);
            const bool last = i == parts - 1;
            const bool closeAfter = last && r.mode == Mode::NoLength;
            QTimer::singleShot(i * 150, this, [guard, part, closeAfter]() {
                if (!guard)
                    return;
                guard->write(part);
                if (closeAfter)
                    guard->disconnectFromHost();
            });
        }
        return true;
    }

    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
    }

private:
    quint16 m_port = 0;
    QHash<QString, Route> m_routes;
    QList<Seen> m_seen;
    QList<QPointer<QTcpSocket>> m_open;
};
