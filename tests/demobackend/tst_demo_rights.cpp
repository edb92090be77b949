// The demo backend decides rights as a real backend would: each route checks
// the module right of the signed-in user's role, nobody raises their own role
// or hands out more than they hold, a change of rights or a lock ends the
// user's running sessions, and nothing is written into a locked month.
// Asked to, it answers lists whole whatever their limit (for the benchmarks
// of large lists). Spoken to over HTTP on 127.0.0.1, as the client does.
#include "demo_backend.h"

#include <QDate>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace {

// One HTTP exchange boiled down to what the tests compare: the status and the JSON body. The
// struct holds no pointer to the reply, so it stays valid after call() has released that.
struct Answer
{
    // Stays 0 when no HTTP status came back, for example when the wait in call() ran out. As 0
    // matches no status the tests expect, a silent backend shows up as a plain mismatch.
    int status = 0;
    // Empty when the answer is not a JSON object. Looking up a key then gives an undefined value,
    // which the tests read as an empty string, an empty list or 0.
    QJsonObject body;
    // Gives an empty string when the key is missing or holds a list, because toString() converts
    // only a JSON string. refusalsInBothLanguages() therefore reads the list form itself.
    QString message() const { return body.value(QStringLiteral("message")).toString(); }
};

} // namespace

// Qt Test runs the private slots as tests and feeds each slot that has a twin ending in _data once
// per row of that twin. A typical test signs in through signIn(), sends one request through call()
// and compares the status; a refusal is then often backed by comparing two snapshots of the store.
// Adding a helper among the slots would make it run as a test of its own, so helpers stay in the
// private section above.
class TestDemoRights : public QObject
{
    Q_OBJECT

private:
    // One backend serves the whole run: initTestCase() starts it and init() puts it back before
    // each test or row. Its snapshot() is read directly, without a token, so a test can look at
    // data that the signed-in account has no right to list.
    DemoBackend m_backend;
    QNetworkAccessManager m_net;

    // Sends one request and waits for its answer, so that tests read as straight lines of code. A
    // local event loop does the waiting, which lets the network manager work meanwhile. An error
    // status is returned like any other and not reported as a failure; judging it is left to the
    // test.
    Answer call(const QString &method, const QString &path, const QString &token = QString(),
                const QJsonObject &body = QJsonObject())
    {
        QNetworkRequest request(QUrl(m_backend.baseUrl() + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        // Leaving the token out sends no Authorization header at all. The "no token" row relies on
        // this, and so does the sign-in itself. A failed signIn() also returns an empty string, so
        // its caller would go on as nobody: tests that could confuse the two check the token
        // first.
        if (!token.isEmpty())
            request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
        // A body handed in for GET or DELETE is dropped here, so table rows can carry an empty
        // object for these methods. Other methods send JSON even when the caller gave no body: the
        // default argument then goes out as an empty object, not as an empty payload.
        const QByteArray payload = method == QLatin1String("GET") || method == QLatin1String("DELETE")
            ? QByteArray()
            : QJsonDocument(body).toJson();
        // The verb is passed as text, so one call covers every method in the tables, PATCH
        // included, for which the network manager has no function of its own.
        QNetworkReply *reply = m_net.sendCustomRequest(request, method.toLatin1(), payload);
        QEventLoop loop;
        // The signal finished() also comes after a 4xx or 5xx answer and after a failed
        // connection, so refusals end the wait just as successes do.
        connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // Upper bound of ten seconds on the wait; without it a request that is never answered
        // would hang the whole run. The loop is the timer's context object, so a timer still
        // pending when call() returns is dropped together with the loop.
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        Answer a;
        // After a timeout the attribute is not set, and toInt() of an invalid variant gives 0.
        a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        a.body = QJsonDocument::fromJson(reply->readAll()).object();
        // The caller owns the reply that the manager returns. It is released only after the status
        // and the body have been copied out.
        reply->deleteLater();
        return a;
    }

    // Returns the access token, or an empty string for any status but 200. That is enough to prove
    // that an account cannot sign in; a test that needs to know why calls /auth/login itself and
    // reads the status.
    QString signIn(const QString &username, const QString &password = QStringLiteral("Demo@2026"))
    {
        const Answer a = call(QStringLiteral("POST"), QStringLiteral("/auth/login"), QString(),
                              QJsonObject{{"username", username}, {"password", password}});
        return a.status == 200 ? a.body.value(QStringLiteral("accessToken")).toString() : QString();
    }

    // Four accounts have passwords of their own and the others share the fallback, which is also
    // the default argument of signIn(). That is why usersonly can be signed in by name alone. A
    // new demo account with its own password needs a branch here, or its sign-in yields an empty
    // token.
    static QString passwordOf(const QString &username)
    {
        if (username == QLatin1String("admin"))
            return QStringLiteral("Admin@2026");
        if (username == QLatin1String("dieuvan"))
            return QStringLiteral("DieuVan@2026");
        if (username == QLatin1String("ketoan"))
            return QStringLiteral("KeToan@2026");
        if (username == QLatin1String("nhanvien"))
            return QStringLiteral("NhanVien@2026");
        return QStringLiteral("Demo@2026");
    }

    // Looks up a role by the role's own id, such as role-dispatcher, not by a user's id. An
    // unknown id gives an empty object, whose "permissions" then reads as an empty list.
    QJsonObject userRole(const QString &id) const
    {
        // The array is returned by value, so the loop keeps it alive even though the snapshot it
        // came from is gone after this line.
        for (const QJsonValue &v : m_backend.snapshot().value(QStringLiteral("roles")).toArray()) {
            if (v.toObject().value(QStringLiteral("id")).toString() == id)
                return v.toObject();
        }
        return {};
    }

    QJsonObject userRecord(const QString &id) const
    {
        for (const QJsonValue &v : m_backend.snapshot().value(QStringLiteral("users")).toArray()) {
            if (v.toObject().value(QStringLiteral("id")).toString() == id)
                return v.toObject();
        }
        return {};
    }

    // The DISPATCHER role is given every right on the users module, so that
    // a middle role manages accounts.
    bool giveDispatcherUsers()
    {
        // The administrator makes the change, because the matrix of a role can be changed only
        // within the caller's own rights.
        const QString admin = signIn(QStringLiteral("admin"), QStringLiteral("Admin@2026"));
        // The present matrix is read first and extended, because the PUT replaces the whole list:
        // sending the USERS entry alone would take the role's orders and customers away. Changing
        // a role's matrix also ends the sessions of its users, so tests call this helper before
        // they sign in as dieuvan.
        QJsonArray dispatcher = userRole(QStringLiteral("role-dispatcher")).value("permissions").toArray();
        dispatcher.append(QJsonObject{{"module", "USERS"},
                                      {"canView", true},
                                      {"canCreate", true},
                                      {"canEdit", true},
                                      {"canDelete", true},
                                      {"canExport", true}});
        return call(QStringLiteral("PUT"), QStringLiteral("/roles/role-dispatcher/permissions"), admin,
                    QJsonObject{{"permissions", dispatcher}})
                   .status
            == 200;
    }

private slots:
    // Runs once before the first test. If the backend does not start, Qt Test skips the tests
    // instead of letting each of them fail on its own.
    void initTestCase() { QVERIFY(m_backend.start()); }
    // Runs before each test and before each data row, so a row may delete or lock a demo record
    // without the next one noticing. Tests that loop over several writes within one row have to
    // call reset() themselves.
    void init() { m_backend.reset(); }

    // The nine demo accounts against one read or write of each module.
    void accountsByModule_data()
    {
        // Each row is one request plus the set of accounts allowed to make it. accountsByModule()
        // repeats that request as each of the eight accounts able to sign in, so one row gives
        // eight checks.
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<int>("allowed");     // status when the account may
        QTest::addColumn<QString>("mayCall"); // the accounts that may, by letter

        // Letters: a admin, d dieuvan, k ketoan, n nhanvien, c cashonly,
        // r reportsonly, u usersonly, p noperm.
        const QJsonObject order{{"orderNo", "SWO-RIGHTS-1"}, {"orderDate", "2026-11-20"}};
        const QJsonObject voucher{{"type", "INCOME"}, {"amount", 1000}, {"payerReceiver", "Test"}};
        // With no role, the new account holds no right: any users-module
        // user may create it.
        const QJsonObject staff{{"username", "moi.nv"},
                                {"fullName", "Nhân viên mới"},
                                {"password", "Moi@2026"},
                                {"roleCodes", QJsonArray()}};
        // Plain literals keep the table readable; they are turned into the QString columns in the
        // loop below.
        struct Row
        {
            const char *name, *method, *path;
            QJsonObject body;
            int allowed;
            const char *who;
        };
        // A letter in the last column means the account gets the status beside it, and a missing
        // letter means 403. "cash: delete" has only "a", so ketoan and cashonly, who may create
        // and edit vouchers, are refused there. A row with all eight letters, such as "fares:
        // read", asks for no module right beyond being signed in, as even noperm gets through.
        const QList<Row> rows{
            {"orders: read", "GET", "/orders", {}, 200, "adkn"},
            {"orders: create", "POST", "/orders", order, 201, "adn"},
            {"orders: edit", "PATCH", "/orders/ord-001", QJsonObject{{"notes", "x"}}, 200, "ad"},
            {"customers: read", "GET", "/customers", {}, 200, "adknc"},
            {"customers: edit", "PATCH", "/customers/cus-001", QJsonObject{{"notes", "x"}}, 200, "ad"},
            {"customers: delete", "DELETE", "/customers/cus-010", {}, 200, "a"},
            {"trucks: read", "GET", "/trucks", {}, 200, "adkn"},
            {"fares: read", "GET", "/orders/fares/list", {}, 200, "adkncrup"},
            {"cash: read", "GET", "/cash-entries", {}, 200, "akc"},
            {"cash: create", "POST", "/cash-entries", voucher, 201, "akc"},
            {"cash: edit", "PATCH", "/cash-entries/ce-001", QJsonObject{{"notes", "x"}}, 200, "akc"},
            {"cash: delete", "DELETE", "/cash-entries/ce-002", {}, 200, "a"},
            {"cash: accounts", "GET", "/cash-entries/accounts/list", {}, 200, "akc"},
            {"debts: read", "GET", "/debts", {}, 200, "akc"},
            {"debts: pay", "POST", "/debts/debt-001/payments", QJsonObject{{"paymentAmount", 1000}}, 201, "akc"},
            {"reports: read", "GET", "/reports/cash-flow", {}, 200, "adkr"},
            {"users: read", "GET", "/users", {}, 200, "au"},
            {"users: create", "POST", "/users", staff, 201, "au"},
            {"users: edit", "PATCH", "/users/usr-008", QJsonObject{{"phone", "0903 000 000"}}, 200, "au"},
            {"users: delete", "DELETE", "/users/usr-008", {}, 200, "a"},
            {"roles: read", "GET", "/roles", {}, 200, "au"},
            {"audit log: read", "GET", "/audit-logs", {}, 200, "au"},
            {"periods: read", "GET", "/periods", {}, 200, "adkncrup"},
            {"periods: lock", "POST", "/periods/close", QJsonObject{{"period", "2026-10"}}, 200, "a"},
        };
        for (const Row &r : rows)
            QTest::newRow(r.name) << QString::fromLatin1(r.method) << QString::fromLatin1(r.path) << r.body << r.allowed
                                  << QString::fromLatin1(r.who);
    }

    void accountsByModule()
    {
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        QFETCH(int, allowed);
        QFETCH(QString, mayCall);
        // The letters must match those used in the last column of the table. They are compared by
        // case and each stands for one account.
        const QList<QPair<QChar, QString>> accounts{{'a', "admin"},     {'d', "dieuvan"},  {'k', "ketoan"},
                                                    {'n', "nhanvien"},  {'c', "cashonly"}, {'r', "reportsonly"},
                                                    {'u', "usersonly"}, {'p', "noperm"}};
        for (const auto &account : accounts) {
            // The writes that are allowed really happen, so each account needs the store as it was
            // at the start. In "users: create" the admin makes the account moi.nv; without the
            // reset usersonly would then be told that the user name is taken instead of getting
            // 201.
            m_backend.reset();
            const QString token = signIn(account.second, passwordOf(account.second));
            QVERIFY2(!token.isEmpty(), qPrintable(account.second));
            const Answer a = call(method, path, token, body);
            // Worked through for "cash: read" with "akc": admin, ketoan and cashonly expect 200,
            // the other five expect 403.
            const int expected = mayCall.contains(account.first) ? allowed : 403;
            // The same check runs for eight accounts within one row, so the text names the account
            // and carries the backend's message; the row's name alone would not tell which of them
            // failed.
            QVERIFY2(a.status == expected,
                     qPrintable(QStringLiteral("%1 %2 as %3: %4 (%5)")
                                    .arg(method, path, account.second)
                                    .arg(a.status)
                                    .arg(a.message())));
            if (expected == 403)
                QVERIFY2(!a.message().isEmpty(), qPrintable(account.second));
        }
        // The ninth account is locked: it does not even sign in.
        const Answer locked = call(QStringLiteral("POST"), QStringLiteral("/auth/login"), QString(),
                                   QJsonObject{{"username", "khoatk"}, {"password", "Demo@2026"}});
        // The login is called directly here because signIn() would turn any failure into an empty
        // token and hide the 403.
        QCOMPARE(locked.status, 403);
    }

    // A refused write leaves the store as it was.
    void refusedWriteChangesNothing()
    {
        const QString token = signIn(QStringLiteral("ketoan"), passwordOf(QStringLiteral("ketoan")));
        // The count is taken before the first attempt and serves both of them. A delete that went
        // through would lower it by one, a create would raise it by one.
        const int before = m_backend.snapshot().value(QStringLiteral("cashEntries")).toArray().size();
        QCOMPARE(call(QStringLiteral("DELETE"), QStringLiteral("/cash-entries/ce-001"), token).status, 403);
        QCOMPARE(m_backend.snapshot().value(QStringLiteral("cashEntries")).toArray().size(), before);
        // The second account is refused for another right: ketoan may create vouchers but not
        // delete them, while nhanvien holds nothing on the cash module.
        const QString staff = signIn(QStringLiteral("nhanvien"), passwordOf(QStringLiteral("nhanvien")));
        QCOMPARE(call(QStringLiteral("POST"), QStringLiteral("/cash-entries"), staff,
                      QJsonObject{{"type", "INCOME"}, {"amount", 5}})
                     .status,
                 403);
        QCOMPARE(m_backend.snapshot().value(QStringLiteral("cashEntries")).toArray().size(), before);
    }

    // Nobody raises their own role, hands out a role or a right above their
    // own, or touches an administrator's access without being one.
    void escalationRefused_data()
    {
        // The rows are requests sent by usersonly, whose own account is usr-007, while usr-001 is
        // the administrator. usersonly may edit users, as accountsByModule() shows, so a 403 here
        // comes from the limits on what an editor may hand out and not from a missing module
        // right.
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");
        QTest::newRow("own role to ADMIN") << "PATCH"
                                           << "/users/usr-007" << QJsonObject{{"roleCodes", QJsonArray{"ADMIN"}}};
        // ACCOUNTANT is not the administrator's role, yet the change is refused as well: an own
        // role cannot be swapped for another that brings rights not held before.
        QTest::newRow("own role sideways") << "PATCH"
                                           << "/users/usr-007" << QJsonObject{{"roleCodes", QJsonArray{"ACCOUNTANT"}}};
        QTest::newRow("another's role above own")
            << "PATCH"
            << "/users/usr-004" << QJsonObject{{"roleCodes", QJsonArray{"DISPATCHER"}}};
        QTest::newRow("new account above own") << "POST"
                                               << "/users"
                                               << QJsonObject{{"username", "boss"},
                                                              {"fullName", "Boss"},
                                                              {"password", "Boss@2026"},
                                                              {"roleCodes", QJsonArray{"ADMIN"}}};
        QTest::newRow("administrator's password") << "PATCH"
                                                  << "/users/usr-001" << QJsonObject{{"password", "Taken@2026"}};
        QTest::newRow("administrator's role") << "PATCH"
                                              << "/users/usr-001" << QJsonObject{{"roleCodes", QJsonArray{"STAFF"}}};
        // Locking is tried with both fields that describe it, status and isActive, as the other
        // lock requests in these tests do.
        QTest::newRow("administrator locked")
            << "PATCH"
            << "/users/usr-001" << QJsonObject{{"status", "LOCKED"}, {"isActive", false}};
        // usersonly holds nothing on CASH, so it cannot write these rights into a role, even into
        // STAFF.
        const QJsonObject cashForStaff{
            {"permissions",
             QJsonArray{QJsonObject{{"module", "CASH"}, {"canView", true}, {"canCreate", true}, {"canEdit", true}}}}};
        QTest::newRow("a right not held, to a role") << "PUT"
                                                     << "/roles/role-staff/permissions" << cashForStaff;
        // The right in this body, viewing users, is one that usersonly does hold. The refusal
        // therefore depends on whose matrix is touched: that of ADMIN is closed to anybody who is
        // not an administrator.
        QTest::newRow("the ADMIN role's matrix")
            << "PUT"
            << "/roles/role-admin/permissions"
            << QJsonObject{{"permissions", QJsonArray{QJsonObject{{"module", "USERS"}, {"canView", true}}}}};
    }

    void escalationRefused()
    {
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        const QString token = signIn(QStringLiteral("usersonly"));
        // Taken after the sign-in, so that only the refused request lies between the two
        // snapshots. The sign-in checks further down come after the comparison for the same
        // reason.
        const QJsonObject before = m_backend.snapshot();
        const Answer a = call(method, path, token, body);
        QCOMPARE(a.status, 403);
        QVERIFY(!a.message().isEmpty());
        // Compares the whole store, not just the record aimed at, so a partial write elsewhere
        // would be noticed too.
        QCOMPARE(m_backend.snapshot(), before);
        // The administrator still signs in with the password they had.
        QVERIFY(!signIn(QStringLiteral("admin"), QStringLiteral("Admin@2026")).isEmpty());
        // And the session that tried is still a STAFF one with its own rights.
        QCOMPARE(call(QStringLiteral("GET"), QStringLiteral("/users"), token).status, 200);
        // The pair of checks shows that the rights are unchanged in both directions: users can
        // still be listed, and cash is still refused.
        QCOMPARE(call(QStringLiteral("GET"), QStringLiteral("/cash-entries"), token).status, 403);
    }

    // What a USERS editor may still do: hand out rights they hold, to roles
    // and accounts at or below their own.
    void editorWithinOwnRights()
    {
        // The steps build on each other. The matrix of STAFF is cut down to viewing users first;
        // only then can usersonly create an account with the default role, which
        // createWithinOwnRights() shows being refused while STAFF still has its original rights.
        // The same token is used throughout, so the change of the STAFF matrix must leave this
        // session running.
        const QString token = signIn(QStringLiteral("usersonly"));
        QCOMPARE(call(QStringLiteral("PATCH"), QStringLiteral("/users/usr-008"), token,
                      QJsonObject{{"roleCodes", QJsonArray{"STAFF"}}, {"password", "Moi@2026x"}})
                     .status,
                 200);
        QCOMPARE(call(QStringLiteral("PUT"), QStringLiteral("/roles/role-staff/permissions"), token,
                      QJsonObject{{"permissions", QJsonArray{QJsonObject{{"module", "USERS"}, {"canView", true}}}}})
                     .status,
                 200);
        // New accounts whose rights stay within the creator's own.
        const QJsonObject none{
            {"username", "moi.a"}, {"fullName", "Mới A"}, {"password", "Moi@2026"}, {"roleCodes", QJsonArray()}};
        // An empty roleCodes list means an account without any role. That differs from leaving the
        // key out, as the next request does, which gives the default role STAFF.
        QCOMPARE(call(QStringLiteral("POST"), QStringLiteral("/users"), token, none).status, 201);
        // STAFF now grants only what usersonly holds.
        QCOMPARE(call(QStringLiteral("POST"), QStringLiteral("/users"), token,
                      QJsonObject{{"username", "moi.b"}, {"fullName", "Mới B"}, {"password", "Moi@2026"}})
                     .status,
                 201);
        // The DISPATCHER matrix is changed before dieuvan signs in, since a session opened earlier
        // would be ended by the change.
        QVERIFY(giveDispatcherUsers());
        const QString dispatcher = signIn(QStringLiteral("dieuvan"), passwordOf(QStringLiteral("dieuvan")));
        // Both the lower role and the creator's own role may be given. STAFF grants only the
        // viewing of users at this point, which DISPATCHER has just received. The user name takes
        // the role's code in lower case, moi.staff and then moi.dispatcher, so the second create
        // does not meet a name already taken.
        for (const QString &code : {QStringLiteral("STAFF"), QStringLiteral("DISPATCHER")}) {
            const QJsonObject body{
                {"username", "moi." + code.toLower()}, {"fullName", "Mới"},  {"password", "Moi@2026"},
                {"roleCodes", QJsonArray{code}},       {"status", "LOCKED"}, {"isActive", false}};
            QCOMPARE(call(QStringLiteral("POST"), QStringLiteral("/users"), dispatcher, body).status, 201);
        }
    }

    // Whoever creates an account could sign in as it: a new account may hold
    // no right beyond its creator's (the roles given, else the default STAFF;
    // a rights list in the body is not stored, so it narrows nothing). Each
    // field a create sets is tried. The DISPATCHER role manages accounts here.
    void createWithinOwnRights_data()
    {
        // Each row names who creates and the complete body to send. The refusals turn on the
        // rights of the roles given, so the rows vary roles, status and rights list and keep the
        // rest of the account the same.
        QTest::addColumn<QString>("actor");
        QTest::addColumn<QJsonObject>("body");
        // These are rights that usersonly holds itself. The row using them would pass if the list
        // in the body counted; it is refused because STAFF is judged by its full matrix.
        const QJsonObject usersOnly{{"module", "USERS"}, {"canView", true}, {"canCreate", true}};
        struct Row
        {
            const char *name, *actor;
            QJsonObject fields;
        };
        // ACCOUNTANT brings cash rights, which DISPATCHER lacks even with the users module added.
        // Pairing it with DISPATCHER or STAFF does not help, as the rights of all the roles given
        // count together. A locked account is judged like an active one, since it may be unlocked
        // later.
        const QList<Row> rows{
            {"usersonly: default role (STAFF)", "usersonly", {}},
            {"usersonly: STAFF", "usersonly", {{"roleCodes", QJsonArray{"STAFF"}}}},
            {"usersonly: STAFF, narrowed by a rights list",
             "usersonly",
             {{"roleCodes", QJsonArray{"STAFF"}}, {"permissions", QJsonArray{usersOnly}}}},
            {"usersonly: STAFF, locked", "usersonly", {{"roleCodes", QJsonArray{"STAFF"}}, {"status", "LOCKED"}}},
            {"dieuvan: ACCOUNTANT (same rank)", "dieuvan", {{"roleCodes", QJsonArray{"ACCOUNTANT"}}}},
            {"dieuvan: ACCOUNTANT, locked",
             "dieuvan",
             {{"roleCodes", QJsonArray{"ACCOUNTANT"}}, {"status", "LOCKED"}, {"isActive", false}}},
            {"dieuvan: DISPATCHER and ACCOUNTANT", "dieuvan", {{"roleCodes", QJsonArray{"DISPATCHER", "ACCOUNTANT"}}}},
            {"dieuvan: STAFF and ACCOUNTANT", "dieuvan", {{"roleCodes", QJsonArray{"STAFF", "ACCOUNTANT"}}}},
        };
        for (const Row &r : rows) {
            // The fields of the row are laid over a valid base body, and insert() would replace a
            // base field of the same name. A row without fields leaves roleCodes out, which is how
            // the default role gets tried.
            QJsonObject body{{"username", "moi.tao"}, {"fullName", "Tài khoản mới"}, {"password", "Moi@2026"}};
            for (auto it = r.fields.constBegin(); it != r.fields.constEnd(); ++it)
                body.insert(it.key(), it.value());
            QTest::newRow(r.name) << QString::fromLatin1(r.actor) << body;
        }
    }

    void createWithinOwnRights()
    {
        QFETCH(QString, actor);
        QFETCH(QJsonObject, body);
        // Done for usersonly rows too, although only dieuvan needs it, so all rows start from the
        // same matrices. It comes before the sign-in, which it would otherwise undo, and before
        // the snapshot, which would otherwise differ.
        QVERIFY(giveDispatcherUsers());
        const QString token = signIn(actor, passwordOf(actor));
        QVERIFY(!token.isEmpty());
        const QJsonObject before = m_backend.snapshot();
        const Answer a = call(QStringLiteral("POST"), QStringLiteral("/users"), token, body);
        QVERIFY2(a.status == 403, qPrintable(QStringLiteral("%1: %2").arg(a.status).arg(a.message())));
        // The wording is checked because 403 is also the answer to a missing module right. Only
        // this text shows that the request got as far as comparing the new account's rights with
        // the creator's.
        QVERIFY2(a.message().contains(QStringLiteral("vượt quá quyền của chính mình"))
                     && a.message().contains(QStringLiteral("rights beyond your own")),
                 qPrintable(a.message()));
        // Compared before the sign-in attempt below, so nothing but the refused create can account
        // for a difference.
        QCOMPARE(m_backend.snapshot(), before);
        // The body's own user name and password are tried: an empty token shows that no such
        // account came into being.
        QCOMPARE(signIn(QStringLiteral("moi.tao"), QStringLiteral("Moi@2026")), QString());
    }

    // Whoever may change an account could sign in as it: an account is
    // changed only by a user whose own rights reach as far as every right it
    // holds (ADMIN reaches everything). The DISPATCHER role is given the
    // users module for this table, so that a middle role manages accounts.
    void changeWithinOwnRights_data()
    {
        QTest::addColumn<QString>("actor");
        QTest::addColumn<QString>("target");
        // One digit per change, in the order of the list in changeWithinOwnRights(). A change
        // added there needs a further digit in every row here, as the digit is read by its
        // position.
        QTest::addColumn<QString>("expected"); // password, status, role, name, e-mail, delete

        // 2: 200, 3: 403, 9: 409 (the last active administrator).
        struct Row
        {
            const char *actor, *target, *expected;
        };
        // "299229" for the admin on usr-001 reads: password 200, lock 409, role 409, name 200,
        // e-mail 200, delete 409. The admin may edit the own account but not give up the last
        // administrator. In "222223" usersonly may edit usr-008, but the delete is refused because
        // it has no right to delete users.
        const QList<Row> rows{
            {"admin", "usr-002", "222222"},     {"admin", "usr-003", "222222"},     {"admin", "usr-004", "222222"},
            {"admin", "usr-008", "222222"},     {"admin", "usr-001", "299229"},     {"dieuvan", "usr-001", "333333"},
            {"dieuvan", "usr-003", "333333"},   {"dieuvan", "usr-005", "333333"},   {"dieuvan", "usr-004", "222222"},
            {"dieuvan", "usr-008", "222222"},   {"usersonly", "usr-001", "333333"}, {"usersonly", "usr-002", "333333"},
            {"usersonly", "usr-003", "333333"}, {"usersonly", "usr-004", "333333"}, {"usersonly", "usr-005", "333333"},
            {"usersonly", "usr-008", "222223"},
        };
        // newRow() keeps its own copy of the name, so the temporary string behind qPrintable() may
        // go at the end of the statement.
        for (const Row &r : rows)
            QTest::newRow(qPrintable(QStringLiteral("%1 -> %2").arg(r.actor, r.target)))
                << QString::fromLatin1(r.actor) << QString::fromLatin1(r.target) << QString::fromLatin1(r.expected);
    }

    void changeWithinOwnRights()
    {
        QFETCH(QString, actor);
        QFETCH(QString, target);
        QFETCH(QString, expected);
        const QList<QPair<QString, QJsonObject>> changes{
            {"password", QJsonObject{{"password", "Taken@2026"}}},
            {"status", QJsonObject{{"status", "LOCKED"}, {"isActive", false}}},
            {"role", QJsonObject{{"roleCodes", QJsonArray{"STAFF"}}}},
            {"name", QJsonObject{{"fullName", "Tên khác"}}},
            {"e-mail", QJsonObject{{"email", "other@example.com"}}},
            {"delete", QJsonObject()},
        };
        // Each change starts from a fresh store, because an earlier one that succeeded would
        // distort the next: after the role became STAFF or the account was locked, the target
        // would no longer hold what the table assumes. The order inside is fixed as well: reset,
        // widen DISPATCHER, sign in, take the snapshot.
        for (int c = 0; c < changes.size(); ++c) {
            m_backend.reset();
            QVERIFY(giveDispatcherUsers());
            const QString token = signIn(actor, passwordOf(actor));
            QVERIFY(!token.isEmpty());
            const QJsonObject before = m_backend.snapshot();
            // The delete entry has an empty body and differs from the others in its method, so its
            // label decides which request is sent.
            const bool remove = changes.at(c).first == QLatin1String("delete");
            const Answer a = call(remove ? QStringLiteral("DELETE") : QStringLiteral("PATCH"),
                                  QStringLiteral("/users/") + target, token, changes.at(c).second);
            // Any digit other than 2 or 3 is taken as 409, so a mistyped digit in the table would
            // quietly ask for that status.
            const int want = expected.at(c) == QLatin1Char('2') ? 200 : expected.at(c) == QLatin1Char('3') ? 403 : 409;
            QVERIFY2(a.status == want,
                     qPrintable(QStringLiteral("%1 of %2 by %3: %4 (%5)")
                                    .arg(changes.at(c).first, target, actor)
                                    .arg(a.status)
                                    .arg(a.message())));
            // A refusal, whether 403 or 409, must carry a message in both languages and leave the
            // store as it was. Successful changes are judged by their status alone.
            if (want != 200) {
                QVERIFY2(a.message().contains(QStringLiteral(" / ")), qPrintable(a.message()));
                QCOMPARE(m_backend.snapshot(), before);
            }
        }
    }

    // Somebody always stays able to administer the accounts: the last active
    // ADMIN is neither demoted, locked nor deleted, by itself or anybody.
    void lastActiveAdminStays()
    {
        const QString admin = signIn(QStringLiteral("admin"), QStringLiteral("Admin@2026"));
        // The ways for an administrator to stop being one: other roles without ADMIN among them, a
        // lock by both fields, a lock by isActive alone, and deletion. The second entry shows that
        // having several roles does not count unless one of them is ADMIN.
        const QList<QPair<QString, QJsonObject>> changes{
            {"PATCH", QJsonObject{{"roleCodes", QJsonArray{"STAFF"}}}},
            {"PATCH", QJsonObject{{"roleCodes", QJsonArray{"ACCOUNTANT", "STAFF"}}}},
            {"PATCH", QJsonObject{{"status", "LOCKED"}, {"isActive", false}}},
            {"PATCH", QJsonObject{{"isActive", false}}},
            {"DELETE", QJsonObject()},
        };
        // One snapshot serves the whole loop, and no reset is needed between the attempts, as none
        // of them may change anything.
        const QJsonObject before = m_backend.snapshot();
        for (const auto &change : changes) {
            const Answer a = call(change.first, QStringLiteral("/users/usr-001"), admin, change.second);
            // 409 and not 403: the administrator has the right to make such changes, but the state
            // of the accounts does not allow this one.
            QCOMPARE(a.status, 409);
            QVERIFY2(a.message().contains(QStringLiteral("cuối cùng"))
                         && a.message().contains(QStringLiteral("last active administrator")),
                     qPrintable(a.message()));
        }
        QCOMPARE(m_backend.snapshot(), before);
        // The refused attempts must not have ended the administrator's session either; the same
        // token is used for the steps that follow.
        QCOMPARE(call(QStringLiteral("GET"), QStringLiteral("/users"), admin).status, 200);

        // A second administrator who is locked does not count; an active one does.
        QCOMPARE(call(QStringLiteral("PATCH"), QStringLiteral("/users/usr-002"), admin,
                      QJsonObject{{"roleCodes", QJsonArray{"ADMIN"}}, {"status", "LOCKED"}, {"isActive", false}})
                     .status,
                 200);
        // usr-002 has the role ADMIN by now but is locked, so usr-001 is still the last active
        // administrator and stays in place.
        QCOMPARE(call(QStringLiteral("PATCH"), QStringLiteral("/users/usr-001"), admin,
                      QJsonObject{{"roleCodes", QJsonArray{"STAFF"}}})
                     .status,
                 409);
        // Nor can the other be locked or demoted when it is the one left.
        QCOMPARE(call(QStringLiteral("PATCH"), QStringLiteral("/users/usr-002"), admin,
                      QJsonObject{{"status", "ACTIVE"}, {"isActive", true}})
                     .status,
                 200);
        // The same request as before now succeeds, because usr-002 has been made active. From here
        // on usr-001 is STAFF, and the change of role ended its session, so the test goes on with
        // a new sign-in as dieuvan.
        QCOMPARE(call(QStringLiteral("PATCH"), QStringLiteral("/users/usr-001"), admin,
                      QJsonObject{{"roleCodes", QJsonArray{"STAFF"}}})
                     .status,
                 200);
        // dieuvan is usr-002, now the one active administrator left. The next two requests are
        // aimed at the own account and are refused for the same reason as those of usr-001
        // earlier.
        const QString second = signIn(QStringLiteral("dieuvan"), passwordOf(QStringLiteral("dieuvan")));
        QCOMPARE(call(QStringLiteral("DELETE"), QStringLiteral("/users/usr-002"), second).status, 409);
        QCOMPARE(call(QStringLiteral("PATCH"), QStringLiteral("/users/usr-002"), second,
                      QJsonObject{{"status", "LOCKED"}, {"isActive", false}})
                     .status,
                 409);
        // A deleted account's sessions end, saying why.
        QCOMPARE(call(QStringLiteral("DELETE"), QStringLiteral("/users/usr-004"), second).status, 200);
        // signIn() gives an empty token because the account no longer exists.
        QCOMPARE(signIn(QStringLiteral("nhanvien"), passwordOf(QStringLiteral("nhanvien"))), QString());
    }

    // Every refusal of the demo backend is written in both languages,
    // Vietnamese then English.
    void refusalsInBothLanguages_data()
    {
        // An empty name sends the request without a token; otherwise the named account is signed
        // in first.
        QTest::addColumn<QString>("who");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");
        // A piece of the English half. It ties the row to one particular refusal, so another error
        // that happens to be in both languages does not pass for it.
        QTest::addColumn<QString>("english");
        QTest::newRow("sign-in without password")
            << ""
            << "POST"
            << "/auth/login" << QJsonObject{{"username", "admin"}} << "password should not be empty";
        QTest::newRow("wrong password") << ""
                                        << "POST"
                                        << "/auth/login" << QJsonObject{{"username", "admin"}, {"password", "x"}}
                                        << "Wrong user name";
        QTest::newRow("no token") << ""
                                  << "GET"
                                  << "/orders" << QJsonObject() << "Not signed in";
        // Role codes are compared by case: "admin" in small letters is not the role ADMIN, and the
        // message repeats the code as it was sent.
        QTest::newRow("invalid role") << "admin"
                                      << "PATCH"
                                      << "/users/usr-008" << QJsonObject{{"roleCodes", QJsonArray{"admin"}}}
                                      << "Invalid role: admin";
        // The name belongs to a demo account, and the rest of the body is complete, so the
        // duplicate is the one thing to object to.
        QTest::newRow("user name taken") << "admin"
                                         << "POST"
                                         << "/users"
                                         << QJsonObject{{"username", "ketoan"},
                                                        {"fullName", "K"},
                                                        {"password", "Demo@2026"}}
                                         << "User name 'ketoan' already exists";
        QTest::newRow("new account without name")
            << "admin"
            << "POST"
            << "/users" << QJsonObject{{"username", "x1"}, {"password", "Demo@2026"}} << "fullName should not be empty";
        QTest::newRow("wrong current password")
            << "admin"
            << "PATCH"
            << "/auth/change-password" << QJsonObject{{"oldPassword", "x"}, {"newPassword", "Other@2026"}}
            << "current password is wrong";
        QTest::newRow("voucher not found")
            << "admin"
            << "PATCH"
            << "/cash-entries/nope" << QJsonObject{{"notes", "x"}} << "Voucher nope not found";
        // Zero is the edge of the range: an amount has to be greater than 0, not merely not
        // negative.
        QTest::newRow("amount zero") << "admin"
                                     << "POST"
                                     << "/cash-entries" << QJsonObject{{"type", "INCOME"}, {"amount", 0}}
                                     << "greater than 0";
        QTest::newRow("overpaid debt") << "admin"
                                       << "POST"
                                       << "/debts/debt-001/payments" << QJsonObject{{"paymentAmount", 1e15}}
                                       << "exceeds";
        // Month first is a common way to write a period, but the backend takes the year first, as
        // in 2026-11.
        QTest::newRow("period form") << "admin"
                                     << "POST"
                                     << "/periods/close" << QJsonObject{{"period", "11/2026"}} << "YYYY-MM";
        QTest::newRow("period lock by non-admin")
            << "ketoan"
            << "POST"
            << "/periods/close" << QJsonObject{{"period", "2026-10"}} << "Only an ADMIN";
        QTest::newRow("customer without name")
            << "admin"
            << "POST"
            << "/customers" << QJsonObject{{"customerCode", "x"}, {"name", ""}} << "name should not";
        // The administrator is refused too, so this refusal comes from the route and not from a
        // lack of rights.
        QTest::newRow("fleet is read only") << "admin"
                                            << "POST"
                                            << "/trucks" << QJsonObject{{"plateNumber", "x"}} << "read only";
        QTest::newRow("fare by non-admin") << "dieuvan"
                                           << "POST"
                                           << "/orders/fares" << QJsonObject{{"code", "X"}} << "Only an ADMIN account";
        QTest::newRow("order number missing")
            << "admin"
            << "POST"
            << "/orders" << QJsonObject{{"notes", "x"}} << "orderNo should not be empty";
        QTest::newRow("role not found") << "admin"
                                        << "PUT"
                                        << "/roles/nope/permissions" << QJsonObject{{"permissions", QJsonArray()}}
                                        << "Role nope not found";
        // A number in place of the list must be turned down; read as a list it would be empty and
        // would wipe the role's matrix.
        QTest::newRow("permissions not a list")
            << "admin"
            << "PUT"
            << "/roles/role-staff/permissions" << QJsonObject{{"permissions", 1}} << "must be an array";
        QTest::newRow("unknown route") << "admin"
                                       << "GET"
                                       << "/nothing" << QJsonObject() << "Not found";
    }

    void refusalsInBothLanguages()
    {
        QFETCH(QString, who);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        QFETCH(QString, english);
        // Rows without a name keep the token empty, and call() then leaves the Authorization
        // header out.
        const QString token = who.isEmpty() ? QString() : signIn(who, passwordOf(who));
        const Answer a = call(method, path, token, body);
        // The exact status is left open, since the rows mix several kinds of refusal. A request
        // that got no answer has status 0 and fails here.
        QVERIFY2(a.status >= 400, qPrintable(QString::number(a.status)));
        QStringList messages;
        // The message can be a single string or a list of strings. Both forms are gathered into
        // one list, so the checks below treat them alike.
        if (a.body.value(QStringLiteral("message")).isArray()) {
            for (const QJsonValue &m : a.body.value(QStringLiteral("message")).toArray())
                messages << m.toString();
        } else {
            messages << a.message();
        }
        // The messages are joined because the expected piece may stand in any one of a list. The
        // language check below, in contrast, applies to each message separately.
        QVERIFY2(messages.join('\n').contains(english), qPrintable(messages.join('\n')));
        for (const QString &m : messages) {
            // Vietnamese first (it has letters outside ASCII), then " / ", then English.
            const int cut = m.indexOf(QStringLiteral(" / "));
            // indexOf() gives -1 when the separator is missing and 0 when nothing stands before
            // it; both fail.
            QVERIFY2(cut > 0, qPrintable(m));
            const QString vi = m.left(cut);
            // One letter beyond code 127 is enough to tell Vietnamese from English: the á in
            // "Tháng" has code 225. An English text put in front of the separator by mistake would
            // have none.
            QVERIFY2(std::any_of(vi.cbegin(), vi.cend(), [](QChar ch) { return ch.unicode() > 127; }), qPrintable(m));
        }
    }

    // An administrator changes a user's role, locks an account or changes a
    // role's matrix: the user's running sessions end with a message, and the
    // next sign-in brings what they hold now.
    void rightsChangeEndsSessions_data()
    {
        // The user whose access is changed. Each row's request is sent by the administrator, not
        // by this user.
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<int>("signInAgain");   // status of the next sign-in
        // Has to be someone the request does not concern: for the matrix of role-accountant that
        // is dieuvan, a dispatcher. The check shows that sessions are ended selectively and not
        // all at once.
        QTest::addColumn<QString>("untouched"); // a user whose session stays
        QTest::newRow("role reduced") << "ketoan"
                                      << "PATCH"
                                      << "/users/usr-003" << QJsonObject{{"roleCodes", QJsonArray{"STAFF"}}} << 200
                                      << "dieuvan";
        QTest::newRow("account locked") << "cashonly"
                                        << "PATCH"
                                        << "/users/usr-005" << QJsonObject{{"status", "LOCKED"}, {"isActive", false}}
                                        << 403 << "ketoan";
        // The new matrix replaces the old one, so a list with nothing but ORDERS takes the cash
        // rights away. The user's own record is not touched; the sessions end because of the role.
        QTest::newRow("role's matrix")
            << "ketoan"
            << "PUT"
            << "/roles/role-accountant/permissions"
            << QJsonObject{{"permissions", QJsonArray{QJsonObject{{"module", "ORDERS"}, {"canView", true}}}}} << 200
            << "dieuvan";
    }

    void rightsChangeEndsSessions()
    {
        QFETCH(QString, username);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        QFETCH(int, signInAgain);
        QFETCH(QString, untouched);
        // Two sessions of the same user are opened, since a change of rights has to end them all
        // and not just the latest.
        const QString first = signIn(username, passwordOf(username));
        const QString second = signIn(username, passwordOf(username)); // another workstation
        const QString other = signIn(untouched, passwordOf(untouched));
        const QString admin = signIn(QStringLiteral("admin"), QStringLiteral("Admin@2026"));
        // Asked with the first token after the second sign-in, this shows that signing in again
        // leaves the earlier session alone. /periods suits the purpose because every account that
        // can sign in may read it: a later failure then speaks of the session, not of a right.
        QCOMPARE(call(QStringLiteral("GET"), QStringLiteral("/periods"), first).status, 200);

        QCOMPARE(call(method, path, admin, body).status, 200);
        for (const QString &token : {first, second}) {
            const Answer a = call(QStringLiteral("GET"), QStringLiteral("/periods"), token);
            // 401 means that the session is gone; 403 would mean that it is still running with
            // fewer rights.
            QCOMPARE(a.status, 401);
            QVERIFY2(a.message().contains(QStringLiteral(" / ")), qPrintable(a.message())); // both languages
        }
        QCOMPARE(call(QStringLiteral("GET"), QStringLiteral("/periods"), other).status, 200);
        // The administrator who made the change stays signed in.
        QCOMPARE(call(QStringLiteral("GET"), QStringLiteral("/periods"), admin).status, 200);
        // The login is called directly because the rows expect different statuses, 200 after a
        // change of role or matrix and 403 after a lock, which signIn() would not tell apart.
        const Answer again = call(QStringLiteral("POST"), QStringLiteral("/auth/login"), QString(),
                                  QJsonObject{{"username", username}, {"password", passwordOf(username)}});
        QCOMPARE(again.status, signInAgain);
        if (signInAgain == 200) {
            // The new sign-in carries the rights held now: cash is gone.
            const QString token = again.body.value(QStringLiteral("accessToken")).toString();
            // Checked with the new token, so the answer shows the rights held now. ketoan could
            // read cash before, and neither STAFF nor the cut-down ACCOUNTANT matrix includes it.
            QCOMPARE(call(QStringLiteral("GET"), QStringLiteral("/cash-entries"), token).status, 403);
        }
    }

    // A save that changes nothing of a user's access ends no session.
    void otherEditsKeepSessions()
    {
        const QString token = signIn(QStringLiteral("ketoan"), passwordOf(QStringLiteral("ketoan")));
        const QString admin = signIn(QStringLiteral("admin"), QStringLiteral("Admin@2026"));
        // The role and the status are sent again with the values the account already has, and only
        // the phone number is new. What ends a session is therefore a difference in value, not the
        // mere presence of these fields in the request.
        QCOMPARE(call(QStringLiteral("PATCH"), QStringLiteral("/users/usr-003"), admin,
                      QJsonObject{{"phone", "0903 999 999"},
                                  {"roleCodes", QJsonArray{"ACCOUNTANT"}},
                                  {"status", "ACTIVE"},
                                  {"isActive", true}})
                     .status,
                 200);
        // A cash list is requested, so both things are shown at once: the session still runs and
        // still has the accountant's rights.
        QCOMPARE(call(QStringLiteral("GET"), QStringLiteral("/cash-entries"), token).status, 200);
    }

    // Writes dated in a locked month are refused with 409 and a message in
    // both languages naming the month; the lock is the administrator's.
    void lockedMonthRefusesWrites()
    {
        const QString admin = signIn(QStringLiteral("admin"), QStringLiteral("Admin@2026"));
        const QString accountant = signIn(QStringLiteral("ketoan"), passwordOf(QStringLiteral("ketoan")));
        // The current month is locked as well, because a voucher or payment sent without a date is
        // booked on the present day.
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM"));
        // The accountant may write vouchers but not lock a month. The administrator then sends the
        // same request and succeeds.
        QCOMPARE(
            call(QStringLiteral("POST"), QStringLiteral("/periods/close"), accountant, QJsonObject{{"period", today}})
                .status,
            403);
        QCOMPARE(call(QStringLiteral("POST"), QStringLiteral("/periods/close"), admin, QJsonObject{{"period", today}})
                     .status,
                 200);
        QCOMPARE(
            call(QStringLiteral("POST"), QStringLiteral("/periods/close"), admin, QJsonObject{{"period", "2026-11"}})
                .status,
            200);
        // Taken after both locks are set, so the attempts below are measured against a store that
        // already has them.
        const QJsonObject before = m_backend.snapshot();
        // One attempted write and the month its refusal has to name. For an existing record that
        // is the month it is dated in, not the month of the request.
        struct Write
        {
            QString method, path;
            QJsonObject body;
            QString month;
        };
        // ce-001 and ord-001 are dated in 2026-11, so even a change to their notes is refused.
        // Moving ord-001 to 2026-10-30 is refused too, although October is open: the order would
        // leave a locked month, and the message names 2026-11, the month it leaves.
        const QList<Write> writes{
            {"POST", "/cash-entries", QJsonObject{{"type", "INCOME"}, {"amount", 1000}}, today},
            {"PATCH", "/cash-entries/ce-001", QJsonObject{{"notes", "x"}}, "2026-11"},
            {"DELETE", "/cash-entries/ce-001", {}, "2026-11"},
            {"POST", "/orders", QJsonObject{{"orderNo", "SWO-LOCK"}, {"orderDate", "2026-11-03"}}, "2026-11"},
            {"PATCH", "/orders/ord-001", QJsonObject{{"notes", "x"}}, "2026-11"},
            {"PATCH", "/orders/ord-001", QJsonObject{{"orderDate", "2026-10-30"}}, "2026-11"},
            {"POST", "/debts/debt-001/payments", QJsonObject{{"paymentAmount", 1000}}, today},
        };
        for (const Write &w : writes) {
            // The administrator sends these writes, so a lack of rights cannot be the cause.
            // Setting a lock is the administrator's right, but it binds the administrator too.
            const Answer a = call(w.method, w.path, admin, w.body);
            QVERIFY2(a.status == 409, qPrintable(w.method + ' ' + w.path));
            // The month is filled into the expected text, so for the 2026-11 rows the message has
            // to begin with "Tháng 2026-11". A refusal that named the other locked month would
            // fail.
            QVERIFY2(a.message().startsWith(QStringLiteral("Tháng %1 đã khóa sổ").arg(w.month)),
                     qPrintable(a.message()));
            QVERIFY2(a.message().contains(QStringLiteral("Month %1 is locked").arg(w.month)), qPrintable(a.message()));
        }
        QJsonObject after = m_backend.snapshot();
        // The periods are copied over from the first snapshot, which leaves them out of the
        // comparison. Orders, vouchers, debts and the rest must be equal.
        after.insert(QStringLiteral("periods"), before.value(QStringLiteral("periods")));
        QCOMPARE(after, before);
        // An order moved into an open month from one: a new order in an open month goes through.
        QCOMPARE(call(QStringLiteral("POST"), QStringLiteral("/orders"), admin,
                      QJsonObject{{"orderNo", "SWO-OPEN"}, {"orderDate", "2026-10-30"}})
                     .status,
                 201);
        // Moving an open month's order into a locked one is refused too.
        QCOMPARE(
            call(QStringLiteral("POST"), QStringLiteral("/periods/reopen"), admin, QJsonObject{{"period", "2026-11"}})
                .status,
            200);
        // The two months now trade places: 2026-11 is open again and 2026-10 is locked, which sets
        // up the opposite case for ord-001.
        QCOMPARE(
            call(QStringLiteral("POST"), QStringLiteral("/periods/close"), admin, QJsonObject{{"period", "2026-10"}})
                .status,
            200);
        // Here the order's present month is open and the new date falls into the locked one.
        // Together with the earlier attempt this shows that both the old and the new date are
        // checked.
        QCOMPARE(call(QStringLiteral("PATCH"), QStringLiteral("/orders/ord-001"), admin,
                      QJsonObject{{"orderDate", "2026-10-01"}})
                     .status,
                 409);
        // Without a new date the order stays in 2026-11, and the change that was refused during
        // the lock now goes through.
        QCOMPARE(call(QStringLiteral("PATCH"), QStringLiteral("/orders/ord-001"), admin,
                      QJsonObject{{"notes", "open again"}})
                     .status,
                 200);
    }

    // A list request's "limit" cuts the list (the total still counts all)
    // until the backend is told to answer lists whole; a reset ends that.
    void wholeListsIgnoreTheLimit_data()
    {
        // The same word serves as the path of the list request and as the key in the snapshot, so
        // a list can be added here only if both are spelled alike.
        QTest::addColumn<QString>("list");
        QTest::newRow("orders") << QStringLiteral("orders");
        QTest::newRow("customers") << QStringLiteral("customers");
        QTest::newRow("users") << QStringLiteral("users");
    }
    void wholeListsIgnoreTheLimit()
    {
        QFETCH(QString, list);
        // The size comes from the store itself, not from an answer over HTTP, which gives the
        // totals something independent to be compared with.
        const qsizetype held = m_backend.snapshot().value(list).toArray().size();
        // With two records or fewer a limit of 2 would cut nothing, and the checks below would
        // pass whether or not it was respected.
        QVERIFY(held > 2);
        // How many records a list request with limit=2 brings, and the total it tells.
        const auto asked = [&]() {
            // Signs in on each call, so no token has to outlive the reset between the checks.
            const QString admin = signIn(QStringLiteral("admin"), QStringLiteral("Admin@2026"));
            const Answer a = call(QStringLiteral("GET"), u'/' + list + QStringLiteral("?limit=2"), admin);
            return qMakePair(a.body.value(QStringLiteral("data")).toArray().size(),
                             a.body.value(QStringLiteral("total")).toInt());
        };
        // If eight records are held, the three checks expect (2, 8), (8, 8) and (2, 8): the total
        // stays the same, and the number of records delivered is what changes. The explicit types
        // match the pair that asked() returns, as QCOMPARE needs both sides to be of one type.
        QCOMPARE(asked(), qMakePair(qsizetype(2), int(held)));
        // Set directly on the backend object and not by a request, so a client cannot switch it
        // over HTTP.
        m_backend.setWholeLists(true);
        QCOMPARE(asked(), qMakePair(held, int(held)));
        m_backend.reset();
        QCOMPARE(asked(), qMakePair(qsizetype(2), int(held)));
    }
};

// The variant without a GUI gives an event loop, which is all the network calls need, so the test
// runs without a display. The moc file is included below because the class with Q_OBJECT is
// defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestDemoRights)
#include "tst_demo_rights.moc"
