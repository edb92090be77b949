// The client's table of backend operations: every row is complete, and the
// request each one sends for a fixed input is exactly the request the client
// has always sent (method, path with query, body bytes), read off the wire
// by a local HTTP server.
#include "network/api_client.h"
#include "network/api_operations.h"
#include "storage/local_cache.h"

#include <QMetaMethod>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>

namespace {

// Takes each request whole (headers and as many body bytes as they announce)
// and answers it with an empty JSON object.
class CapturingServer : public QObject
{
public:
    // One finished request. The line keeps its method and protocol version but not its CRLF, and
    // the body stays empty when no length was announced.
    struct Seen
    {
        QByteArray line; // "GET /api/v1/orders?limit=100 HTTP/1.1"
        QByteArray body;
    };
    // Filled in the order requests are completed, across all connections. The test counts its
    // entries, so init() empties it before each row.
    QList<Seen> seen;

    // Port 0 lets the system pick a free port, so base() gives a usable address only after this
    // has returned true.
    bool listen()
    {
        // The server is the context object of both connections, so they end with it. The inner
        // loop drains the queue, since more than one connection may be pending when the signal is
        // handled.
        connect(&m_server, &QTcpServer::newConnection, this, [this]() {
            while (QTcpSocket *s = m_server.nextPendingConnection())
                connect(s, &QTcpSocket::readyRead, this, [this, s]() { take(s); });
        });
        return m_server.listen(QHostAddress::LocalHost, 0);
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1/api/v1").arg(m_server.serverPort()); }

private:
    // Called each time a socket has data, which may be a piece of a request. Bytes gather per
    // socket until the headers and the announced body are there; until then it returns and waits
    // for the next readyRead.
    void take(QTcpSocket *s)
    {
        // A reference into the hash, so the appending and the removal below change the stored
        // buffer itself. The first use of a socket creates an empty one.
        QByteArray &buffer = m_buffer[s];
        buffer += s->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = buffer.left(end);
        // Stays 0 for a request without the header, such as a plain GET, which is then complete at
        // the blank line.
        qsizetype length = 0;
        // Splitting at the line feed leaves a carriage return at the end of each header; trimmed()
        // drops it before the number is read. The 15 skipped characters are the length of
        // "content-length:".
        for (const QByteArray &header : head.split('\n')) {
            if (header.toLower().startsWith("content-length:"))
                length = header.mid(15).trimmed().toLongLong();
        }
        // The 4 is the blank line's "\r\n\r\n". With the headers ending at byte 200 and a body of
        // 22 bytes, the request is whole from 226 bytes on.
        if (buffer.size() < end + 4 + length)
            return;
        // Recorded before the answer is written, so a client that has its reply can count on the
        // request being listed.
        seen.append({head.left(head.indexOf("\r\n")), buffer.mid(end + 4, length)});
        // Only the request just taken is dropped, so the next one on a kept-open connection is
        // again read from offset 0.
        buffer.remove(0, end + 4 + length);
        // The announced length must match the two bytes of "{}": it tells the client where the
        // reply ends, as the socket is not closed.
        s->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n{}");
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_buffer;
};

// For each operation a fixed input and the request it gives, as the backend's
// request log and the views' scenario tests have always seen it.
struct Case
{
    // The label QTest shows for the row. It differs from the operation where one operation has
    // several cases.
    const char *name;
    QString operation;
    // By position, and the count matters: invokeByName() takes only a method with exactly this
    // many parameters.
    QVariantList args;
    QByteArray line;
    QByteArray body;
};

// Feeds both tests: requestsAsBefore() sends each case, and everyRowIsComplete() demands at least
// one case for each operation in the client's table.
QList<Case> cases()
{
    QList<Case> out;
    const QVariantMap customer{{"customerCode", "THACO"}, {"name", "Công ty CP Ô tô Trường Hải"}};
    const auto row = [&out](const char *name, const char *operation, const QVariantList &args, const char *line,
                            const QByteArray &body) {
        out.append({name, QString::fromLatin1(operation), args, QByteArray(line), body});
    };
    // Generic: the caller's endpoint (a text as it is, parts one segment
    // each), query, body and request id.
    row("get", "get",
        {QVariantList{"orders", "ord/1"}, QVariantMap{{"search", "C++ 100%"}, {"page", 2}, {"none", ""}}, "tstGet"},
        "GET /api/v1/orders/ord%2F1?page=2&search=C%2B%2B%20100%25 HTTP/1.1", QByteArray());
    // Expected bodies have their keys in alphabetical order, as a QVariantMap sorts them: orderNo
    // is given first here but written last. The slash that opens the endpoint text is not doubled
    // after the base address.
    row("post", "post",
        {"/orders", QVariantMap{{"orderNo", "SWO-1"}, {"amount", 1500000}, {"note", "Kho Q v2"}}, "createOrder"},
        "POST /api/v1/orders HTTP/1.1", QByteArray(R"({"amount":1500000,"note":"Kho Q v2","orderNo":"SWO-1"})"));
    row("patch", "patch", {QVariantList{"orders", "ord-001"}, QVariantMap{{"status", "COMPLETED"}}, "updateOrder"},
        "PATCH /api/v1/orders/ord-001 HTTP/1.1", QByteArray(R"({"status":"COMPLETED"})"));
    row("deleteResource", "deleteResource", {QVariantList{"orders", "ord-009"}, "tstDelete"},
        "DELETE /api/v1/orders/ord-009 HTTP/1.1", QByteArray());
    // The old password keeps its trailing space and the quote in the new one is escaped, so both
    // reach the server character for character.
    row("changePassword", "changePassword", {"Cũ@2026 ", "Mới\"2026"}, "PATCH /api/v1/auth/change-password HTTP/1.1",
        QByteArray("{\"newPassword\":\"Mới\\\"2026\",\"oldPassword\":\"Cũ@2026 \"}"));
    // The user name is trimmed and lowered (" Admin " becomes "admin"), while the password goes
    // out as typed.
    row("login", "login", {" Admin ", "Admin@2026"}, "POST /api/v1/auth/login HTTP/1.1",
        QByteArray(R"({"password":"Admin@2026","username":"admin"})"));
    // Users and roles.
    row("fetchUsers", "fetchUsers", {"nguyễn"}, "GET /api/v1/users?limit=100&search=nguy%E1%BB%85n HTTP/1.1",
        QByteArray());
    row("createUser", "createUser",
        {QVariantMap{{"username", "taixe01"}, {"roleCodes", QVariantList{"STAFF"}}, {"isActive", true}}},
        "POST /api/v1/users HTTP/1.1", QByteArray(R"({"isActive":true,"roleCodes":["STAFF"],"username":"taixe01"})"));
    row("updateUser", "updateUser", {"usr-004", QVariantMap{{"phone", "0909 000 111"}}},
        "PATCH /api/v1/users/usr-004 HTTP/1.1", QByteArray(R"({"phone":"0909 000 111"})"));
    row("fetchRoles", "fetchRoles", {}, "GET /api/v1/roles HTTP/1.1", QByteArray());
    // The list is given bare and is wrapped in an object under "permissions".
    row("updateRolePermissions", "updateRolePermissions",
        {"role-staff", QVariantList{QVariantMap{{"module", "ORDERS"}, {"canView", true}, {"canEdit", false}}}},
        "PUT /api/v1/roles/role-staff/permissions HTTP/1.1",
        QByteArray(R"({"permissions":[{"canEdit":false,"canView":true,"module":"ORDERS"}]})"));
    // Orders and master data.
    row("fetchOrders", "fetchOrders", {}, "GET /api/v1/orders?limit=100 HTTP/1.1", QByteArray());
    // An empty search leaves no "search=" in the query, while the status after it is still sent.
    row("fetchOrders by status", "fetchOrders", {"", "COMPLETED"},
        "GET /api/v1/orders?limit=100&status=COMPLETED HTTP/1.1", QByteArray());
    // A plus sign must go out as %2B, since many servers read a bare one in a query as a space.
    row("fetchCustomers", "fetchCustomers", {"C++ & co"},
        "GET /api/v1/customers?limit=2000&search=C%2B%2B%20%26%20co HTTP/1.1", QByteArray());
    row("createCustomer", "createCustomer", {customer}, "POST /api/v1/customers HTTP/1.1",
        QByteArray(R"({"customerCode":"THACO","name":"Công ty CP Ô tô Trường Hải"})"));
    row("updateCustomer", "updateCustomer", {"cus-002", QVariantMap{{"isActive", false}}},
        "PATCH /api/v1/customers/cus-002 HTTP/1.1", QByteArray(R"({"isActive":false})"));
    // The slash inside the id is encoded, so the id stays one path segment instead of becoming
    // two.
    row("deleteCustomer", "deleteCustomer", {"cus/009"}, "DELETE /api/v1/customers/cus%2F009 HTTP/1.1", QByteArray());
    row("fetchFares", "fetchFares", {}, "GET /api/v1/orders/fares/list HTTP/1.1", QByteArray());
    // The query order is part of what is compared: the search is the first argument, yet
    // includeInactive comes first on the wire.
    row("fetchFares inactive too", "fetchFares", {"wash", true},
        "GET /api/v1/orders/fares/list?includeInactive=true&search=wash HTTP/1.1", QByteArray());
    row("createFare", "createFare", {QVariantMap{{"code", "wash"}, {"unitPrice", 250000.5}}},
        "POST /api/v1/orders/fares HTTP/1.1", QByteArray(R"({"code":"wash","unitPrice":250000.5})"));
    row("updateFare", "updateFare", {"far-001", QVariantMap{{"remark", "Áp dụng từ 01/12"}}},
        "PATCH /api/v1/orders/fares/far-001 HTTP/1.1", QByteArray(R"({"remark":"Áp dụng từ 01/12"})"));
    row("deleteFare", "deleteFare", {"far-009"}, "DELETE /api/v1/orders/fares/far-009 HTTP/1.1", QByteArray());
    row("fetchAccounts", "fetchAccounts", {"111"}, "GET /api/v1/cash-entries/accounts/list?search=111 HTTP/1.1",
        QByteArray());
    row("fetchTrucks", "fetchTrucks", {}, "GET /api/v1/trucks HTTP/1.1", QByteArray());
    row("fetchAuditLogs", "fetchAuditLogs", {"login"}, "GET /api/v1/audit-logs?limit=100&search=login HTTP/1.1",
        QByteArray());
    // Cash.
    row("fetchCashEntries", "fetchCashEntries", {"dầu", "EXPENSE"},
        "GET /api/v1/cash-entries?limit=100&search=d%E1%BA%A7u&type=EXPENSE HTTP/1.1", QByteArray());
    row("createCashEntry", "createCashEntry",
        {QVariantMap{{"type", "INCOME"}, {"amount", 1500000}, {"payerReceiver", "Anh Tuấn"}}},
        "POST /api/v1/cash-entries HTTP/1.1",
        QByteArray(R"({"amount":1500000,"payerReceiver":"Anh Tuấn","type":"INCOME"})"));
    row("updateCashEntry", "updateCashEntry", {"ce-002", QVariantMap{{"notes", "Đổ dầu"}}},
        "PATCH /api/v1/cash-entries/ce-002 HTTP/1.1", QByteArray(R"({"notes":"Đổ dầu"})"));
    row("deleteCashEntry", "deleteCashEntry", {"ce-007"}, "DELETE /api/v1/cash-entries/ce-007 HTTP/1.1", QByteArray());
    row("fetchCashCategories", "fetchCashCategories", {"EXPENSE"}, "GET /api/v1/cash-categories?type=EXPENSE HTTP/1.1",
        QByteArray());
    // Finance.
    row("fetchDebts", "fetchDebts", {"a b", "RECEIVABLE", "OPEN"},
        "GET /api/v1/debts?limit=100&search=a%20b&status=OPEN&type=RECEIVABLE HTTP/1.1", QByteArray());
    // Empty values are kept in a body, unlike in a query: "notes" is sent as an empty string.
    row("recordDebtPayment", "recordDebtPayment",
        {"debt-001", QVariantMap{{"paymentAmount", 5000000}, {"notes", ""}, {"paymentMethod", "BANK_TRANSFER"}}},
        "POST /api/v1/debts/debt-001/payments HTTP/1.1",
        QByteArray(R"({"notes":"","paymentAmount":5000000,"paymentMethod":"BANK_TRANSFER"})"));
    row("fetchCashFlow", "fetchCashFlow", {"2026-01-01", "2026-01-31"},
        "GET /api/v1/reports/cash-flow?from=2026-01-01&to=2026-01-31 HTTP/1.1", QByteArray());
    row("fetchPeriods", "fetchPeriods", {}, "GET /api/v1/periods HTTP/1.1", QByteArray());
    row("closePeriod", "closePeriod", {"2026-10"}, "POST /api/v1/periods/close HTTP/1.1",
        QByteArray(R"({"period":"2026-10"})"));
    row("reopenPeriod", "reopenPeriod", {"2026-09"}, "POST /api/v1/periods/reopen HTTP/1.1",
        QByteArray(R"({"period":"2026-09"})"));
    return out;
}

// Calls the client's method of that name, as QML and C++ callers do, with
// the arguments in the types it declares.
bool invokeByName(ApiClient &api, const QString &operation, const QVariantList &args)
{
    const QMetaObject &mo = ApiClient::staticMetaObject;
    // Starting at methodOffset() skips the methods inherited from the base class.
    for (int i = mo.methodOffset(); i < mo.methodCount(); ++i) {
        const QMetaMethod m = mo.method(i);
        // moc lists a method with default arguments once for each count it can be called with, so
        // an exact match also finds the short forms. The limit of 3 is the size of the array
        // below.
        if (m.name() != operation.toLatin1() || m.parameterCount() != args.size() || args.size() > 3)
            continue;
        // The copy owns the converted values. The generic arguments hold only pointers into it, so
        // it must live until the call has returned.
        QVariantList typed = args;
        QGenericArgument given[3];
        for (int p = 0; p < args.size(); ++p) {
            const QMetaType type = m.parameterMetaType(p);
            // A QVariant parameter needs the address of the variant itself; constData() would
            // point at the value inside it.
            if (type == QMetaType::fromType<QVariant>()) {
                given[p] = QGenericArgument("QVariant", &typed[p]);
                continue;
            }
            // Converts in place to the declared type. A value that cannot be converted ends the
            // search with false, and the test fails.
            if (!typed[p].convert(type))
                return false;
            given[p] = QGenericArgument(type.name(), typed[p].constData());
        }
        // Slots left unfilled are default arguments, which end the list. The direct connection
        // runs the method before this returns, while the values are still alive.
        return m.invoke(&api, Qt::DirectConnection, given[0], given[1], given[2]);
    }
    return false;
}

} // namespace

// One server listens for the whole run, while each test row gets a new client, so no row sees
// another's requests or client state.
class TestApiOperations : public QObject
{
    Q_OBJECT

    std::unique_ptr<LocalCache> m_cache;
    std::unique_ptr<ApiClient> m_api;
    CapturingServer m_server;

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.listen());
        m_cache = std::make_unique<LocalCache>();
    }

    // Runs before each data row, not just once per test function. The base address can be read
    // here because initTestCase() has already started the server.
    void init()
    {
        m_cache->clear();
        m_server.seen.clear();
        m_api = std::make_unique<ApiClient>();
        m_api->setBaseUrl(m_server.base());
    }

    void cleanup() { m_api.reset(); }

    void requestsAsBefore_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("body");
        // The values must follow the order and the exact types of the columns added above.
        for (const Case &c : cases())
            QTest::newRow(c.name) << c.operation << c.args << c.line << c.body;
    }

    void requestsAsBefore()
    {
        QFETCH(QString, operation);
        QFETCH(QVariantList, args);
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, body);
        // Through a scope's door and through the client's method of that name.
        QVERIFY(m_api->sendFor(nullptr, 0, operation, args));
        // The same input a second time by the other route; both must give identical requests.
        QVERIFY(invokeByName(*m_api, operation, args));
        // Waiting runs the event loop, which the server in this thread needs to accept and read.
        // Which request came first does not matter, as both are held to the same expected bytes.
        QTRY_COMPARE(m_server.seen.size(), 2);
        for (const CapturingServer::Seen &seen : std::as_const(m_server.seen)) {
            QCOMPARE(seen.line, line);
            QCOMPARE(seen.body, body);
        }
    }

    // Every row has its method, a path and what its reply carries, with the
    // signal of that shape; each name a pattern, the query or the body uses
    // is an argument of the row; rows of one action word share one reply;
    // and every row has a request case above.
    void everyRowIsComplete()
    {
        using vesk::api::Carries;
        // Holds operation names, not labels, so the two fetchOrders cases count as one.
        QSet<QString> withCase;
        for (const Case &c : cases())
            withCase.insert(c.operation);
        // The reply of the first row met for each action word, against which later rows with that
        // word are held.
        QHash<QString, vesk::api::Reply> byAction;
        // Gives "id" for "{id}" and an empty string for a plain part such as "users". Empty names
        // are passed over in the check below.
        const auto placeholder = [](const QString &part) {
            return part.startsWith(u'{') && part.endsWith(u'}') ? part.mid(1, part.size() - 2) : QString();
        };
        // With an empty table the loop would check nothing and the test would still pass.
        QVERIFY(!vesk::api::operations().isEmpty());
        for (const vesk::api::Operation &op : vesk::api::operations()) {
            const QByteArray what = op.name.toLatin1();
            QVERIFY2(withCase.contains(op.name), what + " has no request case");
            bool hasMethod = false;
            const QMetaObject &mo = ApiClient::staticMetaObject;
            // Signals and slots are also in this list, so the type is checked: a signal of the
            // same name does not count.
            for (int i = mo.methodOffset(); i < mo.methodCount(); ++i)
                hasMethod =
                    hasMethod || (mo.method(i).methodType() == QMetaMethod::Method && mo.method(i).name() == what);
            QVERIFY2(hasMethod, what + " has no method");
            QVERIFY2(!op.path.isEmpty(), what);

            QStringList names{placeholder(op.requestId)};
            for (const QString &part : op.path.split(u'/'))
                names << placeholder(part);
            // A query entry that is not fixed takes the argument of its own name, so that name
            // must be among the row's arguments.
            for (const vesk::api::Query &q : op.query) {
                if (q.kind != vesk::api::Query::Kind::Fixed)
                    names << q.name;
            }
            names << op.body.arguments;
            // Such a reply needs the record's id, so the row must have an argument called exactly
            // "id", even if its path does not use one.
            if (op.reply.carries == Carries::RecordId)
                names << QStringLiteral("id");
            for (const QString &name : std::as_const(names))
                QVERIFY2(name.isEmpty() || op.argNames.contains(name), what + " has no argument " + name.toLatin1());

            // The signal's shape: none, list, object, text, list and summary.
            static const QHash<Carries, int> shape{{Carries::Nothing, 0},  {Carries::SignIn, 0},
                                                   {Carries::DataList, 1}, {Carries::Array, 1},
                                                   {Carries::Object, 2},   {Carries::RequestId, 3},
                                                   {Carries::RecordId, 3}, {Carries::DataListAndSummary, 4}};
            // The index says which alternative the signal holds. A kind missing from the table
            // above counts as 0, so a new kind with a signal must be added there.
            QCOMPARE(int(op.reply.signal.index()), shape.value(op.reply.carries));
            // Checked both ways: a row without an action carries nothing, and a row that carries
            // something names its action.
            QVERIFY2(op.action.isEmpty() == (op.reply.carries == Carries::Nothing), what);
            if (op.action.isEmpty())
                continue;
            const auto seen = byAction.constFind(op.action);
            if (seen == byAction.constEnd()) {
                byAction.insert(op.action, op.reply);
            } else {
                // Both the kind and the signal itself must agree; two different signals of the
                // same shape fail here.
                QVERIFY2(seen->carries == op.reply.carries && seen->signal == op.reply.signal, what);
            }
        }
    }
};

QTEST_MAIN(TestApiOperations)
#include "tst_api_operations.moc"
