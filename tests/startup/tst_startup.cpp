/*
 * Checks start-up from two sides. Most tests start the probe, or the real program, as a separate
 * process and judge it by its exit code, its stderr and the app_debug.log it leaves in its working
 * directory; runProbe() and environment() keep such a run inside a temporary folder. The others
 * call the functions that recognise and remember the OpenGL renderer directly. The last renderer
 * test joins both sides: it reads the answer a probe run stored, edits it and starts the probe
 * again in the same folder. Tests that need a real X screen start Xvfb and are skipped where there
 * is none.
 */
#include "app/scene_renderer.h"
#include "xvfb_display.h"

#include <QDir>
#include <QDirIterator>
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
        // The status as the operating system reports it, so a negative code arrives wrapped: -1
        // reads as 255.
        int exitCode = 0;
        QStringList stderrLines;
        // Empty when the log could not be opened; that alone is no failure, as one test provokes
        // it on purpose.
        QStringList logLines;
    };

    QProcessEnvironment environment(const QTemporaryDir &dir) const
    {
        // Starts from the caller's environment, so that library and search paths survive, and then
        // overrides what would tie a run to this machine or user. HOME and the XDG folders decide
        // where settings, data and cache go; inside the temporary folder they neither touch the
        // user's own files nor pick anything up from them.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), dir.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.path() + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path() + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), dir.path() + QStringLiteral("/cache"));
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

    // Runs the probe to its end and collects what it left behind. Calling it twice with the same
    // folder makes the second run find the cache of the first, which the renderer test builds on.
    // The log is found because it is written to the working directory.
    Run runProbe(const QTemporaryDir &dir, const QStringList &args, const QHash<QString, QString> &extraEnv = {})
    {
        QProcess p;
        p.setWorkingDirectory(dir.path());
        QProcessEnvironment env = environment(dir);
        // Inserted last so that a test can override the defaults, for example "offscreen" with
        // "xcb".
        for (auto it = extraEnv.begin(); it != extraEnv.end(); ++it)
            env.insert(it.key(), it.value());
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(VESK_PROBE), args);
        // QVERIFY2 leaves the enclosing function with a plain return, which a function returning a
        // Run does not allow. The lambda takes that return; the failure is recorded and the
        // function carries on.
        [&] { QVERIFY2(p.waitForFinished(60000), "probe did not end"); }();
        Run r;
        r.exitCode = p.exitCode();
        r.stderrLines = lines(p.readAllStandardError());
        QFile log(dir.filePath(QStringLiteral("app_debug.log")));
        if (log.open(QIODevice::ReadOnly))
            r.logLines = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return r;
    }

    // Gives the first matching line. The -1 for "not found" lies below every real index, so a
    // missing line fails both ">= 0" and "later than the previous one".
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
        // stderr carries the time only, while the log file adds the date and the level, so the two
        // first lines are matched by different patterns.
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

        // The order is part of the check. The root object is reported only after banner 5, that
        // is, once the event loop has been entered, and the cache line stands where a banner 2
        // would be.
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
        // qmlError was checked to be 0 or more, so a missing line, at -1, cannot pass this
        // comparison.
        QVERIFY(
            indexOf(r.logLines,
                    QStringLiteral("[CRITICAL] Failed to create root QML object from: QUrl(\"qrc:/probe/broken.qml\")"))
            > qmlError);
        QVERIFY(indexOf(r.logLines, QStringLiteral("=== 6. app.exec() exited with code: -1")) >= 0);
        // The switch was recognised, so the exit code above shows that the failure wins over a
        // walkthrough already armed.
        QVERIFY(indexOf(r.logLines, QStringLiteral("ACTIVATED (--test)")) >= 0);
    }

    void walkthroughNeedsAWindow()
    {
        QTemporaryDir dir;
        const Run r = runProbe(dir, {QStringLiteral("notwindow"), QStringLiteral("--test")});
        QCOMPARE(r.exitCode, 1);
        QVERIFY(indexOf(r.logLines, QStringLiteral("[CRITICAL] [TEST FAIL] Root object is not a QQuickWindow!")) >= 0);
        // The walkthrough has to give up before it leaves any picture in the working directory.
        QVERIFY(QDir(dir.path()).entryList({QStringLiteral("*.png")}).isEmpty());
    }

    // Only the exact, lower-case argument arms the walkthrough; a different case or an attached
    // value must not.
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
        // The name contains "LLVM" although a graphics card does the drawing, so a search for that
        // word alone would get this one wrong.
        QTest::newRow("AMD") << QStringLiteral("AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49)") << false;
        QTest::newRow("NVIDIA") << QStringLiteral("NVIDIA GeForce GTX 1050/PCIe/SSE2") << false;
        // A virtual machine's driver that passes the work on to the host's graphics card, hence
        // not counted as drawn by the CPU.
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
        // In the first row the variable is left out rather than set to an empty text, so the
        // program has to make the choice itself.
        if (!backend.isEmpty())
            env.insert(QStringLiteral("QT_QUICK_BACKEND"), backend);
        const Run r = runProbe(dir, {QStringLiteral("renderer")}, env);
        // Stopped before the checks, because a failing check leaves the function at once.
        xvfb.terminate();
        xvfb.waitForFinished(5000);
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(indexOf(r.logLines, QStringLiteral("drawn by: ") + drawnBy) >= 0, qPrintable(r.logLines.join(u'\n')));
        // The program announces its own choice only; with a backend named in the environment this
        // line must be absent.
        QCOMPARE(indexOf(r.logLines, QStringLiteral("drawing with the software renderer")) >= 0, backend.isEmpty());
    }

    // What a probe found is kept as text; a damaged or partial one is no
    // answer (it is asked again), never a wrong one.
    void rendererMemoryText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("read");
        vesk::RendererMemory m;
        // The separators in the machine text and the space in the path below are there on purpose:
        // both must come back unchanged.
        m.machine = QStringLiteral("xcb|:5|||||,card0,renderD128");
        m.renderer = QStringLiteral("llvmpipe (LLVM 15.0.6, 256 bits)");
        m.software = true;
        m.files = {{QStringLiteral("/usr/lib/a b/libGLX_mesa.so.0"), QStringLiteral("1:2:3:4.5")}};
        const QByteArray whole = m.toText();
        QTest::newRow("whole") << whole << true;
        QTest::newRow("cut before its end") << whole.left(whole.indexOf("end")) << false;
        QTest::newRow("another header") << QByteArray(whole).replace("vesk-renderer 1", "vesk-renderer 2") << false;
        QTest::newRow("a line it does not know") << QByteArray(whole).replace("software 1", "software yes") << false;
        // In a "file" line the stamp comes before the path, which may itself contain spaces.
        QTest::newRow("a file without its stamp") << QByteArray(whole).replace("file 1:2:3:4.5 ", "file x") << false;
        // A valid text followed by 100 * 1024 = 102400 more bytes is refused as a whole, not read
        // as far as it makes sense.
        QTest::newRow("far too large") << whole + QByteArray(100 * 1024, 'x') << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void rendererMemoryText()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, read);
        vesk::RendererMemory out;
        // A marker to show that a refused text leaves the caller's object as it was.
        out.renderer = QStringLiteral("untouched");
        QCOMPARE(vesk::RendererMemory::fromText(text, &out), read);
        if (read) {
            QCOMPARE(out.machine, QStringLiteral("xcb|:5|||||,card0,renderD128"));
            QCOMPARE(out.renderer, QStringLiteral("llvmpipe (LLVM 15.0.6, 256 bits)"));
            QVERIFY(out.software);
            QCOMPARE(out.files.size(), 1);
            QCOMPARE(out.files.first().path, QStringLiteral("/usr/lib/a b/libGLX_mesa.so.0"));
            // Writing out what was read must give the same bytes again, so nothing is lost or
            // reordered on the way.
            QCOMPARE(out.toText(), text);
        } else {
            QCOMPARE(out.renderer, QStringLiteral("untouched"));
        }
    }

    // The answer holds on the machine and driver it was found on: another
    // display, or a driver file replaced, added beside or removed, asks again.
    void rendererMemoryHoldsUntilMachineOrDriverChanges()
    {
        QTemporaryDir dir;
        const QString lib = dir.filePath(QStringLiteral("libGLX_mesa.so.0"));
        const auto write = [&lib](const QByteArray &bytes) {
            QFile f(lib);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        write("driver one");
        vesk::RendererMemory m;
        m.machine = QStringLiteral("xcb|:5");
        // The file and its folder are both stamped: the file's stamp notices a replaced driver,
        // the folder's one that is added beside it.
        m.files = {{lib, vesk::fileStamp(lib)}, {dir.path(), vesk::fileStamp(dir.path())}};
        // An empty stamp would say nothing about the file, and the comparisons below would have no
        // meaning.
        QVERIFY(!m.files.first().stamp.isEmpty());
        QVERIFY(vesk::memoryHolds(m, QStringLiteral("xcb|:5")));
        QVERIFY(!vesk::memoryHolds(m, QStringLiteral("xcb|:6")));

        // Replaced as a package upgrade does: a new file under the old name.
        QVERIFY(QFile::remove(lib));
        // "driver one" and "driver two" are both 10 bytes long, so the size alone cannot give the
        // change away.
        write("driver two");
        QVERIFY(!vesk::memoryHolds(m, QStringLiteral("xcb|:5")));
        // Removing and creating the file changed the folder too, so both stamps have to be renewed
        // before the answer holds again.
        m.files.first().stamp = vesk::fileStamp(lib);
        m.files.last().stamp = vesk::fileStamp(dir.path());
        QVERIFY(vesk::memoryHolds(m, QStringLiteral("xcb|:5")));

        // Another driver put beside it changes the folder.
        QFile other(dir.filePath(QStringLiteral("libGLX_nvidia.so.0")));
        // The known driver file stays as it is here; the folder's stamp alone has to make the
        // answer lapse.
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        QVERIFY(!vesk::memoryHolds(m, QStringLiteral("xcb|:5")));
        m.files.last().stamp = vesk::fileStamp(dir.path());
        QVERIFY(vesk::memoryHolds(m, QStringLiteral("xcb|:5")));

        QVERIFY(QFile::remove(lib));
        QVERIFY(!vesk::memoryHolds(m, QStringLiteral("xcb|:5")));
    }

    // Under Xvfb: the first start asks the probe and keeps its answer; the
    // next starts use it without asking (a kept answer changed by hand is
    // followed, so it is really the kept one that decides); a changed
    // driver file asks again.
    void rendererAnswerIsKeptAndAskedAgainWhenTheDriverChanges()
    {
        QProcess xvfb;
        const QString display = startXvfb(xvfb);
        if (display.isEmpty())
            QSKIP("no Xvfb here");
        const QHash<QString, QString> env{{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")},
                                          {QStringLiteral("DISPLAY"), display}};
        QTemporaryDir dir;
        // The old log is removed first, so whatever said() finds was written by this start. The
        // cache in the same folder stays, and with it the stored answer.
        const auto start = [&]() {
            QFile::remove(dir.filePath(QStringLiteral("app_debug.log")));
            return runProbe(dir, {QStringLiteral("renderer")}, env);
        };
        const auto said = [](const Run &r, const QString &text) { return indexOf(r.logLines, text) >= 0; };

        Run r = start();
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(said(r, QStringLiteral("( probed ) - drawing with the software renderer")),
                 qPrintable(r.logLines.join(u'\n')));
        QVERIFY(said(r, QStringLiteral("drawn by: software renderer")));
        // Searched for by name through all subfolders, so the test does not depend on the folders
        // the program creates below its cache.
        QDirIterator found(dir.filePath(QStringLiteral("cache")), {QStringLiteral("scene-renderer")}, QDir::Files,
                           QDirIterator::Subdirectories);
        QVERIFY(found.hasNext());
        const QString kept = found.next();
        QFile file(kept);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        file.close();
        vesk::RendererMemory memory;
        QVERIFY(vesk::RendererMemory::fromText(text, &memory));
        // The display is part of the key, so the answer does not carry over to another screen.
        QVERIFY(memory.machine.contains(display));
        // The driver's files are what the key rests on.
        QVERIFY2(!memory.files.isEmpty(), text.constData());

        r = start();
        QVERIFY2(said(r, QStringLiteral("( remembered ) - drawing with the software renderer")),
                 qPrintable(r.logLines.join(u'\n')));
        QVERIFY(said(r, QStringLiteral("drawn by: software renderer")));

        const auto keep = [&kept](const QByteArray &bytes) {
            QFile f(kept);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        };
        // Only the verdict is turned round while the machine and the stamps stay valid. The probe
        // would find a software renderer again, so drawing with OpenGL can come only from the
        // stored answer.
        keep(QByteArray(text).replace("software 1", "software 0"));
        r = start();
        QVERIFY(said(r, QStringLiteral("( remembered ) - drawing with OpenGL")));
        QVERIFY(said(r, QStringLiteral("drawn by: graphics API")));

        vesk::RendererMemory changed = memory;
        // The stale answer says the opposite of what a probe finds. If it were followed in spite
        // of its changed stamp, the log would show OpenGL, so the two cases cannot be confused.
        changed.software = false;
        // One more character makes the stamp wrong without touching the system's real driver file.
        changed.files.first().stamp += QStringLiteral("1");
        keep(changed.toText());
        r = start();
        QVERIFY(said(r, QStringLiteral("( probed ) - drawing with the software renderer")));
        QVERIFY(said(r, QStringLiteral("drawn by: software renderer")));
        xvfb.terminate();
        xvfb.waitForFinished(5000);
    }

    void logFileThatCannotBeOpened()
    {
        QTemporaryDir dir;
        // A folder that already has the log's name makes opening the file fail whatever the user's
        // rights are. The program must still run to its normal end, with its messages on stderr.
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
        // The expression is evaluated again on each try and adds the new output to err, so a
        // message that arrives in pieces is still found and the checks below see everything read
        // so far.
        QTRY_VERIFY_WITH_TIMEOUT((err += p.readAllStandardError()).contains("Root QML object created successfully"),
                                 30000);
        QVERIFY(err.contains("=== 4. Loading QML Url === QUrl(\"qrc:/VeskVaroravudERP/qml/main.qml\")"));
        QVERIFY(!err.contains("[QML Error]"));
        // The real program does not end by itself, so it is asked to. Its exit status is not
        // checked.
        p.terminate();
        p.waitForFinished(10000);
    }
};

// The windows belong to the subprocesses; this process needs no GUI application object and so no
// display of its own.
QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
