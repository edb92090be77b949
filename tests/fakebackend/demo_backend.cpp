#include "demo_backend.h"

#include <QHostAddress>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QTcpServer>
#include <QUrlQuery>

struct DemoBackend::Private
{
    QHttpServer server;
    quint16 port = 0;
    QJsonArray log;
};

DemoBackend::DemoBackend(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{
    d->server.setMissingHandler([this](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
        QJsonObject entry;
        entry.insert(QStringLiteral("path"), request.url().path());
        entry.insert(QStringLiteral("query"), request.url().query());
        entry.insert(QStringLiteral("body"), QString::fromUtf8(request.body()));
        d->log.append(entry);
        const QJsonObject body{{QStringLiteral("message"), QStringLiteral("Not found")}};
        responder.write(QJsonDocument(body), QHttpServerResponder::StatusCode::NotFound);
    });
}

DemoBackend::~DemoBackend() = default;

bool DemoBackend::start(quint16 port, const QString &seedFile)
{
    Q_UNUSED(seedFile);
    d->port = d->server.listen(QHostAddress::LocalHost, port);
    return d->port != 0;
}

quint16 DemoBackend::port() const { return d->port; }
QString DemoBackend::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/api/v1").arg(d->port); }
QString DemoBackend::wsUrl() const { return QStringLiteral("ws://127.0.0.1:%1/ws").arg(d->port); }
QJsonArray DemoBackend::requestLog() const { return d->log; }
void DemoBackend::clearRequestLog() { d->log = QJsonArray(); }
void DemoBackend::reset() { d->log = QJsonArray(); }
