#include "services/update/update_service.h"

#include "app/app_version.h"
#include "app/read_limits.h"
#include "app/settings.h"
#include "network/bounded_reply.h"
#include "services/update/installer_signature.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

// Nothing in this file writes to the log: update failures are reported to the
// user through the status properties only.

namespace {

const QString kRunningVersion = vesk::appVersion();
const QByteArray kUserAgent = "Mozilla/5.0 (Windows NT 10.0; Win64; x64) VeskVaroravudERP/1.0";

const QString kStatusIdle = QStringLiteral("idle");
const QString kStatusChecking = QStringLiteral("checking");
const QString kStatusAvailable = QStringLiteral("available");
const QString kStatusUpToDate = QStringLiteral("up_to_date");
const QString kStatusDownloading = QStringLiteral("downloading");
const QString kStatusInstalling = QStringLiteral("installing");
const QString kStatusError = QStringLiteral("error");

QString msgIdle()
{
    return QStringLiteral("Hệ thống đang hoạt động ở phiên bản %1.").arg(kRunningVersion);
}
QString msgChecking()
{
    return QStringLiteral("Đang kết nối máy chủ kiểm tra phiên bản mới...");
}
QString msgAvailable()
{
    return QStringLiteral("Đã có phiên bản mới: %1 (hiện tại: %2)");
}
QString msgUpToDate()
{
    return QStringLiteral("Hệ thống đang ở phiên bản mới nhất (%1).");
}
QString msgDownloading()
{
    return QStringLiteral("Đang tải bản cập nhật %1...");
}
QString msgInstalling()
{
    return QStringLiteral("Tải hoàn tất! Đang mở trình cài đặt cập nhật...");
}
QString msgCheckFailed()
{
    return QStringLiteral("Không thể kiểm tra cập nhật. Vui lòng thử lại sau.");
}
QString msgBadManifest()
{
    return QStringLiteral("Dữ liệu phiên bản từ máy chủ không hợp lệ.");
}
QString msgNoInstallerUrl()
{
    return QStringLiteral("Không tìm thấy đường dẫn tải bộ cài cho hệ điều hành này.");
}
QString msgTempFileFailed()
{
    return QStringLiteral("Không thể tạo file tạm để tải bản cập nhật.");
}
QString msgDownloadFailed()
{
    return QStringLiteral("Tải bản cập nhật thất bại. Vui lòng kiểm tra kết nối mạng và thử lại.");
}
QString msgInstallerRejected()
{
    return QStringLiteral("Bộ cài bản %1 không vượt qua kiểm tra và đã bị xóa; bản cập nhật này được bỏ qua. "
                          "Chương trình vẫn dùng được ở phiên bản hiện tại.");
}

QString msgInstallerUnavailable()
{
    return QStringLiteral("Không tải được bộ cài bản %1; bản cập nhật này được bỏ qua trong lần chạy này và sẽ "
                          "được kiểm tra lại ở lần mở chương trình sau. Chương trình vẫn dùng được ở phiên bản "
                          "hiện tại.");
}

// Longest version text taken from a manifest: real ones are a dozen
// characters, and the text becomes part of a file name.
constexpr int kMaxVersionLength = 64;

bool cutForSize(const QNetworkReply *reply)
{
    const BoundedReply *reader = BoundedReply::of(reply);
    return reader && reader->cut() == BoundedReply::Cut::TooLarge;
}

// Why an installer download ended early, for the error detail.
QString cutText(BoundedReply::Cut cut)
{
    switch (cut) {
    case BoundedReply::Cut::Deadline:
        return QStringLiteral("The download did not finish in the time allowed");
    case BoundedReply::Cut::TooSlow:
        return QStringLiteral("The download was slower than the minimum rate");
    case BoundedReply::Cut::SinkFailed:
        return QStringLiteral("The installer file could not be written");
    default:
        return QString();
    }
}

// An address the installer can be fetched from: http or https with a host.
// Anything else (blank, another scheme) counts as no address.
QString installerAddress(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QString();
    return url.toString();
}

// A version number read as a 32-bit decimal, leading zeros aside however
// many there are; a number too wide for 32 bits reads as 0.
int versionNumber(const QString &digits)
{
    qsizetype i = 0;
    while (i < digits.size() && digits.at(i) == QLatin1Char('0'))
        ++i;
    bool ok = false;
    const int value = digits.mid(i).toInt(&ok);
    return ok ? value : 0;
}

QStringList builtInNotes()
{
    return {
        QStringLiteral("Tối ưu tốc độ xử lý và độ ổn định khi làm việc."),
        QStringLiteral("Tự động kiểm tra và cập nhật phiên bản mới."),
        QStringLiteral("Hiển thị đầy đủ thanh menu phân quyền ngay sau khi đăng nhập."),
    };
}

constexpr qint64 kMinimumInstallerSize = 1000000;

QNetworkRequest baseRequest(const QUrl &url, int idleTimeoutMs)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, kUserAgent);
    // Follow redirects, but never from https down to plain http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // No progress for this long aborts the download.
    request.setTransferTimeout(idleTimeoutMs);
    return request;
}

bool startDetachedInstaller(const QString &path, QString *error)
{
    // The folder is private to this user, so owner-only rights are enough.
    if (!QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
        if (error)
            *error = QStringLiteral("Cannot make the installer executable");
        return false;
    }
    QProcess process;
    process.setProgram(path);
    process.setArguments({});
    if (!process.startDetached()) {
        if (error)
            *error = process.errorString();
        return false;
    }
    return true;
}

} // namespace

UpdateService::Environment UpdateService::defaultEnvironment()
{
    Environment env;
    env.manifestUrl = vesk::settings::updateManifestUrl();
    env.fallbackUrl = vesk::settings::updateFallbackUrl();
    env.portalUrl = vesk::settings::downloadPortalUrl();
    env.tempDir = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    env.publicKeys = vesk::settings::updatePublicKeys();
    env.installerStartDelayMs = 400;
    env.maxInstallerBytes = vesk::limits::kMaxInstallerBytes;
    env.manifestIdleTimeoutMs = vesk::limits::kManifestIdleTimeoutMs;
    env.manifestDeadlineMs = vesk::limits::kManifestDeadlineMs;
    env.installerIdleTimeoutMs = vesk::limits::kInstallerIdleTimeoutMs;
    env.installerDeadlineMs = vesk::limits::kInstallerDeadlineMs;
    env.installerRateWindowMs = vesk::limits::kInstallerRateWindowMs;
    env.installerMinBytesPerWindow = vesk::limits::kInstallerMinBytesPerWindow;
    env.startInstaller = startDetachedInstaller;
    env.quitApplication = []() { QCoreApplication::quit(); };
    env.openUrl = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    return env;
}

UpdateService::UpdateService(QObject *parent)
    : UpdateService(defaultEnvironment(), parent)
{
}

UpdateService::UpdateService(const Environment &environment, QObject *parent)
    : QObject(parent),
      m_nam(new QNetworkAccessManager(this)),
      m_latestVersion(kRunningVersion),
      m_status(kStatusIdle),
      m_statusMessage(msgIdle()),
      m_releaseNotes(builtInNotes())
{
    setEnvironment(environment);
}

UpdateService::~UpdateService()
{
    // Cut the reply loose before aborting it: abort() reports "finished" at
    // once, and no reply handler may run on an object being destroyed.
    if (m_downloadReply) {
        QNetworkReply *reply = m_downloadReply;
        m_downloadReply = nullptr;
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        delete reply;
    }
    if (m_downloadFile) {
        m_downloadFile->close();
        delete m_downloadFile;
        m_downloadFile = nullptr;
    }
}

void UpdateService::setEnvironment(const Environment &environment)
{
    const Environment defaults = defaultEnvironment();
    m_env = environment;
    if (m_env.tempDir.isEmpty())
        m_env.tempDir = defaults.tempDir;
    if (m_env.installerStartDelayMs < 0)
        m_env.installerStartDelayMs = defaults.installerStartDelayMs;
    if (m_env.maxInstallerBytes <= 0)
        m_env.maxInstallerBytes = defaults.maxInstallerBytes;
    const auto orDefault = [](auto &value, auto fallback) {
        if (value <= 0)
            value = fallback;
    };
    orDefault(m_env.manifestIdleTimeoutMs, defaults.manifestIdleTimeoutMs);
    orDefault(m_env.manifestDeadlineMs, defaults.manifestDeadlineMs);
    orDefault(m_env.installerIdleTimeoutMs, defaults.installerIdleTimeoutMs);
    orDefault(m_env.installerDeadlineMs, defaults.installerDeadlineMs);
    orDefault(m_env.installerRateWindowMs, defaults.installerRateWindowMs);
    orDefault(m_env.installerMinBytesPerWindow, defaults.installerMinBytesPerWindow);
    if (!m_env.startInstaller)
        m_env.startInstaller = defaults.startInstaller;
    if (!m_env.quitApplication)
        m_env.quitApplication = defaults.quitApplication;
    if (!m_env.openUrl)
        m_env.openUrl = defaults.openUrl;
    m_portalUrl = m_env.portalUrl;
}

QString UpdateService::currentVersion() const
{
    return kRunningVersion;
}

void UpdateService::checkForUpdates(bool silent)
{
    if (m_status == kStatusChecking || m_status == kStatusDownloading)
        return;
    if (!silent)
        setStatus(kStatusChecking, msgChecking(), QString());
    fetchManifest(m_env.manifestUrl, true, silent);
}

void UpdateService::fetchManifest(const QString &url, bool allowFallback, bool silent)
{
    // The stamp defeats caches between us and the download server.
    const QUrl stamped(url + QStringLiteral("?t=") + QString::number(QDateTime::currentMSecsSinceEpoch()));
    QNetworkRequest request = baseRequest(stamped, m_env.manifestIdleTimeoutMs);
    request.setRawHeader("Accept", "application/json, */*");
    request.setRawHeader("Cache-Control", "no-cache");

    QNetworkReply *reply = m_nam->get(request);
    BoundedReply::Limits limits;
    limits.maxBytes = vesk::limits::kMaxManifestBytes;
    limits.deadlineMs = m_env.manifestDeadlineMs;
    BoundedReply::attach(reply, limits);
    connect(reply, &QNetworkReply::finished, this, [this, reply, allowFallback, silent]() {
        handleManifestReply(reply, allowFallback, silent);
        reply->deleteLater();
    });
}

void UpdateService::handleManifestReply(QNetworkReply *reply, bool allowFallback, bool silent)
{
    // Read first: what is left in the reply can still take it over the limit.
    BoundedReply *reader = BoundedReply::of(reply);
    const QByteArray body = reader ? reader->body() : QByteArray();
    // Far too large for a manifest: whatever it is, it is not one.
    if (cutForSize(reply)) {
        if (!silent)
            setStatus(kStatusError, msgBadManifest(),
                      QStringLiteral("Manifest larger than %1 bytes").arg(vesk::limits::kMaxManifestBytes));
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        if (allowFallback)
            fetchManifest(m_env.fallbackUrl, false, silent);
        else if (!silent)
            setStatus(kStatusError, msgCheckFailed(), QString());
        return;
    }

    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
        if (!silent)
            setStatus(kStatusError, msgBadManifest(), parseError.errorString());
        return;
    }

    applyManifest(doc.object());
    emit updateInfoChanged();
    noteUpdateRequired();

    if (isNewerVersion(m_latestVersion, currentVersion())) {
        setStatus(kStatusAvailable, msgAvailable().arg(m_latestVersion, currentVersion()), QString());
    } else if (!silent || m_status == kStatusChecking) {
        // A silent check also completes a visible one started while it ran.
        setStatus(kStatusUpToDate, msgUpToDate().arg(currentVersion()), QString());
    }
}

void UpdateService::applyManifest(const QJsonObject &manifest)
{
    // A text that is no version at all offers nothing: taking it would make
    // any manifest an update.
    const QJsonValue version = manifest.value(QStringLiteral("version"));
    if (version.isString()) {
        const QString v = version.toString().trimmed();
        if (v.size() <= kMaxVersionLength && vesk::isVersionText(v) && v != m_latestVersion) {
            m_latestVersion = v;
            m_installerFailures = 0;
        }
    }

    const QJsonValue portal = manifest.value(QStringLiteral("portalUrl"));
    if (portal.isString() && !portal.toString().isEmpty())
        m_portalUrl = portal.toString();

    const QJsonValue windowsUrl = manifest.value(QStringLiteral("windowsUrl"));
    m_downloadUrl = windowsUrl.isString() ? installerAddress(windowsUrl.toString()) : QString();

    const QJsonArray notes = manifest.value(QStringLiteral("notes")).toArray();
    if (!notes.isEmpty()) {
        QStringList list;
        list.reserve(notes.size());
        for (const QJsonValue &note : notes)
            list << (note.isString() ? note.toString() : QString());
        m_releaseNotes = list;
    }
}

bool UpdateService::isNewerVersion(const QString &remoteVersion, const QString &localVersion)
{
    const QString remote = remoteVersion.trimmed();
    const QString local = localVersion.trimmed();
    if (remote.isEmpty() || remote == local || remote.size() > kMaxVersionLength || local.size() > kMaxVersionLength)
        return false;

    // A text that does not follow the version pattern is never newer.
    const QRegularExpressionMatch r = vesk::versionPattern().match(remote);
    const QRegularExpressionMatch l = vesk::versionPattern().match(local);
    if (!r.hasMatch() || !l.hasMatch())
        return false;

    const auto rank = [](const QString &channel) {
        return channel.compare(QLatin1String("release"), Qt::CaseInsensitive) == 0 ? 2 : 1;
    };
    const int remoteRank = rank(r.captured(1));
    const int localRank = rank(l.captured(1));
    if (remoteRank != localRank)
        return remoteRank > localRank;
    return versionNumber(r.captured(2)) > versionNumber(l.captured(2));
}

QString UpdateService::installerFileName(const QString &version)
{
    QString safe = version;
    for (QChar &c : safe) {
        const ushort u = c.unicode();
        const bool allowed = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '.'
            || u == '_' || u == '-';
        if (!allowed)
            c = QLatin1Char('_');
    }
    return QStringLiteral("Vesk-Varoravud-ERP-Setup-%1.exe").arg(safe.left(kMaxVersionLength));
}

void UpdateService::downloadAndInstall()
{
    if (m_status == kStatusDownloading)
        return;
    if (m_downloadUrl.isEmpty()) {
        setStatus(kStatusError, msgNoInstallerUrl(), QStringLiteral("Missing download URL"));
        return;
    }

    // A download left running (the status moved on while it ran) is dropped.
    if (m_downloadReply) {
        QNetworkReply *old = m_downloadReply;
        m_downloadReply = nullptr;
        disconnect(old, nullptr, this, nullptr);
        old->abort();
        old->deleteLater();
    }
    if (m_downloadFile) {
        m_downloadFile->close();
        delete m_downloadFile;
        m_downloadFile = nullptr;
    }

    // A fresh folder only this user can enter: nobody else can plant or swap
    // the file between its check and its start.
    QDir().mkpath(m_env.tempDir);
    QTemporaryDir dir(QDir(m_env.tempDir).filePath(QStringLiteral("vesk-update-XXXXXX")));
    if (!dir.isValid()) {
        installerAttemptFailed(msgTempFileFailed(), dir.errorString());
        return;
    }
    dir.setAutoRemove(false);
    m_downloadDir = dir.path();
    QFile::setPermissions(m_downloadDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString path = QDir(m_downloadDir).filePath(installerFileName(m_latestVersion));

    m_downloadFile = new QFile(path, this);
    if (!m_downloadFile->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        const QString reason = m_downloadFile->errorString();
        delete m_downloadFile;
        m_downloadFile = nullptr;
        QDir().rmdir(m_downloadDir);
        installerAttemptFailed(msgTempFileFailed(), reason);
        return;
    }

    setProgress(0.0);
    setStatus(kStatusDownloading, msgDownloading().arg(m_latestVersion), QString());

    QNetworkRequest request = baseRequest(QUrl(m_downloadUrl), m_env.installerIdleTimeoutMs);
    request.setRawHeader("Accept", "*/*");
    QNetworkReply *reply = m_nam->get(request);
    m_downloadReply = reply;
    BoundedReply::Limits limits;
    limits.maxBytes = m_env.maxInstallerBytes;
    limits.deadlineMs = m_env.installerDeadlineMs;
    limits.rateWindowMs = m_env.installerRateWindowMs;
    limits.minBytesPerWindow = m_env.installerMinBytesPerWindow;
    // Straight to the file as the bytes come; a write that fails ends the
    // download.
    QPointer<QFile> file = m_downloadFile;
    BoundedReply::attach(reply, limits,
                         [file](const QByteArray &bytes) { return file && file->write(bytes) == bytes.size(); });
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64 total) {
        if (reply == m_downloadReply && total > 0)
            setProgress(static_cast<double>(received) / static_cast<double>(total));
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply]() {
        if (reply == m_downloadReply)
            handleDownloadFinished();
    });
}

void UpdateService::handleDownloadFinished()
{
    QNetworkReply *reply = m_downloadReply;
    BoundedReply *reader = BoundedReply::of(reply);
    if (reader)
        reader->body(); // the rest of the bytes, to the file
    const BoundedReply::Cut cut = reader ? reader->cut() : BoundedReply::Cut::None;
    const bool tooLarge = cut == BoundedReply::Cut::TooLarge;
    const bool failed = !tooLarge && (cut != BoundedReply::Cut::None || reply->error() != QNetworkReply::NoError);
    const QString detail = cut != BoundedReply::Cut::None && !tooLarge ? cutText(cut) : reply->errorString();
    m_downloadReply = nullptr;
    reply->deleteLater();

    QString path;
    if (m_downloadFile) {
        path = m_downloadFile->fileName();
        m_downloadFile->flush();
        m_downloadFile->close();
        delete m_downloadFile;
        m_downloadFile = nullptr;
    }
    const qint64 size = path.isEmpty() ? 0 : QFileInfo(path).size();

    // A transfer that broke off can be tried again: the overlay offers the
    // retry, once.
    if (failed) {
        discardDownload(path);
        installerAttemptFailed(msgDownloadFailed(), detail);
        return;
    }

    // What arrived whole but is no installer of this version by this
    // publisher is refused for good: the version counts as no update, so
    // nothing holds the user at the overlay.
    using namespace vesk::installer_signature;
    QString refusal;
    if (tooLarge || size > m_env.maxInstallerBytes)
        refusal = QStringLiteral("Installer larger than %1 bytes").arg(m_env.maxInstallerBytes);
    else if (size < kMinimumInstallerSize)
        refusal = QStringLiteral("Installer smaller than %1 bytes").arg(kMinimumInstallerSize);
    else if (const Verdict verdict = verifyFile(path, m_env.publicKeys, m_latestVersion); verdict != Verdict::Valid)
        refusal = describe(verdict);
    if (!refusal.isEmpty()) {
        discardDownload(path);
        m_rejectedVersion = m_latestVersion;
        setStatus(kStatusError, msgInstallerRejected().arg(m_latestVersion), refusal);
        return;
    }

    setProgress(1.0);
    setStatus(kStatusInstalling, msgInstalling(), QString());
    QTimer::singleShot(m_env.installerStartDelayMs, this, [this, path]() { startVerifiedInstaller(path); });
}

void UpdateService::startVerifiedInstaller(const QString &path)
{
    QString reason;
    if (!m_env.startInstaller(path, &reason)) {
        // Quitting now would leave the user with neither the old program nor
        // the new one: stay, and say why.
        installerAttemptFailed(msgDownloadFailed(),
                               reason.isEmpty() ? QStringLiteral("The installer could not be started") : reason);
        return;
    }
    m_env.quitApplication();
}

void UpdateService::installerAttemptFailed(const QString &message, const QString &detail)
{
    // An installer that cannot be had must not hold the user at the overlay:
    // after the retry the version counts as no update until the next start,
    // which checks again.
    if (++m_installerFailures >= kInstallerAttempts) {
        m_rejectedVersion = m_latestVersion;
        setStatus(kStatusError, msgInstallerUnavailable().arg(m_latestVersion), detail);
        return;
    }
    setStatus(kStatusError, message, detail);
}

void UpdateService::discardDownload(const QString &path)
{
    if (!path.isEmpty())
        QFile::remove(path);
    if (!m_downloadDir.isEmpty())
        QDir().rmdir(m_downloadDir); // only when empty
}

void UpdateService::openDownloadPortal()
{
    const QUrl url(m_portalUrl);
    const QString scheme = url.scheme().toLower();
    // The portal address can come from a manifest fetched over plain http:
    // never hand the desktop anything but a web page.
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return;
    m_env.openUrl(url);
}

void UpdateService::setStatus(const QString &status, const QString &message, const QString &error)
{
    m_status = status;
    m_statusMessage = message;
    m_errorMessage = error;
    emit statusChanged();
    noteUpdateRequired();
}

bool UpdateService::updateRequired() const
{
    // Only an update the user can actually install holds the window: one
    // with an installer for this system, of a version not already refused.
    if (m_downloadUrl.isEmpty() || m_latestVersion == m_rejectedVersion
        || !isNewerVersion(m_latestVersion, currentVersion()))
        return false;
    return m_status == kStatusAvailable || m_status == kStatusDownloading || m_status == kStatusInstalling
        || m_status == kStatusError;
}

void UpdateService::noteUpdateRequired()
{
    const bool required = updateRequired();
    if (required == m_updateRequired)
        return;
    m_updateRequired = required;
    emit updateRequiredChanged();
}

void UpdateService::setProgress(double progress)
{
    m_downloadProgress = progress;
    emit downloadProgressChanged();
}
