#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

// Who is signed in, and what the interface may offer them. The backend stays
// the authority on every permission; this only decides what is shown.
class AuthService : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isAuthenticated READ isAuthenticated NOTIFY authStateChanged)
    Q_PROPERTY(QVariantMap currentUser READ currentUser NOTIFY currentUserChanged)
    Q_PROPERTY(QString currentUsername READ currentUsername NOTIFY currentUserChanged)
    Q_PROPERTY(QString currentFullName READ currentFullName NOTIFY currentUserChanged)
    Q_PROPERTY(QString currentRoleCode READ currentRoleCode NOTIFY currentUserChanged)
    // Why the backend ended the last sign-in (a revoked session, a locked
    // account); empty after a sign-out by hand and once somebody signs in.
    Q_PROPERTY(QString signOutMessage READ signOutMessage NOTIFY signOutMessageChanged)

public:
    explicit AuthService(QObject *parent = nullptr);
    ~AuthService() override;
    static AuthService *instance();

    bool isAuthenticated() const { return m_authenticated; }
    QVariantMap currentUser() const { return m_currentUser; }
    QString currentUsername() const;
    QString currentFullName() const;
    QString currentRoleCode() const;
    QString signOutMessage() const { return m_signOutMessage; }

    Q_INVOKABLE bool hasPermission(const QString &module, const QString &action = QStringLiteral("view")) const;
    Q_INVOKABLE static QString sanitizeUsername(const QString &input);
    Q_INVOKABLE void login(const QString &username, const QString &password);
    Q_INVOKABLE void logout();
    // The placeholder administrator of the --test walkthrough; refused unless
    // the program was started with --test.
    Q_INVOKABLE void setMockAuthenticated(bool auth);

    // Whether the placeholder sign-in is open to this process. By default
    // true exactly when "--test" is among the program's arguments.
    static bool placeholderSignInAllowed();
    static void setPlaceholderSignInAllowed(bool allowed);

signals:
    void authStateChanged(bool isAuthenticated);
    void currentUserChanged();
    void loginFailed(const QString &errorMessage);
    void loginSucceeded();
    void signOutMessageChanged();

private slots:
    void onLoginCompleted(bool success, const QVariantMap &userData, const QString &errorMsg);
    void onLogoutCompleted();
    void onUnauthorizedDetected();

private:
    bool m_authenticated = false;
    QVariantMap m_currentUser;
    QString m_signOutMessage;

    void setSignOutMessage(const QString &message);

    static AuthService *s_instance;
};
