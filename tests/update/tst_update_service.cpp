#include "app/read_limits.h"
#include "services/update/installer_signature.h"
#include "services/update/update_service.h"

#include <sodium.h>

#include "local_file_server.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJSEngine>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace sig = vesk::installer_signature;

namespace {

const QString kPrimary = QStringLiteral("/dl/version.json");
const QString kFallback = QStringLiteral("/backend/download/version.json");
const QString kInstaller = QStringLiteral("/dl/setup.exe");

const QString kMsgCheckFailed = QStringLiteral("Không thể kiểm tra cập nhật. Vui lòng thử lại sau.");
const QString kMsgBadManifest = QStringLiteral("Dữ liệu phiên bản từ máy chủ không hợp lệ.");
const QString kMsgUpToDate = QStringLiteral("Hệ thống đang ở phiên bản mới nhất (vk-debug-025).");
const QString kMsgIdle = QStringLiteral("Hệ thống đang hoạt động ở phiên bản vk-debug-025.");
const QString kMsgDownloadFailed =
    QStringLiteral("Tải bản cập nhật thất bại. Vui lòng kiểm tra kết nối mạng và thử lại.");

QByteArray manifest(const QJsonObject &o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

QByteArray filler(qint64 size)
{
    QByteArray b(size, '\0');
    for (qint64 i = 0; i < size; ++i)
        b[i] = static_cast<char>((i * 131 + 7) & 0xff);
    return b;
}

const QString kMsgInstallerRejected =
    QStringLiteral("Bộ cài bản vk-debug-026 không vượt qua kiểm tra và đã bị xóa; bản cập nhật này được bỏ qua. "
                   "Chương trình vẫn dùng được ở phiên bản hiện tại.");

// An installer of exactly `size` bytes signed with `secretKey` for `version`.
QByteArray signedInstaller(qint64 size, const QByteArray &secretKey,
                           const QString &version = QStringLiteral("vk-debug-026"))
{
    const qint64 overhead = sig::kSignatureSize + sig::kTrailerSize + version.toUtf8().size() + 1;
    return sig::signPayload(filler(size - overhead), version, secretKey);
}

// The earlier layout: a signature over the installer alone and the
// "VESKSIG1" trailer. It names no version, so it must not be accepted.
QByteArray oldLayoutInstaller(qint64 size, const QByteArray &secretKey);

QByteArray oldLayoutInstaller(qint64 size, const QByteArray &secretKey)
{
    QByteArray payload = filler(size - sig::kSignatureSize - 8);
    QByteArray signature(sig::kSignatureSize, '\0');
    crypto_sign_detached(
        reinterpret_cast<uchar *>(signature.data()), nullptr, reinterpret_cast<const uchar *>(payload.constData()),
        static_cast<unsigned long long>(payload.size()), reinterpret_cast<const uchar *>(secretKey.constData()));
    return payload + signature + "VESKSIG1";
}

} // namespace

class TestUpdateService : public QObject
{
    Q_OBJECT

private:
    LocalFileServer m_server;
    QByteArray m_publicKey, m_secretKey;
    QByteArray m_otherPublicKey, m_otherSecretKey;
    std::unique_ptr<QTemporaryDir> m_temp;
    std::unique_ptr<UpdateService> m_service;
    QStringList m_launched;
    int m_quits = 0;
    bool m_launchSucceeds = true;

    UpdateService::Environment environment()
    {
        UpdateService::Environment env;
        env.manifestUrl = m_server.url(kPrimary);
        env.fallbackUrl = m_server.url(kFallback);
        env.portalUrl = QStringLiteral("https://downloads.example/");
        env.tempDir = m_temp->path();
        env.publicKeys = {QString::fromLatin1(m_publicKey.toBase64())};
        env.installerStartDelayMs = 20;
        env.startInstaller = [this](const QString &path, QString *error) {
            m_launched << path;
            if (!m_launchSucceeds && error)
                *error = QStringLiteral("launch refused");
            return m_launchSucceeds;
        };
        env.quitApplication = [this]() { ++m_quits; };
        return env;
    }

    QNetworkAccessManager *nam() const { return m_service->findChild<QNetworkAccessManager *>(); }

    // Runs a check and waits until `requests` manifest replies were handled.
    void runCheck(bool silent, int requests)
    {
        QSignalSpy finished(nam(), &QNetworkAccessManager::finished);
        m_service->checkForUpdates(silent);
        QTRY_COMPARE(finished.count(), requests);
        QTest::qWait(20);
        QCOMPARE(finished.count(), requests);
    }

    void offerVersion(const QString &version, const QString &installerPath = kInstaller)
    {
        QJsonObject m{{"version", version}};
        if (!installerPath.isEmpty())
            m.insert("windowsUrl", m_server.url(installerPath));
        m_server.setRoute(kPrimary, 200, manifest(m));
        runCheck(false, 1);
        QCOMPARE(m_service->status(), QStringLiteral("available"));
    }

    // Downloads and waits for the download to leave "downloading".
    void download()
    {
        m_service->downloadAndInstall();
        QCOMPARE(m_service->status(), QStringLiteral("downloading"));
        QTRY_VERIFY_WITH_TIMEOUT(m_service->status() != QLatin1String("downloading"), 20000);
    }

    QStringList filesUnderTemp() const
    {
        QStringList out;
        QDir root(m_temp->path());
        for (const QString &d : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            for (const QString &f : QDir(root.filePath(d)).entryList(QDir::Files))
                out << d + QLatin1Char('/') + f;
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start() != 0);
        QVERIFY(sig::generateKeyPair(&m_publicKey, &m_secretKey));
        QVERIFY(sig::generateKeyPair(&m_otherPublicKey, &m_otherSecretKey));
    }

    void init()
    {
        m_server.reset();
        m_temp = std::make_unique<QTemporaryDir>();
        QVERIFY(m_temp->isValid());
        m_launched.clear();
        m_quits = 0;
        m_launchSucceeds = true;
        m_service = std::make_unique<UpdateService>(environment());
    }

    void cleanup()
    {
        m_service.reset();
        m_temp.reset();
    }

    void versionRule_data()
    {
        QTest::addColumn<QString>("remote");
        QTest::addColumn<QString>("local");
        QTest::addColumn<bool>("newer");
        QTest::newRow("release beats debug") << "vk-release-1"
                                             << "vk-debug-025" << true;
        QTest::newRow("higher number") << "vk-debug-26"
                                       << "vk-debug-025" << true;
        QTest::newRow("same number, leading zero") << "vk-debug-25"
                                                   << "vk-debug-025" << false;
        QTest::newRow("letter case ignored") << "VK-DEBUG-030"
                                             << "vk-debug-025" << true;
        QTest::newRow("debug never beats release") << "vk-debug-999"
                                                   << "vk-release-1" << false;
        QTest::newRow("lower number") << "vk-debug-024"
                                      << "vk-debug-025" << false;
        QTest::newRow("blanks around same") << "  vk-debug-025\t"
                                            << "vk-debug-025" << false;
        QTest::newRow("empty remote") << ""
                                      << "vk-debug-025" << false;
        QTest::newRow("blank remote") << "   "
                                      << "vk-debug-025" << false;
        // A text that is no version is never an update.
        QTest::newRow("other format is no update") << "1.2.3"
                                                   << "vk-debug-025" << false;
        QTest::newRow("made-up text is no update") << "zzz"
                                                   << "vk-debug-025" << false;
        QTest::newRow("other format vs other") << "1.2.3"
                                               << "1.2.4" << false;
        QTest::newRow("same other format") << "1.2.3"
                                           << "1.2.3" << false;
        QTest::newRow("case differs only: exact compare, then equal numbers") << "VK-DEBUG-025"
                                                                              << "vk-debug-025" << false;
        QTest::newRow("overflowing number reads as 0") << "vk-debug-99999999999"
                                                       << "vk-debug-025" << false;
        QTest::newRow("release channel, higher") << "vk-release-3"
                                                 << "vk-release-2" << true;
    }

    void versionRule()
    {
        QFETCH(QString, remote);
        QFETCH(QString, local);
        QFETCH(bool, newer);
        QCOMPARE(UpdateService::isNewerVersion(remote, local), newer);
    }

    void initialState()
    {
        QCOMPARE(m_service->currentVersion(), QStringLiteral("vk-debug-025"));
        QCOMPARE(m_service->latestVersion(), QStringLiteral("vk-debug-025"));
        QCOMPARE(m_service->status(), QStringLiteral("idle"));
        QCOMPARE(m_service->statusMessage(), kMsgIdle);
        QCOMPARE(m_service->releaseNotes().size(), 3);
        QCOMPARE(m_service->releaseNotes().first(), QStringLiteral("Tối ưu tốc độ xử lý và độ ổn định khi làm việc."));
        QCOMPARE(m_service->downloadProgress(), 0.0);
        QVERIFY(m_service->errorMessage().isEmpty());
        QCOMPARE(m_service->portalUrl(), QStringLiteral("https://downloads.example/"));
        QCOMPARE(UpdateService::defaultEnvironment().installerStartDelayMs, 400);
    }

    void versionRuleReachableFromQml()
    {
        QJSEngine engine;
        QJSEngine::setObjectOwnership(m_service.get(), QJSEngine::CppOwnership);
        engine.globalObject().setProperty(QStringLiteral("updateService"), engine.newQObject(m_service.get()));
        QCOMPARE(
            engine.evaluate(QStringLiteral("updateService.isNewerVersion('vk-debug-026', 'vk-debug-025')")).toBool(),
            true);
        QCOMPARE(
            engine.evaluate(QStringLiteral("updateService.isNewerVersion('vk-debug-024', 'vk-debug-025')")).toBool(),
            false);
    }

    void check_data()
    {
        QTest::addColumn<bool>("silent");
        QTest::addColumn<int>("primaryStatus");
        QTest::addColumn<QByteArray>("primaryBody");
        QTest::addColumn<int>("fallbackStatus"); // 0: fallback not served
        QTest::addColumn<QByteArray>("fallbackBody");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("latest");

        const QByteArray newer = manifest({{"version", "vk-debug-026"}});
        const QByteArray same = manifest({{"version", " vk-debug-025 "}});
        const QString available = QStringLiteral("Đã có phiên bản mới: vk-debug-026 (hiện tại: vk-debug-025)");

        QTest::newRow("visible, primary answers")
            << false << 200 << newer << 0 << QByteArray() << 1 << "available" << available << ""
            << "vk-debug-026";
        QTest::newRow("visible, primary fails, fallback answers")
            << false << 500 << QByteArray("oops") << 200 << newer << 2 << "available" << available << ""
            << "vk-debug-026";
        QTest::newRow("visible, both fail")
            << false << 404 << QByteArray() << 503 << QByteArray() << 2 << "error" << kMsgCheckFailed << ""
            << "vk-debug-025";
        QTest::newRow("silent, both fail")
            << true << 404 << QByteArray() << 0 << QByteArray() << 2 << "idle" << kMsgIdle << ""
            << "vk-debug-025";
        QTest::newRow("silent, fallback answers newer")
            << true << 500 << QByteArray() << 200 << newer << 2 << "available" << available << ""
            << "vk-debug-026";
        QTest::newRow("visible, not JSON") << false << 200 << QByteArray("<html>") << 0 << QByteArray() << 1 << "error"
                                           << kMsgBadManifest << "illegal value"
                                           << "vk-debug-025";
        QTest::newRow("visible, not an object") << false << 200 << QByteArray("[1,2]") << 0 << QByteArray() << 1
                                                << "error" << kMsgBadManifest << "no error occurred"
                                                << "vk-debug-025";
        QTest::newRow("silent, not JSON")
            << true << 200 << QByteArray("nope") << 0 << QByteArray() << 1 << "idle" << kMsgIdle << ""
            << "vk-debug-025";
        QTest::newRow("visible, same version")
            << false << 200 << same << 0 << QByteArray() << 1 << "up_to_date" << kMsgUpToDate << ""
            << "vk-debug-025";
        QTest::newRow("silent, same version")
            << true << 200 << same << 0 << QByteArray() << 1 << "idle" << kMsgIdle << ""
            << "vk-debug-025";
        QTest::newRow("visible, version not a string") << false << 200 << manifest({{"version", 26}}) << 0
                                                       << QByteArray() << 1 << "up_to_date" << kMsgUpToDate << ""
                                                       << "vk-debug-025";
        // A version text that does not follow the pattern offers nothing,
        // even over the plain-http fallback with an installer address.
        const QByteArray madeUp = manifest({{"version", "zzz"}, {"windowsUrl", "http://127.0.0.1:1/x.exe"}});
        QTest::newRow("visible, made-up version")
            << false << 200 << madeUp << 0 << QByteArray() << 1 << "up_to_date" << kMsgUpToDate << ""
            << "vk-debug-025";
        QTest::newRow("silent, primary down, fallback offers made-up version")
            << true << 503 << QByteArray() << 200 << madeUp << 2 << "idle" << kMsgIdle << ""
            << "vk-debug-025";
        // The manifest size limit, just at it and just over it.
        const auto padded = [](qint64 size) {
            const QByteArray head = "{\"version\":\"vk-debug-026\",\"pad\":\"";
            return head + QByteArray(size - head.size() - 2, 'x') + "\"}";
        };
        QTest::newRow("visible, manifest at the size limit") << false << 200 << padded(vesk::limits::kMaxManifestBytes)
                                                             << 0 << QByteArray() << 1 << "available" << available << ""
                                                             << "vk-debug-026";
        QTest::newRow("visible, manifest one byte over the limit")
            << false << 200 << padded(vesk::limits::kMaxManifestBytes + 1) << 0 << QByteArray() << 1 << "error"
            << kMsgBadManifest << "larger than 65536 bytes"
            << "vk-debug-025";
        QTest::newRow("silent, manifest far over the limit")
            << true << 200 << padded(8 * 1024 * 1024) << 0 << QByteArray() << 1 << "idle" << kMsgIdle << ""
            << "vk-debug-025";
    }

    void check()
    {
        QFETCH(bool, silent);
        QFETCH(int, primaryStatus);
        QFETCH(QByteArray, primaryBody);
        QFETCH(int, fallbackStatus);
        QFETCH(QByteArray, fallbackBody);
        QFETCH(int, requests);

        m_server.setRoute(kPrimary, primaryStatus, primaryBody);
        if (fallbackStatus)
            m_server.setRoute(kFallback, fallbackStatus, fallbackBody);

        QSignalSpy statusSpy(m_service.get(), &UpdateService::statusChanged);
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        runCheck(silent, requests);
        const qint64 after = QDateTime::currentMSecsSinceEpoch();

        QTEST(m_service->status(), "status");
        QTEST(m_service->statusMessage(), "message");
        QFETCH(QString, error);
        QVERIFY2(m_service->errorMessage().contains(error, Qt::CaseInsensitive), qPrintable(m_service->errorMessage()));
        QCOMPARE(m_service->errorMessage().isEmpty(), error.isEmpty());
        QTEST(m_service->latestVersion(), "latest");
        // Only a newer version with an installer address holds the user.
        QCOMPARE(m_service->updateRequired(), false);
        if (silent && m_service->status() == QLatin1String("idle"))
            QCOMPARE(statusSpy.count(), 0);

        // Each manifest request carries its own send time and the headers.
        const auto primary = m_server.seen(kPrimary);
        const auto fallback = m_server.seen(kFallback);
        QCOMPARE(primary.size(), 1);
        QCOMPARE(fallback.size(), requests - 1);
        qint64 lastStamp = before;
        for (const auto &s : primary + fallback) {
            bool ok = false;
            const qint64 t = s.query.queryItemValue(QStringLiteral("t")).toLongLong(&ok);
            QVERIFY(ok);
            QVERIFY(t >= lastStamp && t <= after);
            lastStamp = t;
            QCOMPARE(s.headers.value("user-agent"),
                     QByteArray("Mozilla/5.0 (Windows NT 10.0; Win64; x64) VeskVaroravudERP/1.0"));
            QCOMPARE(s.headers.value("accept"), QByteArray("application/json, */*"));
            QCOMPARE(s.headers.value("cache-control"), QByteArray("no-cache"));
        }
    }

    void unreachableServersEndVisibleCheckInError()
    {
        UpdateService::Environment env = environment();
        env.manifestUrl = QStringLiteral("http://127.0.0.1:1/version.json");
        env.fallbackUrl = QStringLiteral("http://127.0.0.1:1/download/version.json");
        m_service = std::make_unique<UpdateService>(env);
        runCheck(false, 2);
        QCOMPARE(m_service->status(), QStringLiteral("error"));
        QCOMPARE(m_service->statusMessage(), kMsgCheckFailed);
        QVERIFY(m_service->errorMessage().isEmpty());
    }

    void secondCheckWhileCheckingDoesNothing()
    {
        m_server.setRoute(kPrimary, 200, manifest({{"version", "vk-debug-025"}}));
        QSignalSpy finished(nam(), &QNetworkAccessManager::finished);
        m_service->checkForUpdates(false);
        m_service->checkForUpdates(false);
        m_service->checkForUpdates(true);
        QTRY_COMPARE(finished.count(), 1);
        QTest::qWait(50);
        QCOMPARE(m_server.seen(kPrimary).size(), 1);
        QCOMPARE(m_service->status(), QStringLiteral("up_to_date"));
    }

    void silentCheckCompletesAVisibleOneStartedMeanwhile()
    {
        // The silent check's reply arrives while a visible check, started
        // after it, still waits on a server that never finishes its answer.
        const QString stalled = QStringLiteral("/stalled/version.json");
        m_server.setRoute(kPrimary, 200, manifest({{"version", "vk-debug-025"}}));
        m_server.setRoute(stalled, 200, manifest({{"version", "vk-debug-025"}}), LocalFileServer::Mode::Stall);
        QSignalSpy finished(nam(), &QNetworkAccessManager::finished);
        m_service->checkForUpdates(true);
        UpdateService::Environment env = environment();
        env.manifestUrl = m_server.url(stalled);
        m_service->setEnvironment(env);
        m_service->checkForUpdates(false);
        QCOMPARE(m_service->status(), QStringLiteral("checking"));
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(m_service->status(), QStringLiteral("up_to_date"));
        QCOMPARE(m_service->statusMessage(), kMsgUpToDate);
        QCOMPARE(m_server.seen(stalled).size(), 1);
    }

    void installerFolderCannotBeMade()
    {
        // A plain file where the temporary folder should be.
        const QString blocker = QDir(m_temp->path()).filePath(QStringLiteral("not-a-folder"));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        UpdateService::Environment env = environment();
        env.tempDir = QDir(blocker).filePath(QStringLiteral("tmp"));
        m_service = std::make_unique<UpdateService>(env);
        m_server.setRoute(kInstaller, 200, signedInstaller(1200000, m_secretKey));
        offerVersion(QStringLiteral("vk-debug-026"));

        QSignalSpy progress(m_service.get(), &UpdateService::downloadProgressChanged);
        m_service->downloadAndInstall();
        QCOMPARE(m_service->status(), QStringLiteral("error"));
        QCOMPARE(m_service->statusMessage(), QStringLiteral("Không thể tạo file tạm để tải bản cập nhật."));
        QVERIFY(!m_service->errorMessage().isEmpty());
        QCOMPARE(progress.count(), 0);
        QTest::qWait(50);
        QVERIFY(m_server.seen(kInstaller).isEmpty());
    }

    void manifestFieldsAndNotes()
    {
        QSignalSpy info(m_service.get(), &UpdateService::updateInfoChanged);
        m_server.setRoute(kPrimary, 200,
                          manifest({{"version", "vk-debug-026"},
                                    {"portalUrl", "https://portal.example/new"},
                                    {"notes", QJsonArray{"a", 5, "c"}}}));
        runCheck(false, 1);
        QCOMPARE(info.count(), 1);
        QCOMPARE(m_service->releaseNotes(), (QStringList{"a", "", "c"}));
        QCOMPARE(m_service->portalUrl(), QStringLiteral("https://portal.example/new"));

        // No notes, then an empty list: the notes held stay; an empty portal is ignored.
        m_server.setRoute(kPrimary, 200, manifest({{"version", "vk-debug-026"}, {"portalUrl", ""}}));
        runCheck(false, 1);
        m_server.setRoute(kPrimary, 200, manifest({{"version", "vk-debug-026"}, {"notes", QJsonArray()}}));
        runCheck(false, 1);
        QCOMPARE(info.count(), 3);
        QCOMPARE(m_service->releaseNotes(), (QStringList{"a", "", "c"}));
        QCOMPARE(m_service->portalUrl(), QStringLiteral("https://portal.example/new"));

        // Newer version without an installer address: reported, but it holds
        // nobody, neither before nor after the download attempt.
        QCOMPARE(m_service->status(), QStringLiteral("available"));
        QCOMPARE(m_service->updateRequired(), false);
        m_service->downloadAndInstall();
        QCOMPARE(m_service->status(), QStringLiteral("error"));
        QCOMPARE(m_service->updateRequired(), false);
        QCOMPARE(m_service->statusMessage(),
                 QStringLiteral("Không tìm thấy đường dẫn tải bộ cài cho hệ điều hành này."));
        QCOMPARE(m_service->errorMessage(), QStringLiteral("Missing download URL"));
        QCOMPARE(m_service->latestVersion(), QStringLiteral("vk-debug-026"));
    }

    void downloadWithProgress_data()
    {
        QTest::addColumn<bool>("knownSize");
        QTest::newRow("with total size") << true;
        QTest::newRow("without total size") << false;
    }

    void downloadWithProgress()
    {
        QFETCH(bool, knownSize);
        const QByteArray installer = signedInstaller(3 * 1000 * 1000, m_secretKey);
        m_server.setRoute(kInstaller, 200, installer,
                          knownSize ? LocalFileServer::Mode::Trickle : LocalFileServer::Mode::NoLength);
        UpdateService::Environment env = environment();
        env.installerStartDelayMs = 400;
        QElapsedTimer sinceInstalling;
        qint64 launchDelay = -1;
        env.startInstaller = [&](const QString &path, QString *) {
            launchDelay = sinceInstalling.elapsed();
            m_launched << path;
            return true;
        };
        m_service = std::make_unique<UpdateService>(env);
        connect(m_service.get(), &UpdateService::statusChanged, this, [&]() {
            if (m_service->status() == QLatin1String("installing"))
                sinceInstalling.start();
        });
        offerVersion(QStringLiteral("vk-debug-026"));

        QList<double> progress;
        connect(m_service.get(), &UpdateService::downloadProgressChanged, this,
                [&]() { progress << m_service->downloadProgress(); });
        download();

        QCOMPARE(m_service->status(), QStringLiteral("installing"));
        QCOMPARE(m_service->statusMessage(), QStringLiteral("Tải hoàn tất! Đang mở trình cài đặt cập nhật..."));
        QVERIFY(m_service->errorMessage().isEmpty());
        QCOMPARE(progress.first(), 0.0);
        QCOMPARE(progress.last(), 1.0);
        for (int i = 1; i < progress.size(); ++i)
            QVERIFY(progress[i] >= progress[i - 1] && progress[i] <= 1.0);
        const bool fractions =
            std::any_of(progress.cbegin(), progress.cend(), [](double p) { return p > 0.0 && p < 1.0; });
        // Without a total the bar stays at 0 until the download completes.
        QCOMPARE(fractions, knownSize);

        const QString headerAccept = QString::fromLatin1(m_server.seen(kInstaller).first().headers.value("accept"));
        QCOMPARE(headerAccept, QStringLiteral("*/*"));

        // The installer starts after the delay, from the file that was checked,
        // and the program quits.
        QTRY_COMPARE(m_launched.size(), 1);
        QVERIFY2(launchDelay >= 390, qPrintable(QString::number(launchDelay)));
        QCOMPARE(m_quits, 1);
        const QFileInfo started(m_launched.first());
        QCOMPARE(started.fileName(), QStringLiteral("Vesk-Varoravud-ERP-Setup-vk-debug-026.exe"));
        QCOMPARE(QFileInfo(started.absolutePath()).absolutePath(), QFileInfo(m_temp->path()).absoluteFilePath());
        // The download folder is private to this user.
        const QFileDevice::Permissions folder = QFileInfo(started.absolutePath()).permissions();
        QVERIFY(folder.testFlag(QFileDevice::ReadOwner) && folder.testFlag(QFileDevice::WriteOwner)
                && folder.testFlag(QFileDevice::ExeOwner));
        QCOMPARE(int(folder & 0x00FF), 0); // nothing for group or others
        QFile f(started.absoluteFilePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), installer);
    }

    // What happens to each installer: "install"; "retry" (a transfer error:
    // the overlay keeps offering the download); "refuse" (it arrived whole but
    // failed its checks: no update, nothing holds the user).
    void installerRejected_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<bool>("withKey");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("detail");

        QTest::newRow("999,999 bytes, signed") << signedInstaller(999999, m_secretKey) << 200 << true << "refuse"
                                               << "smaller";
        QTest::newRow("1,000,000 bytes, signed") << signedInstaller(1000000, m_secretKey) << 200 << true << "install"
                                                 << "";
        QTest::newRow("unsigned") << filler(1500000) << 200 << true << "refuse"
                                  << "not signed";
        QByteArray tampered = signedInstaller(1500000, m_secretKey);
        tampered[700000] = static_cast<char>(tampered[700000] ^ 0x01);
        QTest::newRow("tampered") << tampered << 200 << true << "refuse"
                                  << "not valid";
        QByteArray badSignature = signedInstaller(1500000, m_secretKey);
        badSignature[badSignature.size() - sig::kTrailerSize - 1] ^= 0x40;
        QTest::newRow("broken signature") << badSignature << 200 << true << "refuse"
                                          << "not valid";
        QByteArray otherVersion = signedInstaller(1500000, m_secretKey, QStringLiteral("vk-debug-027"));
        QTest::newRow("signed for another version") << otherVersion << 200 << true << "refuse"
                                                    << "another version";
        // A downgrade: an older signed installer offered as a newer version.
        QTest::newRow("older installer offered as newer")
            << signedInstaller(1500000, m_secretKey, QStringLiteral("vk-debug-020")) << 200 << true << "refuse"
            << "another version";
        QTest::newRow("version text altered after signing")
            << QByteArray(otherVersion).replace("vk-debug-027", "vk-debug-026") << 200 << true << "refuse"
            << "not valid";
        QTest::newRow("earlier layout, no version signed")
            << oldLayoutInstaller(1500000, m_secretKey) << 200 << true << "refuse"
            << "not signed";
        QTest::newRow("signed with another key")
            << signedInstaller(1500000, m_otherSecretKey) << 200 << true << "refuse"
            << "not valid";
        QTest::newRow("no publisher key configured")
            << signedInstaller(1500000, m_secretKey) << 200 << false << "refuse"
            << "No publisher key";
        QTest::newRow("server error") << signedInstaller(1500000, m_secretKey) << 404 << true << "retry"
                                      << "Not Found";
    }

    void installerRejected()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, httpStatus);
        QFETCH(bool, withKey);
        QFETCH(QString, outcome);
        QFETCH(QString, detail);

        if (!withKey) {
            UpdateService::Environment env = environment();
            env.publicKeys.clear();
            m_service = std::make_unique<UpdateService>(env);
        }
        m_server.setRoute(kInstaller, httpStatus, body);
        offerVersion(QStringLiteral("vk-debug-026"));
        QCOMPARE(m_service->updateRequired(), true);
        QSignalSpy required(m_service.get(), &UpdateService::updateRequiredChanged);
        download();

        if (outcome == QLatin1String("install")) {
            QCOMPARE(m_service->status(), QStringLiteral("installing"));
            QTRY_COMPARE(m_launched.size(), 1);
            QCOMPARE(filesUnderTemp().size(), 1);
            return;
        }
        QCOMPARE(m_service->status(), QStringLiteral("error"));
        QVERIFY2(m_service->errorMessage().contains(detail), qPrintable(m_service->errorMessage()));
        QVERIFY2(filesUnderTemp().isEmpty(), qPrintable(filesUnderTemp().join(',')));
        QTest::qWait(60);
        QVERIFY(m_launched.isEmpty());
        QCOMPARE(m_quits, 0);
        // The update view still names the offered version.
        QCOMPARE(m_service->latestVersion(), QStringLiteral("vk-debug-026"));
        if (outcome == QLatin1String("retry")) {
            QCOMPARE(m_service->statusMessage(), kMsgDownloadFailed);
            QCOMPARE(m_service->updateRequired(), true); // the overlay offers the retry
            return;
        }
        QCOMPARE(m_service->statusMessage(), kMsgInstallerRejected);
        QCOMPARE(m_service->updateRequired(), false);
        QCOMPARE(required.count(), 1);
        // Offered again, the refused version still holds nobody; a later one does.
        offerVersion(QStringLiteral("vk-debug-026"));
        QCOMPARE(m_service->updateRequired(), false);
        offerVersion(QStringLiteral("vk-debug-027"));
        QCOMPARE(m_service->updateRequired(), true);
    }

    // The installer size limit, just at it and just over it, with and without
    // an announced length.
    void installerSizeLimit_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("announced");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("at the limit") << qint64(1500000) << true << true;
        QTest::newRow("one byte over, announced") << qint64(1500001) << true << false;
        QTest::newRow("over, not announced") << qint64(1600000) << false << false;
    }

    void installerSizeLimit()
    {
        QFETCH(qint64, size);
        QFETCH(bool, announced);
        QFETCH(bool, accepted);
        UpdateService::Environment env = environment();
        env.maxInstallerBytes = 1500000;
        m_service = std::make_unique<UpdateService>(env);
        m_server.setRoute(kInstaller, 200, signedInstaller(size, m_secretKey),
                          announced ? LocalFileServer::Mode::Normal : LocalFileServer::Mode::NoLength);
        offerVersion(QStringLiteral("vk-debug-026"));
        download();
        if (accepted) {
            QCOMPARE(m_service->status(), QStringLiteral("installing"));
            QTRY_COMPARE(m_launched.size(), 1);
            return;
        }
        QCOMPARE(m_service->status(), QStringLiteral("error"));
        QCOMPARE(m_service->statusMessage(), kMsgInstallerRejected);
        QCOMPARE(m_service->errorMessage(), QStringLiteral("Installer larger than 1500000 bytes"));
        QCOMPARE(m_service->updateRequired(), false);
        QVERIFY(filesUnderTemp().isEmpty());
        QVERIFY(m_launched.isEmpty());
        QCOMPARE(UpdateService::defaultEnvironment().maxInstallerBytes, vesk::limits::kMaxInstallerBytes);
    }

    // The publisher tool signs for the version given, refuses a text that is
    // no version, and what it signs is accepted for that version only.
    void signingToolBindsTheVersion()
    {
        const auto run = [](const QStringList &args, QByteArray *out = nullptr) {
            QProcess p;
            p.start(QStringLiteral(VESK_SIGN_TOOL), args);
            if (!p.waitForFinished(30000))
                return -1;
            if (out)
                *out = p.readAllStandardOutput();
            return p.exitCode();
        };
        const QString key = QDir(m_temp->path()).filePath(QStringLiteral("publisher.key"));
        const QString file = QDir(m_temp->path()).filePath(QStringLiteral("setup.exe"));
        QByteArray publicKey;
        QCOMPARE(run({QStringLiteral("keygen"), key}, &publicKey), 0);
        QFile installer(file);
        QVERIFY(installer.open(QIODevice::WriteOnly));
        installer.write(filler(1200000));
        installer.close();
        QCOMPARE(run({QStringLiteral("sign"), key, file}), 2); // no version: usage
        QCOMPARE(run({QStringLiteral("sign"), key, QStringLiteral("2.0"), file}), 2);
        QCOMPARE(QFileInfo(file).size(), 1200000);
        QCOMPARE(run({QStringLiteral("sign"), key, QStringLiteral("vk-debug-026"), file}), 0);
        const QString pk = QString::fromLatin1(publicKey.trimmed());
        QCOMPARE(run({QStringLiteral("verify"), pk, QStringLiteral("vk-debug-026"), file}), 0);
        QCOMPARE(run({QStringLiteral("verify"), pk, QStringLiteral("vk-debug-027"), file}), 1);
        QCOMPARE(sig::verifyFile(file, {pk}, QStringLiteral("vk-debug-026")), sig::Verdict::Valid);
        QCOMPARE(sig::verifyFile(file, {pk}, QStringLiteral("vk-release-001")), sig::Verdict::WrongVersion);
    }

    void launcherFailureKeepsRunning()
    {
        m_launchSucceeds = false;
        m_server.setRoute(kInstaller, 200, signedInstaller(1200000, m_secretKey));
        offerVersion(QStringLiteral("vk-debug-026"));
        QStringList statuses;
        connect(m_service.get(), &UpdateService::statusChanged, this, [&]() { statuses << m_service->status(); });
        download();
        QTRY_COMPARE(statuses, (QStringList{"downloading", "installing", "error"}));
        QCOMPARE(m_service->statusMessage(), kMsgDownloadFailed);
        QCOMPARE(m_service->errorMessage(), QStringLiteral("launch refused"));
        QCOMPARE(m_launched.size(), 1);
        QCOMPARE(m_quits, 0);
    }

    // A version text with path parts in it is no version: it is not offered,
    // and the installer name would not leave the folder anyway.
    void versionTextCannotLeaveTheFolder()
    {
        m_server.setRoute(
            kPrimary, 200,
            manifest({{"version", "../../../evil/vk-debug-026\\x"}, {"windowsUrl", m_server.url(kInstaller)}}));
        runCheck(false, 1);
        QCOMPARE(m_service->status(), QStringLiteral("up_to_date"));
        QCOMPARE(m_service->latestVersion(), QStringLiteral("vk-debug-025"));
        QCOMPARE(m_service->updateRequired(), false);
        QCOMPARE(UpdateService::installerFileName(QStringLiteral("../../../evil/vk-debug-026\\x")),
                 QStringLiteral("Vesk-Varoravud-ERP-Setup-.._.._.._evil_vk-debug-026_x.exe"));
    }

    // An installer address that is blank or no web address counts as none:
    // the version is reported, nothing holds the user, and a download names
    // the missing address.
    void installerAddressMustBeWeb_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("blank") << " ";
        QTest::newRow("ftp") << "ftp://127.0.0.1/setup.exe";
        QTest::newRow("file") << "file:///tmp/setup.exe";
        QTest::newRow("no host") << "http://";
    }

    void installerAddressMustBeWeb()
    {
        QFETCH(QString, address);
        m_server.setRoute(kPrimary, 200, manifest({{"version", "vk-debug-026"}, {"windowsUrl", address}}));
        runCheck(true, 1);
        QCOMPARE(m_service->status(), QStringLiteral("available"));
        QCOMPARE(m_service->updateRequired(), false);
        m_service->downloadAndInstall();
        QCOMPARE(m_service->status(), QStringLiteral("error"));
        QCOMPARE(m_service->errorMessage(), QStringLiteral("Missing download URL"));
        QCOMPARE(m_service->updateRequired(), false);
    }

    // Version texts are bounded and their numbers compared without leading
    // zeros: a 300-digit version offers nothing, and the installer's file
    // name never grows past a file name's limit.
    void versionTextsAreBounded()
    {
        const QString huge = QStringLiteral("vk-debug-") + QString(300, QLatin1Char('9'));
        const QString zeros = QStringLiteral("vk-debug-") + QString(300, QLatin1Char('0')) + QStringLiteral("26");
        QCOMPARE(UpdateService::isNewerVersion(huge, QStringLiteral("vk-debug-025")), false);
        QCOMPARE(UpdateService::isNewerVersion(zeros, QStringLiteral("vk-debug-025")), false);
        QCOMPARE(UpdateService::isNewerVersion(QStringLiteral("vk-debug-0000000026"), QStringLiteral("vk-debug-025")),
                 true);
        QCOMPARE(UpdateService::isNewerVersion(QStringLiteral("vk-debug-0000000025"), QStringLiteral("vk-debug-025")),
                 false);
        QVERIFY(UpdateService::installerFileName(huge).toUtf8().size() < 128);

        for (const QString &version : {huge, zeros}) {
            m_server.setRoute(kPrimary, 200,
                              manifest({{"version", version}, {"windowsUrl", m_server.url(kInstaller)}}));
            runCheck(false, 1);
            QCOMPARE(m_service->status(), QStringLiteral("up_to_date"));
            QCOMPARE(m_service->latestVersion(), QStringLiteral("vk-debug-025"));
            QCOMPARE(m_service->updateRequired(), false);
        }
    }

    // An installer that cannot be fetched or saved holds the user for one
    // retry; after it the version counts as no update for this run, with the
    // reason on the status, and a new service (the next start) offers it
    // again.
    void unobtainableInstallerEndsAfterOneRetry_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("detail");
        QTest::newRow("404") << "404"
                             << "Not Found";
        QTest::newRow("closed port") << "closed"
                                     << "Connection refused";
        QTest::newRow("stalls") << "stall"
                                << "Operation canceled";
        QTest::newRow("slower than the minimum rate") << "slow"
                                                      << "minimum rate";
        QTest::newRow("never answers, deadline") << "hold"
                                                 << "time allowed";
        QTest::newRow("temporary file cannot be made") << "tempfile"
                                                       << "";
    }

    void unobtainableInstallerEndsAfterOneRetry()
    {
        QFETCH(QString, kind);
        QFETCH(QString, detail);
        UpdateService::Environment env = environment();
        env.installerIdleTimeoutMs = 400;
        env.installerDeadlineMs = kind == QLatin1String("hold") ? 600 : 20000;
        if (kind == QLatin1String("hold"))
            env.installerIdleTimeoutMs = 60000;
        if (kind == QLatin1String("slow")) {
            env.installerRateWindowMs = 200;
            env.installerMinBytesPerWindow = 50 * 1024 * 1024;
        }
        if (kind == QLatin1String("tempfile")) {
            const QString blocker = QDir(m_temp->path()).filePath(QStringLiteral("not-a-folder"));
            QFile file(blocker);
            QVERIFY(file.open(QIODevice::WriteOnly));
            env.tempDir = QDir(blocker).filePath(QStringLiteral("tmp"));
        }
        m_service = std::make_unique<UpdateService>(env);

        QString address = m_server.url(kInstaller);
        if (kind == QLatin1String("closed")) {
            QTcpServer gone;
            QVERIFY(gone.listen(QHostAddress::LocalHost, 0));
            address = QStringLiteral("http://127.0.0.1:%1/setup.exe").arg(gone.serverPort());
        } else if (kind == QLatin1String("stall")) {
            m_server.setRoute(kInstaller, 200, signedInstaller(1200000, m_secretKey), LocalFileServer::Mode::Stall);
        } else if (kind == QLatin1String("slow")) {
            m_server.setRoute(kInstaller, 200, signedInstaller(1200000, m_secretKey), LocalFileServer::Mode::Trickle);
        } else if (kind == QLatin1String("hold")) {
            m_server.setRoute(kInstaller, 200, {}, LocalFileServer::Mode::Hold);
        } else if (kind == QLatin1String("tempfile")) {
            m_server.setRoute(kInstaller, 200, signedInstaller(1200000, m_secretKey));
        }
        m_server.setRoute(kPrimary, 200, manifest({{"version", "vk-debug-026"}, {"windowsUrl", address}}));
        runCheck(true, 1);
        QCOMPARE(m_service->updateRequired(), true);

        for (int attempt = 1; attempt <= UpdateService::kInstallerAttempts; ++attempt) {
            m_service->downloadAndInstall();
            QTRY_VERIFY_WITH_TIMEOUT(m_service->status() == QLatin1String("error"), 10000);
            const bool last = attempt == UpdateService::kInstallerAttempts;
            QCOMPARE(m_service->updateRequired(), !last);
            QVERIFY(!m_service->errorMessage().isEmpty());
            QVERIFY2(m_service->errorMessage().contains(detail), qPrintable(m_service->errorMessage()));
            if (!last) {
                QVERIFY(m_service->statusMessage() == kMsgDownloadFailed
                        || m_service->statusMessage() == QStringLiteral("Không thể tạo file tạm để tải bản cập nhật."));
            }
        }
        QVERIFY(m_service->statusMessage().startsWith(QStringLiteral("Không tải được bộ cài bản vk-debug-026")));
        QVERIFY(filesUnderTemp().isEmpty());
        QVERIFY(m_launched.isEmpty());

        // A later check in the same run does not bring the overlay back.
        runCheck(true, 1);
        QCOMPARE(m_service->updateRequired(), false);

        // The next start checks again.
        m_service = std::make_unique<UpdateService>(env);
        runCheck(true, 1);
        QCOMPARE(m_service->updateRequired(), true);
    }

    // A manifest that never arrives ends the visible check in time, and the
    // next press checks again.
    void stalledManifestEndsTheCheck()
    {
        UpdateService::Environment env = environment();
        env.manifestIdleTimeoutMs = 60000;
        env.manifestDeadlineMs = 400;
        m_service = std::make_unique<UpdateService>(env);
        m_server.setRoute(kPrimary, 200, {}, LocalFileServer::Mode::Hold);
        m_server.setRoute(kFallback, 200, manifest({{"version", "vk-debug-025"}}), LocalFileServer::Mode::Stall);
        m_service->checkForUpdates(true); // the silent check at start-up
        m_service->checkForUpdates(false);
        QCOMPARE(m_service->status(), QStringLiteral("checking"));
        QTRY_COMPARE_WITH_TIMEOUT(m_service->status(), QStringLiteral("error"), 5000);
        QCOMPARE(m_service->statusMessage(), kMsgCheckFailed);

        m_server.setRoute(kPrimary, 200, manifest({{"version", "vk-debug-025"}}));
        m_service->checkForUpdates(false);
        QCOMPARE(m_service->status(), QStringLiteral("checking"));
        QTRY_COMPARE_WITH_TIMEOUT(m_service->status(), QStringLiteral("up_to_date"), 5000);
    }

    void defaultLauncherStartsTheVerifiedFile()
    {
        // A signed shell script stands in for the installer: it leaves a mark
        // and stops before the padding and the signature.
        const QString marker = QDir(m_temp->path()).filePath(QStringLiteral("started.txt"));
        QByteArray script = "#!/bin/sh\necho started > \"$VESK_TEST_MARKER\"\nexit 0\n";
        script.append(filler(1100000));
        qputenv("VESK_TEST_MARKER", marker.toLocal8Bit());

        UpdateService::Environment env = environment();
        env.startInstaller = nullptr; // the real launcher
        m_service = std::make_unique<UpdateService>(env);
        m_server.setRoute(kInstaller, 200, sig::signPayload(script, QStringLiteral("vk-debug-026"), m_secretKey));
        offerVersion(QStringLiteral("vk-debug-026"));
        download();
        QCOMPARE(m_service->status(), QStringLiteral("installing"));
        QTRY_COMPARE(m_quits, 1);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(marker), 10000);
        QFile f(marker);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll().trimmed(), QByteArray("started"));
    }

    void downloadWhileDownloadingAndDestroyMidway()
    {
        m_server.setRoute(kInstaller, 200, signedInstaller(4000000, m_secretKey), LocalFileServer::Mode::Stall);
        offerVersion(QStringLiteral("vk-debug-026"));
        m_service->downloadAndInstall();
        QCOMPARE(m_service->status(), QStringLiteral("downloading"));
        QTRY_VERIFY(m_service->downloadProgress() > 0.0);
        QVERIFY(m_service->downloadProgress() < 1.0);

        m_service->downloadAndInstall();   // ignored while one runs
        m_service->checkForUpdates(false); // ignored too
        QTest::qWait(50);
        QCOMPARE(m_server.seen(kInstaller).size(), 1);
        QCOMPARE(m_server.seen(kPrimary).size(), 1);

        QSignalSpy status(m_service.get(), &UpdateService::statusChanged);
        m_service.reset(); // must not run any reply handler or crash
        QCOMPARE(status.count(), 0);
        QTest::qWait(50);
        QVERIFY(m_launched.isEmpty());
    }

    void portalOpensOnlyWebAddresses_data()
    {
        QTest::addColumn<QString>("portal");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://downloads.example/" << true;
        QTest::newRow("http") << "http://downloads.example/x" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("program") << "/usr/bin/xterm" << false;
    }

    void portalOpensOnlyWebAddresses()
    {
        QFETCH(QString, portal);
        QFETCH(bool, opened);
        QList<QUrl> asked;
        UpdateService::Environment env = environment();
        env.openUrl = [&asked](const QUrl &url) {
            asked << url;
            return true;
        };
        m_service = std::make_unique<UpdateService>(env);
        m_server.setRoute(kPrimary, 200, manifest({{"version", "vk-debug-025"}, {"portalUrl", portal}}));
        runCheck(false, 1);
        QCOMPARE(m_service->portalUrl(), portal);
        m_service->openDownloadPortal();
        QCOMPARE(asked.size(), opened ? 1 : 0);
        if (opened)
            QCOMPARE(asked.first(), QUrl(portal));
    }
};

QTEST_GUILESS_MAIN(TestUpdateService)
#include "tst_update_service.moc"
