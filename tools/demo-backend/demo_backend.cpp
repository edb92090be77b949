/*
 * Answers HTTP and WebSocket calls from JSON arrays held in memory and loaded from a seed. An HTTP
 * request passes from handleRequest to the server's handler, which may hold it back, and then to
 * d->handle, which logs it, tries refusals and scripted replies, checks path, body, token and
 * right in that order, and hands it to route(). The public methods let tests script failures and
 * delays and inspect what was asked. start() has to succeed before the URLs are of use, because it
 * loads the data and fixes the port.
 */
#include "demo_backend_p.h"

#include <QAbstractHttpServer>
#include <QDateTime>
#include <QFile>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QJsonDocument>
#include <QJsonValue>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>
#include <QPointer>
#include <QTimer>
#include <QWebSocket>

#include <cmath>
#include <functional>

namespace demo {

// Routing, scripted replies and the request log compare or store the verb as text, so the enum is
// translated once here.
QString methodName(QHttpServerRequest::Method m)
{
    switch (m) {
    case QHttpServerRequest::Method::Get:
        return QStringLiteral("GET");
    case QHttpServerRequest::Method::Put:
        return QStringLiteral("PUT");
    case QHttpServerRequest::Method::Delete:
        return QStringLiteral("DELETE");
    case QHttpServerRequest::Method::Post:
        return QStringLiteral("POST");
    case QHttpServerRequest::Method::Head:
        return QStringLiteral("HEAD");
    case QHttpServerRequest::Method::Options:
        return QStringLiteral("OPTIONS");
    case QHttpServerRequest::Method::Patch:
        return QStringLiteral("PATCH");
    case QHttpServerRequest::Method::Connect:
        return QStringLiteral("CONNECT");
    case QHttpServerRequest::Method::Trace:
        return QStringLiteral("TRACE");
    default:
        return QStringLiteral("UNKNOWN");
    }
}

bool HttpServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    // A WebSocket handshake is accepted here and answered by the base class,
    // which hands the connection to newWebSocketConnection.
    if (request.value(QByteArrayLiteral("upgrade")).compare(QByteArrayLiteral("websocket"), Qt::CaseInsensitive) == 0)
        return true;
    // The request reference lasts for this call alone, while a delayed answer comes later. The
    // parts needed are therefore packed into an Incoming, which the delay timer captures by value.
    handler(Incoming{methodName(request.method()), request.url(), request.headers(), request.body()}, socket);
    return true;
}

// Scripted replies may carry a status not listed here; the default text keeps the status line
// complete for them.
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 409:
        return "Conflict";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 504:
        return "Gateway Timeout";
    default:
        return "Status";
    }
}

} // namespace demo

// Returns false without touching the lists or the sessions if the file cannot be opened or parsed.
// A key missing from the seed gives an empty list and not a failure.
bool DemoBackend::Private::loadSeed()
{
    customerCodesValid = false;
    // With no file named, the seed compiled into the program as a Qt resource is used.
    QFile f(seedFile.isEmpty() ? QStringLiteral(":/demo-backend/seed.json") : seedFile);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QJsonParseError error;
    const QJsonObject seed = QJsonDocument::fromJson(f.readAll(), &error).object();
    if (error.error != QJsonParseError::NoError)
        return false;
    roles = seed.value(QStringLiteral("roles")).toArray();
    users = seed.value(QStringLiteral("users")).toArray();
    customers = seed.value(QStringLiteral("customers")).toArray();
    trucks = seed.value(QStringLiteral("trucks")).toArray();
    fares = seed.value(QStringLiteral("fares")).toArray();
    accounts = seed.value(QStringLiteral("accounts")).toArray();
    categories = seed.value(QStringLiteral("cashCategories")).toArray();
    debts = seed.value(QStringLiteral("debts")).toArray();
    periods = seed.value(QStringLiteral("periods")).toArray();
    auditLogs = seed.value(QStringLiteral("auditLogs")).toArray();
    cashEntries = seed.value(QStringLiteral("cashEntries")).toArray();
    orders = QJsonArray();
    // Orders are the one list rewritten on loading: their charges are normalised first, so every
    // stored order starts from the same form.
    for (const QJsonValue &v : seed.value(QStringLiteral("orders")).toArray()) {
        QJsonObject o = v.toObject();
        o.insert(QStringLiteral("charges"), normalisedCharges(o.value(QStringLiteral("charges"))));
        orders.append(o);
    }
    // Dropping the tokens ends all sessions, so after a reload clients have to sign in again.
    tokens.clear();
    revoked.clear();
    lastToken.clear();
    return true;
}

// Expects segments that are already decoded and stripped of the API prefix, and a caller that has
// checked session and rights. An auth path that matches neither case falls through the remaining
// tests to the 404 at the end, as does an empty list, for which value(0) gives an empty head.
Reply DemoBackend::Private::route(const QString &method, const QStringList &seg, const QUrlQuery &query,
                                  const QJsonObject &body, const QJsonObject &user, const QString &token)
{
    const QString head = seg.value(0);
    if (head == QLatin1String("auth")) {
        if (seg.size() == 2 && seg.at(1) == QLatin1String("logout") && method == QLatin1String("POST")) {
            // Removing a token that is unknown changes nothing, so signing out twice gives the
            // same answer both times.
            tokens.remove(token);
            return ok(QJsonObject{{QStringLiteral("message"), QStringLiteral("Đã đăng xuất")}});
        }
        if (seg.size() == 2 && seg.at(1) == QLatin1String("change-password") && method == QLatin1String("PATCH"))
            return changePassword(body, user);
    }
    if (head == QLatin1String("users"))
        return users_(method, seg, query, body, user);
    if (head == QLatin1String("roles"))
        return roles_(method, seg, body, user);
    if (head == QLatin1String("audit-logs"))
        return auditLogs_(method, seg, query);
    if (head == QLatin1String("orders"))
        return orders_(method, seg, query, body, user);
    if (head == QLatin1String("customers"))
        return customers_(method, seg, query, body);
    if (head == QLatin1String("trucks"))
        return trucks_(method, seg, query);
    if (head == QLatin1String("cash-entries"))
        return cash_(method, seg, query, body, user);
    if (head == QLatin1String("cash-categories") && seg.size() == 1 && method == QLatin1String("GET")) {
        // A missing type parameter reads as empty, which lets all categories through.
        const QString type = query.queryItemValue(QStringLiteral("type"), QUrl::FullyDecoded);
        QJsonArray out;
        for (const QJsonValue &v : categories) {
            if (type.isEmpty() || text(v.toObject(), QStringLiteral("type")) == type)
                out.append(v);
        }
        return ok(out);
    }
    if (head == QLatin1String("debts"))
        return debts_(method, seg, query, body);
    if (head == QLatin1String("reports") && seg.size() == 2 && seg.at(1) == QLatin1String("cash-flow")
        && method == QLatin1String("GET")) {
        return cashFlow(query);
    }
    if (head == QLatin1String("periods"))
        return periods_(method, seg, body, user);
    // arg() replaces every occurrence of a marker, so one method and one path fill both language
    // versions of the message.
    return refuse(404,
                  QStringLiteral("Không tìm thấy tài nguyên: %1 /%2 / Not found: %1 /%2")
                      .arg(method, seg.join(QLatin1Char('/'))));
}

DemoBackend::DemoBackend(QObject *parent)
    : QObject(parent),
      d(std::make_unique<Private>())
{
    // Registers the compiled-in seed by hand, which Qt requires when the resource sits in a static
    // library; otherwise the default seed path might not be found.
    Q_INIT_RESOURCE(demo_seed);

    d->server.handler = [this](const Incoming &request, QTcpSocket *socket) {
        const QString path = request.url.path();
        // Requests received and not yet answered, for tests that bound how
        // many a client has open at once.
        d->inFlight += 1;
        // Counted up here once per request and down once: in send, which each path through
        // d->handle calls exactly one time, or in the timer branch when the client has gone.
        d->maxInFlight = qMax(d->maxInFlight, d->inFlight);
        int ms = d->latency;
        // The first matching delay is used up and replaces the general latency, it does not add to
        // it. With a latency of 50 and delayNext("orders", 300), the first orders request waits
        // 300 ms and the next one 50.
        for (int i = 0; i < d->delays.size(); ++i) {
            if (path.contains(d->delays.at(i).first)) {
                ms = d->delays.takeAt(i).second;
                break;
            }
        }
        if (ms > 0) {
            // The client may hang up during the wait, which deletes the socket. Such a request is
            // neither logged nor carried out; it just leaves the in-flight count.
            QPointer<QTcpSocket> held(socket);
            QTimer::singleShot(ms, this, [this, held, request]() {
                if (held)
                    d->handle(request, held);
                else
                    d->inFlight -= 1;
            });
            return;
        }
        d->handle(request, socket);
    };
    d->handle = [this](const Incoming &request, QTcpSocket *socket) {
        const QString method = request.method;
        const QString rawPath = request.url.path(QUrl::FullyEncoded);
        const QUrlQuery query(request.url);

        // The request log, for tests.
        QJsonObject entry;
        entry.insert(QStringLiteral("method"), method);
        entry.insert(QStringLiteral("path"), request.url.path());
        entry.insert(QStringLiteral("rawPath"), rawPath); // as sent, escapes kept
        entry.insert(QStringLiteral("query"), request.url.query());
        QJsonObject items;
        for (const auto &item : query.queryItems(QUrl::FullyDecoded))
            items.insert(item.first, item.second);
        entry.insert(QStringLiteral("queryItems"), items);
        QJsonObject headers;
        QString token;
        for (const auto &h : request.headers) {
            headers.insert(QString::fromLatin1(h.first), QString::fromUtf8(h.second));
            // The header name is matched in any case, but "Bearer " must be spelt exactly so; it
            // is 7 characters long, hence mid(7).
            if (h.first.compare("authorization", Qt::CaseInsensitive) == 0 && h.second.startsWith("Bearer "))
                token = QString::fromUtf8(h.second.mid(7)).trimmed();
        }
        entry.insert(QStringLiteral("headers"), headers);
        const QByteArray rawBody = request.body;
        QJsonParseError parseError;
        const QJsonDocument bodyDoc = QJsonDocument::fromJson(rawBody, &parseError);
        // An empty body fails to parse too, so it goes into the log as an empty string and not as
        // an object.
        const bool jsonBody = parseError.error == QJsonParseError::NoError && !bodyDoc.isNull();
        if (jsonBody)
            entry.insert(QStringLiteral("body"),
                         bodyDoc.isObject() ? QJsonValue(bodyDoc.object()) : QJsonValue(bodyDoc.array()));
        else
            entry.insert(QStringLiteral("body"), QString::fromUtf8(rawBody));
        // Logged ahead of all checks, so requests that are refused or scripted appear as well.
        // With delays in play the order is that of handling, not of arrival.
        d->log.append(entry);

        // Writes one complete reply. Raw bodies go out byte for byte, an undefined body sends no
        // payload, and everything else is written as compact JSON.
        const auto send = [this, socket](const Reply &reply) {
            d->inFlight -= 1;
            QByteArray payload;
            if (reply.rawBody) {
                payload = reply.raw;
            } else if (!reply.body.isUndefined()) {
                payload =
                    (reply.body.isArray() ? QJsonDocument(reply.body.toArray()) : QJsonDocument(reply.body.toObject()))
                        .toJson(QJsonDocument::Compact);
            }
            QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
            if (!payload.isEmpty())
                out += "Content-Type: application/json; charset=utf-8\r\n";
            // Sent even when it is 0: the connection stays open, so the client has no other way to
            // tell where the reply ends.
            out += "Content-Length: " + QByteArray::number(payload.size()) + "\r\n";
            out += "Connection: keep-alive\r\n\r\n";
            out += payload;
            socket->write(out);
        };

        const QString decodedPath = request.url.path();
        // Refusals stay in force until reset(), unlike the scripted replies below, and come before
        // them. Both the path and the body text have to match.
        for (const Private::Refusal &r : std::as_const(d->refusals)) {
            if (decodedPath.contains(r.pathContains) && rawBody.contains(r.bodyContains.toUtf8())) {
                send(refuse(r.status, r.message));
                return;
            }
        }
        // Oldest entry first. Without a method the stored text may occur anywhere in the path, so
        // "/orders" also hits "/api/v1/orders/5"; with a method the whole path, prefix included,
        // has to be equal.
        for (int i = 0; i < d->scripted.size(); ++i) {
            const Private::Scripted &candidate = d->scripted.at(i);
            const bool hit = candidate.method.isEmpty()
                ? decodedPath.contains(candidate.pathContains)
                : (decodedPath == candidate.pathContains && candidate.method.compare(method, Qt::CaseInsensitive) == 0);
            if (hit) {
                // Taken out by value, because removing the entry invalidates the candidate
                // reference. Each scripted reply thus serves a single request.
                const Private::Scripted s = d->scripted.takeAt(i);
                send(Reply{s.status, {}, s.body, true});
                return;
            }
        }

        const QString prefix = QStringLiteral("/api/v1/");
        if (!rawPath.startsWith(prefix)) {
            send(refuse(404, QStringLiteral("Không tìm thấy tài nguyên / Not found")));
            return;
        }
        // Splitting comes before decoding, so an escaped slash stays inside its segment:
        // "orders/A%2F7" gives "orders" and "A/7", not three parts.
        QStringList segments;
        for (const QString &s : rawPath.mid(prefix.size()).split(QLatin1Char('/')))
            segments << QUrl::fromPercentEncoding(s.toUtf8());
        // Drops what trailing slashes leave behind, so "orders/" is routed like "orders".
        while (!segments.isEmpty() && segments.last().isEmpty())
            segments.removeLast();

        // An empty body is let through and later read as an empty object; a JSON array is refused
        // like malformed text, since the routes take an object.
        if ((method == QLatin1String("POST") || method == QLatin1String("PATCH") || method == QLatin1String("PUT"))
            && !rawBody.trimmed().isEmpty() && !(jsonBody && bodyDoc.isObject())) {
            send(refuse(400,
                        QStringLiteral("Dữ liệu gửi lên không phải JSON hợp lệ / The request body is not valid JSON")));
            return;
        }
        const QJsonObject body = bodyDoc.object();

        // Login has to come before the token check, as its caller has no token yet.
        if (segments == QStringList{QStringLiteral("auth"), QStringLiteral("login")}
            && method == QLatin1String("POST")) {
            send(d->login(body));
            return;
        }
        const bool isLogout = segments == QStringList{QStringLiteral("auth"), QStringLiteral("logout")};
        const QString userId = d->tokens.value(token);
        // The user is looked up anew for each request, so edits to the account show at once. The
        // index is -1 for an unknown token and also when the user behind it is no longer in the
        // list.
        const int userIndex = token.isEmpty() || userId.isEmpty() ? -1 : indexOfId(d->users, userId);
        // Logout passes without a valid session, in which case route() gets an empty user.
        if (userIndex < 0 && !isLogout) {
            // A reason stored for a revoked token wins over the general texts, so the client can
            // show why the session ended.
            QString message = d->revoked.value(token);
            if (message.isEmpty())
                message = token.isEmpty()
                    ? QStringLiteral("Chưa đăng nhập: thiếu mã truy cập / Not signed in: the access token is missing")
                    : QStringLiteral(
                        "Phiên đăng nhập đã hết hạn hoặc không hợp lệ / The session has expired or is not valid");
            send(refuse(401, message));
            return;
        }
        const QJsonObject user = userIndex >= 0 ? d->users.at(userIndex).toObject() : QJsonObject();
        if (!isLogout) {
            const Reply refused = d->checkRight(method, segments, user);
            // Status 0 is the sign from checkRight that the request may go on; any other status is
            // a finished refusal.
            if (refused.status != 0) {
                send(refused);
                return;
            }
        }
        // The limit is dropped from a copy, after logging, so the request log still shows what the
        // client asked for.
        QUrlQuery asked = query;
        if (d->wholeLists)
            asked.removeAllQueryItems(QStringLiteral("limit"));
        send(d->route(method, segments, asked, body, user, token));
    };

    QObject::connect(&d->server, &QAbstractHttpServer::newWebSocketConnection, this, [this]() {
        while (d->server.hasPendingWebSocketConnections()) {
            std::unique_ptr<QWebSocket> owned = d->server.nextPendingWebSocketConnection();
            // Ownership moves from the unique_ptr to this object as QObject parent.
            QWebSocket *socket = owned.release();
            socket->setParent(this);
            // The handshake is already complete at this point, so a wrong path can only be
            // answered by closing the socket. It never enters d->sockets.
            if (socket->requestUrl().path() != QLatin1String("/ws")) {
                socket->close(QWebSocketProtocol::CloseCodeNormal, QStringLiteral("unknown endpoint"));
                socket->deleteLater();
                continue;
            }
            d->sockets.append(socket);
            // Echoes each text message to its sender. The greeting below is sent before control
            // returns to the event loop, so it precedes any echo.
            connect(socket, &QWebSocket::textMessageReceived, socket,
                    [socket](const QString &message) { socket->sendTextMessage(message); });
            connect(socket, &QWebSocket::disconnected, this, [this, socket]() {
                d->sockets.removeAll(socket);
                socket->deleteLater();
            });
            const QJsonObject welcome{
                {QStringLiteral("event"), QStringLiteral("welcome")},
                {QStringLiteral("data"),
                 QJsonObject{{QStringLiteral("message"), QStringLiteral("Kết nối kênh sự kiện thành công")},
                             {QStringLiteral("serverTime"), nowIso()}}}};
            socket->sendTextMessage(QString::fromUtf8(QJsonDocument(welcome).toJson(QJsonDocument::Compact)));
        }
    });
}

DemoBackend::~DemoBackend()
{
    // The signals are cut before abort(), otherwise the disconnected handler would edit d->sockets
    // during the teardown. The sockets are children of this object and are deleted by the QObject
    // destructor.
    const auto sockets = d->sockets;
    for (QWebSocket *s : sockets) {
        s->disconnect(this);
        s->abort();
    }
}

// Port 0 asks the system for a free port, and the one actually bound is stored for the URL
// methods. If the seed fails to load, nothing listens; if listening fails, the stored port is 0
// and the result false.
bool DemoBackend::start(quint16 port, const QString &seedFile)
{
    d->seedFile = seedFile;
    if (!d->loadSeed())
        return false;
    d->port = d->server.listen(QHostAddress::LocalHost, port);
    return d->port != 0;
}

quint16 DemoBackend::port() const
{
    return d->port;
}
QString DemoBackend::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/api/v1").arg(d->port);
}
QString DemoBackend::wsUrl() const
{
    return QStringLiteral("ws://127.0.0.1:%1/ws").arg(d->port);
}
QJsonArray DemoBackend::requestLog() const
{
    return d->log;
}
void DemoBackend::clearRequestLog()
{
    d->log = QJsonArray();
}

int DemoBackend::maxInFlight() const
{
    return d->maxInFlight;
}

void DemoBackend::clearMaxInFlight()
{
    // Restarts from the requests still open and not from zero: with a peak of 6 and 2 unanswered,
    // the new peak begins at 2.
    d->maxInFlight = d->inFlight;
}

void DemoBackend::setLatency(int milliseconds)
{
    // A negative value becomes 0, which means that requests are answered without a timer.
    d->latency = qMax(0, milliseconds);
}

void DemoBackend::refuseBodiesContaining(const QString &pathContains, const QString &bodyContains, int status,
                                         const QString &message)
{
    d->refusals.append({pathContains, bodyContains, status, message});
}

void DemoBackend::setWholeLists(bool whole)
{
    d->wholeLists = whole;
}

// Returns data and scripting to the starting state while the server keeps its port and open
// sockets. The in-flight count is left alone, because held requests will still lower it when their
// timers fire.
void DemoBackend::reset()
{
    d->log = QJsonArray();
    d->scripted.clear();
    d->delays.clear();
    d->refusals.clear();
    d->latency = 0;
    d->wholeLists = false;
    d->maxInFlight = d->inFlight;
    d->loadSeed();
}

void DemoBackend::failNext(const QString &pathContains, int status, const QString &message)
{
    QByteArray body;
    if (!message.isEmpty())
        body = QJsonDocument(QJsonObject{{QStringLiteral("message"), message}}).toJson(QJsonDocument::Compact);
    // The empty last field marks an entry without a method, which selects matching by part of the
    // path. An empty message gives a reply with no body at all.
    d->scripted.append({pathContains, status, body, QString()});
}

void DemoBackend::failNextAt(const QString &method, const QString &path, int status, const QString &message)
{
    QByteArray body;
    if (!message.isEmpty())
        body = QJsonDocument(QJsonObject{{QStringLiteral("message"), message}}).toJson(QJsonDocument::Compact);
    d->scripted.append({path, status, body, method});
}

void DemoBackend::delayNext(const QString &pathContains, int milliseconds)
{
    d->delays.append({pathContains, milliseconds});
}

void DemoBackend::replyNext(const QString &pathContains, int status, const QByteArray &body)
{
    // The body is passed on unchanged, so a test can also send text that is not JSON.
    d->scripted.append({pathContains, status, body, QString()});
}

// Users go through publicUser and not straight from storage, unlike the other lists.
QJsonObject DemoBackend::snapshot() const
{
    QJsonArray users;
    for (const QJsonValue &u : d->users)
        users.append(d->publicUser(u.toObject()));
    return QJsonObject{{QStringLiteral("roles"), d->roles},
                       {QStringLiteral("users"), users},
                       {QStringLiteral("customers"), d->customers},
                       {QStringLiteral("trucks"), d->trucks},
                       {QStringLiteral("fares"), d->fares},
                       {QStringLiteral("orders"), d->orders},
                       {QStringLiteral("accounts"), d->accounts},
                       {QStringLiteral("cashCategories"), d->categories},
                       {QStringLiteral("cashEntries"), d->cashEntries},
                       {QStringLiteral("debts"), d->debts},
                       {QStringLiteral("periods"), d->periods},
                       {QStringLiteral("auditLogs"), d->auditLogs}};
}

QString DemoBackend::lastIssuedToken() const
{
    return d->lastToken;
}

// Runs a call for a named user directly, with no token, socket, delay or log entry, but with the
// same rights check and routing, so it changes the same data. The path is given without the API
// prefix, such as "orders/5", and is not percent-decoded. An unknown user gives status 401 and no
// body.
QJsonObject DemoBackend::actAs(const QString &username, const QString &method, const QString &path,
                               const QJsonObject &body)
{
    const int i = indexOfId(d->users, username, QStringLiteral("username"));
    if (i < 0)
        return QJsonObject{{QStringLiteral("status"), 401}};
    const QJsonObject user = d->users.at(i).toObject();
    QStringList segments = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Upper-cased because route() compares verbs exactly.
    const QString verb = method.toUpper();
    Reply reply = d->checkRight(verb, segments, user);
    if (reply.status == 0)
        reply = d->route(verb, segments, QUrlQuery(), body, user, QString());
    return QJsonObject{{QStringLiteral("status"), reply.status}, {QStringLiteral("body"), reply.body}};
}
