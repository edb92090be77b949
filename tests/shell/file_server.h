#pragma once

#include <QHash>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

// A minimal HTTP/1.1 file server. A route can hold its answer back (the
// client waits) or send only part of a declared body and keep the
// connection open, which holds a download in progress.
class FileServer : public QObject
{
public:
    struct Route {
        int status = 200;
        QByteArray body;
        qint64 declaredLength = -1;   // Content-Length when it differs from the body
        bool hold = false;            // never answer
        // Send the last kilobyte a moment later: the network stack reports
        // progress at most every few tenths of a second, so the figure after
        // the final chunk only shows when that chunk comes late.
        bool lateTail = false;
    };

    FileServer()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this]() {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                m_sockets.append(socket);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket]() { serve(socket); });
            }
        });
        m_server.listen(QHostAddress::LocalHost, 0);
    }
    ~FileServer() override
    {
        for (const QPointer<QTcpSocket> &s : std::as_const(m_sockets)) {
            if (s)
                s->abort();
        }
    }

    QString url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }
    void setRoute(const QString &path, const Route &route) { m_routes.insert(path, route); }

    // Every path asked for, in order.
    QStringList paths;

private:
    void serve(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
        buffer.clear();
        QString path = requestLine.size() > 1 ? QString::fromLatin1(requestLine.at(1)) : QString();
        path = path.section(QLatin1Char('?'), 0, 0);
        paths << path;
        const Route route = m_routes.value(path, Route{404, QByteArray("not found"), -1, false});
        if (route.hold)
            return;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(route.status) + " X\r\n";
        head += "Content-Length: "
                + QByteArray::number(route.declaredLength >= 0 ? route.declaredLength : route.body.size()) + "\r\n";
        head += "Content-Type: application/octet-stream\r\nConnection: keep-alive\r\n\r\n";
        socket->write(head);
        if (!route.lateTail) {
            socket->write(route.body);
            socket->flush();
            return;
        }
        socket->write(route.body.left(route.body.size() - 1000));
        socket->flush();
        QPointer<QTcpSocket> guard(socket);
        const QByteArray tail = route.body.right(1000);
        QTimer::singleShot(400, this, [guard, tail]() {
            if (guard) {
                guard->write(tail);
                guard->flush();
            }
        });
    }

    QTcpServer m_server;
    QHash<QString, Route> m_routes;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QList<QPointer<QTcpSocket>> m_sockets;
};
