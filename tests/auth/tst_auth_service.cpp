// Sign-in state and permissions, with the REST client and the local demo
// backend on 127.0.0.1.
#include "auth/auth_service.h"
#include "auth/token_protection.h"
#include "network/api_client.h"
#include "storage/local_cache.h"

#include "demo_backend.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

// Drives the sign-in service and the REST client against a demo backend and checks the state they
// reach, the order of their signals, the requests the backend logged and what the cache keeps. One
// backend serves the whole run, while init() empties the cache and builds a new client and service
// before each test function and data row. Permission tests write a user record into the cache and
// build a new service over it; the others sign in through the backend and wait on signal spies.
// The services must go in the order service, client, cache and come back in reverse, which is how
// a test plays an application restart.
class TestAuthService : public QObject
{
    Q_OBJECT

private:
    // Started once in initTestCase() and only reset between tests. It is not touched by
    // stopServices(), so tokens it has issued and accounts it has changed are still there when a
    // test restarts the client side.
    DemoBackend m_backend;
    // Declared in start-up order: C++ destroys members in reverse, so the service still goes first
    // and the cache last when stopServices() was not reached.
    std::unique_ptr<LocalCache> m_cache;
    std::unique_ptr<ApiClient> m_api;
    std::unique_ptr<AuthService> m_auth;

    // Start-up order; destruction in reverse, the cache last.
    void startServices()
    {
        // Nothing here hands a stored sign-in over. The client and the service pick it up from the
        // cache while they are built, so the cache must exist, and hold what a test wants
        // restored, before the other two are made.
        m_cache = std::make_unique<LocalCache>();
        m_api = std::make_unique<ApiClient>();
        m_api->setBaseUrl(m_backend.baseUrl());
        m_auth = std::make_unique<AuthService>();
    }
    // Plays the end of the application. A test that calls this must call startServices() before it
    // ends, because init() uses m_cache without checking it.
    void stopServices()
    {
        m_auth.reset();
        m_api.reset();
        m_cache.reset();
    }

    // A signed-in state with exactly this user record, as a restart finds it.
    void restoreWithUser(const QVariantMap &user)
    {
        // make_unique runs before the assignment deletes the old object, so without this reset two
        // services would exist at once, both over the cache entries written below.
        m_auth.reset();
        // The token is stored protected, the same form lateSignOutKeepsNewerSignIn() undoes with
        // unprotect(). It was not issued by the backend and m_api is not rebuilt, so a test that
        // uses this helper should question the service only and send no requests.
        m_cache->set(QStringLiteral("access_token"), TokenProtector().protect(QStringLiteral("tok")), 3600);
        m_cache->setJson(QStringLiteral("current_user"), user, 3600);
        m_auth = std::make_unique<AuthService>();
    }

    // Records the names of the service's signals in the order they come.
    std::shared_ptr<QStringList> recordSignals()
    {
        // The slots hold shared ownership of the list, so a signal that comes after the test
        // function has returned still writes to a live object. The state is noted as a number: a
        // sign-in reads auth:1, a sign-out auth:0.
        auto order = std::make_shared<QStringList>();
        connect(m_auth.get(), &AuthService::authStateChanged, this,
                [order](bool on) { *order << QStringLiteral("auth:%1").arg(on); });
        connect(m_auth.get(), &AuthService::currentUserChanged, this, [order]() { *order << QStringLiteral("user"); });
        connect(m_auth.get(), &AuthService::loginSucceeded, this, [order]() { *order << QStringLiteral("succeeded"); });
        connect(m_auth.get(), &AuthService::loginFailed, this,
                [order](const QString &m) { *order << QStringLiteral("failed:") + m; });
        return order;
    }

    // One entry of a user's permission list. The flags are plain bools in the order view, create,
    // edit, delete, export, so a swapped pair compiles unnoticed: perm("cash", false, false, true)
    // grants edit alone, and perm("REPORTS", true) grants view alone.
    static QVariantMap perm(const char *module, bool view, bool create = false, bool edit = false, bool del = false,
                            bool exp = false)
    {
        return QVariantMap{{"module", module}, {"canView", view},  {"canCreate", create},
                           {"canEdit", edit},  {"canDelete", del}, {"canExport", exp}};
    }

    // An administrator at another workstation: signs in and sends one write
    // straight to the backend; returns its status.
    int asAdministrator(const QByteArray &method, const QString &path, const QJsonObject &body)
    {
        // A network manager of its own keeps the administrator's token and replies out of m_api,
        // whose sign-in is the one under test.
        QNetworkAccessManager net;
        const auto send = [&](const QByteArray &verb, const QString &to, const QJsonObject &payload,
                              const QString &token, QJsonObject *answer) {
            QNetworkRequest request(QUrl(m_backend.baseUrl() + to));
            request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
            if (!token.isEmpty())
                request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
            QNetworkReply *reply = net.sendCustomRequest(request, verb, QJsonDocument(payload).toJson());
            // A nested loop makes the call synchronous for the caller. Events of m_api and m_auth
            // are also handled while it runs.
            QEventLoop loop;
            connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
            // Ends the wait if no reply comes. The status attribute is then unset and reads as 0,
            // so the caller's comparison with 200 fails instead of the test hanging. The loop is
            // the timer's context object, so a timer still pending when the loop is destroyed does
            // nothing.
            QTimer::singleShot(10000, &loop, &QEventLoop::quit);
            loop.exec();
            if (answer)
                *answer = QJsonDocument::fromJson(reply->readAll()).object();
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            reply->deleteLater();
            return status;
        };
        QJsonObject login;
        send("POST", QStringLiteral("/auth/login"), QJsonObject{{"username", "admin"}, {"password", "Admin@2026"}},
             QString(), &login);
        // If the sign-in failed, the token is an empty string and the write goes out without an
        // Authorization header; the caller learns of it only through the status returned here.
        return send(method, path, body, login.value(QStringLiteral("accessToken")).toString(), nullptr);
    }

private slots:
    void initTestCase()
    {
        // The backend comes first because startServices() reads its address. When this check
        // fails, Qt Test runs none of the test functions.
        QVERIFY(m_backend.start());
        startServices();
    }

    void init()
    {
        m_backend.reset();
        // The switch is static and outlives the services, so without this line
        // placeholderKeepsStoredSignIn() would leave it on for the tests that follow.
        AuthService::setPlaceholderSignInAllowed(false);
        // The service goes before the cache is emptied, so it never works on a cache cleared under
        // it, and the one built below finds nothing to restore.
        m_auth.reset();
        m_cache->clear();
        // Built after the cache was emptied, so the client starts without a token;
        // placeholderNeedsTestSwitch() counts on that.
        m_api = std::make_unique<ApiClient>();
        m_api->setBaseUrl(m_backend.baseUrl());
        m_auth = std::make_unique<AuthService>();
        disconnect(m_auth.get(), nullptr, this, nullptr);
    }

    void cleanupTestCase() { stopServices(); }

    void sanitizeUsername_data()
    {
        // Taken together, the rows expect marks to be dropped, đ to become d and letters to be
        // lowered; of the other characters, digits, dot, hyphen and underscore stay. So "Kho#1
        // (B)" loses the #, the blank and both brackets and gives "kho1b".
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("accents and blank") << QStringLiteral("Kế Toán 01") << QStringLiteral("ketoan01");
        QTest::newRow("đ and hyphen") << QStringLiteral("Điều-Vận.2") << QStringLiteral("dieu-van.2");
        QTest::newRow("surrounding blanks") << QStringLiteral(" Đội_Xe 7 ") << QStringLiteral("doi_xe7");
        QTest::newRow("punctuation") << QStringLiteral("Kho#1 (B)") << QStringLiteral("kho1b");
        QTest::newRow("full name") << QStringLiteral("Nguyễn Thị Ánh Tuyết") << QStringLiteral("nguyenthianhtuyet");
        QTest::newRow("lower đ") << QStringLiteral("đặng đức") << QStringLiteral("dangduc");
        // The same letter can arrive as one code point or as a base letter with separate marks,
        // and both must give the same name. Here U+1EDD carries two marks, a horn and a grave, and
        // both have to go to leave a plain o.
        QTest::newRow("precomposed vs decomposed") << QStringLiteral("Tr\u01B0\u1EDDng") << QStringLiteral("truong");
        QTest::newRow("already decomposed") << QStringLiteral("Hue\u0302\u0301") << QStringLiteral("hue");
        QTest::newRow("tabs and newlines") << QStringLiteral("le\tvan\nan") << QStringLiteral("levanan");
        QTest::newRow("only blanks and punctuation") << QStringLiteral("  #@! ()  ") << QString();
        // Ø and Ł have no canonical decomposition, so no base letter is left to keep and they
        // vanish whole, as does the dash; ó and ź do decompose and leave o and z. The letter đ
        // does not decompose either, yet the rows above expect d, so it needs a replacement of its
        // own.
        QTest::newRow("letters that do not decompose") << QStringLiteral("Øresund–Łódź") << QStringLiteral("resundodz");
        QTest::newRow("e-mail like") << QStringLiteral("Admin@Vesk.vn") << QStringLiteral("adminvesk.vn");
        QTest::newRow("empty") << QString() << QString();
    }

    void sanitizeUsername()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(AuthService::sanitizeUsername(input), expected);
    }

    void roleCode_data()
    {
        // The first role alone decides, even when a later one is ADMIN. STAFF is the answer
        // whenever that first entry offers no code.
        QTest::addColumn<QVariantMap>("user");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no roles") << QVariantMap{{"username", "a"}} << "STAFF";
        QTest::newRow("empty roles") << QVariantMap{{"roles", QVariantList()}} << "STAFF";
        QTest::newRow("first counts")
            << QVariantMap{{"roles", QVariantList{QVariantMap{{"code", "ACCOUNTANT"}}, QVariantMap{{"code", "ADMIN"}}}}}
            << "ACCOUNTANT";
        QTest::newRow("first without code")
            << QVariantMap{{"roles", QVariantList{QVariantMap{{"name", "x"}}, QVariantMap{{"code", "ADMIN"}}}}}
            << "STAFF";
        // A code that is present but empty is returned as it is; only a missing one falls back to
        // STAFF.
        QTest::newRow("first empty code") << QVariantMap{{"roles", QVariantList{QVariantMap{{"code", ""}}}}} << "";
        // The list holds bare text in place of an object. The text must not be taken for the code,
        // so the answer is the default and not ADMIN.
        QTest::newRow("first not an object")
            << QVariantMap{{"roles", QVariantList{QStringLiteral("ADMIN")}}} << "STAFF";
    }

    void roleCode()
    {
        QFETCH(QVariantMap, user);
        QFETCH(QString, expected);
        restoreWithUser(user);
        // STAFF is also the answer when nobody is signed in, so without this check the STAFF rows
        // would pass even if the restore had failed.
        QVERIFY(m_auth->isAuthenticated());
        QCOMPARE(m_auth->currentRoleCode(), expected);
    }

    void hasPermission_data()
    {
        QTest::addColumn<QVariantMap>("user");
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("expected");

        const QVariantMap admin{{"roles", QVariantList{QVariantMap{{"code", "ADMIN"}}}}};
        // No permission list goes with this role, so a refusal shows that the role code is
        // compared with its case, unlike module names.
        const QVariantMap lowerAdmin{{"roles", QVariantList{QVariantMap{{"code", "admin"}}}}};
        const QVariantMap dispatcher{
            {"roles", QVariantList{QVariantMap{{"code", "DISPATCHER"}}}},
            {"permissions", QVariantList{perm("ORDERS", true, true, true, false, true), perm("REPORTS", true)}}};
        // Two entries for one module, written in different case: the first grants view only, the
        // second edit only. Edit is found only if the search ignores the case of the record and
        // goes on past the first match.
        const QVariantMap twoCash{
            {"roles", QVariantList{QVariantMap{{"code", "ACCOUNTANT"}}}},
            {"permissions", QVariantList{perm("CASH", true, false, false), perm("cash", false, false, true)}}};
        // Every flag is set, so a refusal under this record can only come from the action's name
        // being unknown.
        const QVariantMap allFlags{{"permissions", QVariantList{perm("USERS", true, true, true, true, true)}}};
        // Flags of other types than bool. QVariant turns text into false only if it is empty, "0"
        // or "false", so "true" grants view, while the integer 0 refuses edit.
        const QVariantMap textFlags{
            {"permissions", QVariantList{QVariantMap{{"module", "CASH"}, {"canView", "true"}, {"canEdit", 0}}}}};
        const QVariantMap none{{"roles", QVariantList{QVariantMap{{"code", "STAFF"}}}},
                               {"permissions", QVariantList()}};

        QTest::newRow("admin anything") << admin << "ANY"
                                        << "whatever" << true;
        QTest::newRow("admin in lower case is no admin") << lowerAdmin << "ORDERS"
                                                         << "view" << false;
        QTest::newRow("module case ignored") << dispatcher << "orders"
                                             << "view" << true;
        QTest::newRow("action case matters") << dispatcher << "ORDERS"
                                             << "View" << false;
        QTest::newRow("granted flag") << dispatcher << "ORDERS"
                                      << "export" << true;
        QTest::newRow("missing flag") << dispatcher << "ORDERS"
                                      << "delete" << false;
        QTest::newRow("other module") << dispatcher << "CASH"
                                      << "view" << false;
        QTest::newRow("second entry grants") << twoCash << "CASH"
                                             << "edit" << true;
        QTest::newRow("neither entry grants") << twoCash << "CASH"
                                              << "create" << false;
        QTest::newRow("unknown action") << allFlags << "USERS"
                                        << "approve" << false;
        QTest::newRow("flag read as bool: text true") << textFlags << "CASH"
                                                      << "view" << true;
        QTest::newRow("flag read as bool: zero") << textFlags << "CASH"
                                                 << "edit" << false;
        QTest::newRow("no permissions") << none << "ORDERS"
                                        << "view" << false;
    }

    void hasPermission()
    {
        QFETCH(QVariantMap, user);
        QFETCH(QString, module);
        QFETCH(QString, action);
        QFETCH(bool, expected);
        restoreWithUser(user);
        QCOMPARE(m_auth->hasPermission(module, action), expected);
    }

    void permissionDefaultsAndSignedOut()
    {
        restoreWithUser(QVariantMap{{"permissions", QVariantList{perm("REPORTS", true)}}});
        // The record grants view and nothing else, so this answer shows that a call without an
        // action asks for view.
        QVERIFY(m_auth->hasPermission(QStringLiteral("REPORTS")));
        QVERIFY(!m_auth->hasPermission(QStringLiteral("REPORTS"), QStringLiteral("export")));

        // Signed out: nothing, whatever record is around.
        m_auth.reset();
        m_cache->clear();
        // A user record with no access token beside it. The role is ADMIN because that would grant
        // everything if the record alone counted as a sign-in.
        m_cache->setJson(QStringLiteral("current_user"),
                         QVariantMap{{"roles", QVariantList{QVariantMap{{"code", "ADMIN"}}}}}, 3600);
        m_auth = std::make_unique<AuthService>();
        QVERIFY(!m_auth->isAuthenticated());
        QVERIFY(!m_auth->hasPermission(QStringLiteral("ORDERS"), QStringLiteral("view")));
        QCOMPARE(m_auth->currentRoleCode(), QStringLiteral("STAFF"));
    }

    // Sign-in against the backend, with the signal order the shell relies on.
    void signInSucceeds()
    {
        const auto order = recordSignals();
        // The spy must exist before login() is called, since it counts only what is emitted after
        // it was made.
        QSignalSpy done(m_auth.get(), &AuthService::loginSucceeded);
        m_auth->login(QStringLiteral("  Kế Toán "), QStringLiteral("KeToan@2026"));
        QVERIFY(done.wait(10000));
        // loginSucceeded comes last, so whoever reacts to it finds the state and the user record
        // already in place.
        QCOMPARE(*order, (QStringList{"auth:1", "user", "succeeded"}));
        QVERIFY(m_auth->isAuthenticated());
        QCOMPARE(m_auth->currentUsername(), QStringLiteral("ketoan"));
        QCOMPARE(m_auth->currentFullName(), QStringLiteral("Lê Thị Kế Toán"));
        QCOMPARE(m_auth->currentRoleCode(), QStringLiteral("ACCOUNTANT"));
        QVERIFY(m_auth->hasPermission(QStringLiteral("CASH"), QStringLiteral("create")));
        QVERIFY(!m_auth->hasPermission(QStringLiteral("USERS")));
        // The name was typed with blanks, capitals and accents. The logged request shows that it
        // is reduced before it is sent, not only when it is shown. Reading the last entry assumes
        // that no other request has followed the sign-in by now.
        QCOMPARE(m_backend.requestLog().last().toObject().value("body").toObject().value("username").toString(),
                 QStringLiteral("ketoan"));
    }

    void signInFails_data()
    {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong password") << "admin"
                                        << "sai"
                                        << "Sai tên đăng nhập hoặc mật khẩu / Wrong user name or password";
        QTest::newRow("locked account") << "khoatk"
                                        << "Demo@2026"
                                        << "Tài khoản đã bị khóa. Vui lòng liên hệ quản trị viên. / "
                                           "This account has been locked. Please contact an administrator.";
        QTest::newRow("empty password") << "admin"
                                        << ""
                                        << "Mật khẩu không được để trống / password should not be empty";
    }

    void signInFails()
    {
        QFETCH(QString, username);
        QFETCH(QString, password);
        QFETCH(QString, message);
        // ignoreMessage() also expects: a test fails if the announced warning never comes. It is
        // therefore set only for the row whose message begins with this word, the wrong password;
        // the other two rows are refused without the warning.
        if (message.startsWith(QLatin1String("Sai")))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Unauthorized session"));
        const auto order = recordSignals();
        QSignalSpy failed(m_auth.get(), &AuthService::loginFailed);
        m_auth->login(username, password);
        QVERIFY(failed.wait(10000));
        // authStateChanged(false) comes even though nobody was signed in.
        QCOMPARE(*order, (QStringList{"auth:0", "user", "failed:" + message}));
        QVERIFY(!m_auth->isAuthenticated());
        QVERIFY(m_auth->currentUser().isEmpty());
        QTest::qWait(100); // a 401 to sign-in also sends a sign-out; let it finish
    }

    void signInSurvivesRestart()
    {
        QSignalSpy done(m_auth.get(), &AuthService::loginSucceeded);
        m_auth->login(QStringLiteral("dieuvan"), QStringLiteral("DieuVan@2026"));
        QVERIFY(done.wait(10000));

        stopServices();
        startServices();
        QSignalSpy state(m_auth.get(), &AuthService::authStateChanged);
        QVERIFY(m_auth->isAuthenticated());
        QCOMPARE(m_auth->currentUsername(), QStringLiteral("dieuvan"));
        QCOMPARE(m_auth->currentRoleCode(), QStringLiteral("DISPATCHER"));
        QVERIFY(m_auth->hasPermission(QStringLiteral("ORDERS"), QStringLiteral("edit")));
        // The restored sign-in is in place once the constructor has returned and is not announced
        // afterwards. Code that starts up with the service has to ask isAuthenticated() and not
        // wait for authStateChanged.
        QCOMPARE(state.count(), 0);
        QVERIFY(m_api->hasAccessToken());

        // The restored token still works against the backend.
        QSignalSpy orders(m_api.get(), &ApiClient::ordersFetched);
        m_api->fetchOrders();
        QVERIFY(orders.wait(10000));

        // After a sign-out, a restart finds nobody.
        QSignalSpy out(m_api.get(), &ApiClient::logoutCompleted);
        m_auth->logout();
        QVERIFY(m_auth->isAuthenticated()); // until the reply
        QVERIFY(out.wait(10000));
        QVERIFY(!m_auth->isAuthenticated());
        // The new objects know only what the cache holds, so this second restart shows that the
        // sign-out removed the stored entries as well as those in memory.
        stopServices();
        startServices();
        QVERIFY(!m_auth->isAuthenticated());
        QVERIFY(!m_api->hasAccessToken());
    }

    // The backend refuses a request: the client drops the tokens, the service
    // signs out through the backend and only then reports the change.
    void refusalEndsTheSignIn()
    {
        QSignalSpy done(m_auth.get(), &AuthService::loginSucceeded);
        m_auth->login(QStringLiteral("admin"), QStringLiteral("Admin@2026"));
        QVERIFY(done.wait(10000));
        // Connected after the sign-in has finished, so the list holds only what the refusal sets
        // off.
        const auto order = recordSignals();
        connect(m_api.get(), &ApiClient::unauthorizedDetected, this,
                [order]() { *order << QStringLiteral("unauthorized"); });
        // Direct slots run in the order they were connected, and this one is added last.
        // logoutCompleted is therefore noted after the signals the service sends while handling
        // it.
        connect(m_api.get(), &ApiClient::logoutCompleted, this,
                [order]() { *order << QStringLiteral("logoutCompleted"); });
        m_backend.failNext(QStringLiteral("/orders"), 401, QStringLiteral("Phiên đăng nhập đã hết hạn"));
        m_backend.clearRequestLog();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Unauthorized session"));
        QSignalSpy state(m_auth.get(), &AuthService::authStateChanged);
        m_api->fetchOrders();
        // wait() returns only after the event that sent the signal has been handled to its end, so
        // signals sent later in the same pass are in the list too.
        QVERIFY(state.wait(10000));
        QCOMPARE(*order, (QStringList{"unauthorized", "auth:0", "user", "logoutCompleted"}));
        QVERIFY(!m_auth->isAuthenticated());
        const QJsonObject logout = m_backend.requestLog().last().toObject();
        QCOMPARE(logout.value("path").toString(), QStringLiteral("/api/v1/auth/logout"));
        // The header's absence shows the order inside the client: the tokens were dropped before
        // the sign-out request was built.
        QVERIFY(!logout.value("headers").toObject().contains(QStringLiteral("authorization")));
    }

    // A 403 refuses one request (a right the user lacks): the caller gets the
    // message, and the sign-in and everything open stay.
    void refusedRightKeepsTheSignIn()
    {
        QSignalSpy done(m_auth.get(), &AuthService::loginSucceeded);
        m_auth->login(QStringLiteral("nhanvien"), QStringLiteral("NhanVien@2026"));
        QVERIFY(done.wait(10000));
        m_backend.failNext(QStringLiteral("/orders/fares"), 403, QStringLiteral("Không có quyền xem bảng giá"));
        m_backend.clearRequestLog();
        QSignalSpy state(m_auth.get(), &AuthService::authStateChanged);
        QSignalSpy unauthorized(m_api.get(), &ApiClient::unauthorizedDetected);
        QSignalSpy replies(m_api.get(), &ApiClient::responseReceived);
        m_api->fetchFares();
        QVERIFY(replies.wait(10000));
        // The arguments read here are the name of the call at 0, success at 1, the HTTP status at
        // 3 and the backend's message at 4.
        QCOMPARE(replies.last().at(0).toString(), QStringLiteral("getFares"));
        QCOMPARE(replies.last().at(1).toBool(), false);
        QCOMPARE(replies.last().at(3).toInt(), 403);
        QCOMPARE(replies.last().at(4).toString(), QStringLiteral("Không có quyền xem bảng giá"));
        // A wrongly started sign-out would need a moment to show. Zero counts taken straight after
        // the reply would prove little.
        QTest::qWait(100);
        QCOMPARE(unauthorized.count(), 0);
        QCOMPARE(state.count(), 0);
        QVERIFY(m_auth->isAuthenticated());
        QVERIFY(m_api->hasAccessToken());
        for (const QJsonValue &request : m_backend.requestLog())
            QVERIFY(request.toObject().value("path").toString() != QLatin1String("/api/v1/auth/logout"));
        // The next request still goes out under the same sign-in.
        QSignalSpy orders(m_api.get(), &ApiClient::ordersFetched);
        m_api->fetchOrders();
        QVERIFY(orders.wait(10000));
    }

    // An administrator reduces the role of a signed-in user, or locks the
    // account: the user's next request signs them out, once, saying why; the
    // next sign-in brings the reduced role (or is refused). A restart with
    // the sign-in stored before the change is signed out on its first request.
    void revokedRightsEndTheSignIn_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("change");
        QTest::addColumn<bool>("restart");
        QTest::addColumn<QString>("newRole"); // empty: the sign-in is refused
        const QJsonObject demote{{"roleCodes", QJsonArray{"STAFF"}}};
        const QJsonObject lock{{"status", "LOCKED"}, {"isActive", false}};
        // The id in the path has to be that of ketoan, the user revokedRightsEndTheSignIn() signs
        // in as; otherwise the change would hit another account and no sign-out would follow.
        QTest::newRow("role reduced") << "/users/usr-003" << demote << false << "STAFF";
        QTest::newRow("role reduced, then a restart") << "/users/usr-003" << demote << true << "STAFF";
        QTest::newRow("account locked") << "/users/usr-003" << lock << false << "";
        QTest::newRow("account locked, then a restart") << "/users/usr-003" << lock << true << "";
    }

    void revokedRightsEndTheSignIn()
    {
        QFETCH(QString, path);
        QFETCH(QJsonObject, change);
        QFETCH(bool, restart);
        QFETCH(QString, newRole);
        QSignalSpy done(m_auth.get(), &AuthService::loginSucceeded);
        m_auth->login(QStringLiteral("ketoan"), QStringLiteral("KeToan@2026"));
        QVERIFY(done.wait(10000));
        QVERIFY(m_auth->hasPermission(QStringLiteral("CASH")));
        // Nothing tells the client of this change. It goes on with the old role and token until
        // the backend refuses one of its requests.
        QCOMPARE(asAdministrator("PATCH", path, change), 200);

        if (restart) {
            stopServices();
            startServices();
            // The stored sign-in comes back as it was, until the backend is asked.
            QVERIFY(m_auth->isAuthenticated());
            QCOMPARE(m_auth->currentRoleCode(), QStringLiteral("ACCOUNTANT"));
        }
        m_backend.clearRequestLog();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Unauthorized session"));
        QSignalSpy state(m_auth.get(), &AuthService::authStateChanged);
        // Two requests leave under the same revoked sign-in. The counts of one below show that the
        // second refusal adds neither another state change nor another sign-out request.
        m_api->fetchCashEntries();
        m_api->fetchOrders();
        QVERIFY(state.wait(10000));
        QTest::qWait(200);
        QCOMPARE(state.count(), 1);
        QVERIFY(!m_auth->isAuthenticated());
        QVERIFY(!m_api->hasAccessToken());
        QVERIFY2(m_auth->signOutMessage().contains(newRole.isEmpty() ? QStringLiteral("locked")
                                                                     : QStringLiteral("rights were changed")),
                 qPrintable(m_auth->signOutMessage()));
        int signOuts = 0;
        for (const QJsonValue &request : m_backend.requestLog())
            signOuts += request.toObject().value("path").toString() == QLatin1String("/api/v1/auth/logout") ? 1 : 0;
        QCOMPARE(signOuts, 1);

        QSignalSpy again(m_auth.get(), &AuthService::loginSucceeded);
        QSignalSpy failed(m_auth.get(), &AuthService::loginFailed);
        m_auth->login(QStringLiteral("ketoan"), QStringLiteral("KeToan@2026"));
        // Waits for either outcome, so a wrong one is caught by the checks below at once and not
        // after the full waiting time.
        QVERIFY(QTest::qWaitFor([&]() { return again.count() + failed.count() > 0; }, 10000));
        // The reason belongs to the sign-out that is over, so the next attempt clears it, even an
        // attempt that is refused.
        QVERIFY(m_auth->signOutMessage().isEmpty());
        if (newRole.isEmpty()) {
            QCOMPARE(failed.count(), 1);
            QVERIFY(failed.last().at(0).toString().contains(QStringLiteral("locked")));
            QVERIFY(!m_auth->isAuthenticated());
        } else {
            QVERIFY(m_auth->isAuthenticated());
            QCOMPARE(m_auth->currentRoleCode(), newRole);
            // CASH was allowed before the change, so this shows that the permissions were replaced
            // along with the role.
            QVERIFY(!m_auth->hasPermission(QStringLiteral("CASH")));
        }
    }

    // Ten requests refused with 401 at once: one sign-out through the backend.
    void unauthorizedStormSignsOutOnce()
    {
        QSignalSpy done(m_auth.get(), &AuthService::loginSucceeded);
        m_auth->login(QStringLiteral("admin"), QStringLiteral("Admin@2026"));
        QVERIFY(done.wait(10000));
        // Each call arms one refusal, so ten are needed for the ten requests sent below.
        for (int i = 0; i < 10; ++i)
            m_backend.failNext(QStringLiteral("/orders"), 401, QStringLiteral("Phiên đăng nhập đã hết hạn"));
        m_backend.clearRequestLog();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Unauthorized session"));
        QSignalSpy state(m_auth.get(), &AuthService::authStateChanged);
        QSignalSpy replies(m_api.get(), &ApiClient::responseReceived);
        for (int i = 0; i < 10; ++i)
            m_api->fetchOrders();
        // Both conditions are needed: the state changes only once the sign-out's own reply is in,
        // which may be after the tenth refusal.
        QVERIFY(QTest::qWaitFor([&]() { return replies.count() == 10 && state.count() >= 1; }, 10000));
        QTest::qWait(200);
        QCOMPARE(state.count(), 1);
        int signOuts = 0;
        for (const QJsonValue &request : m_backend.requestLog())
            signOuts += request.toObject().value("path").toString() == QLatin1String("/api/v1/auth/logout") ? 1 : 0;
        QCOMPARE(signOuts, 1);
        QVERIFY(!m_auth->isAuthenticated());
        // Zero also covers the sign-out request, so none of the eleven is left counted as open.
        QCOMPARE(m_api->activeRequests(), 0);
    }

    // A sign-out still on its way when the user has signed in again does not
    // end the newer sign-in.
    void lateSignOutKeepsNewerSignIn()
    {
        QSignalSpy done(m_auth.get(), &AuthService::loginSucceeded);
        m_auth->login(QStringLiteral("admin"), QStringLiteral("Admin@2026"));
        QVERIFY(done.wait(10000));

        // Holds back the reply to the sign-out, so the sign-in sent right after it can finish
        // first.
        m_backend.delayNext(QStringLiteral("/auth/logout"), 600);
        QSignalSpy out(m_api.get(), &ApiClient::logoutCompleted);
        m_auth->logout();
        m_auth->login(QStringLiteral("admin"), QStringLiteral("Admin@2026"));
        // wait() needs a new emission, so the success counted from the first sign-in does not
        // satisfy it.
        QVERIFY(done.wait(10000));
        const QString newer = m_backend.lastIssuedToken();
        QSignalSpy state(m_auth.get(), &AuthService::authStateChanged);
        // Only when no request is open has the held-back sign-out run its course; before that the
        // zero counts below would say nothing.
        QTRY_COMPARE_WITH_TIMEOUT(m_api->activeRequests(), 0, 5000);
        // The client does not even report the late sign-out as completed, so the service has
        // nothing to act on.
        QCOMPARE(out.count(), 0);
        QCOMPARE(state.count(), 0);
        QVERIFY(m_auth->isAuthenticated());
        // Checks the stored entry as well as the state in memory: a late sign-out that emptied the
        // cache would show only at the next start.
        QCOMPARE(TokenProtector().unprotect(m_cache->get(QStringLiteral("access_token"))), newer);
    }

    // Likewise, a refusal of a request sent under the earlier sign-in.
    void lateRefusalKeepsNewerSignIn()
    {
        QSignalSpy done(m_auth.get(), &AuthService::loginSucceeded);
        m_auth->login(QStringLiteral("admin"), QStringLiteral("Admin@2026"));
        QVERIFY(done.wait(10000));
        // Both calls apply to the one request below: its reply is held back and is then a 401, so
        // the refusal arrives when the second sign-in is already in force.
        m_backend.delayNext(QStringLiteral("/orders"), 600);
        m_backend.failNext(QStringLiteral("/orders"), 401, QStringLiteral("hết hạn"));
        QSignalSpy replies(m_api.get(), &ApiClient::responseReceived);
        QSignalSpy unauthorized(m_api.get(), &ApiClient::unauthorizedDetected);
        m_api->fetchOrders();
        // Another user than before, so that currentUsername() can tell which of the two sign-ins
        // is left.
        m_auth->login(QStringLiteral("ketoan"), QStringLiteral("KeToan@2026"));
        QVERIFY(done.wait(10000));
        QTRY_COMPARE_WITH_TIMEOUT(m_api->activeRequests(), 0, 5000);
        QCOMPARE(unauthorized.count(), 0);
        QVERIFY(m_auth->isAuthenticated());
        QCOMPARE(m_auth->currentUsername(), QStringLiteral("ketoan"));
        QVERIFY(m_api->hasAccessToken());
    }

    // The placeholder sign-in: only for the --test walkthrough, in memory only.
    void placeholderNeedsTestSwitch()
    {
        QSignalSpy state(m_auth.get(), &AuthService::authStateChanged);
        // Besides keeping the log quiet, this makes the warning part of the test: a refusal
        // without it fails.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Placeholder sign-in refused"));
        m_auth->setMockAuthenticated(true);
        QCOMPARE(state.count(), 0);
        QVERIFY(!m_auth->isAuthenticated());
        QVERIFY(!m_api->hasAccessToken());
    }

    void placeholderKeepsStoredSignIn()
    {
        QSignalSpy done(m_auth.get(), &AuthService::loginSucceeded);
        m_auth->login(QStringLiteral("ketoan"), QStringLiteral("KeToan@2026"));
        QVERIFY(done.wait(10000));
        // The real sign-in as the cache holds it, token still protected. Equal values later on
        // show that the placeholder left both entries as they were.
        const QString storedToken = m_cache->get(QStringLiteral("access_token"));
        const QVariant storedUser = m_cache->getJson(QStringLiteral("current_user"));

        AuthService::setPlaceholderSignInAllowed(true);
        const auto order = recordSignals();
        m_auth->setMockAuthenticated(true);
        QCOMPARE(*order, (QStringList{"auth:1", "user"}));
        QCOMPARE(m_auth->currentRoleCode(), QStringLiteral("ADMIN"));
        QCOMPARE(m_auth->currentFullName(), QStringLiteral("System Administrator"));
        QVERIFY(m_auth->hasPermission(QStringLiteral("USERS"), QStringLiteral("delete")));
        QVERIFY(m_api->hasPlaceholderTokens());
        QCOMPARE(m_cache->get(QStringLiteral("access_token")), storedToken);
        QCOMPARE(m_cache->getJson(QStringLiteral("current_user")), storedUser);

        // A refusal does not end the placeholder session.
        m_backend.failNext(QStringLiteral("/orders"), 401);
        QSignalSpy replies(m_api.get(), &ApiClient::responseReceived);
        m_api->fetchOrders();
        QVERIFY(replies.wait(10000));
        QCOMPARE(replies.first().at(1).toBool(), false);
        QVERIFY(m_auth->isAuthenticated());

        // Empties the shared list but keeps the connections, so only the signals of switching the
        // placeholder off are compared.
        order->clear();
        m_auth->setMockAuthenticated(false);
        QCOMPARE(*order, (QStringList{"auth:0", "user"}));
        QVERIFY(!m_auth->isAuthenticated());
        QVERIFY(m_auth->currentUser().isEmpty());
        // Unlike logout(), switching the placeholder off leaves the stored token in place; the
        // restart below depends on it.
        QCOMPARE(m_cache->get(QStringLiteral("access_token")), storedToken);

        // The next start finds the real sign-in, not the placeholder.
        stopServices();
        startServices();
        QVERIFY(m_auth->isAuthenticated());
        QCOMPARE(m_auth->currentUsername(), QStringLiteral("ketoan"));
    }

    // Tokens are not readable in the cache database file.
    void cacheFileHoldsNoClearToken()
    {
        QSignalSpy done(m_auth.get(), &AuthService::loginSucceeded);
        m_auth->login(QStringLiteral("admin"), QStringLiteral("Admin@2026"));
        QVERIFY(done.wait(10000));
        // The token in clear, as the backend issued it, is what the file contents are searched
        // for.
        const QString token = m_backend.lastIssuedToken();
        stopServices(); // flush and close the database
        QByteArray bytes;
        // SQLite may keep recent pages in a -wal or -journal file beside the database, so those
        // are searched too. Either can be absent, so a file that does not open is passed over.
        for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-journal")}) {
            QFile db(LocalCache::databaseFilePath() + suffix);
            if (db.open(QIODevice::ReadOnly))
                bytes += db.readAll();
        }
        // Without this, a wrong path would read nothing and the two searches below would pass on
        // no data.
        QVERIFY(!bytes.isEmpty());
        QVERIFY(!bytes.contains(token.toLatin1()));
        // A long value may be split over several pages of the file, which the search for the whole
        // token would miss, so its first 16 characters are looked for as well.
        QVERIFY(!bytes.contains(token.left(16).toLatin1()));
        // Gives init() its cache back, and shows that the protected token can still be read after
        // the database was closed.
        startServices();
        QVERIFY(m_auth->isAuthenticated());
    }
};

// A core application is enough, as sockets, timers and spies need an event loop but no window. The
// .moc file is included below because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestAuthService)
#include "tst_auth_service.moc"
