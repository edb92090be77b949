// Qt Quick Test runner for the interface.
//
// Adding a test: drop a file "tst_<name>.qml" into this folder and re-run the
// CMake configure step; it becomes the CTest entry "qml_<name>". Import the
// compiled components with "import VeskVaroravudERP" (or
// "import \"qrc:/VeskVaroravudERP/qml/components\"") and QtTest. The real
// services are context properties under the program's names (apiClient,
// authService, i18n, localCache, webSocketClient, dataExchangeService,
// updateService) and talk to a demo backend on 127.0.0.1, itself published
// as "demoBackend" (requestLog(), clearRequestLog(), reset()). A test of a
// view signs in, opens it and waits through tests/qml/common/ViewHost.qml
// (import "../common"): on conditions, never on sleeps. A TestCase
// with "when: windowShown" can send keys and grab images; note that
// grabImage(item) crops the window at the item's x/y within its parent, so
// grab an item placed directly in the test's root (or grab the root and map
// coordinates with mapToItem). "testSupport"
// adds what TestCase cannot do: testSupport.keyPress(item, key, autoRepeat)
// sends a key press the way the platform does, auto-repeat flag included,
// so holding a key can be played back.
//
// Run one file by hand:
//   QT_QPA_PLATFORM=offscreen vesk_qml_tests -input tst_<name>.qml

#include "app/app_services.h"
#include "storage/draft_store.h"

#include "demo_backend.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QObject>
#include <QSet>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQuickTest/quicktest.h>
#include <QtTest/qtestkeyboard.h>

#include <memory>

#include "app/qml_modules.h"

class TestSupport : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // A key press into the item's window through the platform path, so
    // shortcuts see it (and its auto-repeat flag) as if a key were held.
    Q_INVOKABLE bool keyPress(QQuickItem *item, int key, bool autoRepeat)
    {
        if (!item || !item->window())
            return false;
        QWindow *window = item->window();
        // The shortcut map first, as the platform does; QTest's own key
        // functions cannot set the auto-repeat flag.
        if (qt_sendShortcutOverrideEvent(window, 0, key, Qt::NoModifier, QString(), autoRepeat))
            return true;
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
        QCoreApplication::sendEvent(window, &event);
        return true;
    }

    // Writes a file for a test to read: `text` as UTF-8, or with `latin1`
    // each character's code (0 to 255) as one byte, for files in another
    // encoding or with bytes that are no text at all.
    Q_INVOKABLE bool writeFile(const QString &path, const QString &text, bool latin1 = false)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        const QByteArray bytes = latin1 ? text.toLatin1() : text.toUtf8();
        return file.write(bytes) == bytes.size();
    }

    // The process's peak resident memory in KiB since the last reset (Linux;
    // 0 elsewhere). reset: the peak starts again from the memory in use now.
    Q_INVOKABLE double peakMemoryKb(bool reset)
    {
#if defined(__SANITIZE_ADDRESS__)
        // Under AddressSanitizer every allocation carries shadow memory and
        // redzones: a peak then says nothing about the program's own use.
        Q_UNUSED(reset)
        return 0;
#endif
        if (reset) {
            QFile clear(QStringLiteral("/proc/self/clear_refs"));
            if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
                return 0;
        }
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').value(0).toDouble();
        }
        return 0;
    }

    // The windows the program has open: a test waits on it to see a window
    // it destroyed gone before it builds the next.
    Q_INVOKABLE int windowCount() const
    {
        return int(QGuiApplication::topLevelWindows().size());
    }

    // A folder of its own for a test's files.
    Q_INVOKABLE QString tempPath(const QString &name) const
    {
        return QDir::tempPath() + QStringLiteral("/vesk_qml_") + QString::number(QCoreApplication::applicationPid())
            + QLatin1Char('_') + name;
    }
};

class VeskQmlTestSetup : public QObject
{
    Q_OBJECT
public:
    VeskQmlTestSetup()
    {
        // Same style as the program; it must be chosen before any Controls
        // import is resolved.
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        // The software renderer makes grabImage() work on every headless box.
        if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
            qputenv("QT_QUICK_BACKEND", "software");
        // Lets tests read back the files the program writes (CSV exports).
        qputenv("QML_XHR_ALLOW_FILE_READ", "1");
    }

public slots:
    void applicationAvailable()
    {
        // The program's names, so the services find their files where the
        // program keeps them (under the private test HOME).
        QGuiApplication::setOrganizationName(QStringLiteral("VeskVaroravud"));
        QGuiApplication::setApplicationName(QStringLiteral("Vesk Varoravud ERP"));
        QFont font(QStringLiteral("Segoe UI"), 9);
        font.setStyleHint(QFont::SansSerif);
        QGuiApplication::setFont(font);
        ensureServices();
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        ensureServices();
        vesk::registerQmlTypes();
        engine->addImportPath(QStringLiteral("qrc:/"));
        m_services->publish(engine->rootContext());
        engine->rootContext()->setContextProperty(QStringLiteral("demoBackend"), m_backend.get());
        engine->rootContext()->setContextProperty(QStringLiteral("testSupport"), &m_support);
    }

    void cleanupTestCase()
    {
        m_services.reset();
        m_backend.reset();
    }

private:
    // Once per process: the backend first, then the services, which read
    // their server addresses from the environment when they are created.
    void ensureServices()
    {
        if (m_services)
            return;
        m_backend = std::make_unique<DemoBackend>();
        if (!m_backend->start(0))
            qFatal("The demo backend could not listen on 127.0.0.1");
        qputenv("VESK_API_BASE_URL", m_backend->baseUrl().toUtf8());
        qputenv("VESK_WS_URL", m_backend->wsUrl().toUtf8());
        m_services = std::make_unique<vesk::AppServices>();
        // The cache file outlives a run: drafts an earlier run of the same
        // tests left are dropped the first time each user signs in, so no
        // test is offered typing it did not do.
        DraftStore *drafts = m_services->drafts();
        const auto dropLeftDrafts = [this, drafts] {
            const QString owner = drafts->owner();
            if (!owner.isEmpty() && !m_draftOwnersSeen.contains(owner)) {
                m_draftOwnersSeen.insert(owner);
                drafts->removeAll();
            }
        };
        dropLeftDrafts();
        QObject::connect(drafts, &DraftStore::ownerChanged, drafts, dropLeftDrafts);
    }

    TestSupport m_support;
    std::unique_ptr<DemoBackend> m_backend;
    std::unique_ptr<vesk::AppServices> m_services;
    QSet<QString> m_draftOwnersSeen;
};

QUICK_TEST_MAIN_WITH_SETUP(vesk_qml, VeskQmlTestSetup)

#include "main.moc"
