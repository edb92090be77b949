// The REST client against the local demo backend (and, where a reply must be
// malformed on the wire, a bare TCP server) on 127.0.0.1.
#include "app/read_limits.h"
#include "auth/token_protection.h"
#include "network/api_client.h"
#include "network/json_variant.h"
#include "network/reply_reader.h"
#include "storage/local_cache.h"

#include "demo_backend.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWebSocket>

#include <zlib.h>

#include <functional>
#include <memory>

using ApiCall = std::function<void(ApiClient &)>;
// Registers the callable type with QVariant, which the test-table columns and QFETCH need in order
// to carry it.
Q_DECLARE_METATYPE(ApiCall)

namespace {

// A minimal HTTP peer whose answers are written byte for byte by the test.
class RawServer : public QObject
{
public:
    // Gets the request text and returns the whole reply, status line and headers included, exactly
    // as it goes on the wire. It has to be set before the first request comes in, because the read
    // handler calls it for each one.
    std::function<QByteArray(const QByteArray &request)> answer;
    // Requests in the order in which their headers were complete. A test can check that the list
    // is empty to show that nothing reached this server.
    QList<QByteArray> requests;
    // Closing after the answer ends a body that has no Content-Length, or cuts short one that
    // announces more bytes than were written.
    bool closeAfterAnswer = false;

    bool listen()
    {
        // One newConnection signal may stand for several waiting connections, so the loop takes
        // them until none is left.
        connect(&m_server, &QTcpServer::newConnection, this, [this]() {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s]() {
                    // A request can arrive in several pieces, which are gathered per socket until
                    // the blank line that ends the headers. A body is not waited for, so the tests
                    // that use this server look at request lines and headers only.
                    m_buffer[s] += s->readAll();
                    if (!m_buffer[s].contains("\r\n\r\n"))
                        return;
                    // take also empties the buffer, so the next request on a connection kept open
                    // starts afresh.
                    requests << m_buffer.take(s);
                    s->write(answer(requests.last()));
                    s->flush();
                    if (closeAfterAnswer)
                        s->disconnectFromHost();
                });
            }
        });
        // Port 0 lets the system pick a free port. base reads that port from the server, so it
        // gives a usable address only after listen.
        return m_server.listen(QHostAddress::LocalHost, 0);
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1/api/v1").arg(m_server.serverPort()); }

private:
    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_buffer;
};

// An HTTP peer that answers by writing to the socket over time, as the test
// says: endless chunks, a trickle. It sends nothing once the client is gone
// and stops by itself after `maxBytes`.
class StreamServer : public QObject
{
public:
    // Called once the headers of a request are in, with the socket to write to. Unlike the answer
    // of RawServer, which is one block of bytes, it may go on writing later, from a timer or from
    // bytesWritten.
    std::function<void(QTcpSocket *socket)> onRequest;

    bool listen()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this]() {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s]() {
                    m_buffer[s] += s->readAll();
                    if (!m_buffer[s].contains("\r\n\r\n"))
                        return;
                    m_buffer.remove(s);
                    // Raised before the callback runs, so a handler that looks at requests finds 1
                    // while it serves the first one.
                    ++requests;
                    onRequest(s);
                });
            }
        });
        return m_server.listen(QHostAddress::LocalHost, 0);
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1/api/v1").arg(m_server.serverPort()); }
    int requests = 0;

private:
    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_buffer;
};

// Endless chunks of 64 KiB, written as fast as the client takes them, up to
// `maxBytes` (a bound for the test, far over any limit of the client).
void feedChunks(QTcpSocket *s, qint64 maxBytes, qint64 *sent)
{
    // Chunk sizes are written in hexadecimal: 10000 is 65536, the number of bytes that follow
    // before the closing line break.
    const QByteArray chunk = "10000\r\n" + QByteArray(0x10000, 'a') + "\r\n";
    // Writing pauses once 1 MiB waits in the socket. This keeps the test's memory small and makes
    // *sent follow roughly what the client really takes, instead of running straight to maxBytes.
    // The caller comes back through bytesWritten when there is room again.
    while (s->state() == QAbstractSocket::ConnectedState && s->bytesToWrite() < 1024 * 1024 && *sent < maxBytes) {
        s->write(chunk);
        *sent += 0x10000;
    }
}

// Compresses as a server does: gzip (windowBits 31) or zlib's deflate (15).
class Compressor
{
public:
    // zlib reads 16 added to the window size as a request for a gzip header and trailer. So 31 is
    // the 32 KiB window in gzip, and 15 is the same window in zlib's own format.
    explicit Compressor(int windowBits)
    {
        deflateInit2(&m_z, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY);
    }
    ~Compressor() { deflateEnd(&m_z); }
    void add(const QByteArray &in) { run(in, Z_NO_FLUSH); }
    // Called once, after the last add. It ends the stream and writes the trailer, after which
    // nothing more can be added.
    QByteArray finish()
    {
        run(QByteArray(), Z_FINISH);
        return m_out;
    }
    // Counts the bytes taken in so far; after the last add this is the size the finished stream
    // decodes to.
    qint64 plainSize() const { return qint64(m_z.total_in); }

private:
    void run(const QByteArray &in, int flush)
    {
        m_z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
        m_z.avail_in = uInt(in.size());
        // A full output buffer means that deflate may hold more, so the loop runs until some room
        // is left. If one input makes 1.5 MiB of output, the first turn ends with avail_out at 0
        // and appends 1 MiB, and the second ends with half the buffer free and appends the other
        // 0.5 MiB.
        do {
            m_z.next_out = reinterpret_cast<Bytef *>(m_buffer.data());
            m_z.avail_out = uInt(m_buffer.size());
            deflate(&m_z, flush);
            m_out.append(m_buffer.constData(), m_buffer.size() - m_z.avail_out);
        } while (m_z.avail_out == 0);
    }
    z_stream m_z{};
    // One output buffer for the whole stream: a list is added record by
    // record, and a buffer made per record would be most of the test's time.
    QByteArray m_buffer = QByteArray(1024 * 1024, '\0');
    QByteArray m_out;
};

// `size` bytes of JSON-looking text, compressed.
QByteArray gzipBomb(qint64 size, int windowBits = 31)
{
    Compressor z(windowBits);
    // These 9 opening bytes come on top of size, and the string is not closed again. The text
    // would therefore also fail as JSON, which is why the tests compare the error text: it shows
    // that the size stopped the reply, not the parser.
    z.add("{\"data\":\"");
    const QByteArray block(1024 * 1024, 'a');
    // Goes in by whole blocks of 1 MiB and then the rest: 2.5 MiB is added as two blocks and one
    // half.
    for (qint64 left = size; left > 0; left -= block.size())
        z.add(left >= block.size() ? block : block.left(left));
    return z.finish();
}

// A list reply of `count` orders as the backend writes them, compressed.
QByteArray compressedOrders(int count, int windowBits, qint64 *plainSize)
{
    Compressor z(windowBits);
    z.add("{\"data\":[");
    for (int i = 0; i < count; ++i) {
        // Six digits give each record an id and an order number of its own, equal in length for
        // counts up to a million: i = 7 makes ord-000007 and SWO2026000007.
        const QByteArray n = QByteArray::number(i).rightJustified(6, '0');
        z.add((i ? "," : "") + QByteArray("{\"id\":\"ord-") + n + "\",\"orderNo\":\"SWO2026" + n
              + "\",\"orderDate\":\"2026-03-14\",\"status\":\"PENDING\",\"customerId\":\"cus-001\","
                "\"customerCode\":\"VINAMILK\",\"customerName\":\"C\u00f4ng ty C\u1ed5 ph\u1ea7n S\u1eefa Vi\u1ec7t "
                "Nam\","
                "\"truckPlate\":\"51C-123.45\",\"driverName\":\"Nguy\u1ec5n V\u0103n A\",\"currency\":\"VND\","
                "\"pickupLocation\":\"C\u1ea3ng C\u00e1t L\u00e1i, TP. H\u1ed3 Ch\u00ed Minh\",\"deliveryLocation\":"
                "\"KCN S\u00f3ng Th\u1ea7n, B\u00ecnh "
                "D\u01b0\u01a1ng\",\"containerType\":\"40'HC\",\"containerNo\":\"TCLU"
              + n + "1\",\"notes\":\"" + QByteArray(560, ' ')
              + "\",\"charges\":[{\"side\":\"SELLING\","
                "\"chargeCode\":\"TRG\",\"quantity\":1,\"unitPrice\":1500000,\"taxType\":\"8%\"}]}");
    }
    // The plain size is read between the last add and finish, which feeds no further input, so it
    // already covers the whole text.
    z.add("],\"total\":" + QByteArray::number(count) + "}");
    *plainSize = z.plainSize();
    return z.finish();
}

// The arguments of one responseReceived under readable names. The initial status of -1 differs
// from 0, which the client reports for a request that got no answer.
struct Reply
{
    QString requestId;
    bool success = false;
    QVariant data;
    int status = -1;
    QString error;
};

// Relies on the argument order of the signal: request id, success, data, status, error text. The
// spy must hold at least one emission, so tests wait for a reply before they call this.
Reply lastReply(const QSignalSpy &spy)
{
    const QList<QVariant> args = spy.last();
    return Reply{args.at(0).toString(), args.at(1).toBool(), args.at(2), args.at(3).toInt(), args.at(4).toString()};
}

} // namespace

// Tests the client through real sockets on the local machine. The demo backend and the cache live
// for the whole run, while init resets them and builds a new client for each test row, so that a
// sign-in does not carry over from one row to the next. A typical test spies on responseReceived
// and on a typed signal such as ordersFetched, makes one call, runs the event loop until the reply
// is in, and then compares the signals with what the server saw.
class TestApiClient : public QObject
{
    Q_OBJECT

private:
    DemoBackend m_backend;
    std::unique_ptr<LocalCache> m_cache;
    std::unique_ptr<ApiClient> m_api;

    // Waits for the next responseReceived of the client.
    bool waitReply(QSignalSpy &spy, int count = 1)
    {
        // count is the total since the spy was made, not the number still to come, so the second
        // request of a test waits for 2. If the replies are in already this returns at once;
        // otherwise the event loop runs for up to 10 seconds, and a false result means they did
        // not come.
        return spy.count() >= count || QTest::qWaitFor([&]() { return spy.count() >= count; }, 10000);
    }

    // Tests clear the log after signing in, so that the last entry is the call under test and not
    // the sign-in.
    QJsonObject lastRequest() const { return m_backend.requestLog().last().toObject(); }

    // Signs in through the real call, so the client ends up with a token that the backend issued.
    // A sign-in also emits responseReceived; a spy on that signal made before this call therefore
    // counts one reply more than the test asked for.
    void signIn(const QString &user = QStringLiteral("admin"), const QString &password = QStringLiteral("Admin@2026"))
    {
        QSignalSpy done(m_api.get(), &ApiClient::loginCompleted);
        m_api->login(user, password);
        QVERIFY(done.wait(10000));
        QVERIFY(done.first().at(0).toBool());
    }

    // A value with the type of every part spelled out, so that an integer
    // and a double of the same value differ.
    static QString typesAndValues(const QVariant &v)
    {
        // An integer 1 reads qlonglong:1 and a double 1 reads double:1, which a plain comparison
        // of the values might treat as equal. Maps come out in name order, so {"b":true,"a":1.5}
        // gives {a=double:1.5,b=bool:true}.
        const QString type = QString::fromLatin1(v.metaType().name() ? v.metaType().name() : "invalid");
        if (v.metaType().id() == QMetaType::QVariantMap) {
            QStringList parts;
            const QVariantMap m = v.toMap();
            for (auto it = m.begin(); it != m.end(); ++it)
                parts.append(it.key() + u'=' + typesAndValues(it.value()));
            return QStringLiteral("{") + parts.join(u',') + u'}';
        }
        if (v.metaType().id() == QMetaType::QVariantList) {
            QStringList parts;
            for (const QVariant &e : v.toList())
                parts.append(typesAndValues(e));
            return QStringLiteral("[") + parts.join(u',') + u']';
        }
        // 17 significant digits tell any two different doubles apart. With the usual 6, the number
        // 0.1 and the next double above it would both print as 0.1.
        if (v.metaType().id() == QMetaType::Double)
            return type + u':' + QString::number(v.toDouble(), 'g', 17);
        return type + u':' + v.toString();
    }

private slots:
    void initTestCase()
    {
        // Runs once, before the first test. The tokens the client stores turn up in this cache, so
        // it has to exist before init builds the first client.
        QVERIFY(m_backend.start());
        m_cache = std::make_unique<LocalCache>();
    }

    // The client reads reply bodies with a reader of its own and leaves
    // what it does not take to Qt's: either way the values handed on are
    // what Qt's reader makes, types included.
    void jsonBodyReadAsQtReadsIt_data()
    {
        // A false in the second column says only that the client's own reader leaves the body
        // alone, not that the body is wrong: a negative zero or a very long integer is valid JSON.
        // The rows with true are bodies that both readers must take and turn into the same values.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ownReader"); // read without Qt's reader
        QTest::newRow("records") << QByteArray(
            "{\"data\":[{\"id\":\"o1\",\"orderNo\":\"SWO1\",\"total\":1500000,\"rate\":0.08,\"paid\":true,\"note\":"
            "null,"
            "\"customer\":{\"name\":\"Công ty Đà "
            "Nẵng\",\"tags\":[]},\"lines\":[{\"qty\":2}]},{\"id\":\"o2\",\"orderNo\":\"SWO2\"}],"
            "\"total\":2}") << true;
        QTest::newRow("list at the top, blanks") << QByteArray(" \r\n\t[ 1 , -2 , [ ] , { } , \"\" ] \n") << true;
        QTest::newRow("escapes") << QByteArray(
            "[\"a\\\"b\\\\c\\/d\\b\\f\\n\\r\\t\", \"\\u00e9\\u1EA1\\uD83D\\uDE00\", \"x\\u0000y\"]")
                                 << true;
        // 9007199254740991 is 2^53 - 1. Up to there each whole number has a double of its own, so
        // this value and its negative still belong to the own reader. -2147483649 is one below the
        // smallest 32-bit integer and shows that nothing is cut to that size.
        QTest::newRow("numbers") << QByteArray("[0, 1.0, -1.5, 1e3, 1E-3, 2.5e+2, 1000000, -2147483649, "
                                               "9007199254740991, -9007199254740991, 0.1, 123456789.123456789]")
                                 << true;
        // A negative zero has a sign that an integer would lose, so this body is left to Qt.
        QTest::newRow("negative zero") << QByteArray("[-0]") << false;
        QTest::newRow("long integers") << QByteArray("[12345678901234567, 12345678901234567890]") << false;
        // Between 2^53 and 2^54 doubles are 2 apart, so this odd number has none of its own and
        // would round to 10000000000000000.
        QTest::newRow("integer a double rounds") << QByteArray("[9999999999999999]") << false;
        // The largest double is about 1.8e308, so this number has no finite value.
        QTest::newRow("beyond double") << QByteArray("[1e400]") << false;
        QTest::newRow("a name twice") << QByteArray("{\"a\":1,\"b\":2,\"a\":3}") << false;
        QTest::newRow("names with escapes and letters")
            << QByteArray("{\"n\\u0061me\":\"x\",\"tên\":\"y\",\"\":0}") << true;
        QTest::newRow("deep") << QByteArray(200, '[') + QByteArray(200, ']') << true;
        QTest::newRow("scalar at the top") << QByteArray("42") << false;
        QTest::newRow("string at the top") << QByteArray("\"x\"") << false;
        QTest::newRow("trailing comma") << QByteArray("[1,]") << false;
        QTest::newRow("garbage after") << QByteArray("{} x") << false;
        QTest::newRow("leading zero") << QByteArray("[01]") << false;
        QTest::newRow("bare point") << QByteArray("[1.]") << false;
        // Characters beyond U+FFFF are written as a high and a low surrogate in a row, like D83D
        // DE00 in the row of escapes. One half alone stands for no character, whichever half it
        // is.
        QTest::newRow("lone high surrogate") << QByteArray("[\"\\uD83D\"]") << false;
        QTest::newRow("lone low surrogate") << QByteArray("[\"\\uDE00x\"]") << false;
        QTest::newRow("bad escape") << QByteArray("[\"\\x\"]") << false;
        QTest::newRow("control character") << QByteArray("[\"a\x01\"]") << false;
        // C3 opens a two-byte character, but 28 is an ordinary bracket and not a continuation
        // byte.
        QTest::newRow("invalid UTF-8") << QByteArray("[\"a\xC3\x28\"]") << false;
        // C0 AF spells the slash in two bytes where one is enough, which UTF-8 forbids.
        QTest::newRow("overlong UTF-8") << QByteArray("[\"\xC0\xAF\"]") << false;
        // ED A0 80 would decode to U+D800, a surrogate, and those have no place in UTF-8.
        QTest::newRow("UTF-8 surrogate") << QByteArray("[\"\xED\xA0\x80\"]") << false;
        QTest::newRow("unterminated") << QByteArray("{\"a\":[1,2") << false;
        QTest::newRow("single quotes") << QByteArray("{'a':1}") << false;
        QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF{\"a\":1}") << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("true false null") << QByteArray("[true,false,null]") << true;
        QTest::newRow("cut word") << QByteArray("[true,false,null,tru]") << false;
    }

    void jsonBodyReadAsQtReadsIt()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, ownReader);
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
        const bool qtTakes = error.error == QJsonParseError::NoError && !doc.isNull();
        QVariant mine;
        const bool taken = vesk::readJsonVariant(body, &mine);
        // The reader never takes what Qt's refuses; what it takes reads the same.
        QVERIFY(!taken || qtTakes);
        // Checks the split between the two readers itself. A change that makes the own reader take
        // more or fewer bodies shows up here, even when the values still agree.
        QCOMPARE(taken, ownReader);
        if (taken)
            QCOMPARE(typesAndValues(mine), typesAndValues(doc.toVariant()));
    }

    void init()
    {
        // Runs before each test function and before each of its data rows. The cache is emptied
        // before the client is built, because a new client takes over the tokens it finds stored;
        // in the other order a test would begin with the session of the one before.
        m_backend.reset();
        m_cache->clear();
        m_api = std::make_unique<ApiClient>();
        m_api->setBaseUrl(m_backend.baseUrl());
    }

    // Destroys the client after each row, so that requests still open do not run on into the next
    // one.
    void cleanup() { m_api.reset(); }

    void urlJoining()
    {
        m_api->setBaseUrl(QStringLiteral("http://127.0.0.1:3001/api/v1"));
        // A path is joined with one slash, whether or not it brings its own.
        QCOMPARE(m_api->buildUrl(QStringLiteral("orders"), {}), m_api->buildUrl(QStringLiteral("/orders"), {}));
        QCOMPARE(m_api->buildUrl(QStringLiteral("orders"), {}).toString(),
                 QStringLiteral("http://127.0.0.1:3001/api/v1/orders"));
        // The base is used as given: its trailing slash stays, and the slash put before the path
        // comes on top, so the result has two.
        m_api->setBaseUrl(QStringLiteral("http://127.0.0.1:3001/api/v1/"));
        QCOMPARE(m_api->buildUrl(QStringLiteral("orders"), {}).toString(),
                 QStringLiteral("http://127.0.0.1:3001/api/v1//orders"));
        // An empty query map must not leave a bare question mark at the end of the address.
        QVERIFY(!m_api->buildUrl(QStringLiteral("orders"), {}).hasQuery());
    }

    void baseUrlProperty()
    {
        QSignalSpy changed(m_api.get(), &ApiClient::baseUrlChanged);
        m_api->setBaseUrl(m_backend.baseUrl());
        // init has already set this same address, so setting it again is no change and emits
        // nothing.
        QCOMPARE(changed.count(), 0);
        m_api->setBaseUrl(QStringLiteral("http://127.0.0.1:1/api/v1"));
        QCOMPARE(changed.count(), 1);
    }

    // What goes on the wire: method, path, query (in name order, empty items
    // left out) and body.
    void requestsOnTheWire_data()
    {
        QTest::addColumn<ApiCall>("call");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QByteArray>("body"); // compact JSON, or empty for none

        // The rows give paths from the root of the server, so the prefix that comes from the base
        // URL is part of what is compared.
        const QString v1 = QStringLiteral("/api/v1/");
        QTest::newRow("users") << ApiCall([](ApiClient &a) { a.fetchUsers(); }) << "GET" << v1 + "users"
                               << "limit=100" << QByteArray();
        // Customers are asked for with a limit of 2000, while users, orders, debts, cash entries
        // and audit logs go out with 100.
        QTest::newRow("customers search")
            << ApiCall([](ApiClient &a) { a.fetchCustomers(QStringLiteral("abc")); }) << "GET" << v1 + "customers"
            << "limit=2000&search=abc" << QByteArray();
        // The first argument, the search text, is empty and must be left out of the query; it must
        // not go out as "search=" with nothing behind it.
        QTest::newRow("orders by status")
            << ApiCall([](ApiClient &a) { a.fetchOrders(QString(), QStringLiteral("COMPLETED")); }) << "GET"
            << v1 + "orders"
            << "limit=100&status=COMPLETED" << QByteArray();
        // includeInactive appears only when it is asked for. The plain call in the next row sends
        // no query at all.
        QTest::newRow("fares inactive") << ApiCall([](ApiClient &a) { a.fetchFares(QString(), true); }) << "GET"
                                        << v1 + "orders/fares/list"
                                        << "includeInactive=true" << QByteArray();
        QTest::newRow("fares plain") << ApiCall([](ApiClient &a) { a.fetchFares(); }) << "GET"
                                     << v1 + "orders/fares/list"
                                     << "" << QByteArray();
        QTest::newRow("debts") << ApiCall([](ApiClient &a) {
            a.fetchDebts(QStringLiteral("Vina"), QStringLiteral("RECEIVABLE"), QString());
        }) << "GET" << v1 + "debts"
                               << "limit=100&search=Vina&type=RECEIVABLE" << QByteArray();
        QTest::newRow("cash flow") << ApiCall([](ApiClient &a) { a.fetchCashFlow(); }) << "GET"
                                   << v1 + "reports/cash-flow"
                                   << "" << QByteArray();
        QTest::newRow("cash flow range") << ApiCall([](ApiClient &a) {
            a.fetchCashFlow(QStringLiteral("2026-11-01"), QStringLiteral("2026-11-30"));
        }) << "GET" << v1 + "reports/cash-flow"
                                         << "from=2026-11-01&to=2026-11-30" << QByteArray();
        QTest::newRow("cash entries") << ApiCall([](ApiClient &a) {
            a.fetchCashEntries(QString(), QStringLiteral("INCOME"));
        }) << "GET" << v1 + "cash-entries"
                                      << "limit=100&type=INCOME" << QByteArray();
        QTest::newRow("accounts") << ApiCall([](ApiClient &a) { a.fetchAccounts(QStringLiteral("111")); }) << "GET"
                                  << v1 + "cash-entries/accounts/list"
                                  << "search=111" << QByteArray();
        QTest::newRow("categories") << ApiCall([](ApiClient &a) { a.fetchCashCategories(); }) << "GET"
                                    << v1 + "cash-categories"
                                    << "" << QByteArray();
        QTest::newRow("audit logs") << ApiCall([](ApiClient &a) { a.fetchAuditLogs(); }) << "GET" << v1 + "audit-logs"
                                    << "limit=100" << QByteArray();
        QTest::newRow("trucks") << ApiCall([](ApiClient &a) { a.fetchTrucks(); }) << "GET" << v1 + "trucks"
                                << "" << QByteArray();
        QTest::newRow("periods") << ApiCall([](ApiClient &a) { a.fetchPeriods(); }) << "GET" << v1 + "periods"
                                 << "" << QByteArray();
        QTest::newRow("roles") << ApiCall([](ApiClient &a) { a.fetchRoles(); }) << "GET" << v1 + "roles"
                               << "" << QByteArray();
        // Names are sorted by character code, so the capital Z comes before b and limit. The empty
        // search and the list under a are dropped, the number goes out as 1.5 and the boolean as
        // true.
        QTest::newRow("generic get: sorted, empty dropped, lists dropped") << ApiCall([](ApiClient &a) {
            a.get(QStringLiteral("orders"),
                  QVariantMap{{QStringLiteral("search"), QString()},
                              {QStringLiteral("limit"), 100},
                              {QStringLiteral("b"), true},
                              {QStringLiteral("a"), QVariantList{1}},
                              {QStringLiteral("Z"), 1.5}},
                  QStringLiteral("x"));
        }) << "GET" << v1 + "orders"
                                                                           << "Z=1.5&b=true&limit=100" << QByteArray();
        QTest::newRow("close period") << ApiCall([](ApiClient &a) { a.closePeriod(QStringLiteral("2024-05")); })
                                      << "POST" << v1 + "periods/close"
                                      << "" << QByteArray(R"({"period":"2024-05"})");
        QTest::newRow("reopen period") << ApiCall([](ApiClient &a) { a.reopenPeriod(QStringLiteral("2026-09")); })
                                       << "POST" << v1 + "periods/reopen"
                                       << "" << QByteArray(R"({"period":"2026-09"})");
        // The expected text has canView before module, though the call names them the other way
        // round, because Qt's JSON objects keep their names sorted. The bare list given to the
        // call arrives wrapped in an object under "permissions".
        QTest::newRow("role permissions") << ApiCall([](ApiClient &a) {
            a.updateRolePermissions(QStringLiteral("role-staff"),
                                    QVariantList{QVariantMap{{QStringLiteral("module"), QStringLiteral("CASH")},
                                                             {QStringLiteral("canView"), true}}});
        }) << "PUT" << v1 + "roles/role-staff/permissions"
                                          << "" << QByteArray(R"({"permissions":[{"canView":true,"module":"CASH"}]})");
        QTest::newRow("password change") << ApiCall([](ApiClient &a) {
            a.changePassword(QStringLiteral("Admin@2026"), QStringLiteral("Moi@2026"));
        }) << "PATCH" << v1 + "auth/change-password"
                                         << ""
                                         << QByteArray(R"({"newPassword":"Moi@2026","oldPassword":"Admin@2026"})");
        // The path starts with a slash here and has none in the generic get above; both ways of
        // writing it must end in the same form on the wire. The field sent goes out as it was
        // given, with nothing wrapped around it.
        QTest::newRow("generic patch keeps the body whole") << ApiCall([](ApiClient &a) {
            a.patch(QStringLiteral("/orders/ord-001"),
                    QVariantMap{{QStringLiteral("status"), QStringLiteral("IN_TRANSIT")}},
                    QStringLiteral("updateOrder"));
        }) << "PATCH" << v1 + "orders/ord-001"
                                                            << "" << QByteArray(R"({"status":"IN_TRANSIT"})");
        QTest::newRow("debt payment")
            << ApiCall([](ApiClient &a) {
                   a.recordDebtPayment(QStringLiteral("debt-001"),
                                       QVariantMap{{QStringLiteral("paymentAmount"), 1000000},
                                                   {QStringLiteral("notes"), QStringLiteral("CK đợt 1")},
                                                   {QStringLiteral("paymentMethod"), QStringLiteral("BANK_TRANSFER")}});
               })
            << "POST" << v1 + "debts/debt-001/payments"
            << "" << QByteArray(R"({"notes":"CK đợt 1","paymentAmount":1000000,"paymentMethod":"BANK_TRANSFER"})");
        QTest::newRow("delete cash entry") << ApiCall([](ApiClient &a) { a.deleteCashEntry(QStringLiteral("ce-001")); })
                                           << "DELETE" << v1 + "cash-entries/ce-001"
                                           << "" << QByteArray();
    }

    void requestsOnTheWire()
    {
        QFETCH(ApiCall, call);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QString, query);
        QFETCH(QByteArray, body);

        // The sign-in comes first so that the request carries a token. The log is cleared and the
        // spy made only after it, so the last logged request and the first counted reply both
        // belong to the call under test.
        signIn();
        m_backend.clearRequestLog();
        QSignalSpy replies(m_api.get(), &ApiClient::responseReceived);
        call(*m_api);
        QVERIFY(waitReply(replies));
        const QJsonObject req = lastRequest();
        QCOMPARE(req.value("method").toString(), method);
        QCOMPARE(req.value("path").toString(), path);
        QCOMPARE(req.value("query").toString(), query);
        if (body.isEmpty()) {
            QCOMPARE(req.value("body").toString(), QString());
        } else {
            const QJsonValue sent = req.value("body");
            // The body is written out anew from the logged object, which puts its names in sorted
            // order. The comparison is therefore about the content and not about the order in
            // which the client wrote the fields.
            QCOMPARE(QJsonDocument(sent.toObject()).toJson(QJsonDocument::Compact), body);
        }
        // The backend has to accept the request as well, so the record ids and periods used in the
        // rows must fit its demo data. On failure its error text is printed.
        QVERIFY2(lastReply(replies).success, qPrintable(lastReply(replies).error));
    }

    // Texts with "+", "&", "=", "#" and "%" in them arrive as typed, also
    // where a "%" happens to be followed by two hex digits.
    void queryValuesArriveIntact()
    {
        signIn();
        m_backend.clearRequestLog();
        QSignalSpy replies(m_api.get(), &ApiClient::responseReceived);
        // The end of this text catches a client that takes typed text as already encoded: "%41%2B"
        // would then arrive as "A+". A plus sign sent as it is would commonly be read as a space,
        // an unescaped "&" would start a new query item, and an unescaped "#" would end the query.
        const QString search = QStringLiteral("C++ & co=1 #2 Nguyễn 50% %41%2B");
        m_api->fetchCustomers(search);
        QVERIFY(waitReply(replies));
        QCOMPARE(lastRequest().value("queryItems").toObject().value("search").toString(), search);
        // The limit travels beside the search text, so a stray separator in that text would show
        // here too.
        QCOMPARE(lastRequest().value("queryItems").toObject().value("limit").toString(), QStringLiteral("2000"));
    }

    // An id is one path segment, whatever it holds.
    void idsArePathSegments()
    {
        signIn();
        m_backend.clearRequestLog();
        QSignalSpy replies(m_api.get(), &ApiClient::responseReceived);
        // Joined without escaping, this id would lead from customers to users/usr-001 and turn its
        // end into a query and a fragment. Escaped, it is one odd customer id that matches nobody.
        m_api->updateCustomer(QStringLiteral("../users/usr-001?x=1#y"),
                              QVariantMap{{QStringLiteral("name"), QStringLiteral("X")}});
        QVERIFY(waitReply(replies));
        const Reply r = lastReply(replies);
        QCOMPARE(r.status, 404); // no such customer: the request did not reach users
        QVERIFY(lastRequest().value("path").toString().startsWith(QStringLiteral("/api/v1/customers/")));
        QCOMPARE(lastRequest().value("query").toString(), QString());
        // The first user in the backend's data still has the old full name, so the "X" was written
        // to nobody there.
        QCOMPARE(m_backend.snapshot().value("users").toArray().first().toObject().value("fullName").toString(),
                 QStringLiteral("Nguyễn Văn Quản"));
    }

    void headers()
    {
        m_backend.clearRequestLog();
        QSignalSpy replies(m_api.get(), &ApiClient::responseReceived);
        // The request goes out without a token, so the 401 and its warning are what this step
        // expects.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Unauthorized session"));
        m_api->fetchTrucks();
        QVERIFY(waitReply(replies));
        QJsonObject h = lastRequest().value("headers").toObject();
        // Header names have no fixed case in HTTP, so they are compared without regard to it. h is
        // captured by reference: after it is set to the second request's headers, the same lambda
        // reads those.
        const auto header = [&h](const char *name) {
            for (auto it = h.begin(); it != h.end(); ++it) {
                if (it.key().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                    return it.value().toString();
            }
            return QString();
        };
        QCOMPARE(header("content-type"), QStringLiteral("application/json"));
        QCOMPARE(header("user-agent"),
                 QStringLiteral("Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
                                "Chrome/120.0.0.0 Safari/537.36"));
        QCOMPARE(header("authorization"), QString()); // no token yet
        QCOMPARE(lastReply(replies).status, 401);

        signIn();
        m_api->fetchTrucks();
        // Three replies have come by then: the refused request, the sign-in and this one.
        QVERIFY(waitReply(replies, 3)); // the sign-in reported one too
        h = lastRequest().value("headers").toObject();
        // Compared with the token the backend issued last, so a client that sent an older one, or
        // left out the word before it, would fail.
        QCOMPARE(header("authorization"), QStringLiteral("Bearer ") + m_backend.lastIssuedToken());
        QVERIFY(lastReply(replies).success);
    }

    void errorTextByStatus_data()
    {
        // An empty body leaves the text to the status. 400, 401, 403, 404 and 500 have a text
        // each, 502 to 504 share one, and statuses such as 409 or 302 get a general sentence with
        // the number in it.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");

        QTest::newRow("400") << 400 << QByteArray() << "Bad Request (HTTP 400)";
        QTest::newRow("401") << 401 << QByteArray() << "Unauthorized: Invalid username or password (HTTP 401)";
        QTest::newRow("403") << 403 << QByteArray()
                             << "Access Forbidden: Permission denied by server or firewall (HTTP 403)";
        QTest::newRow("404") << 404 << QByteArray() << "Resource Not Found (HTTP 404)";
        QTest::newRow("500") << 500 << QByteArray() << "Internal Server Error (HTTP 500)";
        QTest::newRow("502") << 502 << QByteArray() << "Service Unavailable: Backend is unreachable (HTTP 502)";
        QTest::newRow("503") << 503 << QByteArray() << "Service Unavailable: Backend is unreachable (HTTP 503)";
        QTest::newRow("504") << 504 << QByteArray() << "Service Unavailable: Backend is unreachable (HTTP 504)";
        QTest::newRow("409") << 409 << QByteArray() << "Server responded with HTTP error code: 409";
        QTest::newRow("302 without target") << 302 << QByteArray() << "Server responded with HTTP error code: 302";
        // A message from the server wins over the text for the status. It may be a string, or a
        // list that is joined with a comma and a space, so ["a","b"] reads "a, b". A number, an
        // empty string, a body that is not JSON or one that is a bare array falls back to the
        // status text, as the rows below show.
        QTest::newRow("message text") << 400 << QByteArray(R"({"message":"Mã khách hàng đã tồn tại"})")
                                      << "Mã khách hàng đã tồn tại";
        QTest::newRow("message list") << 400 << QByteArray(R"({"message":["a","b"]})") << "a, b";
        QTest::newRow("message number") << 400 << QByteArray(R"({"message":42})") << "Bad Request (HTTP 400)";
        QTest::newRow("message empty") << 500 << QByteArray(R"({"message":""})") << "Internal Server Error (HTTP 500)";
        QTest::newRow("body not JSON") << 502 << QByteArray("<html>Bad gateway</html>")
                                       << "Service Unavailable: Backend is unreachable (HTTP 502)";
        QTest::newRow("array body") << 404 << QByteArray(R"(["message"])") << "Resource Not Found (HTTP 404)";
    }

    void errorTextByStatus()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        // The reply is set up in advance for the next request to this path, so the test gets the
        // status it wants without signing in first.
        m_backend.replyNext(QStringLiteral("/orders"), status, body);
        QSignalSpy replies(m_api.get(), &ApiClient::responseReceived);
        QSignalSpy typed(m_api.get(), &ApiClient::ordersFetched);
        // Announced for the 401 row only, because an announced message that does not come fails
        // the test.
        if (status == 401)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Unauthorized session"));
        m_api->fetchOrders();
        QVERIFY(waitReply(replies));
        const Reply r = lastReply(replies);
        QCOMPARE(r.requestId, QStringLiteral("getOrders"));
        QCOMPARE(r.success, false);
        QCOMPARE(r.status, status);
        QCOMPARE(r.error, expected);
        // The typed signal is for successes only. Whoever listens to it alone does not hear of a
        // failure and has to watch responseReceived as well.
        QCOMPARE(typed.count(), 0);
        // A body that is not JSON leaves the data invalid; its raw text is not handed on.
        if (body.startsWith('<'))
            QVERIFY(!r.data.isValid());
    }

    void noAnswerIsStatusZero()
    {
        // Listening once and closing again yields a port number that was free a moment ago. A
        // connection to it is refused quickly, so the test does not have to sit through a
        // time-out.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 port = probe.serverPort();
        probe.close(); // nobody listens there any more
        m_api->setBaseUrl(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(port));
        QSignalSpy replies(m_api.get(), &ApiClient::responseReceived);
        m_api->fetchOrders();
        QVERIFY(waitReply(replies));
        const Reply r = lastReply(replies);
        // 0 stands for no HTTP status at all: there was no answer to take one from.
        QCOMPARE(r.status, 0);
        QCOMPARE(r.success, false);
        QVERIFY(!r.data.isValid());
        QCOMPARE(r.error, QStringLiteral("Network connection failed. Please check your internet connection."));
    }

    // A 2xx whose body is cut off is no success: nothing half-read reaches a view.
    void brokenTransferIsFailure()
    {
        RawServer raw;
        // The reply announces 500 bytes, sends 15 of them and closes, so the transfer breaks after
        // a good status line.
        raw.closeAfterAnswer = true;
        raw.answer = [](const QByteArray &) {
            return QByteArray(
                "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 500\r\n\r\n{\"data\":[{\"id\":");
        };
        QVERIFY(raw.listen());
        m_api->setBaseUrl(raw.base());
        QSignalSpy replies(m_api.get(), &ApiClient::responseReceived);
        QSignalSpy typed(m_api.get(), &ApiClient::ordersFetched);
        m_api->fetchOrders();
        QVERIFY(waitReply(replies));
        const Reply r = lastReply(replies);
        QCOMPARE(r.success, false);
        // The status is kept although the request failed, so callers have to go by success and not
        // by a status in the 200s.
        QCOMPARE(r.status, 200);
        QVERIFY(!r.error.isEmpty());
        // The text must not be the general sentence about an HTTP error code, because the server
        // sent none; what failed is the transfer.
        QVERIFY(!r.error.contains(QStringLiteral("HTTP error code")));
        QCOMPARE(typed.count(), 0);
    }

    // The bearer token never follows a redirect to another origin.
    void redirectsStayOnTheOrigin()
    {
        RawServer elsewhere;
        elsewhere.answer = [](const QByteArray &) {
            return QByteArray(
                "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 11\r\n\r\n{\"data\":[]}");
        };
        QVERIFY(elsewhere.listen());
        RawServer origin;
        const QString target = elsewhere.base() + QStringLiteral("/orders");
        // There are three answers: trucks gives data, orders-moved points to trucks on the same
        // server, and everything else, which here is the list of orders, is sent on to the other
        // server.
        origin.answer = [&origin, target](const QByteArray &request) {
            if (request.startsWith("GET /api/v1/trucks"))
                return QByteArray(
                    "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 11\r\n\r\n{\"data\":[]}");
            // A Location without a host is resolved against the address of the request, so this
            // redirect stays on the origin.
            if (request.startsWith("GET /api/v1/orders-moved"))
                return QByteArray("HTTP/1.1 302 Found\r\nLocation: /api/v1/trucks\r\nContent-Length: 0\r\n\r\n");
            return QByteArray("HTTP/1.1 302 Found\r\nLocation: " + target.toLatin1() + "\r\nContent-Length: 0\r\n\r\n");
        };
        QVERIFY(origin.listen());
        m_api->setBaseUrl(origin.base());
        // These servers do not check the token. It only has to be easy to find in the requests
        // they receive.
        m_api->setTokens(QStringLiteral("secret-token-123"), QString());

        QSignalSpy replies(m_api.get(), &ApiClient::responseReceived);
        m_api->fetchOrders();
        QVERIFY(waitReply(replies));
        QCOMPARE(lastReply(replies).success, false);
        // Nothing may arrive there, with or without the token: such a redirect is not followed at
        // all and the request counts as failed.
        QVERIFY(elsewhere.requests.isEmpty());

        // Within the origin a redirect is followed.
        m_api->get(QStringLiteral("orders-moved"), {}, QStringLiteral("moved"));
        QVERIFY(waitReply(replies, 2));
        QCOMPARE(lastReply(replies).success, true);
        QVERIFY(origin.requests.last().startsWith("GET /api/v1/trucks"));
        // Within the origin the token has to go along, since the second address may ask for it
        // just like the first.
        QVERIFY(origin.requests.last().contains("Bearer secret-token-123"));
    }

    // 401 to anything ends the session, the tokens gone before
    // responseReceived is emitted; a 403 only refuses the one request.
    void unauthorizedRule_data()
    {
        QTest::addColumn<ApiCall>("call");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        // Where placeholder is true, the test calls setPlaceholderTokens after the sign-in, and a
        // 401 is then expected to leave the session alone. fires says whether unauthorizedDetected
        // must come.
        QTest::addColumn<bool>("placeholder");
        QTest::addColumn<bool>("fires");

        const ApiCall orders([](ApiClient &a) { a.fetchOrders(); });
        const ApiCall login([](ApiClient &a) { a.login(QStringLiteral("admin"), QStringLiteral("Admin@2026")); });
        const ApiCall generic(
            [](ApiClient &a) { a.patch(QStringLiteral("/users/usr-002"), {}, QStringLiteral("updateUser")); });
        QTest::newRow("401 fetch") << orders << "/orders" << 401 << false << true;
        QTest::newRow("403 fetch") << orders << "/orders" << 403 << false << false;
        QTest::newRow("403 generic") << generic << "/users" << 403 << false << false;
        // A refused sign-in follows the same rule as a refused fetch: it signals unauthorized and
        // drops the tokens of the sign-in made before it.
        QTest::newRow("401 sign-in") << login << "/auth/login" << 401 << false << true;
        QTest::newRow("403 sign-in") << login << "/auth/login" << 403 << false << false;
        QTest::newRow("400 fetch") << orders << "/orders" << 400 << false << false;
        QTest::newRow("401 placeholder") << orders << "/orders" << 401 << true << false;
        QTest::newRow("403 placeholder") << orders << "/orders" << 403 << true << false;
    }

    void unauthorizedRule()
    {
        QFETCH(ApiCall, call);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(bool, placeholder);
        QFETCH(bool, fires);

        signIn();
        if (placeholder)
            m_api->setPlaceholderTokens();
        // Only notes whether a token was held, which is all that the last comparison needs.
        const QString tokenBefore = m_api->hasAccessToken() ? QStringLiteral("set") : QString();

        QStringList order;
        bool tokensGoneAtReply = false;
        bool cacheGoneAtReply = false;
        connect(m_api.get(), &ApiClient::unauthorizedDetected, this, [&]() { order << "unauthorized"; });
        // The state is noted inside the handler. Looked at after the test's wait, it could not
        // tell whether the tokens went before the signal or after it, and listeners depend on
        // "before".
        connect(m_api.get(), &ApiClient::responseReceived, this, [&]() {
            order << "response";
            tokensGoneAtReply = !m_api->hasAccessToken();
            cacheGoneAtReply = m_cache->get("access_token").isEmpty() && !m_cache->getJson("current_user").isValid();
        });
        connect(m_api.get(), &ApiClient::loginCompleted, this,
                [&](bool ok, const QVariantMap &user, const QString &msg) {
                    // The flags are written as numbers: "login:0:1:text" means that the sign-in
                    // failed, that the user map is empty and that the message is that text.
                    order << QStringLiteral("login:%1:%2:%3").arg(ok).arg(user.isEmpty()).arg(msg);
                });

        // The pattern covers the warning from its start to its end, so a line that held more than
        // the status and a one-word action name would not match.
        if (fires) {
            QTest::ignoreMessage(
                QtWarningMsg,
                QRegularExpression(
                    QStringLiteral("^\\[ApiClient\\] Unauthorized session detected \\(HTTP %1 \\) on action: \"\\w*\"$")
                        .arg(status)));
        }
        // Set up after signIn, so that in the sign-in rows the failure hits the second sign-in and
        // not the one that prepares the test.
        m_backend.failNext(path, status, QStringLiteral("Từ chối"));
        call(*m_api);
        QVERIFY(QTest::qWaitFor([&]() { return order.contains("response"); }, 10000));
        // Leaves time for what may follow the reply, such as loginCompleted, and for signals that
        // should not come at all.
        QTest::qWait(50);

        // Builds the full sequence for the row. A 401 to the sign-in gives unauthorized, response
        // and login in that order; a 403 to the list of orders gives response alone.
        QStringList expected;
        if (fires)
            expected << "unauthorized";
        expected << "response";
        if (path == QLatin1String("/auth/login"))
            expected << "login:0:1:Từ chối";
        QCOMPARE(order, expected);
        if (fires) {
            QVERIFY(tokensGoneAtReply);
            QVERIFY(cacheGoneAtReply);
        } else {
            QCOMPARE(m_api->hasAccessToken(), !tokenBefore.isEmpty());
        }
        // The lambdas refer to locals of this function, so they are cut off before it returns.
        disconnect(m_api.get(), nullptr, this, nullptr);
    }

    // Overlapping requests: every request and every reply reports the count,
    // and listeners of a reply already see it lowered.
    void loadingCount()
    {
        signIn();
        QSignalSpy loading(m_api.get(), &ApiClient::loadingChanged);
        int countSeenByListener = -1;
        // Only the first reply is noted. Two requests are out at that time, so a listener that
        // already sees the count lowered finds 1.
        connect(m_api.get(), &ApiClient::responseReceived, this, [&]() {
            if (countSeenByListener < 0)
                countSeenByListener = m_api->activeRequests();
        });
        QSignalSpy replies(m_api.get(), &ApiClient::responseReceived);
        m_api->fetchOrders();
        m_api->fetchTrucks();
        QCOMPARE(m_api->isLoading(), true);
        QCOMPARE(m_api->activeRequests(), 2);
        QVERIFY(waitReply(replies, 2));
        // Two requests give two rises and two falls. Loading stays true on the way from 2 to 1 and
        // turns false only at 0, so a busy sign tied to it does not flicker between overlapping
        // requests.
        QCOMPARE(loading.count(), 4);
        const QList<QPair<bool, int>> expected{{true, 1}, {true, 2}, {true, 1}, {false, 0}};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(loading.at(i).at(0).toBool(), expected.at(i).first);
            QCOMPARE(loading.at(i).at(1).toInt(), expected.at(i).second);
        }
        QCOMPARE(countSeenByListener, 1);
        QCOMPARE(m_api->isLoading(), false);

        // Sign-out counts too, and the count never goes below zero.
        loading.clear();
        // A sign-out emits no responseReceived, so its end is awaited through logoutCompleted. It
        // adds one rise and one fall to the loading signals.
        QSignalSpy out(m_api.get(), &ApiClient::logoutCompleted);
        m_api->logout();
        QVERIFY(out.wait(10000));
        QCOMPARE(loading.count(), 2);
        QCOMPARE(loading.last().at(1).toInt(), 0);
        disconnect(m_api.get(), nullptr, this, nullptr);
    }

    // Each typed signal takes its value by the reply's shape; a reply of the
    // other shape gives an empty list or map.
    void replyShapes_data()
    {
        QTest::addColumn<ApiCall>("call");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("signal");
        QTest::addColumn<QVariantList>("expected");

        // The expected column holds the arguments of the typed signal in order, so a signal with
        // one list argument is written as a list with one element.
        const QVariantList one{QVariantMap{{QStringLiteral("id"), QStringLiteral("1")}}};
        const QVariantMap obj{{QStringLiteral("id"), QStringLiteral("1")}};
        const ApiCall orders([](ApiClient &a) { a.fetchOrders(); });
        QTest::newRow("list reply") << orders << "/orders" << 200 << QByteArray(R"({"data":[{"id":"1"}]})")
                                    << QByteArray(SIGNAL(ordersFetched(QVariantList))) << QVariantList{one};
        // Orders are looked for under "data". A bare array, or a "data" that is no list, gives an
        // empty list, and the request still counts as a success.
        QTest::newRow("list wanted, array came")
            << orders << "/orders" << 200 << QByteArray(R"([{"id":"1"}])")
            << QByteArray(SIGNAL(ordersFetched(QVariantList))) << QVariantList{QVariantList()};
        QTest::newRow("data not a list") << orders << "/orders" << 200 << QByteArray(R"({"data":{"id":"1"}})")
                                         << QByteArray(SIGNAL(ordersFetched(QVariantList)))
                                         << QVariantList{QVariantList()};
        QTest::newRow("204 empty") << orders << "/orders" << 204 << QByteArray()
                                   << QByteArray(SIGNAL(ordersFetched(QVariantList))) << QVariantList{QVariantList()};
        // Fares are the other way round: here the bare array is the wanted shape, and an object
        // with "data" gives the empty list.
        const ApiCall fares([](ApiClient &a) { a.fetchFares(); });
        QTest::newRow("bare array") << fares << "/fares" << 200 << QByteArray(R"([{"id":"1"}])")
                                    << QByteArray(SIGNAL(faresFetched(QVariantList))) << QVariantList{one};
        QTest::newRow("array wanted, data came")
            << fares << "/fares" << 200 << QByteArray(R"({"data":[{"id":"1"}]})")
            << QByteArray(SIGNAL(faresFetched(QVariantList))) << QVariantList{QVariantList()};
        // Debts carry a second argument, the summary. When it is missing or is not an object it
        // becomes an empty map, and the signal still comes.
        const ApiCall debts([](ApiClient &a) { a.fetchDebts(); });
        QTest::newRow("debts without summary")
            << debts << "/debts" << 200 << QByteArray(R"({"data":[{"id":"1"}]})")
            << QByteArray(SIGNAL(debtsFetched(QVariantList, QVariantMap))) << QVariantList{one, QVariantMap()};
        QTest::newRow("debts with summary")
            << debts << "/debts" << 200 << QByteArray(R"({"data":[],"summary":{"id":"1"}})")
            << QByteArray(SIGNAL(debtsFetched(QVariantList, QVariantMap))) << QVariantList{QVariantList(), obj};
        QTest::newRow("debts summary not object")
            << debts << "/debts" << 200 << QByteArray(R"({"data":[],"summary":[1]})")
            << QByteArray(SIGNAL(debtsFetched(QVariantList, QVariantMap)))
            << QVariantList{QVariantList(), QVariantMap()};
        // Saving permissions reports through rolesFetched, which carries a list, so a single
        // object coming back ends as an empty one.
        QTest::newRow("roles saved, one object back")
            << ApiCall([](ApiClient &a) { a.updateRolePermissions(QStringLiteral("role-staff"), {}); }) << "/roles"
            << 200 << QByteArray(R"({"id":"1"})") << QByteArray(SIGNAL(rolesFetched(QVariantList)))
            << QVariantList{QVariantList()};
        // This signal wants an object; in the next row an array comes instead and turns into an
        // empty map.
        QTest::newRow("object reply") << ApiCall([](ApiClient &a) { a.createCustomer({}); }) << "/customers" << 201
                                      << QByteArray(R"({"id":"1"})") << QByteArray(SIGNAL(customerCreated(QVariantMap)))
                                      << QVariantList{obj};
        QTest::newRow("object wanted, array came")
            << ApiCall([](ApiClient &a) { a.createCustomer({}); }) << "/customers" << 201
            << QByteArray(R"([{"id":"1"}])") << QByteArray(SIGNAL(customerCreated(QVariantMap)))
            << QVariantList{QVariantMap()};
        QTest::newRow("period reply") << ApiCall([](ApiClient &a) { a.closePeriod(QStringLiteral("2026-11")); })
                                      << "/periods" << 200 << QByteArray(R"({"id":"1"})")
                                      << QByteArray(SIGNAL(periodUpdated(QVariantMap))) << QVariantList{obj};
    }

    void replyShapes()
    {
        QFETCH(ApiCall, call);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, signal);
        QFETCH(QVariantList, expected);

        signIn();
        m_backend.replyNext(path, status, body);
        QStringList order;
        connect(m_api.get(), &ApiClient::responseReceived, this, [&]() { order << "response"; });
        QSignalSpy typed(m_api.get(), signal.constData());
        // Fails at once when the signature in the row names no signal of the client, which would
        // otherwise look like a signal that did not come.
        QVERIFY(typed.isValid());
        // The signal is known only as text at run time, so the connection takes the string form,
        // which needs a real slot. noteTyped has no arguments and therefore fits each of the
        // signals in the table.
        connect(m_api.get(), signal.constData(), this, SLOT(noteTyped()));
        // The slot cannot capture a local as the lambda above does, so it reaches the list through
        // this member.
        m_typedOrder = &order;
        QSignalSpy replies(m_api.get(), &ApiClient::responseReceived);
        call(*m_api);
        QVERIFY(waitReply(replies));
        const Reply r = lastReply(replies);
        QVERIFY(r.success);
        QCOMPARE(r.error, QString());
        if (body.isEmpty())
            QVERIFY(!r.data.isValid());
        QCOMPARE(typed.count(), 1);
        QCOMPARE(typed.first(), expected);
        // Whoever listens to both hears the general reply first and gets the typed data after it.
        QCOMPARE(order, (QStringList{"response", "typed"}));
        // The connections are cut and the pointer cleared before the list they write to goes out
        // of scope.
        disconnect(m_api.get(), nullptr, this, nullptr);
        m_typedOrder = nullptr;
    }

    // Every operation against the real demo backend: a 2xx and its signal,
    // with the backend's data in it.
    void everyOperationRoundTrips_data()
    {
        QTest::addColumn<ApiCall>("call");
        QTest::addColumn<QByteArray>("signal");
        QTest::addColumn<QString>("requestId");

        // Lets the rows pass plain string literals. SIGNAL puts a code digit in front of the
        // signature, and both QSignalSpy and connect expect it there.
        const auto row = [](const char *name, ApiCall call, const char *signal, const char *requestId) {
            QTest::newRow(name) << call << QByteArray(signal) << QString::fromLatin1(requestId);
        };
        row(
            "users", [](ApiClient &a) { a.fetchUsers(); }, SIGNAL(usersFetched(QVariantList)), "getUsers");
        row(
            "createUser",
            [](ApiClient &a) {
                a.createUser({{"username", "taixe01"},
                              {"fullName", "Tài Xế Một"},
                              {"password", "TaiXe@2026"},
                              {"roleCodes", QVariantList{"STAFF"}}});
            },
            SIGNAL(userCreated(QVariantMap)), "createUser");
        row(
            "updateUser",
            [](ApiClient &a) {
                a.updateUser("usr-004", {{"phone", "0909 000 111"}});
            },
            SIGNAL(userUpdated(QVariantMap)), "updateUser");
        row(
            "roles", [](ApiClient &a) { a.fetchRoles(); }, SIGNAL(rolesFetched(QVariantList)), "getRoles");
        // Reports through the same signal as fetchRoles but under a request id of its own, so only
        // the id tells the two apart.
        row(
            "rolePermissions",
            [](ApiClient &a) {
                a.updateRolePermissions("role-staff",
                                        QVariantList{QVariantMap{{"module", "ORDERS"}, {"canView", true}}});
            },
            SIGNAL(rolesFetched(QVariantList)), "updateRolePermissions");
        row(
            "orders", [](ApiClient &a) { a.fetchOrders(); }, SIGNAL(ordersFetched(QVariantList)), "getOrders");
        row(
            "customers", [](ApiClient &a) { a.fetchCustomers(); }, SIGNAL(customersFetched(QVariantList)),
            "getCustomers");
        row(
            "createCustomer",
            [](ApiClient &a) {
                a.createCustomer({{"customerCode", "THACO"}, {"name", "Công ty CP Ô tô Trường Hải"}});
            },
            SIGNAL(customerCreated(QVariantMap)), "createCustomer");
        row(
            "updateCustomer",
            [](ApiClient &a) {
                a.updateCustomer("cus-002", {{"isActive", false}});
            },
            SIGNAL(customerUpdated(QVariantMap)), "updateCustomer");
        // The request id of this call is the id of the record and not a fixed name, unlike the
        // other deletions below.
        row(
            "deleteCustomer", [](ApiClient &a) { a.deleteCustomer("cus-009"); }, SIGNAL(customerDeleted(QString)),
            "cus-009");
        row(
            "fares", [](ApiClient &a) { a.fetchFares(); }, SIGNAL(faresFetched(QVariantList)), "getFares");
        row(
            "createFare",
            [](ApiClient &a) {
                a.createFare({{"code", "wash"}, {"name", "CONTAINER WASHING"}});
            },
            SIGNAL(fareCreated(QVariantMap)), "createFare");
        row(
            "updateFare",
            [](ApiClient &a) {
                a.updateFare("far-001", {{"remark", "Áp dụng từ 01/12"}});
            },
            SIGNAL(fareUpdated(QVariantMap)), "updateFare");
        row(
            "deleteFare", [](ApiClient &a) { a.deleteFare("far-009"); }, SIGNAL(fareDeleted(QString)), "deleteFare");
        row(
            "accounts", [](ApiClient &a) { a.fetchAccounts(); }, SIGNAL(accountsFetched(QVariantList)), "getAccounts");
        row(
            "trucks", [](ApiClient &a) { a.fetchTrucks(); }, SIGNAL(trucksFetched(QVariantList)), "getTrucks");
        row(
            "auditLogs", [](ApiClient &a) { a.fetchAuditLogs(); }, SIGNAL(auditLogsFetched(QVariantList)),
            "getAuditLogs");
        row(
            "cashEntries", [](ApiClient &a) { a.fetchCashEntries(); }, SIGNAL(cashEntriesFetched(QVariantList)),
            "getCashEntries");
        row(
            "createCashEntry",
            [](ApiClient &a) {
                a.createCashEntry({{"type", "INCOME"}, {"amount", 1500000}, {"payerReceiver", "Anh Tuấn"}});
            },
            SIGNAL(cashEntryCreated(QVariantMap)), "createCashEntry");
        row(
            "updateCashEntry",
            [](ApiClient &a) {
                a.updateCashEntry("ce-002", {{"notes", "Đổ dầu"}});
            },
            SIGNAL(cashEntryUpdated(QVariantMap)), "updateCashEntry");
        row(
            "deleteCashEntry", [](ApiClient &a) { a.deleteCashEntry("ce-007"); }, SIGNAL(cashEntryDeleted(QString)),
            "deleteCashEntry");
        row(
            "cashCategories", [](ApiClient &a) { a.fetchCashCategories("EXPENSE"); },
            SIGNAL(cashCategoriesFetched(QVariantList)), "getCashCategories");
        // The only typed signal in this table with two arguments. The test looks at the first, the
        // list.
        row(
            "debts", [](ApiClient &a) { a.fetchDebts(); }, SIGNAL(debtsFetched(QVariantList, QVariantMap)), "getDebts");
        row(
            "debtPayment",
            [](ApiClient &a) {
                a.recordDebtPayment("debt-001",
                                    {{"paymentAmount", 5000000}, {"notes", ""}, {"paymentMethod", "BANK_TRANSFER"}});
            },
            SIGNAL(debtPaymentRecorded(QVariantMap)), "recordDebtPayment");
        row(
            "cashFlow", [](ApiClient &a) { a.fetchCashFlow(); }, SIGNAL(cashFlowFetched(QVariantMap)), "getCashFlow");
        row(
            "periods", [](ApiClient &a) { a.fetchPeriods(); }, SIGNAL(periodsFetched(QVariantList)), "getPeriods");
        row(
            "closePeriod", [](ApiClient &a) { a.closePeriod("2026-10"); }, SIGNAL(periodUpdated(QVariantMap)),
            "closePeriod");
        row(
            "reopenPeriod", [](ApiClient &a) { a.reopenPeriod("2026-09"); }, SIGNAL(periodUpdated(QVariantMap)),
            "reopenPeriod");
    }

    void everyOperationRoundTrips()
    {
        QFETCH(ApiCall, call);
        QFETCH(QByteArray, signal);
        QFETCH(QString, requestId);
        // init has reset the backend before this row, so rows that delete or change records do not
        // disturb the ones after them.
        signIn();
        QSignalSpy typed(m_api.get(), signal.constData());
        QSignalSpy replies(m_api.get(), &ApiClient::responseReceived);
        call(*m_api);
        QVERIFY(waitReply(replies));
        const Reply r = lastReply(replies);
        QVERIFY2(r.success, qPrintable(QStringLiteral("HTTP %1 %2").arg(r.status).arg(r.error)));
        QCOMPARE(r.requestId, requestId);
        QCOMPARE(typed.count(), 1);
        // Whatever its type, the first argument must hold something. An empty list or map would
        // mean that the reply had another shape than the client looked for, which replyShapes
        // shows to pass as a success.
        const QVariant first = typed.first().first();
        if (first.typeId() == QMetaType::QString)
            QVERIFY(!first.toString().isEmpty());
        else if (first.typeId() == QMetaType::QVariantList)
            QVERIFY(!first.toList().isEmpty());
        else
            QVERIFY(!first.toMap().isEmpty());
    }

    // The three deletions report differently.
    void deletionQuirks()
    {
        signIn();
        QSignalSpy replies(m_api.get(), &ApiClient::responseReceived);
        QSignalSpy customerDeleted(m_api.get(), &ApiClient::customerDeleted);
        QSignalSpy fareDeleted(m_api.get(), &ApiClient::fareDeleted);
        QSignalSpy cashDeleted(m_api.get(), &ApiClient::cashEntryDeleted);

        // Deleting a customer uses the record's id twice, as the request id and as the argument of
        // customerDeleted.
        m_api->deleteCustomer(QStringLiteral("cus-008"));
        QVERIFY(waitReply(replies, 1));
        QCOMPARE(lastReply(replies).requestId, QStringLiteral("cus-008"));
        QCOMPARE(customerDeleted.count(), 1);
        QCOMPARE(customerDeleted.first().first().toString(), QStringLiteral("cus-008"));

        // A failed deletion shows up in responseReceived alone; the count of fareDeleted stays at
        // 0.
        m_api->deleteFare(QStringLiteral("no-such-fare"));
        QVERIFY(waitReply(replies, 2));
        QCOMPARE(lastReply(replies).requestId, QStringLiteral("deleteFare"));
        QCOMPARE(lastReply(replies).success, false);
        QCOMPARE(lastReply(replies).status, 404);
        QCOMPARE(fareDeleted.count(), 0);

        // Once it succeeds, fareDeleted carries the id of the fare, while the request id is the
        // fixed name.
        m_api->deleteFare(QStringLiteral("far-009"));
        QVERIFY(waitReply(replies, 3));
        QCOMPARE(lastReply(replies).requestId, QStringLiteral("deleteFare"));
        QCOMPARE(lastReply(replies).success, true);
        QCOMPARE(fareDeleted.count(), 1);
        QCOMPARE(fareDeleted.first().first().toString(), QStringLiteral("far-009"));

        // cashEntryDeleted carries the fixed name and not the id of the entry, so a listener that
        // needs the id has to remember it from the call.
        m_api->deleteCashEntry(QStringLiteral("ce-003"));
        QVERIFY(waitReply(replies, 4));
        QCOMPARE(lastReply(replies).requestId, QStringLiteral("deleteCashEntry"));
        QCOMPARE(cashDeleted.count(), 1);
        QCOMPARE(cashDeleted.first().first().toString(), QStringLiteral("deleteCashEntry"));
    }

    // Generic writes and the password change report responseReceived only.
    void untypedOperations()
    {
        signIn();
        QSignalSpy replies(m_api.get(), &ApiClient::responseReceived);
        QSignalSpy userUpdated(m_api.get(), &ApiClient::userUpdated);
        // The request id is the same one that updateUser uses, and yet userUpdated stays silent:
        // the typed signals belong to the typed calls and are not chosen by the id.
        m_api->patch(QStringLiteral("/users/usr-004"), QVariantMap{{QStringLiteral("isActive"), false}},
                     QStringLiteral("updateUser"));
        QVERIFY(waitReply(replies, 1));
        QCOMPARE(lastReply(replies).requestId, QStringLiteral("updateUser"));
        QVERIFY(lastReply(replies).success);
        QCOMPARE(userUpdated.count(), 0);

        m_api->changePassword(QStringLiteral("Admin@2026"), QStringLiteral("Moi@2026!"));
        QVERIFY(waitReply(replies, 2));
        QCOMPARE(lastReply(replies).requestId, QStringLiteral("changePassword"));
        QVERIFY(lastReply(replies).success);

        // This is not the current password, so the change is refused. The server's own text must
        // reach the caller unchanged, in both of its languages.
        m_api->changePassword(QStringLiteral("sai"), QStringLiteral("Khac@2026"));
        QVERIFY(waitReply(replies, 3));
        QCOMPARE(lastReply(replies).success, false);
        QCOMPARE(lastReply(replies).error,
                 QStringLiteral("Mật khẩu hiện tại không đúng / The current password is wrong"));
    }

    // Orders round-trip whole: what is posted comes back, charges included,
    // with the nested customer and truck and the backend's totals.
    void ordersRoundTrip()
    {
        signIn();
        QSignalSpy replies(m_api.get(), &ApiClient::responseReceived);
        // Sells 2 units at 1500000 each, which makes the selling total of 3000000 checked below.
        // The 8 percent tax is not part of that total, or it would read 3240000.
        const QVariantMap charge{{"chargeSide", "SELLING"},    {"customerId", "cus-003"}, {"fareCode", "TRG"},
                                 {"fareName", "Cước vận tải"}, {"quantity", 2},           {"unit", "Cont"},
                                 {"unitPrice", 1500000},       {"foreignAmount", 0},      {"vatPercent", 8},
                                 {"currencyCode", "VND"},      {"exchangeRate", 1},       {"notes", ""}};
        // Priced in a foreign currency: 40 at a rate of 25000 makes the buying total of 1000000.
        // The profit is the difference, 3000000 - 1000000 = 2000000.
        const QVariantMap cost{{"chargeSide", "BUYING"},   {"customerId", "cus-005"}, {"fareCode", "FUEL"},
                               {"fareName", "Chi phí xe"}, {"quantity", 1},           {"unit", "TRIP"},
                               {"unitPrice", 40},          {"foreignAmount", 40},     {"vatPercent", 0},
                               {"currencyCode", "USD"},    {"exchangeRate", 25000},   {"notes", "dầu"}};
        const QVariantMap payload{{"orderNo", "SWO2612001"},
                                  {"customerId", "cus-003"},
                                  {"truckId", "trk-002"},
                                  {"status", "PENDING"},
                                  {"orderDate", "2026-12-01"},
                                  {"pickupLocation", "[Lấy rỗng: Cát Lái] Kho A"},
                                  {"deliveryLocation", "Kho B [Trả rỗng: Phước Long]"},
                                  {"cargoDescription", "40'HC | Cont: ABCU1234567"},
                                  {"currencyCode", "VND"},
                                  {"exchangeRate", 1},
                                  {"notes", "Giao gấp"},
                                  {"charges", QVariantList{charge, cost}}};
        m_api->post(QStringLiteral("/orders"), payload, QStringLiteral("createOrder"));
        QVERIFY(waitReply(replies, 1));
        Reply r = lastReply(replies);
        QVERIFY2(r.success, qPrintable(r.error));
        // The reply is the order itself, not wrapped in "data". The records behind customerId and
        // truckId come nested in it, so their code and plate can be checked against the ids that
        // were sent.
        const QVariantMap stored = r.data.toMap();
        const QString id = stored.value("id").toString();
        QVERIFY(!id.isEmpty());
        QCOMPARE(stored.value("customer").toMap().value("customerCode").toString(), QStringLiteral("TANCANG"));
        QCOMPARE(stored.value("truck").toMap().value("plateNumber").toString(), QStringLiteral("51D-678.90"));
        QCOMPARE(stored.value("totalSellingAmount").toDouble(), 3000000.0);
        QCOMPARE(stored.value("totalBuyingAmount").toDouble(), 1000000.0);
        QCOMPARE(stored.value("profitAmount").toDouble(), 2000000.0);

        // Sends one field only. The checks after the next fetch show that the status changed while
        // the other fields compared kept their values.
        m_api->patch(QStringLiteral("/orders/") + id, QVariantMap{{"status", "IN_TRANSIT"}},
                     QStringLiteral("updateOrder"));
        QVERIFY(waitReply(replies, 2));
        QVERIFY(lastReply(replies).success);

        QSignalSpy fetched(m_api.get(), &ApiClient::ordersFetched);
        m_api->fetchOrders();
        QVERIFY(fetched.wait(10000));
        QVariantMap found;
        // The order is looked up by its id, since the backend has other orders too and no position
        // in the list is assumed.
        for (const QVariant &o : fetched.first().first().toList()) {
            if (o.toMap().value("id") == id)
                found = o.toMap();
        }
        QCOMPARE(found.value("status").toString(), QStringLiteral("IN_TRANSIT"));
        QCOMPARE(found.value("pickupLocation").toString(), payload.value("pickupLocation").toString());
        QCOMPARE(found.value("cargoDescription").toString(), payload.value("cargoDescription").toString());
        const QVariantList charges = found.value("charges").toList();
        QCOMPARE(charges.size(), 2);
        // Compares only the fields that were sent, so the backend may add its own to a charge. The
        // two charges are expected in the order in which they were posted.
        for (const QString &key : charge.keys())
            QCOMPARE(charges.at(0).toMap().value(key), charge.value(key));
        for (const QString &key : cost.keys())
            QCOMPARE(charges.at(1).toMap().value(key), cost.value(key));

        // limit is honoured.
        QSignalSpy capped(m_api.get(), &ApiClient::responseReceived);
        // This spy is new and counts from zero, whereas replies already holds three entries from
        // the steps above.
        m_api->get(QStringLiteral("orders"), QVariantMap{{"limit", 2}}, QStringLiteral("two"));
        QVERIFY(waitReply(capped));
        QCOMPARE(lastReply(capped).data.toMap().value("data").toList().size(), 2);
    }

    // A sign-in reply without a refresh token drops the one stored by an
    // earlier sign-in; tokens are stored protected.
    void signInStoresTokensProtected()
    {
        signIn();
        const TokenProtector protector;
        const QString storedAccess = m_cache->get("access_token");
        QVERIFY(!storedAccess.isEmpty());
        // The stored text must not contain the token, and unprotect must still give it back whole.
        // The first alone would also hold for a token that was damaged or not stored.
        QVERIFY(!storedAccess.contains(m_backend.lastIssuedToken()));
        QCOMPARE(protector.unprotect(storedAccess), m_backend.lastIssuedToken());
        QVERIFY(!m_cache->get("refresh_token").isEmpty());
        QCOMPARE(m_cache->getJson("current_user").toMap().value("username").toString(), QStringLiteral("admin"));

        // Answers the next sign-in with an access token and a user but without a refresh token.
        m_backend.replyNext(
            QStringLiteral("/auth/login"), 200,
            R"({"accessToken":"only-access","user":{"username":"ketoan","roles":[{"code":"ACCOUNTANT"}]}})");
        QSignalSpy done(m_api.get(), &ApiClient::loginCompleted);
        m_api->login(QStringLiteral("ketoan"), QStringLiteral("x"));
        QVERIFY(done.wait(10000));
        QCOMPARE(protector.unprotect(m_cache->get("access_token")), QStringLiteral("only-access"));
        // The refresh token of the first account must be gone, or it would stay beside the second
        // account's session.
        QCOMPARE(m_cache->get("refresh_token"), QString());
        QCOMPARE(m_cache->getJson("current_user").toMap().value("username").toString(), QStringLiteral("ketoan"));

        // A restarted client reads them back.
        m_api.reset();
        // The test hands this client no tokens, so the one it holds can only come from the cache.
        m_api = std::make_unique<ApiClient>();
        QVERIFY(m_api->hasAccessToken());
    }

    // What the client cannot unprotect is not a sign-in: it is dropped.
    void unreadableStoredTokenIsDropped()
    {
        // Written straight into the cache, past the client, to stand where a protected token is
        // expected.
        m_cache->set("access_token", QStringLiteral("v1.AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"),
                     3600);
        m_cache->setJson("current_user", QVariantMap{{"username", "x"}}, 3600);
        // Stored tokens are read while the client is being built, so the warning has to be
        // announced before that.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot be read"));
        m_api.reset();
        m_api = std::make_unique<ApiClient>();
        QVERIFY(!m_api->hasAccessToken());
        // The stored user goes along with the token, so that no name is left behind without a
        // session.
        QCOMPARE(m_cache->get("access_token"), QString());
        QVERIFY(!m_cache->getJson("current_user").isValid());
    }

    // Sign-out: whatever the answer, tokens go and logoutCompleted follows;
    // no responseReceived.
    void signOutWhateverTheAnswer_data()
    {
        // 0 is not an HTTP status here; it marks the row in which nobody listens at the address.
        QTest::addColumn<int>("status");
        QTest::newRow("ok") << 200;
        QTest::newRow("500") << 500;
        QTest::newRow("401") << 401;
        QTest::newRow("no server") << 0;
    }

    void signOutWhateverTheAnswer()
    {
        QFETCH(int, status);
        // Signs in while the backend can still be reached. The address is changed, or the failure
        // set up, only afterwards.
        signIn();
        if (status == 0) {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            const quint16 port = probe.serverPort();
            probe.close();
            m_api->setBaseUrl(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(port));
        } else if (status != 200) {
            m_backend.failNext(QStringLiteral("/auth/logout"), status, QStringLiteral("x"));
        }
        QSignalSpy replies(m_api.get(), &ApiClient::responseReceived);
        QSignalSpy unauthorized(m_api.get(), &ApiClient::unauthorizedDetected);
        QSignalSpy out(m_api.get(), &ApiClient::logoutCompleted);
        m_api->logout();
        QVERIFY(out.wait(10000));
        // A sign-out is reported by logoutCompleted alone. Even the row with 401 must not signal
        // unauthorized, which would announce the end of a session that is ending already.
        QCOMPARE(replies.count(), 0);
        QCOMPARE(unauthorized.count(), 0);
        QVERIFY(!m_api->hasAccessToken());
        QCOMPARE(m_cache->get("access_token"), QString());
        QVERIFY(!m_cache->getJson("current_user").isValid());
    }

    // Neither passwords nor tokens nor bodies reach the log.
    void nothingSecretIsLogged()
    {
        // A message handler is a plain function pointer, so the lambda may capture nothing, and a
        // static list is how the lines get out of it. Being static, it would keep earlier lines
        // and is cleared first.
        static QStringList lines;
        lines.clear();
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &msg) { lines << msg; });
        signIn(QStringLiteral("ketoan"), QStringLiteral("KeToan@2026"));
        QSignalSpy replies(m_api.get(), &ApiClient::responseReceived);
        m_api->changePassword(QStringLiteral("KeToan@2026"), QStringLiteral("MatKhauMoi#9"));
        QVERIFY(waitReply(replies));
        m_api->fetchCustomers();
        QVERIFY(waitReply(replies, 2));
        // The earlier handler is put back before the first of the checks below, so a failing one
        // is printed as usual and does not end up in the list.
        qInstallMessageHandler(previous);
        const QString joined = lines.join('\n');
        // Shows that the client's lines were caught at all. Without this, the checks for absence
        // that follow would also pass on an empty log.
        QVERIFY(joined.contains(QStringLiteral("[ApiClient] Finished")));
        QVERIFY(!joined.contains(QStringLiteral("KeToan@2026")));
        QVERIFY(!joined.contains(QStringLiteral("MatKhauMoi#9")));
        QVERIFY(!joined.contains(m_backend.lastIssuedToken()));
        // This text is a customer code from the fetched list, so its absence shows that reply
        // bodies stay out of the log too.
        QVERIFY(!joined.contains(QStringLiteral("VINAMILK")));
    }

    // The event channel endpoint of the demo backend: a welcome event on
    // connect, then every text echoed back.
    void demoBackendEventChannel()
    {
        QWebSocket socket;
        QSignalSpy messages(&socket, &QWebSocket::textMessageReceived);
        socket.open(QUrl(m_backend.wsUrl()));
        // The welcome message comes unasked once the connection is up, so waiting for it covers
        // the connecting as well. Only then is something sent.
        QVERIFY(messages.wait(10000));
        const QJsonObject welcome = QJsonDocument::fromJson(messages.first().first().toString().toUtf8()).object();
        QCOMPARE(welcome.value("event").toString(), QStringLiteral("welcome"));
        QVERIFY(welcome.value("data").isObject());
        socket.sendTextMessage(QStringLiteral(R"({"event":"ping","data":{}})"));
        // The second message is the echo. It is compared as text, so the backend must send it back
        // unchanged, not parsed and written anew.
        QVERIFY(QTest::qWaitFor([&]() { return messages.count() == 2; }, 10000));
        QCOMPARE(messages.last().first().toString(), QStringLiteral(R"({"event":"ping","data":{}})"));
        socket.close();
    }

    // A 2xx whose body is not JSON (a proxy's page) is a failure, not an
    // empty list; an empty 2xx body is still a reply without content.
    void nonJsonSuccessIsFailure_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("success");
        QTest::newRow("html page") << 200 << QByteArray("<html><body>Proxy login</body></html>") << false;
        QTest::newRow("plain text 201") << 201 << QByteArray("totals") << false;
        // This body starts like a good reply and breaks off, though the transfer itself is
        // complete; only parsing can find that out.
        QTest::newRow("cut JSON") << 200 << QByteArray(R"({"data":[)") << false;
        // A body of blanks is treated like an empty one: a success without content, for which
        // ordersFetched still comes.
        QTest::newRow("blank body") << 200 << QByteArray("  \n") << true;
        QTest::newRow("JSON") << 200 << QByteArray(R"({"data":[]})") << true;
    }

    void nonJsonSuccessIsFailure()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, success);
        signIn();
        m_backend.replyNext(QStringLiteral("/orders"), status, body);
        QSignalSpy replies(m_api.get(), &ApiClient::responseReceived);
        QSignalSpy typed(m_api.get(), &ApiClient::ordersFetched);
        m_api->fetchOrders();
        QVERIFY(waitReply(replies));
        const Reply r = lastReply(replies);
        QCOMPARE(r.success, success);
        QCOMPARE(r.status, status);
        // An empty list from the typed signal would look as if there were no orders, so on a
        // failure the signal must stay away.
        QCOMPARE(typed.count(), success ? 1 : 0);
        if (!success) {
            QCOMPARE(r.error, QStringLiteral("Invalid response from server (HTTP %1)").arg(status));
            QVERIFY(!r.data.isValid());
        }
        // A reply that cannot be read says nothing about the sign-in, so the session stays in both
        // cases.
        QVERIFY(m_api->hasAccessToken());
    }

    // "." and ".." cannot travel as a path segment (URLs read "%2E" as "."),
    // so a request naming such an id is refused before it leaves, and
    // reported like any failure; other dotted ids go out unchanged.
    void dotIdsNeverLeaveTheirSegment_data()
    {
        QTest::addColumn<ApiCall>("call");
        QTest::addColumn<QString>("requestId");
        QTest::addColumn<QByteArray>("requestLine"); // empty: nothing is sent
        // The first four rows hold a segment that is exactly "." or ".." and expect that nothing
        // is sent. The last two merely contain dots and must go out as they are.
        QTest::newRow("debt payment ..") << ApiCall([](ApiClient &a) { a.recordDebtPayment(QStringLiteral(".."), {}); })
                                         << "recordDebtPayment" << QByteArray();
        QTest::newRow("customer .") << ApiCall([](ApiClient &a) { a.updateCustomer(QStringLiteral("."), {}); })
                                    << "updateCustomer" << QByteArray();
        QTest::newRow("fare ..") << ApiCall([](ApiClient &a) { a.deleteFare(QStringLiteral("..")); }) << "deleteFare"
                                 << QByteArray();
        // Here the dots sit in the middle of a path given as one text, so the check has to look at
        // its segments one by one.
        QTest::newRow("generic ..") << ApiCall([](ApiClient &a) {
            a.get(QStringLiteral("orders/../users"), {}, QStringLiteral("g"));
        }) << "g" << QByteArray();
        QTest::newRow("role ...") << ApiCall([](ApiClient &a) { a.updateRolePermissions(QStringLiteral("..."), {}); })
                                  << "updateRolePermissions" << QByteArray("PUT /api/v1/roles/.../permissions ");
        QTest::newRow("customer .x") << ApiCall([](ApiClient &a) { a.updateCustomer(QStringLiteral(".x"), {}); })
                                     << "updateCustomer" << QByteArray("PATCH /api/v1/customers/.x ");
    }

    void dotIdsNeverLeaveTheirSegment()
    {
        QFETCH(ApiCall, call);
        QFETCH(QString, requestId);
        QFETCH(QByteArray, requestLine);
        RawServer raw;
        raw.answer = [](const QByteArray &) {
            return QByteArray("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n{}");
        };
        QVERIFY(raw.listen());
        m_api->setBaseUrl(raw.base());
        QSignalSpy replies(m_api.get(), &ApiClient::responseReceived);
        call(*m_api);
        // Even a refused request is reported later, from the event loop. A caller can therefore
        // finish its own setup after the call, and until the report comes the request counts as
        // active like one that was sent.
        QCOMPARE(replies.count(), 0); // never from inside the call
        QCOMPARE(m_api->activeRequests(), 1);
        QVERIFY(waitReply(replies));
        const Reply r = lastReply(replies);
        QCOMPARE(r.requestId, requestId);
        QCOMPARE(m_api->activeRequests(), 0);
        if (requestLine.isEmpty()) {
            QCOMPARE(r.success, false);
            QVERIFY(r.error.contains(QStringLiteral("Invalid record id")));
            // Gives a request that should not exist the time to arrive before the server's list is
            // found empty.
            QTest::qWait(50);
            QVERIFY(raw.requests.isEmpty());
        } else {
            QVERIFY(r.success);
            // The expected line ends with the space that stands before the HTTP version, so
            // nothing may follow the path, not even a query.
            QVERIFY2(raw.requests.last().startsWith(requestLine), raw.requests.last().left(80).constData());
        }
    }

    // Every path that sends an id sends it as exactly one segment, whatever it
    // holds; an id that cannot be one (empty, "." or "..") is refused before
    // anything leaves, with the same message.
    void everyIdIsOneSegment_data()
    {
        using IdCall = std::function<void(ApiClient &, const QString &)>;
        // One way of sending an id: the name for its rows, the call itself, and the request id and
        // request line that it should lead to.
        struct Op
        {
            const char *name;
            IdCall call;
            QString requestId; // empty: the id itself
            QByteArray line;   // %1: the id as sent
        };
        // The first two entries use the generic patch with its path given as a list, in which each
        // element becomes one segment. The others are typed calls that put the id into a path of
        // their own, twice with a fixed part after it.
        const QList<Op> ops = {
            {"order write",
             [](ApiClient &a, const QString &id) {
                 a.patch(QVariantList{"orders", id}, {}, "updateOrder");
             },
             "updateOrder", "PATCH /api/v1/orders/%1 "},
            {"user status",
             [](ApiClient &a, const QString &id) {
                 a.patch(QVariantList{"users", id}, {}, "updateUser");
             },
             "updateUser", "PATCH /api/v1/users/%1 "},
            {"updateUser", [](ApiClient &a, const QString &id) { a.updateUser(id, {}); }, "updateUser",
             "PATCH /api/v1/users/%1 "},
            {"role permissions", [](ApiClient &a, const QString &id) { a.updateRolePermissions(id, {}); },
             "updateRolePermissions", "PUT /api/v1/roles/%1/permissions "},
            {"updateCustomer", [](ApiClient &a, const QString &id) { a.updateCustomer(id, {}); }, "updateCustomer",
             "PATCH /api/v1/customers/%1 "},
            {"deleteCustomer", [](ApiClient &a, const QString &id) { a.deleteCustomer(id); }, QString(),
             "DELETE /api/v1/customers/%1 "},
            {"updateFare", [](ApiClient &a, const QString &id) { a.updateFare(id, {}); }, "updateFare",
             "PATCH /api/v1/orders/fares/%1 "},
            {"deleteFare", [](ApiClient &a, const QString &id) { a.deleteFare(id); }, "deleteFare",
             "DELETE /api/v1/orders/fares/%1 "},
            {"updateCashEntry", [](ApiClient &a, const QString &id) { a.updateCashEntry(id, {}); }, "updateCashEntry",
             "PATCH /api/v1/cash-entries/%1 "},
            {"deleteCashEntry", [](ApiClient &a, const QString &id) { a.deleteCashEntry(id); }, "deleteCashEntry",
             "DELETE /api/v1/cash-entries/%1 "},
            {"debt payment", [](ApiClient &a, const QString &id) { a.recordDebtPayment(id, {}); }, "recordDebtPayment",
             "POST /api/v1/debts/%1/payments "},
        };
        // Pairs of an id and its form on the wire. In "%00" it is the percent sign that gets
        // escaped, which gives "%2500", so that decoding once returns the three characters typed.
        // An empty second part marks an id that must be refused.
        const QList<QPair<QString, QByteArray>> ids = {
            {QStringLiteral("5/status"), "5%2Fstatus"}, {QStringLiteral("a?b#c"), "a%3Fb%23c"},
            {QStringLiteral("%00"), "%2500"},           {QString(), QByteArray()},
            {QStringLiteral(".."), QByteArray()},       {QStringLiteral("."), QByteArray()},
        };
        QTest::addColumn<ApiCall>("call");
        QTest::addColumn<QString>("requestId");
        QTest::addColumn<QByteArray>("requestLine"); // empty: nothing is sent
        for (const Op &op : ops) {
            for (const auto &[id, sent] : ids) {
                // Copies are captured, because the calls run after this function and its loop have
                // ended.
                const IdCall call = op.call;
                const QString theId = id;
                // 11 calls with 6 ids each make 66 rows. The order write with the id "5/status",
                // for example, expects a line that starts with "PATCH /api/v1/orders/5%2Fstatus ".
                // Where the entry has no request id, the id itself is expected as one.
                QTest::addRow("%s, id \"%s\"", op.name, qPrintable(id))
                    << ApiCall([call, theId](ApiClient &a) { call(a, theId); })
                    << (op.requestId.isEmpty() ? id : op.requestId)
                    << (sent.isEmpty() ? QByteArray() : QByteArray(op.line).replace("%1", sent));
            }
        }
    }

    // Shares the body of the other test, which works because both tables have columns with the
    // same names and types.
    void everyIdIsOneSegment() { dotIdsNeverLeaveTheirSegment(); }

    // Bytes are read as they arrive, under the limit, whatever the framing:
    // an endless chunked body and a small compressed body that decodes to
    // far more than the limit both fail without being held whole.
    void unboundedBodiesAreCut_data()
    {
        QTest::addColumn<bool>("compressed");
        QTest::newRow("endless chunks") << false;
        QTest::newRow("gzip bomb") << true;
    }

    void unboundedBodiesAreCut()
    {
        QFETCH(bool, compressed);
        // Decodes to four times the limit but is only a small fraction of that on the wire, so a
        // check of Content-Length alone would let it pass.
        const QByteArray bomb = compressed ? gzipBomb(vesk::limits::kMaxReplyBytes * 4) : QByteArray();
        qint64 sent = 0;
        StreamServer server;
        server.onRequest = [&](QTcpSocket *s) {
            if (compressed) {
                s->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Encoding: gzip\r\n"
                         "Content-Length: "
                         + QByteArray::number(bomb.size()) + "\r\n\r\n" + bomb);
                return;
            }
            s->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n");
            // Ends the stream even when the client does not stop taking it. The bound is far above
            // the mark of twice the limit checked at the end, so reaching it fails the test.
            const qint64 bound = 8 * vesk::limits::kMaxReplyBytes;
            // The call below fills the socket for the first time. After that each bytesWritten
            // tops it up again, so the data flows as fast as the client takes it.
            connect(s, &QTcpSocket::bytesWritten, s, [s, &sent, bound]() { feedChunks(s, bound, &sent); });
            feedChunks(s, bound, &sent);
        };
        QVERIFY(server.listen());
        m_api->setBaseUrl(server.base());
        QSignalSpy replies(m_api.get(), &ApiClient::responseReceived);
        m_api->fetchOrders();
        QVERIFY(QTest::qWaitFor([&]() { return replies.count() >= 1; }, 60000));
        const Reply r = lastReply(replies);
        QCOMPARE(r.success, false);
        QCOMPARE(r.error, QStringLiteral("Response too large: the server sent more than 32 MB"));
        QCOMPARE(m_api->activeRequests(), 0);
        if (!compressed) {
            // The client stopped taking bytes soon after the limit.
            QTest::qWait(200);
            // The room between the limit and twice the limit is for bytes that already sit in
            // buffers on both sides when the client lets go. The short wait before this gives a
            // client that went on reading the time to show it.
            QVERIFY2(sent < 2 * vesk::limits::kMaxReplyBytes, qPrintable(QString::number(sent)));
        }
    }

    // A compressed reply is judged by its decoded size alone: a bomb fails as
    // soon as what it decodes to passes the limit, however it is framed (a
    // body without a length on a connection kept open used to hold the
    // request until the no-progress timeout), and a list within the limit
    // is read whatever its ratio (Qt's own check refused a 20 MB list that
    // compresses 80 to 1 as too large).
    void compressedRepliesJudgedByDecodedSize_data()
    {
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<QByteArray>("framing"); // length, chunked, open (no length, never closed)
        QTest::addColumn<int>("orders");         // 0: a bomb of four times the limit
        const QByteArray gzip("gzip");
        const QByteArray deflate("deflate");
        QTest::newRow("gzip bomb, length") << gzip << QByteArray("length") << 0;
        QTest::newRow("gzip bomb, chunked") << gzip << QByteArray("chunked") << 0;
        QTest::newRow("gzip bomb, open") << gzip << QByteArray("open") << 0;
        QTest::newRow("deflate bomb, open") << deflate << QByteArray("open") << 0;
        QTest::newRow("20 MB list, gzip, length") << gzip << QByteArray("length") << 20000;
        QTest::newRow("20 MB list, deflate, chunked") << deflate << QByteArray("chunked") << 20000;
    }

    void compressedRepliesJudgedByDecodedSize()
    {
        QFETCH(QByteArray, encoding);
        QFETCH(QByteArray, framing);
        QFETCH(int, orders);
        // zlib's own format, made with 15, is what HTTP calls deflate.
        const int windowBits = encoding == "gzip" ? 31 : 15;
        // For a bomb this is the size asked for; for a list, compressedOrders replaces it with the
        // size the records really came to.
        qint64 plainSize = vesk::limits::kMaxReplyBytes * 4;
        const QByteArray body =
            orders > 0 ? compressedOrders(orders, windowBits, &plainSize) : gzipBomb(plainSize, windowBits);
        qInfo("%lld bytes decoding to %lld (%.0f to 1)", qint64(body.size()), plainSize,
              double(plainSize) / double(body.size()));
        StreamServer server;
        server.onRequest = [&](QTcpSocket *s) {
            QByteArray head =
                "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Encoding: " + encoding + "\r\n";
            // The end of the body is marked in one of three ways: by its length, by a last chunk
            // of size 0, or not at all.
            if (framing == "length") {
                s->write(head + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
            } else if (framing == "chunked") {
                s->write(head + "Transfer-Encoding: chunked\r\n\r\n");
                // Each chunk is headed by its size in hexadecimal, 10000 for a full one of 65536
                // bytes and less for the last if the body does not divide evenly.
                for (qsizetype at = 0; at < body.size(); at += 0x10000) {
                    const QByteArray chunk = body.mid(at, 0x10000);
                    s->write(QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n");
                }
                s->write("0\r\n\r\n");
            } else {
                // The header speaks of a close, but the server leaves the connection open. The
                // client cannot learn where the body ends and has to decide from what it has
                // decoded so far.
                s->write(head + "Connection: close\r\n\r\n" + body);
            }
        };
        QVERIFY(server.listen());
        m_api->setBaseUrl(server.base());
        QSignalSpy replies(m_api.get(), &ApiClient::responseReceived);
        QSignalSpy typed(m_api.get(), &ApiClient::ordersFetched);
        QElapsedTimer clock;
        clock.start();
        m_api->fetchOrders();
        // Answered long before the 30 s no-progress timeout could end it.
        QVERIFY2(QTest::qWaitFor([&]() { return replies.count() >= 1; }, 15000), "no answer within 15 s");
        qInfo("answered after %lld ms", clock.elapsed());
        const Reply r = lastReply(replies);
        QCOMPARE(m_api->activeRequests(), 0);
        if (orders == 0) {
            QCOMPARE(r.success, false);
            QCOMPARE(r.error, QStringLiteral("Response too large: the server sent more than 32 MB"));
            return;
        }
        QVERIFY2(r.success, qPrintable(r.error));
        QCOMPARE(typed.count(), 1);
        const QVariantList list = typed.at(0).at(0).toList();
        QCOMPARE(list.size(), orders);
        // The last record shows that the list was read to its end: of 20000 orders it is number
        // 19999, which padded to six digits gives SWO2026019999.
        QCOMPARE(list.last().toMap().value(QStringLiteral("orderNo")).toString(),
                 QStringLiteral("SWO2026%1").arg(orders - 1, 6, 10, QLatin1Char('0')));
    }

    // Bodies are read off the window's thread, yet replies are reported in
    // the order they came: a small reply that comes while a large one is
    // still being read waits for it.
    void repliesKeepTheirOrderWhateverTheirSize_data()
    {
        QTest::addColumn<QByteArray>("secondStatus");
        QTest::addColumn<QByteArray>("secondBody");
        QTest::addColumn<bool>("secondSuccess");
        QTest::newRow("then a small list") << QByteArray("200 OK") << QByteArray("{\"data\":[{\"id\":\"s\"}]}") << true;
        QTest::newRow("then a failure") << QByteArray("500 Internal Server Error") << QByteArray("oops") << false;
        QTest::newRow("then an empty body") << QByteArray("204 No Content") << QByteArray() << true;
    }
    void repliesKeepTheirOrderWhateverTheirSize()
    {
        QFETCH(QByteArray, secondStatus);
        QFETCH(QByteArray, secondBody);
        QFETCH(bool, secondSuccess);
        // Enough records that reading them takes a while, which leaves time for the second reply
        // to come in between.
        constexpr int kRecords = 200000;
        // The reader is found among the children of the client. Its pending count lets the test
        // server see when a body is being read, without guessing at times.
        const auto *reader = m_api->findChild<vesk::ReplyReader *>();
        QVERIFY(reader);
        QByteArray large = "{\"data\":[";
        for (int i = 0; i < kRecords; ++i) {
            large += (i ? ",{" : "{") + QByteArray("\"id\":\"o") + QByteArray::number(i)
                + "\",\"customerName\":\"C\u00f4ng ty V\u1eadn t\u1ea3i\",\"total\":" + QByteArray::number(i * 1000)
                + ",\"status\":\"done\"}";
        }
        large += "]}";
        // A guard for the test itself: the body has to stay far above kReadAtOnceBytes, so that
        // the first reply is still being read when the second comes.
        QVERIFY(large.size() > 200 * vesk::ReplyReader::kReadAtOnceBytes);
        StreamServer server;
        server.onRequest = [&](QTcpSocket *s) {
            const auto answer = [s](const QByteArray &status, const QByteArray &body) {
                s->write("HTTP/1.1 " + status + "\r\nContent-Type: application/json\r\nContent-Length: "
                         + QByteArray::number(body.size()) + "\r\n\r\n" + body);
            };
            // The first request gets the large body at once; the second one is held back by the
            // timer below. The count was raised before this handler ran, so the first request sees
            // 1.
            if (server.requests == 1) {
                answer("200 OK", large);
                return;
            }
            // Answered while the large body is being read.
            QTimer *poll = new QTimer(s);
            // Looks every millisecond whether the reader has work. A pending count above 0 means
            // that the large body is with the reader and not done yet, which is the moment to send
            // the second answer. The timer is a child of the socket and is destroyed with it.
            connect(poll, &QTimer::timeout, s, [=]() {
                if (reader->pending() == 0)
                    return;
                poll->stop();
                answer(secondStatus, secondBody);
            });
            poll->start(1);
        };
        QVERIFY(server.listen());
        m_api->setBaseUrl(server.base());
        QSignalSpy replies(m_api.get(), &ApiClient::responseReceived);
        QSignalSpy typed(m_api.get(), &ApiClient::ordersFetched);
        m_api->fetchOrders();
        // Waits until the first request has reached the server before the second is made, so that
        // the server's numbering matches the order of the calls.
        QTRY_COMPARE_WITH_TIMEOUT(server.requests, 1, 10000);
        m_api->get(QStringLiteral("/second"), {}, QStringLiteral("second"));
        QVERIFY(QTest::qWaitFor([&]() { return replies.count() >= 2; }, 30000));
        // The order of the two signals is what this test is about: the large reply has to be
        // reported first, even though the second has far less to read, or nothing at all.
        QCOMPARE(replies.at(0).at(0).toString(), QStringLiteral("getOrders"));
        QVERIFY(replies.at(0).at(1).toBool());
        QCOMPARE(typed.count(), 1);
        const QVariantList orders = typed.first().first().toList();
        QCOMPARE(orders.size(), kRecords);
        // The last record is checked by a name with letters outside ASCII, so an error in decoding
        // text at the far end of the body would show as well.
        QCOMPARE(orders.last().toMap().value(QStringLiteral("customerName")).toString(),
                 QStringLiteral("Công ty Vận tải"));
        QCOMPARE(replies.at(1).at(0).toString(), QStringLiteral("second"));
        QCOMPARE(replies.at(1).at(1).toBool(), secondSuccess);
        QCOMPARE(m_api->activeRequests(), 0);
    }

    // A peer that sends one byte at a time, often enough that the no-progress
    // timeout never fires, is cut off at the request's deadline; the request
    // reads as unanswered and the loading count returns to 0.
    void trickleEndsAtTheDeadline()
    {
        StreamServer server;
        server.onRequest = [](QTcpSocket *s) {
            // 1000 bytes at one every 100 ms would take 100 seconds. The body does not end in
            // time, and the 600 ms time-out keeps starting over with each byte, so the deadline of
            // 1500 ms is what remains to end the request.
            s->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 1000\r\n\r\n");
            auto *timer = new QTimer(s);
            QObject::connect(timer, &QTimer::timeout, s, [s, timer]() {
                s->write(" ");
                if (s->state() != QAbstractSocket::ConnectedState)
                    timer->stop();
            });
            timer->start(100);
        };
        QVERIFY(server.listen());
        m_api->setBaseUrl(server.base());
        m_api->setTransferTimeout(600);
        m_api->setRequestDeadline(1500);
        QSignalSpy replies(m_api.get(), &ApiClient::responseReceived);
        QElapsedTimer clock;
        clock.start();
        m_api->fetchOrders();
        QVERIFY(QTest::qWaitFor([&]() { return replies.count() >= 1; }, 10000));
        const qint64 took = clock.elapsed();
        // The lower bound tells the deadline from the 600 ms time-out, with 100 ms allowed for
        // timers that run a little early. The upper bound leaves room for a busy machine.
        QVERIFY2(took >= 1400 && took < 4000, qPrintable(QString::number(took)));
        const Reply r = lastReply(replies);
        QCOMPARE(r.success, false);
        // The 200 that came with the headers is not reported: a reply cut off by time counts as no
        // answer. In brokenTransferIsFailure, where the server closes the connection, the status
        // is kept.
        QCOMPARE(r.status, 0);
        QCOMPARE(r.error, QStringLiteral("Network connection failed. Please check your internet connection."));
        QCOMPARE(m_api->activeRequests(), 0);
        QCOMPARE(m_api->isLoading(), false);
    }

    // A reply body over the limit is refused as soon as it is announced or has
    // arrived; one just under it is read as usual.
    void replySizeLimit_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("announced");
        QTest::addColumn<bool>("success");
        const qint64 limit = vesk::limits::kMaxReplyBytes;
        // The limit itself is still allowed, and the next row has exactly one byte more. Together
        // they pin the comparison.
        QTest::newRow("at the limit") << limit << true << true;
        QTest::newRow("one byte over, announced") << limit + 1 << true << false;
        // Without an announced length the client can only count what arrives, so it notices once
        // more than the limit has come in.
        QTest::newRow("over, not announced") << limit + 4096 << false << false;
        // The size plays no part in this row, because the server announces a body and sends none
        // of it.
        QTest::newRow("announced far over, nothing sent") << qint64(1) << false << false;
    }

    void replySizeLimit()
    {
        QFETCH(qint64, size);
        QFETCH(bool, announced);
        QFETCH(bool, success);
        // The row is recognised by its name, so renaming it changes what the server sends.
        const bool lieAboutLength = QByteArray(QTest::currentDataTag()).contains("nothing sent");
        RawServer raw;
        raw.closeAfterAnswer = true;
        raw.answer = [size, announced, lieAboutLength](const QByteArray &) {
            const QByteArray head = "{\"data\":[],\"pad\":\"";
            const QByteArray tail = "\"}";
            // The padding brings the body to exactly size bytes. The head has 18 bytes and the
            // tail 2, so for the row at the limit the number of x is the limit less 20.
            QByteArray body = head + QByteArray(qMax<qint64>(0, size - head.size() - tail.size()), 'x') + tail;
            QByteArray out("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n");
            // Announces 256 GiB, sends nothing and then closes. The expected error is the one
            // about the size and not one about a broken transfer, so the client has to judge by
            // the header.
            if (lieAboutLength)
                return out + "Content-Length: 274877906944\r\n\r\n";
            if (announced)
                out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
            else
                out += "Connection: close\r\n";
            return out + "\r\n" + body;
        };
        QVERIFY(raw.listen());
        m_api->setBaseUrl(raw.base());
        QSignalSpy replies(m_api.get(), &ApiClient::responseReceived);
        QSignalSpy typed(m_api.get(), &ApiClient::ordersFetched);
        m_api->fetchOrders();
        QVERIFY(QTest::qWaitFor([&]() { return replies.count() >= 1; }, 60000));
        const Reply r = lastReply(replies);
        QCOMPARE(r.success, success);
        QCOMPARE(typed.count(), success ? 1 : 0);
        if (!success)
            QCOMPARE(r.error, QStringLiteral("Response too large: the server sent more than 32 MB"));
        QCOMPARE(m_api->activeRequests(), 0);
    }

    // A server that takes the request and then says nothing: the request
    // fails as unanswered and the loading count returns to 0.
    void stalledServerTimesOut_data()
    {
        QTest::addColumn<QByteArray>("partial");
        QTest::newRow("no answer at all") << QByteArray();
        // This row stops after a good status line and 8 of the 100 bytes announced, so the client
        // is left waiting in the middle of a body and not for the headers.
        QTest::newRow("headers, then silence")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100\r\n\r\n{\"data\":");
    }

    void stalledServerTimesOut()
    {
        QFETCH(QByteArray, partial);
        RawServer raw;
        // An empty text writes nothing. The connection stays open in both rows, since
        // closeAfterAnswer is off, so only the time-out can end the request.
        raw.answer = [partial](const QByteArray &) { return partial; };
        QVERIFY(raw.listen());
        m_api->setBaseUrl(raw.base());
        m_api->setTransferTimeout(400);
        QSignalSpy replies(m_api.get(), &ApiClient::responseReceived);
        QSignalSpy typed(m_api.get(), &ApiClient::ordersFetched);
        m_api->fetchOrders();
        QCOMPARE(m_api->activeRequests(), 1);
        QVERIFY(QTest::qWaitFor([&]() { return replies.count() >= 1; }, 10000));
        const Reply r = lastReply(replies);
        QCOMPARE(r.success, false);
        // Both rows end alike, as a request without an answer, also the one whose headers said
        // 200.
        QCOMPARE(r.status, 0);
        QCOMPARE(r.error, QStringLiteral("Network connection failed. Please check your internet connection."));
        QCOMPARE(typed.count(), 0);
        QCOMPARE(m_api->activeRequests(), 0);
        QCOMPARE(m_api->isLoading(), false);
    }

    // The no-progress time-out runs from when a request is sent, not while it
    // waits for a connection: requests queued behind slow ones for twice the
    // time-out (60 s behind 30 s ones, scaled down) are all answered, and the
    // server never sees more at once than the connections to one host.
    void queuedRequestsDoNotTimeOut()
    {
        signIn();
        // The time-out is only 100 ms longer than the backend takes to answer. 18 requests over 6
        // connections run in three rounds of 500 ms, so the last six wait about 1000 ms before
        // they are sent, and would fail if the waiting counted.
        m_api->setTransferTimeout(600);
        m_backend.setLatency(500);
        m_backend.clearMaxInFlight();
        QSignalSpy replies(m_api.get(), &ApiClient::responseReceived);
        for (int i = 0; i < 18; ++i)
            m_api->get(QStringLiteral("trucks"), {}, QStringLiteral("t%1").arg(i));
        QCOMPARE(m_api->activeRequests(), 18);
        QVERIFY(QTest::qWaitFor([&]() { return replies.count() >= 18; }, 20000));
        // Goes through the replies one by one and, on a failure, prints the id of the request,
        // whose number tells its place in the queue.
        for (const QList<QVariant> &reply : std::as_const(replies))
            QVERIFY2(reply.at(1).toBool(), qPrintable(reply.at(0).toString() + ": " + reply.at(4).toString()));
        // Exactly 6 is expected. With fewer at once the requests would not have queued as the test
        // assumes, and with more the client would have opened more connections than it should.
        QCOMPARE(m_backend.maxInFlight(), 6);
        QCOMPARE(m_api->activeRequests(), 0);
    }

    // Many requests refused with 401 at once end the session once: one
    // unauthorizedDetected, one sign-out request.
    void unauthorizedStormEndsOnce()
    {
        RawServer raw;
        // Only the sign-out is accepted; everything else is refused with 401.
        raw.answer = [](const QByteArray &request) {
            if (request.startsWith("POST /api/v1/auth/logout"))
                return QByteArray("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n{}");
            return QByteArray(
                "HTTP/1.1 401 Unauthorized\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n{}");
        };
        QVERIFY(raw.listen());
        m_api->setBaseUrl(raw.base());
        // Gives the client a session to lose. The text does not matter, since this server does not
        // check it.
        m_api->setTokens(QStringLiteral("old-token"), QString());
        QSignalSpy unauthorized(m_api.get(), &ApiClient::unauthorizedDetected);
        QSignalSpy out(m_api.get(), &ApiClient::logoutCompleted);
        // Signs out as soon as the session is reported lost, which adds one more request while
        // others may still be waiting for their refusal.
        connect(m_api.get(), &ApiClient::unauthorizedDetected, m_api.get(), &ApiClient::logout);
        QSignalSpy replies(m_api.get(), &ApiClient::responseReceived);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Unauthorized session detected"));
        for (int i = 0; i < 10; ++i)
            m_api->fetchOrders();
        // Ending the session once does not swallow replies: each of the ten refused requests still
        // reports to its caller. The sign-out has its own signal and does not count among them.
        QVERIFY(QTest::qWaitFor([&]() { return replies.count() == 10 && out.count() == 1; }, 10000));
        // Leaves time for a second signal or a second sign-out to show itself, if there were one.
        QTest::qWait(100);
        QCOMPARE(unauthorized.count(), 1);
        QCOMPARE(out.count(), 1);
        // The sign-outs are counted at the server as well, since the client could send two
        // requests and report only one.
        int signOuts = 0;
        for (const QByteArray &request : std::as_const(raw.requests))
            signOuts += request.startsWith("POST /api/v1/auth/logout") ? 1 : 0;
        QCOMPARE(signOuts, 1);
        QCOMPARE(m_api->activeRequests(), 0);
    }

public slots:
    void noteTyped()
    {
        // Outside replyShapes the pointer is null and the slot does nothing.
        if (m_typedOrder)
            *m_typedOrder << "typed";
    }

private:
    // Points to a local list of replyShapes while that test runs and is null otherwise. It owns
    // nothing, so the test has to clear it before the list goes.
    QStringList *m_typedOrder = nullptr;
};

// Runs the tests with a QCoreApplication, so no display is needed, while timers and sockets still
// have an event loop. The include after it brings in the meta-object code of TestApiClient, which
// moc makes from this source because the class is declared here and not in a header.
QTEST_GUILESS_MAIN(TestApiClient)
#include "tst_api_client.moc"
