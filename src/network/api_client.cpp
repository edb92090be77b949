#include "network/api_client.h"

#include "network/api_path.h"
#include "network/api_scope.h"
#include "network/bounded_reply.h"
#include "app/read_limits.h"
#include "app/settings.h"
#include "auth/token_protection.h"
#include "i18n/i18n_manager.h"
#include "storage/local_cache.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSet>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <utility>

ApiClient *ApiClient::s_instance = nullptr;

namespace {

const QString kAccessTokenKey = QStringLiteral("access_token");
const QString kRefreshTokenKey = QStringLiteral("refresh_token");
const QString kCurrentUserKey = QStringLiteral("current_user");
constexpr int kAccessTokenTtl = 604800;   // 7 days
constexpr int kRefreshTokenTtl = 2592000; // 30 days
constexpr int kCurrentUserTtl = 604800;   // 7 days

const QByteArray kUserAgent =
    QByteArrayLiteral("Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
                      "Chrome/120.0.0.0 Safari/537.36");

// "." and ".." cannot be sent as a path segment at all: URLs treat "%2E" as
// ".", and the URL class removes such segments, so the request would name
// another resource ("debts/../payments" is "payments"). Such requests are
// refused before they leave.
bool hasDotSegment(const QString &endpoint)
{
    const QStringList segments = endpoint.split(QLatin1Char('/'));
    for (const QString &segment : segments) {
        const QString decoded = QUrl::fromPercentEncoding(segment.toUtf8());
        if (decoded == QLatin1String(".") || decoded == QLatin1String(".."))
            return true;
    }
    return false;
}

QString queryText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
    case QMetaType::QVariantList:
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash:
    case QMetaType::QStringList:
    case QMetaType::QJsonArray:
    case QMetaType::QJsonObject:
    case QMetaType::QJsonValue:
    case QMetaType::QJsonDocument:
        return QString();
    default:
        return value.toString();
    }
}

// QUrlQuery takes "%" followed by two hex digits for an escape it already
// holds and leaves "+" as it is, which servers read as a blank; so a search
// for "C++" or "%41" would not arrive as typed. Both are escaped here, "%"
// first, so that QUrlQuery passes every escape through unchanged.
QString queryItemText(QString text)
{
    text.replace(QLatin1Char('%'), QStringLiteral("%25"));
    text.replace(QLatin1Char('+'), QStringLiteral("%2B"));
    return text;
}

// The client's own failure texts follow the interface language: Vietnamese
// unless it is English (English where no translation manager runs, as in a
// bare service test).
bool inVietnamese()
{
    const I18nManager *i18n = I18nManager::instance();
    return i18n && i18n->language() != QLatin1String("en");
}

QString say(const char *vi, const char *en)
{
    return inVietnamese() ? QString::fromUtf8(vi) : QString::fromUtf8(en);
}

QString tooLargeText()
{
    return say("Phản hồi quá lớn: máy chủ gửi hơn %1 MB", "Response too large: the server sent more than %1 MB")
        .arg(vesk::limits::kMaxReplyBytes / (1024 * 1024));
}

QString errorTextForStatus(int statusCode)
{
    switch (statusCode) {
    case 0:
        return say("Không kết nối được máy chủ. Vui lòng kiểm tra kết nối mạng.",
                   "Network connection failed. Please check your internet connection.");
    case 400:
        return say("Yêu cầu không hợp lệ (HTTP 400)", "Bad Request (HTTP 400)");
    case 401:
        return say("Chưa xác thực: sai tên đăng nhập hoặc mật khẩu (HTTP 401)",
                   "Unauthorized: Invalid username or password (HTTP 401)");
    case 403:
        return say("Không có quyền truy cập: máy chủ hoặc tường lửa từ chối (HTTP 403)",
                   "Access Forbidden: Permission denied by server or firewall (HTTP 403)");
    case 404:
        return say("Không tìm thấy tài nguyên (HTTP 404)", "Resource Not Found (HTTP 404)");
    case 500:
        return say("Lỗi máy chủ nội bộ (HTTP 500)", "Internal Server Error (HTTP 500)");
    case 502:
    case 503:
    case 504:
        return say("Dịch vụ không khả dụng: không kết nối được máy chủ (HTTP %1)",
                   "Service Unavailable: Backend is unreachable (HTTP %1)")
            .arg(statusCode);
    default:
        return say("Máy chủ trả về mã lỗi HTTP: %1", "Server responded with HTTP error code: %1").arg(statusCode);
    }
}

// The "message" of an error body: a string, or an array of strings joined.
QString messageFromBody(const QVariant &data)
{
    if (data.typeId() != QMetaType::QVariantMap)
        return QString();
    const QVariant message = data.toMap().value(QStringLiteral("message"));
    if (message.typeId() == QMetaType::QString)
        return message.toString();
    if (message.typeId() == QMetaType::QVariantList) {
        QStringList parts;
        for (const QVariant &v : message.toList())
            parts << (v.typeId() == QMetaType::QString ? v.toString() : QString());
        return parts.join(QStringLiteral(", "));
    }
    return QString();
}

QVariantList listInReply(const QVariant &data)
{
    if (data.typeId() != QMetaType::QVariantMap)
        return {};
    const QVariant list = data.toMap().value(QStringLiteral("data"));
    return list.typeId() == QMetaType::QVariantList ? list.toList() : QVariantList();
}

QVariantList bareArray(const QVariant &data)
{
    return data.typeId() == QMetaType::QVariantList ? data.toList() : QVariantList();
}

QVariantMap objectReply(const QVariant &data)
{
    return data.typeId() == QMetaType::QVariantMap ? data.toMap() : QVariantMap();
}

// What the typed signal of `action` carries, for a scope's reply record.
QVariant typedPayload(const QString &action, const QString &requestId, const QVariant &data, const QString &pathId)
{
    static const QSet<QString> wrappedLists{QStringLiteral("users"),     QStringLiteral("orders"),
                                            QStringLiteral("customers"), QStringLiteral("trucks"),
                                            QStringLiteral("auditLogs"), QStringLiteral("cashEntries"),
                                            QStringLiteral("debts")};
    static const QSet<QString> bareLists{QStringLiteral("roles"), QStringLiteral("fares"), QStringLiteral("accounts"),
                                         QStringLiteral("cashCategories"), QStringLiteral("periods")};
    if (action.isEmpty() || action == QLatin1String("login"))
        return data;
    if (wrappedLists.contains(action))
        return listInReply(data);
    if (bareLists.contains(action))
        return bareArray(data);
    if (action == QLatin1String("deleteFare"))
        return pathId;
    if (action.startsWith(QLatin1String("delete")))
        return requestId;
    return objectReply(data);
}

QString stringMember(const QVariantMap &map, const QString &key)
{
    const QVariant v = map.value(key);
    return v.typeId() == QMetaType::QString ? v.toString() : QString();
}

} // namespace

ApiClient::ApiClient(QObject *parent)
    : QObject(parent)
{
    s_instance = this;
    m_baseUrl = vesk::settings::apiBaseUrl();
    // The bearer token must never follow a redirect to another origin.
    m_manager.setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
    m_transferTimeoutMs = vesk::limits::kRequestIdleTimeoutMs;
    m_requestDeadlineMs = vesk::limits::kRequestDeadlineMs;
    restoreTokens();
}

ApiClient::~ApiClient()
{
    // Replies still in flight are abandoned and report nothing.
    const auto replies = m_manager.findChildren<QNetworkReply *>();
    for (QNetworkReply *reply : replies) {
        QObject::disconnect(reply, nullptr, this, nullptr);
        reply->abort();
    }
    if (s_instance == this)
        s_instance = nullptr;
}

ApiClient *ApiClient::instance()
{
    return s_instance;
}

void ApiClient::setBaseUrl(const QString &url)
{
    if (url == m_baseUrl)
        return;
    m_baseUrl = url;
    emit baseUrlChanged();
}

QString ApiClient::placeholderAccessToken()
{
    return QStringLiteral("mock_access_tk");
}
QString ApiClient::placeholderRefreshToken()
{
    return QStringLiteral("mock_refresh_tok");
}

void ApiClient::restoreTokens()
{
    LocalCache *cache = LocalCache::instance();
    if (!cache)
        return;
    const TokenProtector protector;
    const QString storedAccess = cache->get(kAccessTokenKey);
    const QString storedRefresh = cache->get(kRefreshTokenKey);
    m_accessToken = protector.unprotect(storedAccess);
    m_refreshToken = protector.unprotect(storedRefresh);
    if (!storedAccess.isEmpty() && m_accessToken.isEmpty()) {
        // Unreadable here (another user's or a lost key, or altered): the
        // stored sign-in is dead, so drop it rather than restore a session
        // without a token.
        qWarning() << "[ApiClient] Stored sign-in cannot be read; it is discarded";
        clearTokens();
    } else if (!storedRefresh.isEmpty() && m_refreshToken.isEmpty()) {
        cache->remove(kRefreshTokenKey);
    }
}

void ApiClient::beginSession()
{
    ++m_session;
}

void ApiClient::setTokens(const QString &accessToken, const QString &refreshToken)
{
    beginSession();
    m_placeholderSession = false;
    m_accessToken = accessToken;
    m_refreshToken = refreshToken;
    LocalCache *cache = LocalCache::instance();
    if (!cache)
        return;
    const TokenProtector protector;
    cache->set(kAccessTokenKey, protector.protect(accessToken), kAccessTokenTtl);
    if (!refreshToken.isEmpty()) {
        cache->set(kRefreshTokenKey, protector.protect(refreshToken), kRefreshTokenTtl);
    } else {
        // A refresh token of an earlier sign-in does not belong to this one.
        cache->remove(kRefreshTokenKey);
    }
}

void ApiClient::setPlaceholderTokens()
{
    beginSession();
    m_placeholderSession = true;
    m_accessToken = placeholderAccessToken();
    m_refreshToken = placeholderRefreshToken();
}

void ApiClient::clearTokens()
{
    const bool placeholder = m_placeholderSession;
    m_placeholderSession = false;
    m_accessToken.clear();
    m_refreshToken.clear();
    // The placeholder session never wrote to the cache; a real sign-in stored
    // there is not the placeholder's to remove.
    if (placeholder)
        return;
    if (LocalCache *cache = LocalCache::instance()) {
        cache->remove(kAccessTokenKey);
        cache->remove(kRefreshTokenKey);
        cache->remove(kCurrentUserKey);
    }
}

void ApiClient::incrementLoading()
{
    ++m_activeRequests;
    emit loadingChanged(true, m_activeRequests);
}

void ApiClient::decrementLoading()
{
    m_activeRequests = qMax(m_activeRequests - 1, 0);
    emit loadingChanged(m_activeRequests > 0, m_activeRequests);
}

QUrl ApiClient::buildUrl(const QString &endpoint, const QVariantMap &params) const
{
    QString text = m_baseUrl;
    if (!endpoint.startsWith(QLatin1Char('/')))
        text += QLatin1Char('/');
    text += endpoint;
    QUrl url(text, QUrl::TolerantMode);

    if (!params.isEmpty()) {
        QUrlQuery query;
        // QVariantMap iterates in ascending, case-sensitive key order.
        for (auto it = params.constBegin(); it != params.constEnd(); ++it) {
            const QString value = queryText(it.value());
            if (value.isEmpty())
                continue;
            query.addQueryItem(queryItemText(it.key()), queryItemText(value));
        }
        if (!query.isEmpty())
            url.setQuery(query);
    }
    return url;
}

QNetworkRequest ApiClient::createRequest(const QString &endpoint, const QVariantMap &params) const
{
    QNetworkRequest request(buildUrl(endpoint, params));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader(QByteArrayLiteral("User-Agent"), kUserAgent);
    if (!m_accessToken.isEmpty())
        request.setRawHeader(QByteArrayLiteral("Authorization"), "Bearer " + m_accessToken.toUtf8());
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    // No progress for this long (nothing sent or received) aborts the reply.
    request.setTransferTimeout(m_transferTimeoutMs);
    return request;
}

QNetworkReply *ApiClient::send(Verb verb, const QString &endpoint, const QVariantMap &params, const QVariantMap &body)
{
    const QNetworkRequest request =
        createRequest(endpoint, verb == Verb::Get || verb == Verb::Delete ? params : QVariantMap());
    const auto json = [&body]() {
        return QJsonDocument(QJsonObject::fromVariantMap(body)).toJson(QJsonDocument::Compact);
    };
    switch (verb) {
    case Verb::Get:
        return m_manager.get(request);
    case Verb::Delete:
        return m_manager.deleteResource(request);
    case Verb::Post:
        return m_manager.post(request, json());
    case Verb::Patch:
        return m_manager.sendCustomRequest(request, QByteArrayLiteral("PATCH"), json());
    case Verb::Put:
        return m_manager.sendCustomRequest(request, QByteArrayLiteral("PUT"), json());
    }
    return nullptr;
}

void ApiClient::sendBound(Verb verb, const QString &endpoint, const QVariantMap &params, const QVariantMap &body,
                          const QString &requestId, const QString &customAction, const QString &pathId)
{
    incrementLoading();
    // An empty endpoint is what a path with an empty id turns into.
    if (endpoint.isEmpty() || hasDotSegment(endpoint)) {
        // Reported like any other failure: later, never from inside the
        // call, and to the scope that asked as well.
        const QPointer<ApiScope> origin = std::exchange(m_replyOrigin, nullptr);
        const quint64 originSerial = std::exchange(m_replyOriginSerial, 0);
        QTimer::singleShot(0, this, [this, requestId, customAction, origin, originSerial]() {
            decrementLoading();
            const QString message = say("Mã bản ghi không hợp lệ: \".\" và \"..\" không thể là mã bản ghi",
                                        "Invalid record id: \".\" and \"..\" cannot name a record");
            qDebug() << "[ApiClient] Refused" << requestId << "action:" << customAction << "(dot path segment)";
            emit responseReceived(requestId, false, QVariant(), 0, message);
            if (origin)
                origin->deliverReply(originSerial, false, QVariant(), QVariant(), 0, message);
        });
        return;
    }
    QNetworkReply *reply = send(verb, endpoint, params, body);
    if (!pathId.isEmpty())
        reply->setProperty("vesk_path_id", pathId);
    handleReply(reply, requestId, customAction);
}

void ApiClient::guardReply(QNetworkReply *reply)
{
    // The body is read as it arrives and refused once it passes the limit,
    // whatever its framing; the request ends after its deadline however
    // steadily a peer trickles bytes.
    BoundedReply::Limits limits;
    limits.maxBytes = vesk::limits::kMaxReplyBytes;
    limits.deadlineMs = m_requestDeadlineMs;
    BoundedReply::attach(reply, limits);
}

void ApiClient::setReplyOrigin(ApiScope *scope, quint64 serial)
{
    m_replyOrigin = scope;
    m_replyOriginSerial = serial;
}

bool ApiClient::clearReplyOrigin()
{
    const bool unused = !m_replyOrigin.isNull();
    m_replyOrigin.clear();
    m_replyOriginSerial = 0;
    return unused;
}

void ApiClient::handleReply(QNetworkReply *reply, const QString &requestId, const QString &customAction)
{
    guardReply(reply);
    const quint64 session = m_session;
    // The origin belongs to this one request only.
    const QPointer<ApiScope> origin = std::exchange(m_replyOrigin, nullptr);
    const quint64 originSerial = std::exchange(m_replyOriginSerial, 0);
    connect(
        reply, &QNetworkReply::finished, this,
        [this, reply, requestId, customAction, session, origin, originSerial]() {
            processReply(reply, requestId, customAction, session, origin, originSerial);
        },
        Qt::SingleShotConnection);
}

void ApiClient::processReply(QNetworkReply *reply, const QString &requestId, const QString &customAction,
                             quint64 session, const QPointer<ApiScope> &origin, quint64 originSerial)
{
    decrementLoading();

    const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    int statusCode = statusAttr.isValid() ? statusAttr.toInt() : 0;
    BoundedReply *reader = BoundedReply::of(reply);
    const QByteArray body = reader ? reader->body() : QByteArray();
    const BoundedReply::Cut cut = reader ? reader->cut() : BoundedReply::Cut::None;
    const QNetworkReply::NetworkError transportError = reply->error();
    const QString transportErrorText = reply->errorString();
    const QString pathId = reply->property("vesk_path_id").toString();
    // Qt's own transfer time-out ends the reply as "canceled"; the reader's
    // deadline too. Nothing else of this client cancels a reply.
    const bool idle = (cut == BoundedReply::Cut::None && transportError == QNetworkReply::OperationCanceledError)
        || cut == BoundedReply::Cut::Deadline;
    // Qt refuses a compressed body that decodes to far more than was sent (a
    // decompression bomb) before the reader sees it; that is the same limit.
    const bool tooLarge = cut == BoundedReply::Cut::TooLarge
        || (transportError == QNetworkReply::UnknownContentError
            && !reply->rawHeader(QByteArrayLiteral("Content-Encoding")).isEmpty());
    reply->deleteLater();

    QVariant data;
    QJsonParseError parseError{};
    bool bodyIsJson = false;
    if (!tooLarge && !idle) {
        const QJsonDocument doc = QJsonDocument::fromJson(body, &parseError);
        bodyIsJson = parseError.error == QJsonParseError::NoError && !doc.isNull();
        if (bodyIsJson)
            data = doc.toVariant();
    }

    const bool statusOk = statusCode >= 200 && statusCode <= 299;
    // A 2xx whose transfer broke off (connection dropped, body cut short)
    // did not deliver what the server meant to send.
    const bool transferBroken = statusOk && transportError != QNetworkReply::NoError;
    // Nor did a 2xx whose body is something else than JSON (a proxy's page,
    // say); an empty body is a reply without content.
    const bool notJson = statusOk && !transferBroken && !bodyIsJson && !body.trimmed().isEmpty();
    const bool success = statusOk && !transferBroken && !notJson;

    QString errorMsg;
    if (tooLarge) {
        errorMsg = tooLargeText();
    } else if (idle) {
        // No answer within the time allowed reads like no answer at all.
        statusCode = 0;
        errorMsg = errorTextForStatus(0);
    } else if (transferBroken) {
        errorMsg = transportErrorText;
    } else if (notJson) {
        errorMsg =
            say("Phản hồi không hợp lệ từ máy chủ (HTTP %1)", "Invalid response from server (HTTP %1)").arg(statusCode);
    } else if (!success) {
        errorMsg = messageFromBody(data);
        if (errorMsg.isEmpty())
            errorMsg = errorTextForStatus(statusCode);
    }

    // 401: the backend no longer knows the sign-in. A 403 only refuses this
    // request (a right the user lacks) and ends nothing. A refusal of a
    // request sent under an earlier sign-in says nothing about the current
    // one, and a session ends once however many refusals come back.
    if (!success && statusCode == 401 && !m_placeholderSession && session == m_session) {
        qWarning() << "[ApiClient] Unauthorized session detected (HTTP" << statusCode << ") on action:" << customAction;
        clearTokens();
        beginSession();
        emit unauthorizedDetected();
    }

    qDebug() << "[ApiClient] Finished" << requestId << "action:" << customAction << "HTTP" << statusCode
             << "success:" << success;

    emit responseReceived(requestId, success, data, statusCode, errorMsg);

    if (customAction == QLatin1String("login"))
        completeLogin(success, data, errorMsg);
    else if (success && !customAction.isEmpty())
        dispatchTyped(customAction, requestId, data, pathId);

    // Last, so the scope's handler sees the state the signals left.
    if (origin)
        origin->deliverReply(originSerial, success, data, typedPayload(customAction, requestId, data, pathId),
                             statusCode, errorMsg);
}

void ApiClient::dispatchTyped(const QString &action, const QString &requestId, const QVariant &data,
                              const QString &pathId)
{
    if (action == QLatin1String("users"))
        emit usersFetched(listInReply(data));
    else if (action == QLatin1String("createUser"))
        emit userCreated(objectReply(data));
    else if (action == QLatin1String("updateUser"))
        emit userUpdated(objectReply(data));
    else if (action == QLatin1String("roles"))
        emit rolesFetched(bareArray(data));
    else if (action == QLatin1String("orders"))
        emit ordersFetched(listInReply(data));
    else if (action == QLatin1String("customers"))
        emit customersFetched(listInReply(data));
    else if (action == QLatin1String("createCustomer"))
        emit customerCreated(objectReply(data));
    else if (action == QLatin1String("updateCustomer"))
        emit customerUpdated(objectReply(data));
    else if (action == QLatin1String("deleteCustomer"))
        emit customerDeleted(requestId);
    else if (action == QLatin1String("fares"))
        emit faresFetched(bareArray(data));
    else if (action == QLatin1String("createFare"))
        emit fareCreated(objectReply(data));
    else if (action == QLatin1String("updateFare"))
        emit fareUpdated(objectReply(data));
    else if (action == QLatin1String("deleteFare"))
        emit fareDeleted(pathId);
    else if (action == QLatin1String("accounts"))
        emit accountsFetched(bareArray(data));
    else if (action == QLatin1String("trucks"))
        emit trucksFetched(listInReply(data));
    else if (action == QLatin1String("auditLogs"))
        emit auditLogsFetched(listInReply(data));
    else if (action == QLatin1String("cashEntries"))
        emit cashEntriesFetched(listInReply(data));
    else if (action == QLatin1String("createCashEntry"))
        emit cashEntryCreated(objectReply(data));
    else if (action == QLatin1String("updateCashEntry"))
        emit cashEntryUpdated(objectReply(data));
    else if (action == QLatin1String("deleteCashEntry"))
        emit cashEntryDeleted(requestId);
    else if (action == QLatin1String("cashCategories"))
        emit cashCategoriesFetched(bareArray(data));
    else if (action == QLatin1String("debts")) {
        const QVariant summary =
            data.typeId() == QMetaType::QVariantMap ? data.toMap().value(QStringLiteral("summary")) : QVariant();
        emit debtsFetched(listInReply(data), objectReply(summary));
    } else if (action == QLatin1String("debtPayment"))
        emit debtPaymentRecorded(objectReply(data));
    else if (action == QLatin1String("cashFlow"))
        emit cashFlowFetched(objectReply(data));
    else if (action == QLatin1String("periods"))
        emit periodsFetched(bareArray(data));
    else if (action == QLatin1String("periodUpdated"))
        emit periodUpdated(objectReply(data));
}

void ApiClient::storeCurrentUser(const QVariantMap &user)
{
    if (LocalCache *cache = LocalCache::instance())
        cache->setJson(kCurrentUserKey, user, kCurrentUserTtl);
}

void ApiClient::completeLogin(bool success, const QVariant &data, const QString &errorMsg)
{
    if (!success) {
        emit loginCompleted(false, QVariantMap(), errorMsg);
        return;
    }
    const QVariantMap reply = objectReply(data);
    setTokens(stringMember(reply, QStringLiteral("accessToken")), stringMember(reply, QStringLiteral("refreshToken")));
    const QVariant userValue = reply.value(QStringLiteral("user"));
    const QVariantMap user = userValue.typeId() == QMetaType::QVariantMap ? userValue.toMap() : QVariantMap();
    storeCurrentUser(user);
    emit loginCompleted(true, user, QString());
}

// --- sign-in and sign-out ---------------------------------------------------

void ApiClient::login(const QString &username, const QString &password)
{
    QVariantMap body;
    body.insert(QStringLiteral("username"), username.trimmed().toLower());
    body.insert(QStringLiteral("password"), password);
    sendBound(Verb::Post, QStringLiteral("auth/login"), {}, body, QStringLiteral("login"), QStringLiteral("login"));
}

void ApiClient::logout()
{
    incrementLoading();
    QNetworkReply *reply = m_manager.post(createRequest(QStringLiteral("auth/logout"), {}), QByteArrayLiteral("{}"));
    guardReply(reply);
    const quint64 session = m_session;
    connect(
        reply, &QNetworkReply::finished, this,
        [this, reply, session]() {
            decrementLoading();
            reply->deleteLater();
            // A newer sign-in happened while this sign-out was on its way (several
            // refusals each start one): it is not this sign-out's to end.
            if (session != m_session)
                return;
            clearTokens();
            emit logoutCompleted();
        },
        Qt::SingleShotConnection);
}

void ApiClient::changePassword(const QString &oldPassword, const QString &newPassword)
{
    QVariantMap body;
    body.insert(QStringLiteral("oldPassword"), oldPassword);
    body.insert(QStringLiteral("newPassword"), newPassword);
    sendBound(Verb::Patch, QStringLiteral("auth/change-password"), {}, body, QStringLiteral("changePassword"),
              QString());
}

// --- generic operations ------------------------------------------------------

void ApiClient::get(const QVariant &endpoint, const QVariantMap &params, const QString &requestId)
{
    sendBound(Verb::Get, vesk::api_path::endpointText(endpoint), params, {}, requestId, QString());
}

void ApiClient::post(const QVariant &endpoint, const QVariantMap &body, const QString &requestId)
{
    sendBound(Verb::Post, vesk::api_path::endpointText(endpoint), {}, body, requestId, QString());
}

void ApiClient::patch(const QVariant &endpoint, const QVariantMap &body, const QString &requestId)
{
    sendBound(Verb::Patch, vesk::api_path::endpointText(endpoint), {}, body, requestId, QString());
}

void ApiClient::deleteResource(const QVariant &endpoint, const QString &requestId)
{
    sendBound(Verb::Delete, vesk::api_path::endpointText(endpoint), {}, {}, requestId, QString());
}

// --- typed operations ----------------------------------------------------------

namespace {

void putWhenSet(QVariantMap &params, const QString &name, const QString &value)
{
    if (!value.isEmpty())
        params.insert(name, value);
}

} // namespace

void ApiClient::fetchUsers(const QString &search)
{
    QVariantMap params{{QStringLiteral("limit"), 100}};
    putWhenSet(params, QStringLiteral("search"), search);
    sendBound(Verb::Get, QStringLiteral("users"), params, {}, QStringLiteral("getUsers"), QStringLiteral("users"));
}

void ApiClient::createUser(const QVariantMap &payload)
{
    sendBound(Verb::Post, QStringLiteral("users"), {}, payload, QStringLiteral("createUser"),
              QStringLiteral("createUser"));
}

void ApiClient::updateUser(const QString &id, const QVariantMap &payload)
{
    sendBound(Verb::Patch, vesk::api_path::join({QStringLiteral("users"), id}), {}, payload,
              QStringLiteral("updateUser"), QStringLiteral("updateUser"));
}

void ApiClient::fetchRoles()
{
    sendBound(Verb::Get, QStringLiteral("roles"), {}, {}, QStringLiteral("getRoles"), QStringLiteral("roles"));
}

void ApiClient::updateRolePermissions(const QString &roleId, const QVariantList &permissions)
{
    const QVariantMap body{{QStringLiteral("permissions"), permissions}};
    sendBound(Verb::Put, vesk::api_path::join({QStringLiteral("roles"), roleId, QStringLiteral("permissions")}), {},
              body, QStringLiteral("updateRolePermissions"), QStringLiteral("roles"));
}

void ApiClient::fetchOrders(const QString &search, const QString &status)
{
    QVariantMap params{{QStringLiteral("limit"), 100}};
    putWhenSet(params, QStringLiteral("search"), search);
    putWhenSet(params, QStringLiteral("status"), status);
    sendBound(Verb::Get, QStringLiteral("orders"), params, {}, QStringLiteral("getOrders"), QStringLiteral("orders"));
}

void ApiClient::fetchCustomers(const QString &search)
{
    QVariantMap params{{QStringLiteral("limit"), 2000}};
    putWhenSet(params, QStringLiteral("search"), search);
    sendBound(Verb::Get, QStringLiteral("customers"), params, {}, QStringLiteral("getCustomers"),
              QStringLiteral("customers"));
}

void ApiClient::createCustomer(const QVariantMap &payload)
{
    sendBound(Verb::Post, QStringLiteral("customers"), {}, payload, QStringLiteral("createCustomer"),
              QStringLiteral("createCustomer"));
}

void ApiClient::updateCustomer(const QString &id, const QVariantMap &payload)
{
    sendBound(Verb::Patch, vesk::api_path::join({QStringLiteral("customers"), id}), {}, payload,
              QStringLiteral("updateCustomer"), QStringLiteral("updateCustomer"));
}

void ApiClient::deleteCustomer(const QString &id)
{
    // Reported under the customer's own id.
    sendBound(Verb::Delete, vesk::api_path::join({QStringLiteral("customers"), id}), {}, {}, id,
              QStringLiteral("deleteCustomer"));
}

void ApiClient::fetchFares(const QString &search, bool includeInactive)
{
    QVariantMap params;
    putWhenSet(params, QStringLiteral("search"), search);
    if (includeInactive)
        params.insert(QStringLiteral("includeInactive"), QStringLiteral("true"));
    sendBound(Verb::Get, QStringLiteral("orders/fares/list"), params, {}, QStringLiteral("getFares"),
              QStringLiteral("fares"));
}

void ApiClient::createFare(const QVariantMap &payload)
{
    sendBound(Verb::Post, QStringLiteral("orders/fares"), {}, payload, QStringLiteral("createFare"),
              QStringLiteral("createFare"));
}

void ApiClient::updateFare(const QString &id, const QVariantMap &payload)
{
    sendBound(Verb::Patch, vesk::api_path::join({QStringLiteral("orders"), QStringLiteral("fares"), id}), {}, payload,
              QStringLiteral("updateFare"), QStringLiteral("updateFare"));
}

void ApiClient::deleteFare(const QString &id)
{
    // fareDeleted carries the fare's id, which the request id does not.
    sendBound(Verb::Delete, vesk::api_path::join({QStringLiteral("orders"), QStringLiteral("fares"), id}), {}, {},
              QStringLiteral("deleteFare"), QStringLiteral("deleteFare"), id);
}

void ApiClient::fetchAccounts(const QString &search)
{
    QVariantMap params;
    putWhenSet(params, QStringLiteral("search"), search);
    sendBound(Verb::Get, QStringLiteral("cash-entries/accounts/list"), params, {}, QStringLiteral("getAccounts"),
              QStringLiteral("accounts"));
}

void ApiClient::fetchTrucks()
{
    sendBound(Verb::Get, QStringLiteral("trucks"), {}, {}, QStringLiteral("getTrucks"), QStringLiteral("trucks"));
}

void ApiClient::fetchAuditLogs(const QString &search)
{
    QVariantMap params{{QStringLiteral("limit"), 100}};
    putWhenSet(params, QStringLiteral("search"), search);
    sendBound(Verb::Get, QStringLiteral("audit-logs"), params, {}, QStringLiteral("getAuditLogs"),
              QStringLiteral("auditLogs"));
}

void ApiClient::fetchCashEntries(const QString &search, const QString &type)
{
    QVariantMap params{{QStringLiteral("limit"), 100}};
    putWhenSet(params, QStringLiteral("search"), search);
    putWhenSet(params, QStringLiteral("type"), type);
    sendBound(Verb::Get, QStringLiteral("cash-entries"), params, {}, QStringLiteral("getCashEntries"),
              QStringLiteral("cashEntries"));
}

void ApiClient::createCashEntry(const QVariantMap &payload)
{
    sendBound(Verb::Post, QStringLiteral("cash-entries"), {}, payload, QStringLiteral("createCashEntry"),
              QStringLiteral("createCashEntry"));
}

void ApiClient::updateCashEntry(const QString &id, const QVariantMap &payload)
{
    sendBound(Verb::Patch, vesk::api_path::join({QStringLiteral("cash-entries"), id}), {}, payload,
              QStringLiteral("updateCashEntry"), QStringLiteral("updateCashEntry"));
}

void ApiClient::deleteCashEntry(const QString &id)
{
    sendBound(Verb::Delete, vesk::api_path::join({QStringLiteral("cash-entries"), id}), {}, {},
              QStringLiteral("deleteCashEntry"), QStringLiteral("deleteCashEntry"));
}

void ApiClient::fetchCashCategories(const QString &type)
{
    QVariantMap params;
    putWhenSet(params, QStringLiteral("type"), type);
    sendBound(Verb::Get, QStringLiteral("cash-categories"), params, {}, QStringLiteral("getCashCategories"),
              QStringLiteral("cashCategories"));
}

void ApiClient::fetchDebts(const QString &search, const QString &type, const QString &status)
{
    QVariantMap params{{QStringLiteral("limit"), 100}};
    putWhenSet(params, QStringLiteral("search"), search);
    putWhenSet(params, QStringLiteral("type"), type);
    putWhenSet(params, QStringLiteral("status"), status);
    sendBound(Verb::Get, QStringLiteral("debts"), params, {}, QStringLiteral("getDebts"), QStringLiteral("debts"));
}

void ApiClient::recordDebtPayment(const QString &debtId, const QVariantMap &payload)
{
    sendBound(Verb::Post, vesk::api_path::join({QStringLiteral("debts"), debtId, QStringLiteral("payments")}), {},
              payload, QStringLiteral("recordDebtPayment"), QStringLiteral("debtPayment"));
}

void ApiClient::fetchCashFlow(const QString &from, const QString &to)
{
    QVariantMap params;
    putWhenSet(params, QStringLiteral("from"), from);
    putWhenSet(params, QStringLiteral("to"), to);
    sendBound(Verb::Get, QStringLiteral("reports/cash-flow"), params, {}, QStringLiteral("getCashFlow"),
              QStringLiteral("cashFlow"));
}

void ApiClient::fetchPeriods()
{
    sendBound(Verb::Get, QStringLiteral("periods"), {}, {}, QStringLiteral("getPeriods"), QStringLiteral("periods"));
}

void ApiClient::closePeriod(const QString &period)
{
    const QVariantMap body{{QStringLiteral("period"), period}};
    sendBound(Verb::Post, QStringLiteral("periods/close"), {}, body, QStringLiteral("closePeriod"),
              QStringLiteral("periodUpdated"));
}

void ApiClient::reopenPeriod(const QString &period)
{
    const QVariantMap body{{QStringLiteral("period"), period}};
    sendBound(Verb::Post, QStringLiteral("periods/reopen"), {}, body, QStringLiteral("reopenPeriod"),
              QStringLiteral("periodUpdated"));
}
