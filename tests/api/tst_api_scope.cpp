// Replies routed to the scope that asked, against the local demo backend:
// the client's own signals are unchanged and come first, each scope gets
// only its own replies, and a scope that is gone gets nothing.
#include "models/record_list_model.h"
#include "network/api_client.h"
#include "network/api_scope.h"
#include "network/reply_reader.h"
#include "storage/local_cache.h"

#include "demo_backend.h"

#include <QAbstractItemModelTester>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <memory>

class TestApiScope : public QObject
{
    Q_OBJECT

    DemoBackend m_backend;
    std::unique_ptr<LocalCache> m_cache;
    std::unique_ptr<ApiClient> m_api;
    std::unique_ptr<QQmlEngine> m_engine;
    QStringList m_events; // what happened, in order: signals and handler calls

    // A scope whose handlers record "<label>:<name>:<success>" into m_events
    // and keep the record in the engine's global `records`.
    std::unique_ptr<ApiScope> makeScope(const QString &label, const QStringList &follows = {})
    {
        auto scope = std::make_unique<ApiScope>();
        QQmlEngine::setObjectOwnership(scope.get(), QQmlEngine::CppOwnership);
        m_engine->newQObject(scope.get()); // ties the scope to the engine
        scope->setClient(m_api.get());
        QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
        QJSValue note = m_engine->newQObject(this).property(QStringLiteral("note"));
        QJSValue make = m_engine->evaluate(QStringLiteral(
            "(function(label, note) { const h = r => { records.push(r); note(label + ':' + r.name + ':' + r.success) };"
            " return { fetchOrders: h, fetchCustomers: h, fetchRoles: h, fetchTrucks: h, createCashEntry: h,"
            " deleteCashEntry: h, createOrder: h } "
            "})"));
        scope->setRequestIds({QStringLiteral("createOrder")});
        scope->setHandlers(make.call({label, note}));
        scope->setFollows(follows);
        scope->componentComplete();
        return scope;
    }

    QJSValue records() { return m_engine->globalObject().property(QStringLiteral("records")); }

public:
    Q_INVOKABLE void note(const QString &event) { m_events << event; }

private slots:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        m_cache = std::make_unique<LocalCache>();
    }

    void init()
    {
        m_backend.reset();
        m_cache->clear();
        m_events.clear();
        m_api = std::make_unique<ApiClient>();
        m_api->setBaseUrl(m_backend.baseUrl());
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->globalObject().setProperty(QStringLiteral("records"), m_engine->newArray());
        QSignalSpy done(m_api.get(), &ApiClient::loginCompleted);
        m_api->login(QStringLiteral("admin"), QStringLiteral("Admin@2026"));
        QVERIFY(done.wait(10000));
    }

    void cleanup()
    {
        m_engine.reset();
        m_api.reset();
    }

    void ownRepliesAfterTheClientSignals()
    {
        auto a = makeScope(QStringLiteral("a"));
        auto b = makeScope(QStringLiteral("b"));
        connect(m_api.get(), &ApiClient::responseReceived, this,
                [this](const QString &id) { m_events << QStringLiteral("responseReceived:") + id; });
        connect(m_api.get(), &ApiClient::ordersFetched, this,
                [this]() { m_events << QStringLiteral("ordersFetched"); });
        QSignalSpy pendingA(a.get(), &ApiScope::pendingChanged);

        QVERIFY(a->call(QStringLiteral("fetchOrders"), {QStringLiteral("ORD"), QString()}) > 0);
        QVERIFY(b->call(QStringLiteral("fetchCustomers")) > 0);
        QVERIFY(a->busy());
        QCOMPARE(a->pendingNames(), QStringList{QStringLiteral("fetchOrders")});
        QCOMPARE(b->pendingNames(), QStringList{QStringLiteral("fetchCustomers")});
        QVERIFY(QTest::qWaitFor([&]() { return !a->busy() && !b->busy(); }, 10000));
        QCOMPARE(pendingA.count(), 2);

        // The client's signals as before, then the scope's handler.
        const int shown = int(m_events.indexOf(QStringLiteral("a:fetchOrders:true")));
        QVERIFY(shown > 0);
        QCOMPARE(m_events.at(shown - 1), QStringLiteral("ordersFetched"));
        QCOMPARE(m_events.at(shown - 2), QStringLiteral("responseReceived:getOrders"));
        QCOMPARE(m_events.filter(QStringLiteral(":fetchOrders:")).size(), 1);
        QVERIFY(!records().property(0).property(QStringLiteral("broadcast")).toBool());
        QCOMPARE(m_events.filter(QStringLiteral("b:")), QStringList{QStringLiteral("b:fetchCustomers:true")});
        // The typed payload: the list itself.
        QVERIFY(records().property(0).property(QStringLiteral("data")).isArray());
    }

    // A list operation with a model: every orders list, whoever asked, goes
    // into the model once before the handler, which gets the model itself.
    void listsGoIntoTheModel()
    {
        auto a = makeScope(QStringLiteral("a"));
        auto b = makeScope(QStringLiteral("b"));
        vesk::RecordListModel model;
        model.setRule(QStringLiteral("orders"));
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        a->setModels({{QStringLiteral("fetchOrders"), QVariant::fromValue<QObject *>(&model)}});

        QVERIFY(a->call(QStringLiteral("fetchOrders")) > 0);
        QVERIFY(QTest::qWaitFor([&]() { return !a->busy(); }, 10000));
        QVERIFY(model.count() > 0);
        QCOMPARE(resets.count(), 1);
        QCOMPARE(m_events.filter(QStringLiteral("a:fetchOrders:true")).size(), 1);
        const QJSValue own = records().property(0);
        QCOMPARE(own.property(QStringLiteral("own")).toBool(), true);
        QCOMPARE(own.property(QStringLiteral("data")).toQObject(), &model);

        // Another view's list: fed and reported, not own.
        m_events.clear();
        QVERIFY(b->call(QStringLiteral("fetchOrders"), {QStringLiteral("zzz-none"), QString()}) > 0);
        QVERIFY(QTest::qWaitFor([&]() { return !b->busy(); }, 10000));
        QCOMPARE(model.count(), 0);
        QCOMPARE(m_events.filter(QStringLiteral("a:fetchOrders:true")).size(), 1);
        QCOMPARE(m_engine->evaluate(QStringLiteral("records.filter(r => r.own === false).length")).toInt(), 1);

        // A failed reply leaves the model as it was.
        emit m_api->ordersFetched({QVariantMap{{QStringLiteral("id"), QStringLiteral("x")}}});
        QCOMPARE(model.count(), 1);
        m_backend.failNext(QStringLiteral("/orders"), 500, QStringLiteral("down"));
        QVERIFY(a->call(QStringLiteral("fetchOrders")) > 0);
        QVERIFY(QTest::qWaitFor([&]() { return !a->busy(); }, 10000));
        QCOMPARE(model.count(), 1);
    }

    // A list read on the reader's thread, with its rows (the searched
    // forms too), reaches the model in the order the replies came: a small
    // list that comes while a long one is read waits for it, and the model
    // ends with the rows it would make itself of the last list.
    void listsReadElsewhereKeepTheirOrder()
    {
        auto a = makeScope(QStringLiteral("a"));
        vesk::RecordListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setRule(QStringLiteral("orders"));
        model.setRecords({QVariantMap{{QStringLiteral("id"), QStringLiteral("shown")}}});
        model.needFolded(model.column(QStringLiteral("_search")));
        a->setModels({{QStringLiteral("fetchOrders"), QVariant::fromValue<QObject *>(&model)}});
        QList<int> counts;
        QList<bool> searchReady;
        connect(&model, &QAbstractItemModel::modelReset, this, [&]() {
            counts << model.count();
            QStringList folded;
            QStringList lowered;
            model.searchedForms(&folded, &lowered);
            searchReady << folded.contains(QStringLiteral("_search"));
        });
        constexpr int kLong = 20000;
        QByteArray longBody = "{\"data\":[";
        for (int i = 0; i < kLong; ++i) {
            longBody += (i ? ",{" : "{") + QByteArray("\"id\":\"o") + QByteArray::number(i) + "\",\"orderNo\":\"SWO"
                + QByteArray::number(i) + "\",\"customer\":{\"name\":\"C\u00f4ng ty \u0110\u00e0 N\u1eb5ng\"}}";
        }
        longBody += "]}";
        QVERIFY(longBody.size() > 16 * vesk::ReplyReader::kReadAtOnceBytes);
        const QByteArray shortBody = "{\"data\":[{\"id\":\"s1\",\"orderNo\":\"N1\"},{\"id\":\"s2\"}],\"total\":2}";
        m_backend.delayNext(QStringLiteral("/orders"), 0);
        m_backend.delayNext(QStringLiteral("/orders"), 150);
        m_backend.replyNext(QStringLiteral("/orders"), 200, longBody);
        m_backend.replyNext(QStringLiteral("/orders"), 200, shortBody);
        QVERIFY(a->call(QStringLiteral("fetchOrders")) > 0);
        QVERIFY(a->call(QStringLiteral("fetchOrders")) > 0);
        QVERIFY(QTest::qWaitFor([&]() { return !a->busy(); }, 30000));

        QCOMPARE(counts, (QList<int>{kLong, 2}));
        QCOMPARE(searchReady, (QList<bool>{true, true}));
        QCOMPARE(m_events.filter(QStringLiteral("a:fetchOrders:true")).size(), 2);
        QCOMPARE(records().property(1).property(QStringLiteral("total")).toInt(), 2);
        vesk::RecordListModel made;
        made.setRule(QStringLiteral("orders"));
        made.setRecords(model.recordList());
        for (int i = 0; i < made.count(); ++i) {
            QCOMPARE(model.rowMap(i), made.rowMap(i));
            QCOMPARE(model.textAt(i, QStringLiteral("_search")), made.textAt(i, QStringLiteral("_search")));
        }
        QCOMPARE(model.textAt(1, QStringLiteral("orderNo")), QStringLiteral("SWO1001"));
    }

    // A model that takes only its own scope's lists: another view's list
    // (other parameters) leaves it as it is.
    void ownListsOnly()
    {
        auto a = makeScope(QStringLiteral("a"));
        auto b = makeScope(QStringLiteral("b"));
        vesk::RecordListModel model;
        a->setModels({{QStringLiteral("fetchOrders"), QVariant::fromValue<QObject *>(&model)}});
        a->setOwnLists({QStringLiteral("fetchOrders")});

        QVERIFY(a->call(QStringLiteral("fetchOrders")) > 0);
        QVERIFY(QTest::qWaitFor([&]() { return !a->busy(); }, 10000));
        const int n = model.count();
        QVERIFY(n > 0);
        QCOMPARE(records().property(0).property(QStringLiteral("data")).toQObject(), &model);

        m_events.clear();
        QVERIFY(b->call(QStringLiteral("fetchOrders"), {QStringLiteral("zzz-none"), QString()}) > 0);
        QVERIFY(QTest::qWaitFor([&]() { return !b->busy(); }, 10000));
        emit m_api->ordersFetched({});
        QCOMPARE(model.count(), n);
        QCOMPARE(m_events.filter(QStringLiteral("a:")).size(), 0);
    }

    void sameOperationFromTwoScopes()
    {
        auto a = makeScope(QStringLiteral("a"));
        auto b = makeScope(QStringLiteral("b"));
        const QVariantMap entry{{QStringLiteral("type"), QStringLiteral("RECEIPT")},
                                {QStringLiteral("amount"), 100000},
                                {QStringLiteral("description"), QStringLiteral("Thu tiền cước")}};
        m_backend.delayNext(QStringLiteral("cash-entries"), 150); // a's reply comes last
        a->call(QStringLiteral("createCashEntry"), {entry}, QJSValue(QStringLiteral("from a")));
        b->call(QStringLiteral("createCashEntry"), {entry}, QJSValue(QStringLiteral("from b")));
        QVERIFY(QTest::qWaitFor([&]() { return !a->busy() && !b->busy(); }, 10000));
        QCOMPARE(m_events.filter(QStringLiteral(":createCashEntry:")).size(), 2);
        QVERIFY(m_events.indexOf(QStringLiteral("b:createCashEntry:true"))
                    < m_events.indexOf(QStringLiteral("a:createCashEntry:true"))
                || m_events.contains(QStringLiteral("b:createCashEntry:false")));
        // Each record carries its own sender's tag.
        const QJSValue all = records();
        for (int i = 0; i < 2; ++i) {
            const QJSValue r = all.property(quint32(i));
            QVERIFY(r.property(QStringLiteral("tag")).toString().startsWith(QStringLiteral("from ")));
        }
        QVERIFY(all.property(0).property(QStringLiteral("tag")).toString()
                != all.property(1).property(QStringLiteral("tag")).toString());
    }

    void scopeGoneBeforeItsReply()
    {
        auto a = makeScope(QStringLiteral("a"));
        QSignalSpy replies(m_api.get(), &ApiClient::responseReceived);
        m_backend.delayNext(QStringLiteral("orders"), 150);
        QVERIFY(a->call(QStringLiteral("fetchOrders")) > 0);
        a.reset();
        QVERIFY(replies.wait(10000));
        QTest::qWait(20);
        QVERIFY(m_events.isEmpty());
    }

    // An id the client refuses to put into a path is still answered, to the
    // scope that asked, so its write does not stay pending for ever.
    void refusedIdReachesItsScope()
    {
        auto a = makeScope(QStringLiteral("a"));
        QVERIFY(a->call(QStringLiteral("deleteCashEntry"), {QStringLiteral("..")}) > 0);
        QVERIFY(a->busy());
        QTRY_VERIFY(!a->busy());
        QCOMPARE(m_events, QStringList{QStringLiteral("a:deleteCashEntry:false")});
        QVERIFY(records()
                    .property(0)
                    .property(QStringLiteral("errorMsg"))
                    .toString()
                    .contains(QStringLiteral("Invalid record id")));
    }

    // A listener that sends while a scope is sending (here on the loading
    // signal the scope's own request raises): neither its request nor one
    // of another scope takes the first scope's reply.
    void originTravelsWithItsRequest()
    {
        auto a = makeScope(QStringLiteral("a"));
        auto b = makeScope(QStringLiteral("b"));
        bool first = true;
        connect(m_api.get(), &ApiClient::loadingChanged, this, [&]() {
            if (!first)
                return;
            first = false;
            m_api->fetchTrucks();
            b->call(QStringLiteral("fetchCustomers"));
        });
        QVERIFY(a->call(QStringLiteral("fetchRoles")) > 0);
        QVERIFY(QTest::qWaitFor([&]() { return !a->busy() && !b->busy() && m_api->activeRequests() == 0; }, 10000));
        QCOMPARE(m_events.filter(QStringLiteral("a:")), QStringList{QStringLiteral("a:fetchRoles:true")});
        QCOMPARE(m_events.filter(QStringLiteral("b:")), QStringList{QStringLiteral("b:fetchCustomers:true")});
        for (quint32 i = 0; i < 2; ++i) {
            const QJSValue r = records().property(i);
            const QJSValue firstRow = r.property(QStringLiteral("data")).property(0);
            if (r.property(QStringLiteral("name")).toString() == QLatin1String("fetchRoles"))
                QVERIFY(!firstRow.hasProperty(QStringLiteral("plateNumber")));
            else
                QVERIFY(firstRow.hasProperty(QStringLiteral("customerCode")));
        }
    }

    // A scope that follows a list gets every successful reply to it, its
    // own once (not as a broadcast); one that does not follow gets only its
    // own. `loading` counts per name.
    void followedListsReachTheirHandler()
    {
        auto a = makeScope(QStringLiteral("a"));
        auto c = makeScope(QStringLiteral("c"), {QStringLiteral("fetchOrders")});
        QVERIFY(a->call(QStringLiteral("fetchOrders")) > 0);
        QVERIFY(c->call(QStringLiteral("fetchOrders")) > 0);
        m_api->fetchOrders();
        m_api->fetchCustomers(); // not followed
        QCOMPARE(a->loading().value(QStringLiteral("fetchOrders")).toInt(), 1);
        QCOMPARE(c->loading().value(QStringLiteral("fetchOrders")).toInt(), 1);
        QVERIFY(QTest::qWaitFor([&]() { return m_api->activeRequests() == 0; }, 10000));
        QVERIFY(c->loading().isEmpty());
        QCOMPARE(m_events.filter(QStringLiteral("a:")), QStringList{QStringLiteral("a:fetchOrders:true")});
        QCOMPARE(m_events.filter(QStringLiteral("c:fetchOrders:true")).size(), 3);
        int broadcasts = 0;
        const QJSValue all = records();
        for (quint32 i = 0; i < 4; ++i) {
            if (all.property(i).property(QStringLiteral("broadcast")).toBool()) {
                ++broadcasts;
                QVERIFY(all.property(i).property(QStringLiteral("data")).isArray());
            }
        }
        QCOMPARE(broadcasts, 2); // a's request and the unscoped one

        // Gone: it follows nothing any more.
        c.reset();
        m_api->fetchOrders();
        QVERIFY(QTest::qWaitFor([&]() { return m_api->activeRequests() == 0; }, 10000));
        QCOMPARE(m_events.size(), 4);
    }

    void unknownNamesSendNothing()
    {
        auto a = makeScope(QStringLiteral("a"));
        QSignalSpy loading(m_api.get(), &ApiClient::loadingChanged);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no operation \"fetchOrder\"")));
        QCOMPARE(a->call(QStringLiteral("fetchOrder")), 0);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no operation \"logout\"")));
        QCOMPARE(a->call(QStringLiteral("logout")), 0);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("argument 1 of \"createCashEntry\"")));
        QCOMPARE(a->call(QStringLiteral("createCashEntry"), {QStringLiteral("not a map")}), 0);
        QCOMPARE(loading.count(), 0);
        QVERIFY(!a->busy());
    }
};

QTEST_MAIN(TestApiScope)
#include "tst_api_scope.moc"
