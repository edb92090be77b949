/*
 * Keeps the signed-in user and the signed-in flag in step with what ApiClient reports. Calls to
 * login and logout just forward a request; the state changes later, when the completion signals
 * reach the private slots, which update both members before emitting so that listeners read the
 * new values. A session kept in LocalCache is restored during construction. Role and permission
 * queries are computed from the user map on each call, so nothing derived from it can go stale.
 */
#include "auth/auth_service.h"

#include "network/api_client.h"
#include "storage/local_cache.h"

#include <QCoreApplication>
#include <QDebug>
#include <QRegularExpression>
#include <QVariantList>

#include <optional>

AuthService *AuthService::s_instance = nullptr;

namespace {

// Has three states: no value leaves the decision to the command line, while true or false
// overrides it. Being a local static, it is built on first use and shared by the whole process.
std::optional<bool> &placeholderOverride()
{
    static std::optional<bool> value;
    return value;
}

// An action outside this table is denied, and so is an entry that lacks the flag, because an
// invalid QVariant converts to false.
bool permissionFlag(const QVariantMap &entry, const QString &action)
{
    static const QHash<QString, QString> flags{
        {QStringLiteral("view"), QStringLiteral("canView")},
        {QStringLiteral("create"), QStringLiteral("canCreate")},
        {QStringLiteral("edit"), QStringLiteral("canEdit")},
        {QStringLiteral("delete"), QStringLiteral("canDelete")},
        {QStringLiteral("export"), QStringLiteral("canExport")},
    };
    const auto it = flags.constFind(action);
    if (it == flags.constEnd())
        return false;
    return entry.value(it.value()).toBool();
}

} // namespace

AuthService::AuthService(QObject *parent)
    : QObject(parent)
{
    s_instance = this;

    // The connections are made only here, so ApiClient has to exist before this object; otherwise
    // no sign-in result would ever arrive. The same order holds for LocalCache and the restored
    // session.
    if (ApiClient *api = ApiClient::instance()) {
        connect(api, &ApiClient::loginCompleted, this, &AuthService::onLoginCompleted);
        connect(api, &ApiClient::logoutCompleted, this, &AuthService::onLogoutCompleted);
        connect(api, &ApiClient::unauthorizedDetected, this, &AuthService::onUnauthorizedDetected);
    }

    // A stored sign-in comes back without asking the backend; the first
    // refusal ends it if the backend no longer accepts it.
    if (LocalCache *cache = LocalCache::instance()) {
        const QVariant user = cache->getJson(QStringLiteral("current_user"));
        const QString token = cache->get(QStringLiteral("access_token"));
        if (!token.isEmpty() && user.isValid()) {
            // A cached user that is not a map still restores the sign-in, but with an empty map,
            // for which currentRoleCode answers STAFF. No signal is emitted, since nothing can be
            // connected to this object yet.
            m_currentUser = user.typeId() == QMetaType::QVariantMap ? user.toMap() : QVariantMap();
            m_authenticated = true;
        }
    }
}

AuthService::~AuthService()
{
    // A newer instance may have taken over the pointer, and destroying the older one must not
    // clear it.
    if (s_instance == this)
        s_instance = nullptr;
}

AuthService *AuthService::instance()
{
    return s_instance;
}

QString AuthService::currentUsername() const
{
    return m_currentUser.value(QStringLiteral("username")).toString();
}

QString AuthService::currentFullName() const
{
    return m_currentUser.value(QStringLiteral("fullName")).toString();
}

// Only the first entry of "roles" counts. A missing list, an entry that is not a map or one
// without "code" gives STAFF, so incomplete user data never yields ADMIN.
QString AuthService::currentRoleCode() const
{
    const QVariantList roles = m_currentUser.value(QStringLiteral("roles")).toList();
    if (roles.isEmpty())
        return QStringLiteral("STAFF");
    const QVariant first = roles.first();
    if (first.typeId() != QMetaType::QVariantMap)
        return QStringLiteral("STAFF");
    const QVariantMap role = first.toMap();
    if (!role.contains(QStringLiteral("code")))
        return QStringLiteral("STAFF");
    return role.value(QStringLiteral("code")).toString();
}

bool AuthService::hasPermission(const QString &module, const QString &action) const
{
    if (!m_authenticated)
        return false;
    if (currentRoleCode() == QLatin1String("ADMIN"))
        return true;
    const QVariantList permissions = m_currentUser.value(QStringLiteral("permissions")).toList();
    // Several entries may name the same module, so the search goes on after one that does not
    // grant the action. With "orders" listed twice and canEdit set only in the second, asking for
    // "Orders" and "edit" gives true.
    for (const QVariant &item : permissions) {
        const QVariantMap entry = item.toMap();
        if (entry.value(QStringLiteral("module")).toString().compare(module, Qt::CaseInsensitive) != 0)
            continue;
        if (permissionFlag(entry, action))
            return true;
    }
    return false;
}

QString AuthService::sanitizeUsername(const QString &input)
{
    static const QRegularExpression diacriticsRegex(QStringLiteral("[\\x{0300}-\\x{036F}]"));
    static const QRegularExpression spacesRegex(QStringLiteral("\\s+"));
    static const QRegularExpression allowedRegex(QStringLiteral("[^a-zA-Z0-9._-]"));

    // Decomposition splits an accented letter into its base and combining marks, which the next
    // step can then drop. The letter đ has no decomposition and needs its own replacements, or the
    // allowed-character filter would delete it. "Nguyễn Đức" becomes "Nguyen Đuc", then "Nguyen
    // duc", "Nguyenduc" and finally "nguyenduc".
    QString text = input.normalized(QString::NormalizationForm_D);
    text.remove(diacriticsRegex);
    text.replace(QChar(0x0111), QLatin1Char('d'));
    text.replace(QChar(0x0110), QLatin1Char('d'));
    text.remove(spacesRegex);
    text.remove(allowedRegex);
    return text.toLower();
}

void AuthService::setSignOutMessage(const QString &message)
{
    if (m_signOutMessage == message)
        return;
    m_signOutMessage = message;
    emit signOutMessageChanged();
}

void AuthService::login(const QString &username, const QString &password)
{
    // Cleared before the request goes out, so the reason for an earlier sign-out does not linger
    // beside the new attempt.
    setSignOutMessage(QString());
    if (ApiClient *api = ApiClient::instance())
        api->login(sanitizeUsername(username), password);
}

void AuthService::logout()
{
    setSignOutMessage(QString());
    if (ApiClient *api = ApiClient::instance())
        api->logout();
}

bool AuthService::placeholderSignInAllowed()
{
    if (placeholderOverride().has_value())
        return *placeholderOverride();
    return QCoreApplication::arguments().contains(QStringLiteral("--test"));
}

void AuthService::setPlaceholderSignInAllowed(bool allowed)
{
    placeholderOverride() = allowed;
}

void AuthService::setMockAuthenticated(bool auth)
{
    // Without --test this would hand anyone an administrator's interface.
    if (!placeholderSignInAllowed()) {
        qWarning() << "[Auth] Placeholder sign-in refused: the program was not started with --test";
        return;
    }
    // Signing out through this method passes the same gate as signing in. The placeholder user
    // carries its role inside "roles" because currentRoleCode reads that list and ignores the
    // single "role" entry.
    m_authenticated = auth;
    if (auth) {
        if (ApiClient *api = ApiClient::instance())
            api->setPlaceholderTokens();
        m_currentUser = QVariantMap{
            {QStringLiteral("id"), QStringLiteral("11111111-1111-1111-1111-111111111111")},
            {QStringLiteral("username"), QStringLiteral("admin")},
            {QStringLiteral("fullName"), QStringLiteral("System Administrator")},
            {QStringLiteral("role"), QStringLiteral("ADMIN")},
            {QStringLiteral("roles"), QVariantList{QVariantMap{{QStringLiteral("code"), QStringLiteral("ADMIN")}}}},
        };
    } else {
        m_currentUser.clear();
    }
    emit authStateChanged(auth);
    emit currentUserChanged();
}

void AuthService::onLoginCompleted(bool success, const QVariantMap &userData, const QString &errorMsg)
{
    if (success) {
        m_currentUser = userData;
        m_authenticated = true;
        emit authStateChanged(true);
        emit currentUserChanged();
        emit loginSucceeded();
    } else {
        // A failed attempt also drops a user who was signed in before, and loginFailed comes last
        // so its handlers already see the signed-out state.
        m_authenticated = false;
        m_currentUser.clear();
        emit authStateChanged(false);
        emit currentUserChanged();
        emit loginFailed(errorMsg);
    }
}

void AuthService::onLogoutCompleted()
{
    m_authenticated = false;
    m_currentUser.clear();
    emit authStateChanged(false);
    emit currentUserChanged();
}

void AuthService::onUnauthorizedDetected()
{
    // The backend ended the sign-in (rights changed, account locked, session
    // expired): the sign-in screen says why.
    if (ApiClient *api = ApiClient::instance()) {
        // Must be read before the logout call, because onLogoutCompleted resets the flag. The
        // message is set after that call and survives the slot, which leaves it untouched.
        const bool wasSignedIn = m_authenticated;
        api->logout();
        // A refused sign-in says why through loginFailed already.
        setSignOutMessage(wasSignedIn ? api->sessionEndMessage() : QString());
    }
}
