#include "app/scene_renderer.h"
#include "xvfb_display.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// Runs the real program (and the start-up probe) as a subprocess in a
// temporary working directory and reads what it wrote.
class TestStartup : public QObject
{
    Q_OBJECT

    struct Run
    {
        int exitCode = 0;
        QStringList stderrLines;
        QStringList logLines;
    };

    QProcessEnvironment environment(const QTemporaryDir &dir) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), dir.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.path() + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path() + QStringLiteral("/config"));
        // Nothing to reach: keep the program's network attempts local and failing fast.
        env.insert(QStringLiteral("VESK_API_BASE_URL"), QStringLiteral("http://127.0.0.1:9/api/v1"));
        env.insert(QStringLiteral("VESK_WS_URL"), QStringLiteral("ws://127.0.0.1:9/ws"));
        env.insert(QStringLiteral("VESK_UPDATE_MANIFEST_URL"), QStringLiteral("http://127.0.0.1:9/v.json"));
        env.insert(QStringLiteral("VESK_UPDATE_FALLBACK_URL"), QStringLiteral("http://127.0.0.1:9/v.json"));
        return env;
    }

    static QStringList lines(const QByteArray &bytes)
    {
        return QString::fromLocal8Bit(bytes).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    Run runProbe(const QTemporaryDir &dir, const QStringList &args, const QHash<QString, QString> &extraEnv = {})
    {
        QProcess p;
        p.setWorkingDirectory(dir.path());
        QProcessEnvironment env = environment(dir);
        for (auto it = extraEnv.begin(); it != extraEnv.end(); ++it)
            env.insert(it.key(), it.value());
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(VESK_PROBE), args);
        [&] { QVERIFY2(p.waitForFinished(60000), "probe did not end"); }();
        Run r;
        r.exitCode = p.exitCode();
        r.stderrLines = lines(p.readAllStandardError());
        QFile log(dir.filePath(QStringLiteral("app_debug.log")));
        if (log.open(QIODevice::ReadOnly))
            r.logLines = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return r;
    }

    static int indexOf(const QStringList &lines, const QString &needle)
    {
        for (int i = 0; i < lines.size(); ++i)
            if (lines.at(i).contains(needle))
                return i;
        return -1;
    }

private slots:
    void lineFormatsAndBannerOrder()
    {
        QTemporaryDir dir;
        const Run r = runProbe(dir, {QStringLiteral("quits")});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(!r.stderrLines.isEmpty());
        QVERIFY(!r.logLines.isEmpty());
        QVERIFY2(QRegularExpression(
                     QStringLiteral("^\\[\\d{2}:\\d{2}:\\d{2}\\.\\d{3}\\] === 1\\. Vesk Varoravud ERP Starting ===$"))
                     .match(r.stderrLines.first())
                     .hasMatch(),
                 qPrintable(r.stderrLines.first()));
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}\\.\\d{3} \\[DEBUG\\] "
                                                   "=== 1\\. Vesk Varoravud ERP Starting ===$"))
                     .match(r.logLines.first())
                     .hasMatch(),
                 qPrintable(r.logLines.first()));

        const QStringList banners = {
            QStringLiteral("=== 1. Vesk Varoravud ERP Starting ==="),
            QStringLiteral("[LocalCache] SQLite Cache initialized at:"),
            QStringLiteral("=== 3. Creating QQmlApplicationEngine ==="),
            QStringLiteral("=== 4. Loading QML Url === QUrl(\"qrc:/probe/quits.qml\")"),
            QStringLiteral("=== 5. Entering app.exec() ==="),
            QStringLiteral("Root QML object created successfully:"),
            QStringLiteral("=== 6. app.exec() exited with code: 0"),
        };
        int last = -1;
        for (const QString &b : banners) {
            const int at = indexOf(r.logLines, b);
            QVERIFY2(at > last, qPrintable(QStringLiteral("out of order or missing: ") + b));
            last = at;
        }
        QCOMPARE(indexOf(r.logLines, QStringLiteral("=== 2.")), -1);
        QCOMPARE(indexOf(r.logLines, QStringLiteral("ACTIVATED (--test)")), -1);
    }

    void brokenRootEndsWithMinusOne()
    {
        QTemporaryDir dir;
        // --test is given too: the failure still ends the loop before the walkthrough starts.
        const Run r = runProbe(dir, {QStringLiteral("broken"), QStringLiteral("--test")});
        QCOMPARE(r.exitCode, 255); // -1 as a process exit status
        const int qmlError = indexOf(r.logLines, QStringLiteral("[CRITICAL] [QML Error]"));
        QVERIFY(qmlError >= 0);
        // Each engine warning is logged once, as the critical line only.
        QCOMPARE(r.logLines.filter(QStringLiteral("noSuchProperty")).size(), 1);
        QVERIFY(
            indexOf(r.logLines,
                    QStringLiteral("[CRITICAL] Failed to create root QML object from: QUrl(\"qrc:/probe/broken.qml\")"))
            > qmlError);
        QVERIFY(indexOf(r.logLines, QStringLiteral("=== 6. app.exec() exited with code: -1")) >= 0);
        QVERIFY(indexOf(r.logLines, QStringLiteral("ACTIVATED (--test)")) >= 0);
    }

    void walkthroughNeedsAWindow()
    {
        QTemporaryDir dir;
        const Run r = runProbe(dir, {QStringLiteral("notwindow"), QStringLiteral("--test")});
        QCOMPARE(r.exitCode, 1);
        QVERIFY(indexOf(r.logLines, QStringLiteral("[CRITICAL] [TEST FAIL] Root object is not a QQuickWindow!")) >= 0);
        QVERIFY(QDir(dir.path()).entryList({QStringLiteral("*.png")}).isEmpty());
    }

    void testSwitchMustBeExact_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<bool>("armed");
        QTest::newRow("exact") << QStringLiteral("--test") << true;
        QTest::newRow("capitals") << QStringLiteral("--TEST") << false;
        QTest::newRow("with value") << QStringLiteral("--test=1") << false;
    }
    void testSwitchMustBeExact()
    {
        QFETCH(QString, argument);
        QFETCH(bool, armed);
        QTemporaryDir dir;
        const Run r = runProbe(dir, {QStringLiteral("quits"), argument});
        QCOMPARE(
            indexOf(r.logLines, QStringLiteral("=== AUTOMATED FULL MANUAL UI TESTING SEQUENCE ACTIVATED (--test) ==="))
                >= 0,
            armed);
    }

    void softwareRasterizerNames_data()
    {
        QTest::addColumn<QString>("renderer");
        QTest::addColumn<bool>("cpu");
        QTest::newRow("llvmpipe") << QStringLiteral("llvmpipe (LLVM 15.0.6, 256 bits)") << true;
        QTest::newRow("softpipe") << QStringLiteral("softpipe") << true;
        QTest::newRow("swrast") << QStringLiteral("Mesa DRI swrast") << true;
        QTest::newRow("SwiftShader") << QStringLiteral("Google SwiftShader") << true;
        QTest::newRow("Intel") << QStringLiteral("Mesa Intel(R) UHD Graphics 620 (KBL GT2)") << false;
        QTest::newRow("AMD") << QStringLiteral("AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49)") << false;
        QTest::newRow("NVIDIA") << QStringLiteral("NVIDIA GeForce GTX 1050/PCIe/SSE2") << false;
        QTest::newRow("virtio-gpu") << QStringLiteral("virgl (Intel(R) UHD Graphics)") << false;
    }
    void softwareRasterizerNames()
    {
        QFETCH(QString, renderer);
        QFETCH(bool, cpu);
        QCOMPARE(vesk::isSoftwareRasterizer(renderer), cpu);
    }

    // On a screen whose OpenGL the CPU draws (Xvfb's is Mesa's), the
    // program draws with the software renderer, unless the environment
    // names a backend.
    void cpuDrawnOpenGlGetsTheSoftwareRenderer_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("drawnBy");
        QTest::newRow("chosen by the program") << QString() << QStringLiteral("software renderer");
        QTest::newRow("named in the environment") << QStringLiteral("opengl") << QStringLiteral("graphics API");
    }
    void cpuDrawnOpenGlGetsTheSoftwareRenderer()
    {
        QFETCH(QString, backend);
        QFETCH(QString, drawnBy);
        QProcess xvfb;
        const QString display = startXvfb(xvfb);
        if (display.isEmpty())
            QSKIP("no Xvfb here");
        QTemporaryDir dir;
        QHash<QString, QString> env{{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")},
                                    {QStringLiteral("DISPLAY"), display}};
        if (!backend.isEmpty())
            env.insert(QStringLiteral("QT_QUICK_BACKEND"), backend);
        const Run r = runProbe(dir, {QStringLiteral("renderer")}, env);
        xvfb.terminate();
        xvfb.waitForFinished(5000);
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(indexOf(r.logLines, QStringLiteral("drawn by: ") + drawnBy) >= 0, qPrintable(r.logLines.join(u'\n')));
        QCOMPARE(indexOf(r.logLines, QStringLiteral("drawing with the software renderer")) >= 0, backend.isEmpty());
    }

    void logFileThatCannotBeOpened()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("app_debug.log")));
        const Run r = runProbe(dir, {QStringLiteral("quits")});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(indexOf(r.stderrLines, QStringLiteral("=== 6. app.exec() exited with code: 0")) >= 0);
    }

    void realProgramShowsItsWindow()
    {
        QTemporaryDir dir;
        QProcess p;
        p.setWorkingDirectory(dir.path());
        p.setProcessEnvironment(environment(dir));
        p.start(QStringLiteral(VESK_PROGRAM), {});
        QVERIFY(p.waitForStarted());
        QByteArray err;
        QTRY_VERIFY_WITH_TIMEOUT((err += p.readAllStandardError()).contains("Root QML object created successfully"),
                                 30000);
        QVERIFY(err.contains("=== 4. Loading QML Url === QUrl(\"qrc:/VeskVaroravudERP/qml/main.qml\")"));
        QVERIFY(!err.contains("[QML Error]"));
        p.terminate();
        p.waitForFinished(10000);
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
