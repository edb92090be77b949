/*
 * Answers HTTP requests under /api/v1/ from an in-memory store filled from a JSON seed, and keeps
 * a WebSocket echo channel at /ws. A request passes from the HTTP server to a handler that may
 * hold it back, then to the main handler, which logs it, plays a scripted answer if one matches,
 * splits the path, checks body and token, and hands over to route(). The resource methods behind
 * route() read and change the JSON arrays in Private and return a Reply, which is then written to
 * the socket. The view methods add derived fields on the way out without storing them. start()
 * loads the seed before it listens, so it has to succeed before the URLs are of use; reset() loads
 * the seed again while the server keeps running.
 */
#include "demo_backend.h"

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

namespace {

// What the handlers need of a request, kept beyond the server's own request
// object so that an answer can be held back.
struct Incoming
{
    QString method;
    QUrl url;
    // A list of pairs, so a header sent twice is still present twice here; the request log later
    // keeps the last value of a repeated name.
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
};

// Answers every request itself and writes the HTTP answer straight to the
// connection: routing sees the raw path segments (an id with an encoded "/"
// stays one segment), and an answer can be sent later than the request.
class HttpServer : public QAbstractHttpServer
{
public:
    // Must be set before the server listens, because handleRequest calls it without testing it and
    // an empty std::function throws. The DemoBackend constructor sets it and start() listens
    // later.
    std::function<void(const Incoming &, QTcpSocket *)> handler;

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    // Left empty because handleRequest returns true on both of its paths, so the server has no
    // unmatched request to pass on. The base class still requires the override.
    void missingHandler(const QHttpServerRequest &, QTcpSocket *) override {}
};

// The helpers below fill this by position, so the order of the fields matters: status, body, raw,
// rawBody. With rawBody set, raw goes out byte for byte and body is ignored.
struct Reply
{
    int status = 200;
    QJsonValue body;    // undefined: no body
    QByteArray raw;     // used when rawBody is set
    bool rawBody = false;
};

Reply ok(const QJsonValue &body) { return Reply{200, body, {}, false}; }
Reply created(const QJsonValue &body) { return Reply{201, body, {}, false}; }
Reply refuse(int status, const QString &message)
{
    return Reply{status, QJsonObject{{QStringLiteral("message"), message}}, {}, false};
}
// Puts an array under "message" instead of one string, so that a validation step can report all
// its findings at once. A login with neither field filled in gets a 400 with two entries.
Reply refuse(int status, const QStringList &messages)
{
    return Reply{status, QJsonObject{{QStringLiteral("message"), QJsonArray::fromStringList(messages)}}, {}, false};
}

QString nowIso()
{
    // UTC with milliseconds has a fixed width, so comparing two such texts compares the times. The
    // first ten characters are the day, which cashFlow cuts out for its range test.
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

QString randomToken()
{
    QByteArray bytes(32, Qt::Uninitialized);
    // Fills the buffer as 32 / 4 = 8 words of 32 bits, which become 64 hex characters. The byte
    // count must stay a multiple of 4, or the last bytes would be left uninitialised.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    return QString::fromLatin1(bytes.toHex());
}

QString methodName(QHttpServerRequest::Method m)
{
    // The resource methods compare these upper-case names as text. A method outside the list
    // becomes UNKNOWN, matches none of their branches and so ends in their 404.
    switch (m) {
    case QHttpServerRequest::Method::Get: return QStringLiteral("GET");
    case QHttpServerRequest::Method::Put: return QStringLiteral("PUT");
    case QHttpServerRequest::Method::Delete: return QStringLiteral("DELETE");
    case QHttpServerRequest::Method::Post: return QStringLiteral("POST");
    case QHttpServerRequest::Method::Head: return QStringLiteral("HEAD");
    case QHttpServerRequest::Method::Options: return QStringLiteral("OPTIONS");
    case QHttpServerRequest::Method::Patch: return QStringLiteral("PATCH");
    case QHttpServerRequest::Method::Connect: return QStringLiteral("CONNECT");
    case QHttpServerRequest::Method::Trace: return QStringLiteral("TRACE");
    default: return QStringLiteral("UNKNOWN");
    }
}

bool HttpServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    // A WebSocket handshake is accepted here and answered by the base class,
    // which hands the connection to newWebSocketConnection.
    if (request.value(QByteArrayLiteral("upgrade")).compare(QByteArrayLiteral("websocket"), Qt::CaseInsensitive) == 0)
        return true;
    // Copies everything the answer needs into an Incoming, since a delayed answer is produced
    // after this call has returned and the server's request object can no longer be relied on.
    handler(Incoming{methodName(request.method()), request.url(), request.headers(), request.body()}, socket);
    return true;
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 409: return "Conflict";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    // Reached for a status outside the list, for example 418 set up through failNext. The phrase
    // is only informative in HTTP; clients go by the number.
    default: return "Status";
    }
}

// Linear search that returns the first match, or -1. The value is turned into text first, so a
// numeric id 7 is found by "7". The comparison is exact and case-sensitive, so callers normalise
// the text beforehand. A record without the key reads as empty text and would match an empty id,
// which is why records need an id and why the token check rules out an empty one itself.
int indexOfId(const QJsonArray &list, const QString &id, const QString &key = QStringLiteral("id"))
{
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).toObject().value(key).toVariant().toString() == id)
            return i;
    }
    return -1;
}

bool matches(const QJsonObject &record, const QStringList &fields, const QString &needle)
{
    // No search text means no filter, so a list request without "search" returns all records,
    // including those that lack the searched fields.
    if (needle.isEmpty())
        return true;
    for (const QString &f : fields) {
        // One field containing the text is enough, in any letter case. Numbers are searched
        // through their text form, while a missing field, an object or an array reads as empty and
        // cannot match.
        if (record.value(f).toVariant().toString().contains(needle, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QJsonArray limited(const QJsonArray &list, const QUrlQuery &query)
{
    bool okLimit = false;
    const int limit = query.queryItemValue(QStringLiteral("limit")).toInt(&okLimit);
    // A missing, non-numeric, zero or negative limit means no limit. With five records, limit=2
    // returns the first two, while limit=0 and limit=9 return all five.
    if (!okLimit || limit <= 0 || limit >= list.size())
        return list;
    QJsonArray out;
    for (int i = 0; i < limit; ++i)
        out.append(list.at(i));
    return out;
}

QJsonObject listReply(const QJsonArray &all, const QUrlQuery &query)
{
    const QJsonArray page = limited(all, query);
    // The total counts the matches before the limit is applied: five matches with limit=2 give two
    // records in "data" and a "total" of 5.
    return QJsonObject{{QStringLiteral("data"), page}, {QStringLiteral("total"), all.size()}};
}

// Keys of a payload that the server owns and never takes from a client.
void mergeInto(QJsonObject &record, const QJsonObject &payload, const QStringList &ownedKeys)
{
    // The merge is shallow. A nested object or array in the payload replaces the stored one as a
    // whole, a null is stored as null, and keys that were not sent keep their stored value.
    for (auto it = payload.constBegin(); it != payload.constEnd(); ++it) {
        if (!ownedKeys.contains(it.key()))
            record.insert(it.key(), it.value());
    }
}

double number(const QJsonValue &v, double fallback = 0)
{
    // Amounts are accepted as JSON numbers or as numeric text: 12.5 and "12.5" give the same
    // result. Text that does not parse, null and a missing key give the fallback. Parsing uses the
    // C locale, so "12,5" counts as not numeric.
    if (v.isDouble())
        return v.toDouble();
    if (v.isString()) {
        bool okNum = false;
        const double d = v.toString().toDouble(&okNum);
        return okNum ? d : fallback;
    }
    return fallback;
}

QString text(const QJsonObject &o, const QString &key)
{
    // Gives the text form of numbers too, and empty text for a key that is missing or null, so
    // callers need no separate test for presence.
    return o.value(key).toVariant().toString();
}

} // namespace

// The whole state of the backend. Records are plain JSON values and QJsonArray::at() hands out a
// copy, so a change follows one pattern throughout: find the index, copy the record, edit the
// copy, then replace() it. An early return before replace() leaves the store as it was.
struct DemoBackend::Private
{
    HttpServer server;
    // Stays 0 until listen() succeeds, and start() reports success by testing for that.
    quint16 port = 0;
    // Gets one entry when handle runs, so a delayed request shows up here when its delay ends, not
    // when it arrives. WebSocket handshakes do not pass through handle and are not logged.
    QJsonArray log;
    // Kept after start() because reset() reads the seed again. Empty selects the built-in
    // resource.
    QString seedFile;
    // Token of the latest successful login. Loading the seed clears it; logging out does not.
    QString lastToken;

    // A canned answer for one request whose decoded path contains pathContains. It is removed from
    // the list when it is used.
    struct Scripted
    {
        QString pathContains;
        int status;
        QByteArray body;
    };
    // Searched from the front, so two answers scripted for the same path are played in the order
    // they were added.
    QList<Scripted> scripted;
    // Path fragment and milliseconds. An entry is used once, like a scripted answer, but kept in a
    // separate list so that one request can be both delayed and scripted.
    QList<QPair<QString, int>> delays;

    // The store.
    QJsonArray roles, users, customers, trucks, fares, orders, accounts, categories, cashEntries, debts, periods,
        auditLogs;
    QHash<QString, QString> tokens; // access token -> user id
    // One counter shared by all prefixes and raised before use, so the first id handed out ends in
    // 1001. Loading the seed does not set it back, so ids made before a reset are not handed out
    // again after it.
    int sequence = 1000;

    // Open connections on /ws. The list does not own them: the sockets are children of the
    // DemoBackend, and an entry is removed when its socket disconnects.
    QList<QWebSocket *> sockets;
    // Produces the answer once any delay is over. It is separate from server.handler so that a
    // released request does not go through the delay list a second time.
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
    // In these methods seg still includes the resource name itself, so one segment means the
    // collection and two mean a single record. The trailing underscore keeps the method apart from
    // the store array of the same name, since a class cannot have a data member and a method with
    // one name.
    Reply users_(const QString &method, const QStringList &seg, const QUrlQuery &query, const QJsonObject &body);
    Reply roles_(const QString &method, const QStringList &seg, const QJsonObject &body);
    Reply orders_(const QString &method, const QStringList &seg, const QUrlQuery &query, const QJsonObject &body,
                  const QJsonObject &user);
    Reply fares_(const QString &method, const QStringList &seg, const QUrlQuery &query, const QJsonObject &body,
                 const QJsonObject &user);
    Reply customers_(const QString &method, const QStringList &seg, const QUrlQuery &query, const QJsonObject &body);
    Reply cash_(const QString &method, const QStringList &seg, const QUrlQuery &query, const QJsonObject &body,
                const QJsonObject &user);
    Reply debts_(const QString &method, const QStringList &seg, const QUrlQuery &query, const QJsonObject &body);
    Reply periods_(const QString &method, const QStringList &seg, const QJsonObject &body, const QJsonObject &user);
    Reply cashFlow(const QUrlQuery &query) const;
};

// Returns false when the seed cannot be opened or parsed, and in both cases leaves the store, the
// tokens and lastToken as they were. A section missing from the seed simply becomes an empty
// array.
bool DemoBackend::Private::loadSeed()
{
    QFile f(seedFile.isEmpty() ? QStringLiteral(":/fakebackend/seed.json") : seedFile);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QJsonParseError error;
    const QJsonObject seed = QJsonDocument::fromJson(f.readAll(), &error).object();
    // Has to come before the first assignment below; otherwise a broken seed would empty the store
    // on a reset.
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
    // The orders are rebuilt one by one, so the old list must go first, or a reset would append
    // the seed's orders to those already there.
    orders = QJsonArray();
    for (const QJsonValue &v : seed.value(QStringLiteral("orders")).toArray()) {
        QJsonObject o = v.toObject();
        // Gives an id to seeded charges that lack one, so seeded and newly created orders have the
        // same shape.
        o.insert(QStringLiteral("charges"), normalisedCharges(o.value(QStringLiteral("charges"))));
        orders.append(o);
    }
    // Tokens point at user ids of the previous store, so they are dropped with it and clients have
    // to log in again after a reset.
    tokens.clear();
    lastToken.clear();
    return true;
}

// The form in which a user leaves the backend. The stored record holds the password and bare role
// codes; this view drops both and works out role references and permissions from the current
// roles, so a change to a role shows up in the next answer.
QJsonObject DemoBackend::Private::publicUser(const QJsonObject &u) const
{
    QJsonObject out = u;
    out.remove(QStringLiteral("password"));
    out.remove(QStringLiteral("roleCodes"));
    QJsonArray roleRefs;
    QJsonArray permissions;
    // Reads from u, because the codes have already been removed from out.
    for (const QJsonValue &code : u.value(QStringLiteral("roleCodes")).toArray()) {
        const int i = indexOfId(roles, code.toString(), QStringLiteral("code"));
        // A code that no longer matches a role is passed over, and the user simply gets nothing
        // from it.
        if (i < 0)
            continue;
        const QJsonObject role = roles.at(i).toObject();
        roleRefs.append(QJsonObject{{QStringLiteral("id"), role.value(QStringLiteral("id"))},
                                    {QStringLiteral("code"), role.value(QStringLiteral("code"))},
                                    {QStringLiteral("name"), role.value(QStringLiteral("name"))}});
        // The lists of the roles are joined as they are, so a permission granted by two roles
        // appears twice.
        for (const QJsonValue &p : role.value(QStringLiteral("permissions")).toArray())
            permissions.append(p);
    }
    out.insert(QStringLiteral("roles"), roleRefs);
    // A user's own list, when the seed gives one, replaces what the roles grant.
    if (!u.contains(QStringLiteral("permissions")))
        out.insert(QStringLiteral("permissions"), permissions);
    return out;
}

// Short form of a customer for embedding in other records. An unknown id gives an empty object,
// which callers test with isEmpty() before inserting it. The customer code is given under both
// "customerCode" and "code".
QJsonObject DemoBackend::Private::customerRef(const QString &id) const
{
    const int i = indexOfId(customers, id);
    if (i < 0)
        return {};
    const QJsonObject c = customers.at(i).toObject();
    return QJsonObject{{QStringLiteral("id"), c.value(QStringLiteral("id"))},
                       {QStringLiteral("name"), c.value(QStringLiteral("name"))},
                       {QStringLiteral("customerCode"), c.value(QStringLiteral("customerCode"))},
                       {QStringLiteral("code"), c.value(QStringLiteral("customerCode"))}};
}

// Makes sure that a charge has an id and keeps an id that was sent, so charges stay recognisable
// when a client sends an order back. Input that is not an array gives an empty list. The method
// cannot be const, because nextId moves the counter.
QJsonArray DemoBackend::Private::normalisedCharges(const QJsonValue &charges)
{
    QJsonArray out;
    for (const QJsonValue &v : charges.toArray()) {
        QJsonObject c = v.toObject();
        if (text(c, QStringLiteral("id")).isEmpty())
            c.insert(QStringLiteral("id"), nextId(QStringLiteral("chg")));
        out.append(c);
    }
    return out;
}

// Builds the outgoing form of an order from the stored one. Customer, truck and amounts are worked
// out on each call and not written back, so a renamed customer or a changed charge is reflected
// without updating the orders.
QJsonObject DemoBackend::Private::orderView(const QJsonObject &o) const
{
    QJsonObject out = o;
    const QJsonObject customer = customerRef(text(o, QStringLiteral("customerId")));
    if (!customer.isEmpty())
        out.insert(QStringLiteral("customer"), customer);
    // An unknown or missing truck id adds no "truck" object; the rest of the view is built as
    // usual.
    const int t = indexOfId(trucks, text(o, QStringLiteral("truckId")));
    if (t >= 0) {
        const QJsonObject truck = trucks.at(t).toObject();
        out.insert(QStringLiteral("truck"),
                   QJsonObject{{QStringLiteral("id"), truck.value(QStringLiteral("id"))},
                               {QStringLiteral("plateNumber"), truck.value(QStringLiteral("plateNumber"))},
                               {QStringLiteral("driverName"), truck.value(QStringLiteral("driverName"))},
                               {QStringLiteral("driverPhone"), truck.value(QStringLiteral("driverPhone"))}});
    }
    // Totals in VND before VAT, as the backend keeps them for the list.
    double selling = 0, buying = 0;
    QJsonArray charges;
    for (const QJsonValue &v : o.value(QStringLiteral("charges")).toArray()) {
        QJsonObject c = v.toObject();
        // A charge without a quantity counts as one unit, and one without a price contributes
        // nothing.
        const double qty = number(c.value(QStringLiteral("quantity")), 1);
        const double price = number(c.value(QStringLiteral("unitPrice")));
        double rate = number(c.value(QStringLiteral("exchangeRate")), 1);
        // An explicit rate of 0 would turn the local amount into 0, so it is treated like a
        // missing rate.
        if (rate == 0)
            rate = 1;
        // The local amount is rounded to a whole number first, and VAT is then taken from the
        // rounded figure and rounded too, so the two add up to a whole total. Two units at 150.5
        // with a rate of 25000 give 7525000; 8 percent VAT adds 602000, for a total of 8127000.
        const double local = std::round(qty * price * rate);
        const double vat = std::round(local * number(c.value(QStringLiteral("vatPercent"))) / 100.0);
        c.insert(QStringLiteral("localAmount"), local);
        c.insert(QStringLiteral("vatAmount"), vat);
        c.insert(QStringLiteral("totalAmount"), local + vat);
        const QJsonObject party = customerRef(text(c, QStringLiteral("customerId")));
        if (!party.isEmpty())
            c.insert(QStringLiteral("customer"), party);
        // A charge with any other side still appears in the list with its amounts but enters
        // neither total.
        const QString side = text(c, QStringLiteral("chargeSide"));
        if (side == QLatin1String("SELLING"))
            selling += local;
        else if (side == QLatin1String("BUYING"))
            buying += local;
        charges.append(c);
    }
    out.insert(QStringLiteral("charges"), charges);
    out.insert(QStringLiteral("totalSellingAmount"), selling);
    out.insert(QStringLiteral("totalBuyingAmount"), buying);
    // Both totals leave VAT out, so the profit does too. Selling 7525000 against buying 5000000
    // gives 2525000.
    out.insert(QStringLiteral("profitAmount"), selling - buying);
    return out;
}

// Adds the customer's short form and the full category record. A reference that cannot be resolved
// adds nothing, and the entry is returned otherwise unchanged.
QJsonObject DemoBackend::Private::cashEntryView(const QJsonObject &e) const
{
    QJsonObject out = e;
    const QJsonObject customer = customerRef(text(e, QStringLiteral("customerId")));
    if (!customer.isEmpty())
        out.insert(QStringLiteral("customer"), customer);
    const int c = indexOfId(categories, text(e, QStringLiteral("categoryId")));
    if (c >= 0)
        out.insert(QStringLiteral("category"), categories.at(c));
    return out;
}

// Embeds a smaller customer than the other views, with the code under "code". The search in debts_
// reads "name" and "code" from this object, so the keys here and there have to agree.
QJsonObject DemoBackend::Private::debtView(const QJsonObject &d) const
{
    QJsonObject out = d;
    const QJsonObject customer = customerRef(text(d, QStringLiteral("customerId")));
    if (!customer.isEmpty()) {
        out.insert(QStringLiteral("customer"),
                   QJsonObject{{QStringLiteral("id"), customer.value(QStringLiteral("id"))},
                               {QStringLiteral("name"), customer.value(QStringLiteral("name"))},
                               {QStringLiteral("code"), customer.value(QStringLiteral("customerCode"))}});
    }
    return out;
}

Reply DemoBackend::Private::login(const QJsonObject &body)
{
    // Usernames are looked up trimmed and in lower case, and the lookup itself is exact, so stored
    // usernames must be in lower case. users_ stores them that way. The password is compared
    // exactly as sent.
    const QString username = body.value(QStringLiteral("username")).toString().trimmed().toLower();
    const QString password = body.value(QStringLiteral("password")).toString();
    QStringList missing;
    if (username.isEmpty())
        missing << QStringLiteral("username should not be empty");
    if (password.isEmpty())
        missing << QStringLiteral("password should not be empty");
    if (!missing.isEmpty())
        return refuse(400, missing);
    const int i = indexOfId(users, username, QStringLiteral("username"));
    // An unknown username and a wrong password share one branch, so the client gets the same 401
    // for both.
    if (i < 0 || users.at(i).toObject().value(QStringLiteral("password")).toString() != password)
        return refuse(401, QStringLiteral("Sai tên đăng nhập hoặc mật khẩu"));
    const QJsonObject user = users.at(i).toObject();
    // Tested after the password, so the 403 for a locked account is given only when the password
    // was right. A missing "isActive" is not equal to false and does not lock the account.
    if (user.value(QStringLiteral("status")).toString() == QLatin1String("LOCKED")
        || user.value(QStringLiteral("isActive")) == QJsonValue(false)) {
        return refuse(403, QStringLiteral("Tài khoản đã bị khóa. Vui lòng liên hệ quản trị viên."));
    }
    const QString access = randomToken();
    // Adds to the table without removing earlier tokens, so several logins of one user are valid
    // side by side.
    tokens.insert(access, text(user, QStringLiteral("id")));
    lastToken = access;
    return ok(QJsonObject{{QStringLiteral("accessToken"), access},
                          {QStringLiteral("refreshToken"), randomToken()},
                          {QStringLiteral("user"), publicUser(user)}});
}

Reply DemoBackend::Private::changePassword(const QJsonObject &body, const QJsonObject &user)
{
    // The user passed in is a copy, so the record is looked up again by id to get the index needed
    // for writing back.
    const int i = indexOfId(users, text(user, QStringLiteral("id")));
    if (i < 0)
        return refuse(404, QStringLiteral("Không tìm thấy tài khoản"));
    QJsonObject u = users.at(i).toObject();
    if (body.value(QStringLiteral("oldPassword")).toString() != u.value(QStringLiteral("password")).toString())
        return refuse(400, QStringLiteral("Mật khẩu hiện tại không đúng"));
    const QString next = body.value(QStringLiteral("newPassword")).toString();
    // Five characters are refused and six are accepted. The old password is checked first, so a
    // request with both faults reports the wrong old password.
    if (next.size() < 6)
        return refuse(400, QStringLiteral("Mật khẩu mới phải có ít nhất 6 ký tự"));
    u.insert(QStringLiteral("password"), next);
    users.replace(i, u);
    return ok(QJsonObject{{QStringLiteral("message"), QStringLiteral("Đổi mật khẩu thành công")}});
}

Reply DemoBackend::Private::users_(const QString &method, const QStringList &seg, const QUrlQuery &query,
                                   const QJsonObject &body)
{
    // Password and role codes are listed because applyCommon takes them over itself with its own
    // checks. "roles" and "permissions" are derived by publicUser, so a client that sends back a
    // user as it received it does not store them.
    static const QStringList owned{QStringLiteral("id"), QStringLiteral("roles"), QStringLiteral("permissions"),
                                   QStringLiteral("createdAt"), QStringLiteral("password"),
                                   QStringLiteral("roleCodes")};
    // The part that creating and editing share. It works on the caller's copy and returns an error
    // text, or an empty string on success; callers store the copy only in the second case.
    const auto applyCommon = [this](QJsonObject &u, const QJsonObject &payload) -> QString {
        if (payload.contains(QStringLiteral("roleCodes"))) {
            QJsonArray codes;
            for (const QJsonValue &c : payload.value(QStringLiteral("roleCodes")).toArray()) {
                // One unknown code refuses the whole request before any code is taken over.
                if (indexOfId(roles, c.toString(), QStringLiteral("code")) < 0)
                    return QStringLiteral("Vai trò không hợp lệ: %1").arg(c.toString());
                codes.append(c);
            }
            u.insert(QStringLiteral("roleCodes"), codes);
        }
        const QString password = payload.value(QStringLiteral("password")).toString();
        // An empty or missing password leaves the stored one alone, so an edit form can send the
        // field blank. When a user is created, the caller has already refused an empty one.
        if (!password.isEmpty())
            u.insert(QStringLiteral("password"), password);
        // Keep the flag and the status in step whichever of them was sent.
        if (payload.contains(QStringLiteral("status")))
            u.insert(QStringLiteral("isActive"), payload.value(QStringLiteral("status")).toString() == QLatin1String("ACTIVE"));
        else if (payload.contains(QStringLiteral("isActive")))
            u.insert(QStringLiteral("status"), payload.value(QStringLiteral("isActive")).toBool() ? QStringLiteral("ACTIVE") : QStringLiteral("LOCKED"));
        return QString();
    };

    if (seg.size() == 1 && method == QLatin1String("GET")) {
        const QString search = query.queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded);
        QJsonArray out;
        for (const QJsonValue &v : users) {
            const QJsonObject u = v.toObject();
            // The search runs on the stored record, but the result goes through publicUser so that
            // the password does not leave with it.
            if (matches(u, {QStringLiteral("username"), QStringLiteral("fullName"), QStringLiteral("email"), QStringLiteral("phone")}, search))
                out.append(publicUser(u));
        }
        return ok(listReply(out, query));
    }
    if (seg.size() == 1 && method == QLatin1String("POST")) {
        const QString username = body.value(QStringLiteral("username")).toString().trimmed().toLower();
        QStringList missing;
        if (username.isEmpty())
            missing << QStringLiteral("username should not be empty");
        if (body.value(QStringLiteral("fullName")).toString().trimmed().isEmpty())
            missing << QStringLiteral("fullName should not be empty");
        if (body.value(QStringLiteral("password")).toString().isEmpty())
            missing << QStringLiteral("password should not be empty");
        if (!missing.isEmpty())
            return refuse(400, missing);
        // Comparing the normalised name makes " Admin " clash with an existing "admin".
        if (indexOfId(users, username, QStringLiteral("username")) >= 0)
            return refuse(409, QStringLiteral("Tên đăng nhập '%1' đã tồn tại").arg(username));
        // Defaults go in before the merge, so a payload can replace the status but not the id,
        // which is among the owned keys. The STAFF role stays unless applyCommon finds role codes
        // in the body.
        QJsonObject u{{QStringLiteral("id"), nextId(QStringLiteral("usr"))},
                      {QStringLiteral("roleCodes"), QJsonArray{QStringLiteral("STAFF")}},
                      {QStringLiteral("status"), QStringLiteral("ACTIVE")},
                      {QStringLiteral("isActive"), true},
                      {QStringLiteral("createdAt"), nowIso()}};
        mergeInto(u, body, owned);
        // Has to follow the merge, which has just copied the username as the client wrote it.
        // Without this line " Admin " would be stored as sent and login, which looks for "admin",
        // would not find it.
        u.insert(QStringLiteral("username"), username);
        const QString problem = applyCommon(u, body);
        if (!problem.isEmpty())
            return refuse(400, problem);
        // Reached only when applyCommon found nothing wrong, so a refused request adds no user,
        // although it has used up an id number.
        users.append(u);
        return created(publicUser(u));
    }
    if (seg.size() == 2 && method == QLatin1String("PATCH")) {
        const int i = indexOfId(users, seg.at(1));
        if (i < 0)
            return refuse(404, QStringLiteral("Không tìm thấy tài khoản %1").arg(seg.at(1)));
        QJsonObject u = users.at(i).toObject();
        if (body.contains(QStringLiteral("username"))) {
            const QString username = body.value(QStringLiteral("username")).toString().trimmed().toLower();
            const int other = indexOfId(users, username, QStringLiteral("username"));
            if (username.isEmpty())
                return refuse(400, QStringLiteral("username should not be empty"));
            // Finding the user's own record is allowed, so a client can send the unchanged
            // username along with other edits.
            if (other >= 0 && other != i)
                return refuse(409, QStringLiteral("Tên đăng nhập '%1' đã tồn tại").arg(username));
        }
        // u is still a copy here. If applyCommon refuses the request further down, the merged
        // values are dropped and the stored user stays as it was.
        mergeInto(u, body, owned);
        if (body.contains(QStringLiteral("username")))
            u.insert(QStringLiteral("username"), body.value(QStringLiteral("username")).toString().trimmed().toLower());
        const QString problem = applyCommon(u, body);
        if (!problem.isEmpty())
            return refuse(400, problem);
        users.replace(i, u);
        return ok(publicUser(u));
    }
    // Also reached by a known path with a method that has no branch, such as DELETE on a user;
    // these get a 404, not a 405.
    return refuse(404, QStringLiteral("Không tìm thấy tài nguyên"));
}

Reply DemoBackend::Private::roles_(const QString &method, const QStringList &seg, const QJsonObject &body)
{
    if (seg.size() == 1 && method == QLatin1String("GET"))
        return ok(roles);
    if (seg.size() == 3 && seg.at(2) == QLatin1String("permissions") && method == QLatin1String("PUT")) {
        // The path may name the role by id or by code. The id is tried first, so it wins if one
        // role's id equals another role's code.
        int i = indexOfId(roles, seg.at(1));
        if (i < 0)
            i = indexOfId(roles, seg.at(1), QStringLiteral("code"));
        if (i < 0)
            return refuse(404, QStringLiteral("Không tìm thấy vai trò %1").arg(seg.at(1)));
        if (!body.value(QStringLiteral("permissions")).isArray())
            return refuse(400, QStringLiteral("permissions must be an array"));
        QJsonObject role = roles.at(i).toObject();
        // Replaces the whole list with the one sent; nothing is merged with the old permissions.
        // Users with this role get the new list as soon as publicUser runs for them again.
        role.insert(QStringLiteral("permissions"), body.value(QStringLiteral("permissions")));
        roles.replace(i, role);
        // Answers with all roles, in the same form as the GET above, not just the one that
        // changed.
        return ok(roles);
    }
    return refuse(404, QStringLiteral("Không tìm thấy tài nguyên"));
}

// Reached through orders_, so the segments start with "orders" and "fares". Two segments therefore
// mean the fare collection, and the third is either the word "list" or a fare id.
Reply DemoBackend::Private::fares_(const QString &method, const QStringList &seg, const QUrlQuery &query,
                                   const QJsonObject &body, const QJsonObject &user)
{
    static const QStringList owned{QStringLiteral("id"), QStringLiteral("creator"), QStringLiteral("modifier"),
                                   QStringLiteral("modifiedAt")};
    const QString who = text(user, QStringLiteral("username"));
    // orders/fares/list
    if (seg.size() == 3 && seg.at(2) == QLatin1String("list") && method == QLatin1String("GET")) {
        const QString search = query.queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded);
        // Only the exact text "true" switches inactive fares on; "1" or "TRUE" leaves them out.
        const bool includeInactive = query.queryItemValue(QStringLiteral("includeInactive")) == QLatin1String("true");
        QJsonArray out;
        for (const QJsonValue &v : fares) {
            const QJsonObject f = v.toObject();
            // Compares with false explicitly, so a fare without the flag counts as active.
            if (!includeInactive && f.value(QStringLiteral("isActive")) == QJsonValue(false))
                continue;
            if (matches(f, {QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("localName"), QStringLiteral("fareGroup")}, search))
                out.append(f);
        }
        // A plain array, without the "data" and "total" wrapper that the users, orders and
        // customers lists have.
        return ok(out);
    }
    if (seg.size() == 2 && method == QLatin1String("POST")) {
        const QString code = body.value(QStringLiteral("code")).toString().trimmed().toUpper();
        QStringList missing;
        if (code.isEmpty())
            missing << QStringLiteral("code should not be empty");
        if (body.value(QStringLiteral("name")).toString().trimmed().isEmpty())
            missing << QStringLiteral("name should not be empty");
        if (!missing.isEmpty())
            return refuse(400, missing);
        for (const QJsonValue &v : fares) {
            // Ignores letter case although the new code is already in upper case, because a stored
            // code may be written differently: "thc" in the store blocks a new "THC".
            if (text(v.toObject(), QStringLiteral("code")).compare(code, Qt::CaseInsensitive) == 0)
                return refuse(409, QStringLiteral("Mã phí '%1' đã tồn tại").arg(code));
        }
        QJsonObject f{{QStringLiteral("id"), nextId(QStringLiteral("far"))}, {QStringLiteral("isActive"), true}};
        mergeInto(f, body, owned);
        // Overwrites the code that the merge copied as typed with the trimmed upper-case one.
        f.insert(QStringLiteral("code"), code);
        // These fields are owned keys, so the merge skipped whatever the client sent for them and
        // the values come from the logged-in user and the server clock.
        f.insert(QStringLiteral("creator"), who);
        f.insert(QStringLiteral("modifier"), who);
        f.insert(QStringLiteral("modifiedAt"), nowIso());
        fares.append(f);
        return created(f);
    }
    if (seg.size() == 3) {
        // The fare is looked up before the method is examined, so an unknown id gets its own 404
        // message whatever the method.
        const int i = indexOfId(fares, seg.at(2));
        if (i < 0)
            return refuse(404, QStringLiteral("Không tìm thấy mã phí %1").arg(seg.at(2)));
        if (method == QLatin1String("PATCH")) {
            QJsonObject f = fares.at(i).toObject();
            if (body.contains(QStringLiteral("code"))) {
                const QString code = body.value(QStringLiteral("code")).toString().trimmed().toUpper();
                for (int j = 0; j < fares.size(); ++j) {
                    // Skips the fare being edited, which would otherwise clash with its own code.
                    if (j != i && text(fares.at(j).toObject(), QStringLiteral("code")).compare(code, Qt::CaseInsensitive) == 0)
                        return refuse(409, QStringLiteral("Mã phí '%1' đã tồn tại").arg(code));
                }
            }
            mergeInto(f, body, owned);
            f.insert(QStringLiteral("modifier"), who);
            f.insert(QStringLiteral("modifiedAt"), nowIso());
            fares.replace(i, f);
            return ok(f);
        }
        if (method == QLatin1String("DELETE")) {
            fares.removeAt(i);
            return ok(QJsonObject{{QStringLiteral("message"), QStringLiteral("Đã xóa mã phí")}, {QStringLiteral("id"), seg.at(2)}});
        }
    }
    return refuse(404, QStringLiteral("Không tìm thấy tài nguyên"));
}

Reply DemoBackend::Private::orders_(const QString &method, const QStringList &seg, const QUrlQuery &query,
                                    const QJsonObject &body, const QJsonObject &user)
{
    // Must come first, since "fares" would otherwise be taken for an order id in the branches
    // below.
    if (seg.size() >= 2 && seg.at(1) == QLatin1String("fares"))
        return fares_(method, seg, query, body, user);

    // Customer, truck, totals and profit are added by orderView. Leaving them out of the merge
    // keeps the store free of outdated copies when a client sends back an order it has read.
    // Charges are listed because they go through normalisedCharges instead.
    static const QStringList owned{QStringLiteral("id"), QStringLiteral("customer"), QStringLiteral("truck"),
                                   QStringLiteral("totalSellingAmount"), QStringLiteral("totalBuyingAmount"),
                                   QStringLiteral("profitAmount"), QStringLiteral("createdAt"),
                                   QStringLiteral("createdBy"), QStringLiteral("charges")};
    if (seg.size() == 1 && method == QLatin1String("GET")) {
        const QString search = query.queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded);
        const QString status = query.queryItemValue(QStringLiteral("status"), QUrl::FullyDecoded);
        QJsonArray out;
        for (const QJsonValue &v : orders) {
            // The view is built before the filters because the customer's name, which the search
            // covers, may not be in the stored order.
            const QJsonObject o = orderView(v.toObject());
            if (!status.isEmpty() && text(o, QStringLiteral("status")) != status)
                continue;
            const QString customerName = text(o.value(QStringLiteral("customer")).toObject(), QStringLiteral("name"));
            // The order stays if either the customer's name or one of the listed fields contains
            // the search text. The status filter above, in contrast, needs an exact match.
            if (!search.isEmpty() && !customerName.contains(search, Qt::CaseInsensitive)
                && !matches(o, {QStringLiteral("orderNo"), QStringLiteral("pickupLocation"), QStringLiteral("deliveryLocation"), QStringLiteral("cargoDescription")}, search)) {
                continue;
            }
            out.append(o);
        }
        return ok(listReply(out, query));
    }
    if (seg.size() == 1 && method == QLatin1String("POST")) {
        const QString orderNo = body.value(QStringLiteral("orderNo")).toString().trimmed().toUpper();
        if (orderNo.isEmpty())
            return refuse(400, QStringList{QStringLiteral("orderNo should not be empty")});
        // An exact comparison with the upper-case form, so it relies on stored order numbers being
        // in upper case too, as this method writes them.
        if (indexOfId(orders, orderNo, QStringLiteral("orderNo")) >= 0)
            return refuse(409, QStringLiteral("Số đơn hàng '%1' đã tồn tại").arg(orderNo));
        // Values the client may override, apart from the id. The creation time and author are set
        // after the merge and come from the server.
        QJsonObject o{{QStringLiteral("id"), nextId(QStringLiteral("ord"))},
                      {QStringLiteral("status"), QStringLiteral("PENDING")},
                      {QStringLiteral("currencyCode"), QStringLiteral("VND")},
                      {QStringLiteral("exchangeRate"), 1},
                      {QStringLiteral("orderDate"), nowIso()}};
        mergeInto(o, body, owned);
        o.insert(QStringLiteral("orderNo"), orderNo);
        // An order created without charges gets an empty array, so the field is present on every
        // order made here.
        o.insert(QStringLiteral("charges"), normalisedCharges(body.value(QStringLiteral("charges"))));
        o.insert(QStringLiteral("createdAt"), nowIso());
        o.insert(QStringLiteral("createdBy"), text(user, QStringLiteral("username")));
        // Puts the newest order first, which also makes it the first to survive a limit on the
        // list.
        orders.prepend(o);
        return created(orderView(o));
    }
    if (seg.size() == 2) {
        const int i = indexOfId(orders, seg.at(1));
        if (i < 0)
            return refuse(404, QStringLiteral("Không tìm thấy đơn hàng %1").arg(seg.at(1)));
        if (method == QLatin1String("GET"))
            return ok(orderView(orders.at(i).toObject()));
        if (method == QLatin1String("PATCH")) {
            QJsonObject o = orders.at(i).toObject();
            mergeInto(o, body, owned);
            // Charges that are sent replace the whole list, so a charge left out of it is removed.
            // Charges that carry their id keep it, and new ones get one. Without the key the
            // stored list stays untouched.
            if (body.contains(QStringLiteral("charges")))
                o.insert(QStringLiteral("charges"), normalisedCharges(body.value(QStringLiteral("charges"))));
            if (body.contains(QStringLiteral("orderNo")))
                o.insert(QStringLiteral("orderNo"), body.value(QStringLiteral("orderNo")).toString().trimmed().toUpper());
            orders.replace(i, o);
            return ok(orderView(o));
        }
    }
    return refuse(404, QStringLiteral("Không tìm thấy tài nguyên"));
}

Reply DemoBackend::Private::customers_(const QString &method, const QStringList &seg, const QUrlQuery &query,
                                       const QJsonObject &body)
{
    static const QStringList owned{QStringLiteral("id")};
    if (seg.size() == 1 && method == QLatin1String("GET")) {
        const QString search = query.queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded);
        QJsonArray out;
        for (const QJsonValue &v : customers) {
            const QJsonObject c = v.toObject();
            if (matches(c, {QStringLiteral("customerCode"), QStringLiteral("name"), QStringLiteral("shortName"), QStringLiteral("taxId"), QStringLiteral("phone"), QStringLiteral("email")}, search))
                out.append(c);
        }
        return ok(listReply(out, query));
    }
    // The second argument is the index to skip: the customer's own on an edit, or -1, which no
    // index equals, for a new customer.
    const auto codeTaken = [this](const QString &code, int except) {
        for (int j = 0; j < customers.size(); ++j) {
            if (j != except && text(customers.at(j).toObject(), QStringLiteral("customerCode")).compare(code, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    };
    if (seg.size() == 1 && method == QLatin1String("POST")) {
        const QString code = body.value(QStringLiteral("customerCode")).toString().trimmed();
        QStringList missing;
        if (code.isEmpty())
            missing << QStringLiteral("customerCode should not be empty");
        if (body.value(QStringLiteral("name")).toString().trimmed().isEmpty())
            missing << QStringLiteral("name should not be empty");
        if (!missing.isEmpty())
            return refuse(400, missing);
        if (codeTaken(code, -1))
            return refuse(409, QStringLiteral("Mã khách hàng '%1' đã tồn tại").arg(code));
        // Defaults for fields the client leaves out. Since the merge follows, any of them but the
        // id can be replaced by the payload.
        QJsonObject c{{QStringLiteral("id"), nextId(QStringLiteral("cus"))},
                      {QStringLiteral("customerType"), QStringLiteral("CUSTOMER")},
                      {QStringLiteral("country"), QStringLiteral("VN")},
                      {QStringLiteral("currencyCode"), QStringLiteral("VND")},
                      {QStringLiteral("isActive"), true}};
        mergeInto(c, body, owned);
        customers.append(c);
        return created(c);
    }
    if (seg.size() == 2) {
        const int i = indexOfId(customers, seg.at(1));
        if (i < 0)
            return refuse(404, QStringLiteral("Không tìm thấy khách hàng %1").arg(seg.at(1)));
        if (method == QLatin1String("PATCH")) {
            if (body.contains(QStringLiteral("customerCode")) && codeTaken(body.value(QStringLiteral("customerCode")).toString().trimmed(), i))
                return refuse(409, QStringLiteral("Mã khách hàng '%1' đã tồn tại").arg(body.value(QStringLiteral("customerCode")).toString()));
            QJsonObject c = customers.at(i).toObject();
            mergeInto(c, body, owned);
            customers.replace(i, c);
            return ok(c);
        }
        if (method == QLatin1String("DELETE")) {
            // Orders, cash entries and debts that refer to the customer are not touched.
            // customerRef finds nothing for them afterwards, so their views no longer add the
            // customer's details.
            customers.removeAt(i);
            return ok(QJsonObject{{QStringLiteral("message"), QStringLiteral("Đã xóa khách hàng")}, {QStringLiteral("id"), seg.at(1)}});
        }
        if (method == QLatin1String("GET"))
            return ok(customers.at(i));
    }
    return refuse(404, QStringLiteral("Không tìm thấy tài nguyên"));
}

Reply DemoBackend::Private::cash_(const QString &method, const QStringList &seg, const QUrlQuery &query,
                                  const QJsonObject &body, const QJsonObject &user)
{
    // The number and date of an entry are set once when it is created, and an edit that sends them
    // has no effect. Customer and category are listed because cashEntryView adds them.
    static const QStringList owned{QStringLiteral("id"), QStringLiteral("entryNo"), QStringLiteral("entryDate"),
                                   QStringLiteral("customer"), QStringLiteral("category"), QStringLiteral("createdBy")};
    // cash-entries/accounts/list
    if (seg.size() == 3 && seg.at(1) == QLatin1String("accounts") && seg.at(2) == QLatin1String("list")
        && method == QLatin1String("GET")) {
        const QString search = query.queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded);
        QJsonArray out;
        for (const QJsonValue &v : accounts) {
            if (matches(v.toObject(), {QStringLiteral("code"), QStringLiteral("name")}, search))
                out.append(v);
        }
        return ok(out);
    }
    if (seg.size() == 1 && method == QLatin1String("GET")) {
        const QString search = query.queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded);
        const QString type = query.queryItemValue(QStringLiteral("type"), QUrl::FullyDecoded);
        QJsonArray out;
        for (const QJsonValue &v : cashEntries) {
            const QJsonObject e = v.toObject();
            if (!type.isEmpty() && text(e, QStringLiteral("type")) != type)
                continue;
            if (matches(e, {QStringLiteral("entryNo"), QStringLiteral("payerReceiver"), QStringLiteral("notes")}, search))
                out.append(cashEntryView(e));
        }
        return ok(listReply(out, query));
    }
    // Creating requires both fields; an edit is checked only for those it sends. Numeric text
    // passes as an amount, while unreadable text counts as 0 and is refused as not positive.
    const auto validate = [](const QJsonObject &payload, bool creating) -> QString {
        if (creating || payload.contains(QStringLiteral("amount"))) {
            if (number(payload.value(QStringLiteral("amount"))) <= 0)
                return QStringLiteral("Số tiền phải lớn hơn 0");
        }
        if (creating || payload.contains(QStringLiteral("type"))) {
            const QString type = payload.value(QStringLiteral("type")).toString();
            if (type != QLatin1String("INCOME") && type != QLatin1String("EXPENSE"))
                return QStringLiteral("Loại phiếu phải là INCOME hoặc EXPENSE");
        }
        return QString();
    };
    if (seg.size() == 1 && method == QLatin1String("POST")) {
        const QString problem = validate(body, true);
        if (!problem.isEmpty())
            return refuse(400, problem);
        const QDateTime now = QDateTime::currentDateTime();
        // Entries are numbered per type and month: PT for INCOME, PC for EXPENSE, then year and
        // month in local time. validate has already ensured that the type is one of the two.
        const QString prefix = QStringLiteral("%1-%2-").arg(body.value(QStringLiteral("type")).toString() == QLatin1String("INCOME")
                                                                ? QStringLiteral("PT") : QStringLiteral("PC"),
                                                            now.toString(QStringLiteral("yyyyMM")));
        int count = 0;
        for (const QJsonValue &v : cashEntries) {
            if (text(v.toObject(), QStringLiteral("entryNo")).startsWith(prefix))
                ++count;
        }
        QJsonObject e{{QStringLiteral("id"), nextId(QStringLiteral("ce"))},
                      {QStringLiteral("entryNo"), prefix + QStringLiteral("%1").arg(count + 1, 3, 10, QLatin1Char('0'))},
                      {QStringLiteral("entryDate"), nowIso()},
                      {QStringLiteral("currencyCode"), QStringLiteral("VND")},
                      {QStringLiteral("exchangeRate"), 1},
                      {QStringLiteral("paymentMethod"), QStringLiteral("CASH")},
                      {QStringLiteral("createdBy"), text(user, QStringLiteral("username"))}};
        mergeInto(e, body, owned);
        cashEntries.prepend(e);
        return created(cashEntryView(e));
    }
    if (seg.size() == 2) {
        const int i = indexOfId(cashEntries, seg.at(1));
        if (i < 0)
            return refuse(404, QStringLiteral("Không tìm thấy phiếu %1").arg(seg.at(1)));
        if (method == QLatin1String("PATCH")) {
            // Checked before the record is copied or merged, so a refused edit changes nothing.
            const QString problem = validate(body, false);
            if (!problem.isEmpty())
                return refuse(400, problem);
            QJsonObject e = cashEntries.at(i).toObject();
            mergeInto(e, body, owned);
            cashEntries.replace(i, e);
            return ok(cashEntryView(e));
        }
        if (method == QLatin1String("DELETE")) {
            cashEntries.removeAt(i);
            return ok(QJsonObject{{QStringLiteral("message"), QStringLiteral("Đã xóa phiếu")}, {QStringLiteral("id"), seg.at(1)}});
        }
    }
    return refuse(404, QStringLiteral("Không tìm thấy tài nguyên"));
}

Reply DemoBackend::Private::debts_(const QString &method, const QStringList &seg, const QUrlQuery &query,
                                   const QJsonObject &body)
{
    if (seg.size() == 1 && method == QLatin1String("GET")) {
        const QString search = query.queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded);
        const QString type = query.queryItemValue(QStringLiteral("type"), QUrl::FullyDecoded);
        const QString status = query.queryItemValue(QStringLiteral("status"), QUrl::FullyDecoded);
        QJsonArray out;
        double receivable = 0, payable = 0;
        for (const QJsonValue &v : debts) {
            // Filters run on the view because the customer's name and code come from debtView, not
            // necessarily from the stored debt.
            const QJsonObject d = debtView(v.toObject());
            if (!type.isEmpty() && text(d, QStringLiteral("type")) != type)
                continue;
            if (!status.isEmpty() && text(d, QStringLiteral("status")) != status)
                continue;
            const QJsonObject customer = d.value(QStringLiteral("customer")).toObject();
            // With an empty search this lets every debt pass, including one whose customer is
            // unknown; with a search text such a debt is left out.
            if (!matches(customer, {QStringLiteral("name"), QStringLiteral("code")}, search))
                continue;
            // The remaining amount goes to the receivable sum for RECEIVABLE and to the payable
            // sum for any other type.
            const double remaining = number(d.value(QStringLiteral("remainingAmount")));
            (text(d, QStringLiteral("type")) == QLatin1String("RECEIVABLE") ? receivable : payable) += remaining;
            out.append(d);
        }
        QJsonObject reply = listReply(out, query);
        // The summary covers all debts that passed the filters, not just the page. Receivables of
        // 100 and 60 and a payable of 40 with limit=1 give one record in "data" but totals of 160
        // and 40 and a count of 3.
        reply.insert(QStringLiteral("summary"), QJsonObject{{QStringLiteral("totalReceivable"), receivable},
                                                           {QStringLiteral("totalPayable"), payable},
                                                           {QStringLiteral("count"), out.size()}});
        return ok(reply);
    }
    if (seg.size() == 3 && seg.at(2) == QLatin1String("payments") && method == QLatin1String("POST")) {
        const int i = indexOfId(debts, seg.at(1));
        if (i < 0)
            return refuse(404, QStringLiteral("Không tìm thấy công nợ %1").arg(seg.at(1)));
        QJsonObject d = debts.at(i).toObject();
        // A missing or unreadable amount becomes 0 and is caught by the first test below.
        const double amount = number(body.value(QStringLiteral("paymentAmount")));
        const double remaining = number(d.value(QStringLiteral("remainingAmount")));
        if (amount <= 0)
            return refuse(400, QStringLiteral("Số tiền thanh toán phải lớn hơn 0"));
        // Paying exactly the remaining amount is allowed and settles the debt; anything above it
        // is refused, so the remainder cannot drop below zero.
        if (amount > remaining)
            return refuse(400, QStringLiteral("Số tiền thanh toán vượt quá số còn nợ"));
        const QJsonObject payment{{QStringLiteral("id"), nextId(QStringLiteral("pay"))},
                                  {QStringLiteral("debtId"), seg.at(1)},
                                  {QStringLiteral("paymentAmount"), amount},
                                  {QStringLiteral("notes"), body.value(QStringLiteral("notes")).toString()},
                                  {QStringLiteral("paymentMethod"), body.value(QStringLiteral("paymentMethod")).toString()},
                                  {QStringLiteral("paidAt"), nowIso()}};
        QJsonArray payments = d.value(QStringLiteral("payments")).toArray();
        payments.append(payment);
        d.insert(QStringLiteral("payments"), payments);
        // Both figures move by the same amount, so their sum stays constant. With 100 paid and 500
        // left, a payment of 200 gives 300 and 300; another 300 gives 600 and 0.
        d.insert(QStringLiteral("paidAmount"), number(d.value(QStringLiteral("paidAmount"))) + amount);
        d.insert(QStringLiteral("remainingAmount"), remaining - amount);
        // A partial payment leaves the status as it is; only the payment that brings the remainder
        // to zero changes it.
        if (remaining - amount <= 0)
            d.insert(QStringLiteral("status"), QStringLiteral("SETTLED"));
        debts.replace(i, d);
        // The debt is added to a copy of the payment, after the payment was stored, so the stored
        // payment does not contain the debt it belongs to.
        QJsonObject reply = payment;
        reply.insert(QStringLiteral("debt"), debtView(d));
        return created(reply);
    }
    return refuse(404, QStringLiteral("Không tìm thấy tài nguyên"));
}

Reply DemoBackend::Private::periods_(const QString &method, const QStringList &seg, const QJsonObject &body,
                                     const QJsonObject &user)
{
    if (seg.size() == 1 && method == QLatin1String("GET"))
        return ok(periods);
    if (seg.size() == 2 && method == QLatin1String("POST")
        && (seg.at(1) == QLatin1String("close") || seg.at(1) == QLatin1String("reopen"))) {
        // Four digits, a hyphen and a month from 01 to 12. A month 13 or a one-digit month is
        // refused, which also guarantees the fixed width that the ordering below depends on.
        static const QRegularExpression monthPattern(QStringLiteral("^\\d{4}-(0[1-9]|1[0-2])$"));
        const QString period = body.value(QStringLiteral("period")).toString().trimmed();
        if (!monthPattern.match(period).hasMatch())
            return refuse(400, QStringLiteral("Kỳ kế toán phải có dạng YYYY-MM"));
        const bool closing = seg.at(1) == QLatin1String("close");
        int i = indexOfId(periods, period, QStringLiteral("period"));
        // An unknown month is treated as open. Closing it therefore creates the record, while
        // reopening it is refused with the message that it is not closed.
        QJsonObject p = i >= 0 ? periods.at(i).toObject() : QJsonObject{{QStringLiteral("period"), period}, {QStringLiteral("isClosed"), false}};
        const bool closed = p.value(QStringLiteral("isClosed")).toBool();
        if (closing && closed)
            return refuse(400, QStringLiteral("Tháng %1 đã được khóa sổ").arg(period));
        if (!closing && !closed)
            return refuse(400, QStringLiteral("Tháng %1 chưa khóa sổ").arg(period));
        p.insert(QStringLiteral("isClosed"), closing);
        // Reopening sets the closing time and name to null instead of removing them, so the record
        // keeps the same keys in both states.
        p.insert(QStringLiteral("closedAt"), closing ? QJsonValue(nowIso()) : QJsonValue());
        p.insert(QStringLiteral("closerName"), closing ? QJsonValue(user.value(QStringLiteral("fullName"))) : QJsonValue());
        if (i >= 0) {
            periods.replace(i, p);
        } else {
            // Keep the months in order.
            int at = 0;
            // Finds the first month that is not earlier than the new one. Comparing as text works
            // because year and month have a fixed width, and it needs the existing list to be
            // sorted already.
            while (at < periods.size() && text(periods.at(at).toObject(), QStringLiteral("period")) < period)
                ++at;
            periods.insert(at, p);
        }
        return ok(p);
    }
    return refuse(404, QStringLiteral("Không tìm thấy tài nguyên"));
}

Reply DemoBackend::Private::cashFlow(const QUrlQuery &query) const
{
    const QString from = query.queryItemValue(QStringLiteral("from"), QUrl::FullyDecoded);
    const QString to = query.queryItemValue(QStringLiteral("to"), QUrl::FullyDecoded);
    double income = 0, expense = 0;
    int count = 0;
    for (const QJsonValue &v : cashEntries) {
        const QJsonObject e = v.toObject();
        // Keeps the day part of the timestamp, so that it can be compared as text with "from" and
        // "to".
        const QString day = text(e, QStringLiteral("entryDate")).left(10);
        // Both ends are included and an empty end is open, so the bounds have to be written as
        // year-month-day. An entry without a date reads as empty text: a "from" excludes it, a
        // "to" alone does not.
        if ((!from.isEmpty() && day < from) || (!to.isEmpty() && day > to))
            continue;
        // INCOME and RECEIPT count as income and any other type as expense. An INCOME of 500, a
        // RECEIPT of 200 and an EXPENSE of 300 give 700, 300, a net flow of 400 and a count of 3.
        const QString type = text(e, QStringLiteral("type"));
        (type == QLatin1String("INCOME") || type == QLatin1String("RECEIPT") ? income : expense)
            += number(e.value(QStringLiteral("amount")));
        ++count;
    }
    return ok(QJsonObject{{QStringLiteral("from"), from},
                          {QStringLiteral("to"), to},
                          {QStringLiteral("totalIncome"), income},
                          {QStringLiteral("totalExpense"), expense},
                          {QStringLiteral("netCashFlow"), income - expense},
                          {QStringLiteral("entryCount"), count}});
}

// Called after the token check, so user is a real record except on the logout path, where it may
// be empty. Branches that do not match fall through to the 404 at the end.
Reply DemoBackend::Private::route(const QString &method, const QStringList &seg, const QUrlQuery &query,
                                  const QJsonObject &body, const QJsonObject &user, const QString &token)
{
    // value(0) gives empty text for an empty path, where at(0) would fail; the request then ends
    // in the 404.
    const QString head = seg.value(0);
    if (head == QLatin1String("auth")) {
        if (seg.size() == 2 && seg.at(1) == QLatin1String("logout") && method == QLatin1String("POST")) {
            // Removing a token that is unknown or empty does nothing, so logging out twice gets
            // the same answer.
            tokens.remove(token);
            return ok(QJsonObject{{QStringLiteral("message"), QStringLiteral("Đã đăng xuất")}});
        }
        if (seg.size() == 2 && seg.at(1) == QLatin1String("change-password") && method == QLatin1String("PATCH"))
            return changePassword(body, user);
    }
    if (head == QLatin1String("users"))
        return users_(method, seg, query, body);
    if (head == QLatin1String("roles"))
        return roles_(method, seg, body);
    if (head == QLatin1String("orders"))
        return orders_(method, seg, query, body, user);
    if (head == QLatin1String("customers"))
        return customers_(method, seg, query, body);
    if (head == QLatin1String("trucks") && seg.size() == 1 && method == QLatin1String("GET"))
        return ok(listReply(trucks, query));
    if (head == QLatin1String("cash-entries"))
        return cash_(method, seg, query, body, user);
    if (head == QLatin1String("cash-categories") && seg.size() == 1 && method == QLatin1String("GET")) {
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
    if (head == QLatin1String("audit-logs") && seg.size() == 1 && method == QLatin1String("GET")) {
        const QString search = query.queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded);
        QJsonArray out;
        for (const QJsonValue &v : auditLogs) {
            if (matches(v.toObject(), {QStringLiteral("user"), QStringLiteral("action"), QStringLiteral("module"), QStringLiteral("ip"), QStringLiteral("detail")}, search))
                out.append(v);
        }
        return ok(listReply(out, query));
    }
    if (head == QLatin1String("periods"))
        return periods_(method, seg, body, user);
    // The message names the method and the decoded segments, which shows a client developer which
    // call has no route.
    return refuse(404, QStringLiteral("Không tìm thấy tài nguyên: %1 /%2").arg(method, seg.join(QLatin1Char('/'))));
}

DemoBackend::DemoBackend(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{
    // Registers the compiled-in resource. The explicit call is needed when the code is linked from
    // a static library, where the automatic registration can be dropped by the linker.
    Q_INIT_RESOURCE(demo_seed);

    // First stop of every HTTP request: either passes it on at once or holds it back for the first
    // matching delay.
    d->server.handler = [this](const Incoming &request, QTcpSocket *socket) {
        const QString path = request.url.path();
        for (int i = 0; i < d->delays.size(); ++i) {
            if (path.contains(d->delays.at(i).first)) {
                // Takes the entry out of the list, so one delay affects one request. The loop must
                // not go on afterwards, as the list has changed; the return below sees to that.
                const int ms = d->delays.takeAt(i).second;
                // The client may close the connection during the wait. The QPointer turns null
                // when the socket is deleted, and the request is then dropped without being
                // logged.
                QPointer<QTcpSocket> held(socket);
                // Using this as the context cancels the call if the backend is destroyed first.
                // The request is captured by value because the reference is gone by the time the
                // timer fires.
                QTimer::singleShot(ms, this, [this, held, request]() {
                    if (held)
                        d->handle(request, held);
                });
                return;
            }
        }
        d->handle(request, socket);
    };
    // The order of the steps matters: log, scripted answer, prefix, body format, login, token,
    // route. Each way out sends exactly one answer.
    d->handle = [this](const Incoming &request, QTcpSocket *socket) {
        const QString method = request.method;
        // Kept percent-encoded so that it can be split before it is decoded. The log and the
        // scripted answers use the decoded path instead.
        const QString rawPath = request.url.path(QUrl::FullyEncoded);
        const QUrlQuery query(request.url);

        // The request log, for tests.
        QJsonObject entry;
        entry.insert(QStringLiteral("method"), method);
        entry.insert(QStringLiteral("path"), request.url.path());
        entry.insert(QStringLiteral("query"), request.url.query());
        QJsonObject items;
        // The log holds one value per name, so the last one wins when a query key is repeated.
        for (const auto &item : query.queryItems(QUrl::FullyDecoded))
            items.insert(item.first, item.second);
        entry.insert(QStringLiteral("queryItems"), items);
        QJsonObject headers;
        QString token;
        for (const auto &h : request.headers) {
            headers.insert(QString::fromLatin1(h.first), QString::fromUtf8(h.second));
            // The header name matches in any letter case, but the scheme must be written "Bearer "
            // exactly. mid(7) cuts off those seven characters.
            if (h.first.compare("authorization", Qt::CaseInsensitive) == 0 && h.second.startsWith("Bearer "))
                token = QString::fromUtf8(h.second.mid(7)).trimmed();
        }
        entry.insert(QStringLiteral("headers"), headers);
        const QByteArray rawBody = request.body;
        QJsonParseError parseError;
        const QJsonDocument bodyDoc = QJsonDocument::fromJson(rawBody, &parseError);
        // An empty body does not parse and counts as no JSON; the log then shows it as empty text.
        const bool jsonBody = parseError.error == QJsonParseError::NoError && !bodyDoc.isNull();
        if (jsonBody)
            entry.insert(QStringLiteral("body"), bodyDoc.isObject() ? QJsonValue(bodyDoc.object()) : QJsonValue(bodyDoc.array()));
        else
            entry.insert(QStringLiteral("body"), QString::fromUtf8(rawBody));
        // Logged before any check, so requests that are refused or answered from the script are
        // recorded as well.
        d->log.append(entry);

        const auto send = [socket](const Reply &reply) {
            QByteArray payload;
            if (reply.rawBody) {
                payload = reply.raw;
            } else if (!reply.body.isUndefined()) {
                // A JSON document is built from an array or an object here, so resource methods
                // have to return one of the two; any other value would go out as an empty object.
                payload = (reply.body.isArray() ? QJsonDocument(reply.body.toArray())
                                                : QJsonDocument(reply.body.toObject()))
                              .toJson(QJsonDocument::Compact);
            }
            QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
            if (!payload.isEmpty())
                out += "Content-Type: application/json; charset=utf-8\r\n";
            // Counted on the encoded bytes, not on characters, which differ for the Vietnamese
            // messages. The connection stays open, so the client relies on this number to find the
            // end of the answer.
            out += "Content-Length: " + QByteArray::number(payload.size()) + "\r\n";
            out += "Connection: keep-alive\r\n\r\n";
            out += payload;
            socket->write(out);
        };

        const QString decodedPath = request.url.path();
        // Comes before the prefix and token checks, so a scripted answer also works for login, for
        // a client without a token and for paths outside the API.
        for (int i = 0; i < d->scripted.size(); ++i) {
            if (decodedPath.contains(d->scripted.at(i).pathContains)) {
                const Private::Scripted s = d->scripted.takeAt(i);
                // The body goes out unparsed, so a test can also send malformed JSON. An empty one
                // produces no content type and a length of 0.
                send(Reply{s.status, {}, s.body, true});
                return;
            }
        }

        const QString prefix = QStringLiteral("/api/v1/");
        if (!rawPath.startsWith(prefix)) {
            send(refuse(404, QStringLiteral("Không tìm thấy tài nguyên")));
            return;
        }
        QStringList segments;
        // Splitting first and decoding second keeps an encoded slash inside its segment:
        // orders/a%2Fb becomes "orders" and "a/b". Decoding first would give three segments and
        // miss the order.
        for (const QString &s : rawPath.mid(prefix.size()).split(QLatin1Char('/')))
            segments << QUrl::fromPercentEncoding(s.toUtf8());
        // Drops trailing slashes, so "orders/" is handled like "orders". Empty segments in the
        // middle stay and normally lead to a 404.
        while (!segments.isEmpty() && segments.last().isEmpty())
            segments.removeLast();

        // An empty body is let through and read as an empty object, so the resource method can
        // name the missing fields. An array or broken JSON is refused here, which lets the methods
        // count on an object.
        if ((method == QLatin1String("POST") || method == QLatin1String("PATCH") || method == QLatin1String("PUT"))
            && !rawBody.trimmed().isEmpty() && !(jsonBody && bodyDoc.isObject())) {
            send(refuse(400, QStringLiteral("Dữ liệu gửi lên không phải JSON hợp lệ")));
            return;
        }
        const QJsonObject body = bodyDoc.object();

        // Answered before the token check, since a client that logs in has no token yet.
        if (segments == QStringList{QStringLiteral("auth"), QStringLiteral("login")} && method == QLatin1String("POST")) {
            send(d->login(body));
            return;
        }
        // Logout goes on even with an unknown or missing token, so a client whose session was
        // wiped by a reset can still log out without an error.
        const bool isLogout = segments == QStringList{QStringLiteral("auth"), QStringLiteral("logout")};
        const QString userId = d->tokens.value(token);
        // An unknown token yields an empty user id. Testing for it here keeps indexOfId from
        // matching a user record that has no id.
        const int userIndex = token.isEmpty() || userId.isEmpty() ? -1 : indexOfId(d->users, userId);
        if (userIndex < 0 && !isLogout) {
            // Separate messages tell a missing token from one that is no longer valid; the status
            // is 401 for both.
            send(refuse(401, token.isEmpty() ? QStringLiteral("Chưa đăng nhập: thiếu mã truy cập")
                                             : QStringLiteral("Phiên đăng nhập đã hết hạn hoặc không hợp lệ")));
            return;
        }
        const QJsonObject user = userIndex >= 0 ? d->users.at(userIndex).toObject() : QJsonObject();
        send(d->route(method, segments, query, body, user, token));
    };

    QObject::connect(&d->server, &QAbstractHttpServer::newWebSocketConnection, this, [this]() {
        // Loops until the queue is empty, so connections that piled up before this ran are picked
        // up as well.
        while (d->server.hasPendingWebSocketConnections()) {
            std::unique_ptr<QWebSocket> owned = d->server.nextPendingWebSocketConnection();
            // Ownership moves from the unique_ptr to the Qt parent set on the next line, so the
            // socket lives until deleteLater() or until the backend is destroyed.
            QWebSocket *socket = owned.release();
            socket->setParent(this);
            if (socket->requestUrl().path() != QLatin1String("/ws")) {
                socket->close(QWebSocketProtocol::CloseCodeNormal, QStringLiteral("unknown endpoint"));
                // The close needs the event loop, so the socket is deleted later and not on the
                // spot. It is not added to the list, and the loop goes on with the next
                // connection.
                socket->deleteLater();
                continue;
            }
            d->sockets.append(socket);
            // Sends each text message back to its sender. The socket is its own context, so the
            // captured pointer cannot outlive the connection.
            connect(socket, &QWebSocket::textMessageReceived, socket, [socket](const QString &message) {
                socket->sendTextMessage(message);
            });
            // The context is this, not the socket, which is what lets the destructor cut this
            // connection with disconnect(this).
            connect(socket, &QWebSocket::disconnected, this, [this, socket]() {
                d->sockets.removeAll(socket);
                socket->deleteLater();
            });
            const QJsonObject welcome{{QStringLiteral("event"), QStringLiteral("welcome")},
                                      {QStringLiteral("data"),
                                       QJsonObject{{QStringLiteral("message"), QStringLiteral("Kết nối kênh sự kiện thành công")},
                                                   {QStringLiteral("serverTime"), nowIso()}}}};
            // Sent once right after the connection is accepted, so a client can take it as the
            // sign that the channel is ready.
            socket->sendTextMessage(QString::fromUtf8(QJsonDocument(welcome).toJson(QJsonDocument::Compact)));
        }
    });
}

DemoBackend::~DemoBackend()
{
    // Works on a copy, so the loop does not depend on the member list staying unchanged while
    // sockets are aborted.
    const auto sockets = d->sockets;
    for (QWebSocket *s : sockets) {
        // Has to precede abort(), which can emit disconnected and run the handler that uses d. The
        // sockets themselves are deleted later as children by the QObject destructor, when d is
        // already gone, so the handler must be detached by then.
        s->disconnect(this);
        s->abort();
    }
}

bool DemoBackend::start(quint16 port, const QString &seedFile)
{
    // Set before loadSeed, which reads the file name from here.
    d->seedFile = seedFile;
    if (!d->loadSeed())
        return false;
    // Listens on the loopback address only. Port 0 lets the system choose a free one; listen()
    // returns the port in use, or 0 on failure, which becomes the result of start().
    d->port = d->server.listen(QHostAddress::LocalHost, port);
    return d->port != 0;
}

quint16 DemoBackend::port() const { return d->port; }
// Meaningful after start() has succeeded; before that the port in it is 0. The path has to agree
// with the prefix that the request handler tests.
QString DemoBackend::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/api/v1").arg(d->port); }
// The path has to agree with the one compared when a WebSocket connects; any other is closed at
// once.
QString DemoBackend::wsUrl() const { return QStringLiteral("ws://127.0.0.1:%1/ws").arg(d->port); }
QJsonArray DemoBackend::requestLog() const { return d->log; }
void DemoBackend::clearRequestLog() { d->log = QJsonArray(); }

// Brings a running server back to the seeded state without changing its port. Open sockets stay
// connected, the id counter goes on, and a request whose delay is already running is still
// answered, from the new store.
void DemoBackend::reset()
{
    d->log = QJsonArray();
    d->scripted.clear();
    d->delays.clear();
    d->loadSeed();
}

void DemoBackend::failNext(const QString &pathContains, int status, const QString &message)
{
    QByteArray body;
    // Wraps the message in the same shape as refuse(), so a client cannot tell a scripted failure
    // from a real one. Without a message the answer has no body.
    if (!message.isEmpty())
        body = QJsonDocument(QJsonObject{{QStringLiteral("message"), message}}).toJson(QJsonDocument::Compact);
    d->scripted.append({pathContains, status, body});
}

void DemoBackend::delayNext(const QString &pathContains, int milliseconds)
{
    // Applies to the next request whose path contains the text, and does not change what is
    // answered, only when.
    d->delays.append({pathContains, milliseconds});
}

void DemoBackend::replyNext(const QString &pathContains, int status, const QByteArray &body)
{
    // Shares the list with failNext, so mixed calls for one path are played in call order. A body
    // that is not empty is labelled as JSON whatever it holds.
    d->scripted.append({pathContains, status, body});
}

QJsonObject DemoBackend::snapshot() const
{
    QJsonArray users;
    // Users go through publicUser so that the snapshot carries no passwords. The other lists are
    // given as stored, so orders come without the totals and references that the API adds.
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

// Empty before the first login and after a reset. It can name a token that has since been logged
// out.
QString DemoBackend::lastIssuedToken() const { return d->lastToken; }
