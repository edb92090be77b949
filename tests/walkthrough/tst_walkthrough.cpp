/*
 * Judges a finished child process purely by its traces: exit status, log text, image files,
 * exported PDFs and a row count in its SQLite cache. Everything rests on the environment prepared
 * before the start, which steers the child's home, data, config and screenshot paths into one
 * temporary tree. The checks begin once the child has exited, so they read completed files. The
 * PDF contents are read through an external converter that has to be on the search path.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Runs the real program with --test, headless, in a temporary working
// directory and home, and checks everything the walkthrough leaves behind.
class TestWalkthrough : public QObject
{
    Q_OBJECT

    static QString pdfText(const QString &path)
    {
        // The last argument "-" sends the converted text to standard output, where it is
        // collected. A converter that does not start or runs out of time is not reported here; the
        // text comes back empty or short and the caller's search fails.
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

private slots:
    void fullRun()
    {
        QTemporaryDir dir;
        const QString home = dir.filePath(QStringLiteral("home"));
        const QString work = dir.filePath(QStringLiteral("work"));
        const QString shots = dir.filePath(QStringLiteral("shots"));
        QVERIFY(QDir().mkpath(home + QStringLiteral("/Downloads")));
        QVERIFY(QDir().mkpath(work));
        QVERIFY(QDir().mkpath(shots));

        // Starting from the inherited environment keeps things such as the library search path;
        // the inserts below replace single entries.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), home);
        // Changing HOME alone would not be enough, since XDG variables already set in the session
        // take precedence over paths derived from it.
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        env.insert(QStringLiteral("VESK_SCREENSHOT_DIR"), shots);
        // No backend: the walkthrough needs none, and nothing may be reached.
        env.insert(QStringLiteral("VESK_API_BASE_URL"), QStringLiteral("http://127.0.0.1:9/api/v1"));
        env.insert(QStringLiteral("VESK_WS_URL"), QStringLiteral("ws://127.0.0.1:9/ws"));
        env.insert(QStringLiteral("VESK_UPDATE_MANIFEST_URL"), QStringLiteral("http://127.0.0.1:9/v.json"));
        env.insert(QStringLiteral("VESK_UPDATE_FALLBACK_URL"), QStringLiteral("http://127.0.0.1:9/v.json"));

        QProcess p;
        p.setWorkingDirectory(work);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(VESK_PROGRAM), {QStringLiteral("--test")});
        QVERIFY(p.waitForFinished(120000));
        // Checked before the exit code, which has no meaning after a crash.
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);

        QFile logFile(QDir(work).filePath(QStringLiteral("app_debug.log")));
        QVERIFY(logFile.open(QIODevice::ReadOnly));
        const QString log = QString::fromUtf8(logFile.readAll());
        QVERIFY2(!log.contains(QStringLiteral("[QML Error]")), qPrintable(log));

        const QStringList names = {
            QStringLiteral("manual_01_login.png"),          QStringLiteral("manual_02_workspace_users.png"),
            QStringLiteral("manual_03_menu_orders.png"),    QStringLiteral("manual_04_orders_view.png"),
            QStringLiteral("manual_05_menu_cash.png"),      QStringLiteral("manual_06_cash_view.png"),
            QStringLiteral("manual_07_debts_view.png"),     QStringLiteral("manual_08_menu_reports.png"),
            QStringLiteral("manual_09_reports_view.png"),   QStringLiteral("manual_10_menu_users.png"),
            QStringLiteral("manual_11_roles_matrix.png"),   QStringLiteral("manual_12_audit_logs.png"),
            QStringLiteral("manual_13_customers_view.png"),
        };
        // The wildcard count catches surplus images, while the loop below catches missing ones.
        QCOMPARE(QDir(work).entryList({QStringLiteral("manual_*.png")}).size(), names.size());
        // Numbers the steps from 1 in list order, so the order of names is part of the test:
        // manual_05_menu_cash.png is expected under "Step 5:".
        int step = 0;
        for (const QString &name : names) {
            ++step;
            const QImage image(QDir(work).filePath(name));
            QVERIFY2(!image.isNull(), qPrintable(name));
            QCOMPARE(image.size(), QSize(1366, 768));
            QVERIFY2(QFile::exists(QDir(shots).filePath(name)), qPrintable(name));
            QVERIFY2(log.contains(QStringLiteral("[TEST SHOT] \"%1\" ( 1366 x 768 ) saved.").arg(name)),
                     qPrintable(name));
            QVERIFY2(log.contains(QStringLiteral("[MANUAL TEST] Step %1:").arg(step)), qPrintable(name));
        }
        QVERIFY(log.contains(QStringLiteral("[MANUAL TEST] Step 4b: printWorkOrder result: true")));
        QVERIFY(log.contains(QStringLiteral("[MANUAL TEST] Step 6b: printCashVoucher result: true")));
        QVERIFY(log.contains(QStringLiteral("[MANUAL TESTING COMPLETE] All 14 visual steps & PDF exports verified!")));
        QVERIFY(log.contains(QString(58, QLatin1Char('='))));

        const QDir downloads(home + QStringLiteral("/Downloads"));
        const QStringList pdfs = downloads.entryList({QStringLiteral("Vesk_*.pdf")});
        QCOMPARE(pdfs.size(), 2);
        QString all;
        for (const QString &pdf : pdfs)
            all += pdfText(downloads.filePath(pdf));
        // The texts of both PDFs are joined, so it does not matter which file holds which string.
        for (const char *text : {"DH-202611-0088", "Thép cuộn công nghiệp (30 tấn)", "PT-202611-0042", "PHIẾU THU"})
            QVERIFY2(all.contains(QString::fromUtf8(text)), text);

        // The placeholder sign-in lives in memory only.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        db.setDatabaseName(home
                           + QStringLiteral("/.local/share/VeskVaroravud/Vesk Varoravud ERP/vesk_erp_cache.sqlite"));
        // SQLite creates a missing file on opening, so this alone proves little; the query below
        // fails if the app_cache table is not there.
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral(
            "SELECT COUNT(*) FROM app_cache WHERE key IN ('access_token','refresh_token','current_user')")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 0);
    }
};

// QImage can load files without a GUI application, so this process needs no display.
QTEST_GUILESS_MAIN(TestWalkthrough)
#include "tst_walkthrough.moc"
