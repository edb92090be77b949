#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QFile;
class QNetworkAccessManager;
class QNetworkReply;
class QUrl;

// Keeps the client at the newest version: reads the version manifest from the
// download server (falling back to the backend's copy), and on request
// downloads the installer it names, checks the publisher signature, starts
// the installer and quits so that it can replace the running program.
class UpdateService : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString currentVersion READ currentVersion CONSTANT)
    Q_PROPERTY(QString latestVersion READ latestVersion NOTIFY updateInfoChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY statusChanged)
    Q_PROPERTY(QStringList releaseNotes READ releaseNotes NOTIFY updateInfoChanged)
    Q_PROPERTY(double downloadProgress READ downloadProgress NOTIFY downloadProgressChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY statusChanged)
    Q_PROPERTY(QString portalUrl READ portalUrl NOTIFY updateInfoChanged)
    // True while a newer version must be installed before the program can be
    // used: the mandatory-update overlay shows exactly then. A version without
    // an installer address, or whose installer was refused, is reported by
    // the status alone and holds nobody.
    Q_PROPERTY(bool updateRequired READ updateRequired NOTIFY updateRequiredChanged)

public:
    // Everything the service takes from its surroundings. The defaults come
    // from the installation settings and the platform; tests replace parts of
    // it so that nothing is installed and the test process keeps running.
    struct Environment
    {
        QString manifestUrl;
        QString fallbackUrl;
        QString portalUrl;
        QString tempDir;        // the private download folder is made inside it
        QStringList publicKeys; // trusted publisher keys, base64 Ed25519
        int installerStartDelayMs = 400;
        qint64 maxInstallerBytes = 0; // 0: the built-in limit
        // Time limits of the two downloads (0: the built-in limit).
        int manifestIdleTimeoutMs = 0;
        int manifestDeadlineMs = 0;
        int installerIdleTimeoutMs = 0;
        int installerDeadlineMs = 0;
        int installerRateWindowMs = 0;
        qint64 installerMinBytesPerWindow = 0;
        // Starts the installer; false and a reason when it cannot be started.
        std::function<bool(const QString &path, QString *error)> startInstaller;
        // Ends the program after the installer has started.
        std::function<void()> quitApplication;
        // Hands an address to the desktop (the web browser).
        std::function<bool(const QUrl &url)> openUrl;
    };
    static Environment defaultEnvironment();

    explicit UpdateService(QObject *parent = nullptr);
    UpdateService(const Environment &environment, QObject *parent = nullptr);
    ~UpdateService() override;

    // Not for QML: replaces the surroundings (empty hooks keep the defaults).
    void setEnvironment(const Environment &environment);

    QString currentVersion() const;
    QString latestVersion() const { return m_latestVersion; }
    QString status() const { return m_status; }
    QString statusMessage() const { return m_statusMessage; }
    QStringList releaseNotes() const { return m_releaseNotes; }
    double downloadProgress() const { return m_downloadProgress; }
    QString errorMessage() const { return m_errorMessage; }
    QString portalUrl() const { return m_portalUrl; }
    bool updateRequired() const;

    Q_INVOKABLE void checkForUpdates(bool silent = false);
    Q_INVOKABLE void downloadAndInstall();
    Q_INVOKABLE void openDownloadPortal();

    // Also callable from QML: the update overlay decides with the same rule.
    Q_INVOKABLE static bool isNewerVersion(const QString &remoteVersion, const QString &localVersion);

    // The installer's file name for a version offered by a manifest; anything
    // but letters, digits, '.', '_' and '-' is replaced so the name cannot
    // leave the download folder, and the version part is cut short so the
    // name stays a valid file name whatever the manifest says.
    static QString installerFileName(const QString &version);

    // How many times an installer that cannot be fetched or saved is tried
    // (the first download and the user's retry) before the version counts
    // as no update for this run.
    static constexpr int kInstallerAttempts = 2;

signals:
    void statusChanged();
    void updateInfoChanged();
    void downloadProgressChanged();
    void updateRequiredChanged();

private:
    void fetchManifest(const QString &url, bool allowFallback, bool silent);
    void handleManifestReply(QNetworkReply *reply, bool allowFallback, bool silent);
    void applyManifest(const QJsonObject &manifest);
    void handleDownloadFinished();
    void startVerifiedInstaller(const QString &path);
    void discardDownload(const QString &path);
    void installerAttemptFailed(const QString &message, const QString &detail);
    void setStatus(const QString &status, const QString &message, const QString &error);
    void setProgress(double progress);
    void noteUpdateRequired();

    QNetworkAccessManager *m_nam = nullptr;
    QNetworkReply *m_downloadReply = nullptr;
    QFile *m_downloadFile = nullptr;
    QString m_latestVersion;
    QString m_status;
    QString m_statusMessage;
    QStringList m_releaseNotes;
    double m_downloadProgress = 0.0;
    QString m_errorMessage;
    QString m_portalUrl;
    QString m_downloadUrl;
    QString m_rejectedVersion;   // the version whose installer failed its checks or could not be had
    int m_installerFailures = 0; // failed attempts at the installer of m_latestVersion
    bool m_updateRequired = false;

    Environment m_env;
    QString m_downloadDir; // private folder of the running or last download
};
