#pragma once

// Internals shared by the demo backend's core and its route files, one file
// per business area.

#include "demo_backend.h"

#include <QAbstractHttpServer>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

#include <functional>

class QTcpSocket;
class QWebSocket;

namespace demo {


// What the handlers need of a request, kept beyond the server's own request
// object so that an answer can be held back.
struct Incoming
{
    QString method;
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
};

// Answers every request itself and writes the HTTP answer straight to the
// connection: routing sees the raw path segments (an id with an encoded "/"
// stays one segment), and an answer can be sent later than the request.
class HttpServer : public QAbstractHttpServer
{
public:
    std::function<void(const Incoming &, QTcpSocket *)> handler;

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &, QTcpSocket *) override { }
};

struct Reply
{
    int status = 200;
    QJsonValue body; // undefined: no body
    QByteArray raw;  // used when rawBody is set
    bool rawBody = false;
};


inline Reply ok(const QJsonValue &body)
{
    return Reply{200, body, {}, false};
}
inline Reply created(const QJsonValue &body)
{
    return Reply{201, body, {}, false};
}
inline Reply refuse(int status, const QString &message)
{
    return Reply{status, QJsonObject{{QStringLiteral("message"), message}}, {}, false};
}
inline Reply refuse(int status, const QStringList &messages)
{
    return Reply{status, QJsonObject{{QStringLiteral("message"), QJsonArray::fromStringList(messages)}}, {}, false};
}

QString nowIso();
QString randomToken();
int indexOfId(const QJsonArray &list, const QString &id, const QString &key = QStringLiteral("id"));
bool matches(const QJsonObject &record, const QStringList &fields, const QString &needle);
QJsonArray limited(const QJsonArray &list, const QUrlQuery &query);
QJsonObject listReply(const QJsonArray &all, const QUrlQuery &query);
// Keys of a payload that the server owns and never takes from a client.
void mergeInto(QJsonObject &record, const QJsonObject &payload, const QStringList &ownedKeys);
double number(const QJsonValue &v, double fallback = 0);
QString text(const QJsonObject &o, const QString &key);

} // namespace demo

using namespace demo;


struct DemoBackend::Private
{
    HttpServer server;
    quint16 port = 0;
    QJsonArray log;
    QString seedFile;
    QString lastToken;

    struct Scripted
    {
        QString pathContains;
        int status;
        QByteArray body;
        QString method; // set: this method, and the path must equal pathContains
    };
    QList<Scripted> scripted;
    QList<QPair<QString, int>> delays;
    struct Refusal
    {
        QString pathContains;
        QString bodyContains;
        int status;
        QString message;
    };
    QList<Refusal> refusals;
    int latency = 0;
    bool wholeLists = false;
    int inFlight = 0;
    int maxInFlight = 0;

    // The store.
    QJsonArray roles, users, customers, trucks, fares, orders, accounts, categories, cashEntries, debts, periods,
        auditLogs;
    QHash<QString, QString> tokens; // access token -> user id
    // Tokens ended by a change of their user's rights or a lock, with the
    // reason the next request is told.
    QHash<QString, QString> revoked;
    QSet<QString> customerCodes; // case-folded, while customerCodesValid
    bool customerCodesValid = false;
    int sequence = 1000;

    QList<QWebSocket *> sockets;
    std::function<void(const Incoming &, QTcpSocket *)> handle;

    bool loadSeed();
    QString nextId(const QString &prefix) { return QStringLiteral("%1-%2").arg(prefix).arg(++sequence); }

    Reply route(const QString &method, const QStringList &seg, const QUrlQuery &query, const QJsonObject &body,
                const QJsonObject &user, const QString &token);

    QJsonObject publicUser(const QJsonObject &u) const;
    QJsonObject orderView(const QJsonObject &o) const;
    QJsonObject cashEntryView(const QJsonObject &e) const;
    QJsonObject debtView(const QJsonObject &d) const;
    QJsonObject customerRef(const QString &id) const;
    QJsonArray normalisedCharges(const QJsonValue &charges);

    Reply login(const QJsonObject &body);
    Reply changePassword(const QJsonObject &body, const QJsonObject &user);
    Reply users_(const QString &method, const QStringList &seg, const QUrlQuery &query, const QJsonObject &body,
                 const QJsonObject &user);
    Reply roles_(const QString &method, const QStringList &seg, const QJsonObject &body, const QJsonObject &user);
    Reply auditLogs_(const QString &method, const QStringList &seg, const QUrlQuery &query) const;
    // Whether the signed-in user holds the flag ("canEdit") on the module, as
    // the client's permission check reads it: ADMIN holds every flag.
    bool mayDo(const QJsonObject &user, const QString &module, const QString &flag) const;
    bool isAdmin(const QJsonObject &user) const;
    // Whether every right the target account holds is the actor's too
    // (an administrator's reach everything).
    bool grantsWithin(const QJsonObject &target, const QJsonObject &actor) const;
    // Whether the account is the only active one that holds ADMIN.
    bool lastActiveAdmin(const QJsonObject &target) const;
    // The right a route needs, checked before it runs: a refusal, or an
    // empty status when the user may go on.
    Reply checkRight(const QString &method, const QStringList &seg, const QJsonObject &user) const;
    // Ends every running session of the user; their next request gets 401.
    void revokeTokensOf(const QString &userId, const QString &reason);
    // The locked month ("yyyy-MM") a write dated at this ISO date falls in,
    // or empty when the month is open.
    QString lockedMonthOf(const QString &isoDate) const;
    Reply refuseLockedMonth(const QString &month) const;
    Reply orders_(const QString &method, const QStringList &seg, const QUrlQuery &query, const QJsonObject &body,
                  const QJsonObject &user);
    Reply fares_(const QString &method, const QStringList &seg, const QUrlQuery &query, const QJsonObject &body,
                 const QJsonObject &user);
    Reply customers_(const QString &method, const QStringList &seg, const QUrlQuery &query, const QJsonObject &body);
    // The fleet is read only: the list, and one truck by id.
    Reply trucks_(const QString &method, const QStringList &seg, const QUrlQuery &query) const;
    Reply cash_(const QString &method, const QStringList &seg, const QUrlQuery &query, const QJsonObject &body,
                const QJsonObject &user);
    Reply debts_(const QString &method, const QStringList &seg, const QUrlQuery &query, const QJsonObject &body);
    Reply periods_(const QString &method, const QStringList &seg, const QJsonObject &body, const QJsonObject &user);
    Reply cashFlow(const QUrlQuery &query) const;
};
