#include "network/api_client.h"

#include "network/api_path.h"
#include "models/list_rows.h"
#include "network/bounded_reply.h"
#include "network/reply_reader.h"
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

#include <algorithm>
#include <cctype>
#include <limits>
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

QString stringMember(const QVariantMap &map, const QString &key)
{
    const QVariant v = map.value(key);
    return v.typeId() == QMetaType::QString ? v.toString() : QString();
}

} // namespace

ApiClient::ApiClient(QObject *parent)
    : QObject(parent),
      m_replyReader(new vesk::ReplyReader(this))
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
    m_endedByRefusal = false;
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
    // A compressed body is judged by its decoded size, which the reply's
    // reader counts against the reply limit as it arrives. Qt's own check
    // refuses a body by how well it compresses (a long list of like records
    // compresses 80 to 1), and a body it refuses that way may then hang until
    // the no-progress timeout.
    request.setDecompressedSafetyCheckThreshold(-1);
    return request;
}

QNetworkReply *ApiClient::send(Verb verb, const QNetworkRequest &request, const QVariantMap &body)
{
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

void ApiClient::dispatch(const QUrl &url, std::function<QNetworkReply *()> start,
                         std::function<void(QNetworkReply *)> bind)
{
    const QString host = url.host() + QLatin1Char(':') + QString::number(url.port(-1));
    m_waiting[host].enqueue({std::move(start), std::move(bind)});
    startWaiting(host);
}

void ApiClient::startWaiting(const QString &host)
{
    auto waiting = m_waiting.find(host);
    while (waiting != m_waiting.end() && !waiting->isEmpty() && m_sentPerHost.value(host) < kMaxSentPerHost) {
        const Waiting next = waiting->dequeue();
        ++m_sentPerHost[host];
        QNetworkReply *reply = next.start();
        // Connected before the reply's own handling, so that a request
        // waiting behind this one starts as soon as it is answered.
        connect(
            reply, &QNetworkReply::finished, this,
            [this, host]() {
                m_sentPerHost[host] = qMax(0, m_sentPerHost.value(host) - 1);
                startWaiting(host);
            },
            Qt::SingleShotConnection);
        next.bind(reply);
        waiting = m_waiting.find(host);
    }
    if (waiting != m_waiting.end() && waiting->isEmpty())
        m_waiting.erase(waiting);
}

void ApiClient::sendBound(const Request &request, const QString &operation, const Origin &origin)
{
    incrementLoading();
    // An empty endpoint is what a path with an empty id turns into.
    if (request.endpoint.isEmpty() || hasDotSegment(request.endpoint)) {
        // Reported like any other failure: later, never from inside the
        // call, and to the scope that asked as well.
        const QString requestId = request.requestId;
        const QString customAction = request.action;
        QTimer::singleShot(0, this, [this, requestId, customAction, origin]() {
            decrementLoading();
            const QString message = say("Mã bản ghi không hợp lệ: \".\" và \"..\" không thể là mã bản ghi",
                                        "Invalid record id: \".\" and \"..\" cannot name a record");
            qDebug() << "[ApiClient] Refused" << requestId << "action:" << customAction << "(dot path segment)";
            emit responseReceived(requestId, false, QVariant(), 0, message);
            if (ReplySink *sink = origin.live())
                sink->deliverReply(origin.serial, false, QVariant(), QVariant(), 0, message);
        });
        return;
    }
    // The request is built now, under the sign-in it was asked for; it may
    // wait for a free connection before it is sent.
    const Verb verb = request.verb;
    const QVariantMap body = request.body;
    const QNetworkRequest netRequest =
        createRequest(request.endpoint, verb == Verb::Get || verb == Verb::Delete ? request.params : QVariantMap());
    // Asked for after a refusal ended the sign-in (a closing view still
    // loading), with no sign-in since: its refusal has no sign-in to end and
    // must not replace the reason the user is shown.
    const bool afterEnd = m_endedByRefusal && m_accessToken.isEmpty();
    const quint64 session = afterEnd ? std::numeric_limits<quint64>::max() : m_session;
    dispatch(
        netRequest.url(), [this, verb, netRequest, body]() { return send(verb, netRequest, body); },
        [this, request, operation, origin, session](QNetworkReply *reply) {
            handleReply(reply, request, operation, origin, session);
        });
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

bool ApiClient::sendFor(ReplySink *sink, quint64 serial, const QString &operation, const QVariantList &args)
{
    Request request;
    if (!describe(operation, args, request))
        return false;
    sendBound(request, operation, Origin{sink, sink ? sink->sinkObject() : nullptr, serial});
    return true;
}

QMetaObject::Connection ApiClient::listenTyped(const QString &operation, QObject *context,
                                               const TypedListener &listener)
{
    Request request;
    if (!describe(operation, {}, request))
        return {};
    const TypedAction *typed = typedAction(request.action);
    return typed ? typed->listen(this, context, listener) : QMetaObject::Connection();
}

void ApiClient::submit(const QString &operation, const QVariantList &args)
{
    Request request;
    if (describe(operation, args, request))
        sendBound(request, operation, Origin{});
}

void ApiClient::handleReply(QNetworkReply *reply, const Request &request, const QString &operation,
                            const Origin &origin, quint64 session)
{
    guardReply(reply);
    const QString requestId = request.requestId;
    const QString customAction = request.action;
    const QString pathId = request.pathId;
    connect(
        reply, &QNetworkReply::finished, this,
        [this, reply, requestId, customAction, pathId, operation, session, origin]() {
            processReply(reply, requestId, customAction, pathId, operation, session, origin);
        },
        Qt::SingleShotConnection);
}

void ApiClient::processReply(QNetworkReply *reply, const QString &requestId, const QString &customAction,
                             const QString &pathId, const QString &operation, quint64 session, const Origin &origin)
{
    const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    ReplyState state;
    state.statusCode = statusAttr.isValid() ? statusAttr.toInt() : 0;
    BoundedReply *reader = BoundedReply::of(reply);
    QByteArray body = reader ? reader->body() : QByteArray();
    const BoundedReply::Cut cut = reader ? reader->cut() : BoundedReply::Cut::None;
    state.transportError = reply->error();
    state.transportErrorText = reply->errorString();
    // Qt's own transfer time-out ends the reply as "canceled"; the reader's
    // deadline too. Nothing else of this client cancels a reply.
    state.idle = (cut == BoundedReply::Cut::None && state.transportError == QNetworkReply::OperationCanceledError)
        || cut == BoundedReply::Cut::Deadline;
    state.tooLarge = cut == BoundedReply::Cut::TooLarge;
    state.bodyBlank = std::all_of(body.cbegin(), body.cend(), [](char c) { return std::isspace(uchar(c)); });
    reply->deleteLater();

    // The body is read off the window's thread; the reply is finished, in
    // its turn, when its values are there.
    const bool read = !state.tooLarge && !state.idle;
    // The rows the views' models make of a list are made there too, and
    // taken by the models while the reply is handed on.
    std::shared_ptr<vesk::ListRows> rows =
        read && state.statusCode >= 200 && state.statusCode <= 299 ? vesk::ListRows::wantedFor(operation) : nullptr;
    vesk::ReplyReader::Prepare prepare;
    if (rows)
        prepare = [rows](const QVariant &data) { rows->make(data); };
    m_replyReader->read(
        std::move(body), read,
        [this, state, requestId, customAction, pathId, session, origin, rows](bool bodyIsJson,
                                                                              const QVariant &data) mutable {
            {
                const vesk::ListRows::Handing handing(rows.get());
                finishReply(state, bodyIsJson, data, requestId, customAction, pathId, session, origin);
            }
            vesk::releaseElsewhere(std::move(rows));
        },
        std::move(prepare));
}

void ApiClient::finishReply(ReplyState state, bool bodyIsJson, const QVariant &data, const QString &requestId,
                            const QString &customAction, const QString &pathId, quint64 session, const Origin &origin)
{
    decrementLoading();
    int statusCode = state.statusCode;
    const bool statusOk = statusCode >= 200 && statusCode <= 299;
    // A 2xx whose transfer broke off (connection dropped, body cut short)
    // did not deliver what the server meant to send.
    const bool transferBroken = statusOk && state.transportError != QNetworkReply::NoError;
    // Nor did a 2xx whose body is something else than JSON (a proxy's page,
    // say); an empty body is a reply without content.
    const bool notJson = statusOk && !transferBroken && !bodyIsJson && !state.bodyBlank;
    const bool success = statusOk && !transferBroken && !notJson;

    QString errorMsg;
    if (state.tooLarge) {
        errorMsg = tooLargeText();
    } else if (state.idle) {
        // No answer within the time allowed reads like no answer at all.
        statusCode = 0;
        errorMsg = errorTextForStatus(0);
    } else if (transferBroken) {
        errorMsg = state.transportErrorText;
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
        const QString backendMessage = messageFromBody(data);
        m_sessionEndMessage = !backendMessage.isEmpty()
            ? backendMessage
            : QStringLiteral("Phiên đăng nhập đã kết thúc: vui lòng đăng nhập lại. / "
                             "The session has ended: please sign in again.");
        clearTokens();
        beginSession();
        m_endedByRefusal = true;
        emit unauthorizedDetected();
    }

    qDebug() << "[ApiClient] Finished" << requestId << "action:" << customAction << "HTTP" << statusCode
             << "success:" << success;

    emit responseReceived(requestId, success, data, statusCode, errorMsg);

    if (customAction == QLatin1String("login")) {
        completeLogin(success, data, errorMsg);
        return;
    }
    const TypedAction *typed = success ? typedAction(customAction) : nullptr;
    const QVariant payload = typed ? typed->payload(data, requestId, pathId) : data;
    if (typed) {
        // Scopes following these signals skip the one that asked: it gets
        // the reply as its own below.
        const ReplySink *const outer = std::exchange(m_typedOrigin, origin.live());
        typed->emitSignal(this, payload, data);
        m_typedOrigin = outer;
    }

    // Last, so the scope's handler sees the state the signals left.
    if (ReplySink *sink = origin.live())
        sink->deliverReply(origin.serial, success, data, payload, statusCode, errorMsg);
}

// One table: each action word, what its reply carries and the typed signal
// that carries it.
const ApiClient::TypedAction *ApiClient::typedAction(const QString &action)
{
    using Payload = QVariant (*)(const QVariant &, const QString &, const QString &);
    const Payload list = [](const QVariant &data, const QString &, const QString &) {
        return QVariant(listInReply(data));
    };
    const Payload bare = [](const QVariant &data, const QString &, const QString &) {
        return QVariant(bareArray(data));
    };
    const Payload object = [](const QVariant &data, const QString &, const QString &) {
        return QVariant(objectReply(data));
    };
    const Payload requestIdOf = [](const QVariant &, const QString &requestId, const QString &) {
        return QVariant(requestId);
    };
    const Payload pathIdOf = [](const QVariant &, const QString &, const QString &pathId) { return QVariant(pathId); };
#define VESK_EMIT(signal, type, Type)                                                                                  \
    [](ApiClient *c, const QVariant &p, const QVariant &) { emit c->signal(p.type()); },                               \
        [](ApiClient *c, QObject *context, const TypedListener &f) {                                                   \
            return QObject::connect(c, &ApiClient::signal, context,                                                    \
                                    [f](const Type &v) { f(QVariant::fromValue(v), QVariant()); });                    \
        }
    static const QHash<QString, TypedAction> table{
        {QStringLiteral("users"), {list, VESK_EMIT(usersFetched, toList, QVariantList)}},
        {QStringLiteral("createUser"), {object, VESK_EMIT(userCreated, toMap, QVariantMap)}},
        {QStringLiteral("updateUser"), {object, VESK_EMIT(userUpdated, toMap, QVariantMap)}},
        {QStringLiteral("roles"), {bare, VESK_EMIT(rolesFetched, toList, QVariantList)}},
        {QStringLiteral("orders"), {list, VESK_EMIT(ordersFetched, toList, QVariantList)}},
        {QStringLiteral("customers"), {list, VESK_EMIT(customersFetched, toList, QVariantList)}},
        {QStringLiteral("createCustomer"), {object, VESK_EMIT(customerCreated, toMap, QVariantMap)}},
        {QStringLiteral("updateCustomer"), {object, VESK_EMIT(customerUpdated, toMap, QVariantMap)}},
        {QStringLiteral("deleteCustomer"), {requestIdOf, VESK_EMIT(customerDeleted, toString, QString)}},
        {QStringLiteral("fares"), {bare, VESK_EMIT(faresFetched, toList, QVariantList)}},
        {QStringLiteral("createFare"), {object, VESK_EMIT(fareCreated, toMap, QVariantMap)}},
        {QStringLiteral("updateFare"), {object, VESK_EMIT(fareUpdated, toMap, QVariantMap)}},
        {QStringLiteral("deleteFare"), {pathIdOf, VESK_EMIT(fareDeleted, toString, QString)}},
        {QStringLiteral("accounts"), {bare, VESK_EMIT(accountsFetched, toList, QVariantList)}},
        {QStringLiteral("trucks"), {list, VESK_EMIT(trucksFetched, toList, QVariantList)}},
        {QStringLiteral("auditLogs"), {list, VESK_EMIT(auditLogsFetched, toList, QVariantList)}},
        {QStringLiteral("cashEntries"), {list, VESK_EMIT(cashEntriesFetched, toList, QVariantList)}},
        {QStringLiteral("createCashEntry"), {object, VESK_EMIT(cashEntryCreated, toMap, QVariantMap)}},
        {QStringLiteral("updateCashEntry"), {object, VESK_EMIT(cashEntryUpdated, toMap, QVariantMap)}},
        // Carries its request id, not the entry's: listeners that need the
        // id take it from the request.
        {QStringLiteral("deleteCashEntry"), {requestIdOf, VESK_EMIT(cashEntryDeleted, toString, QString)}},
        {QStringLiteral("cashCategories"), {bare, VESK_EMIT(cashCategoriesFetched, toList, QVariantList)}},
        {QStringLiteral("debts"),
         {list,
          [](ApiClient *c, const QVariant &p, const QVariant &data) {
              emit c->debtsFetched(p.toList(), objectReply(objectReply(data).value(QStringLiteral("summary"))));
          },
          [](ApiClient *c, QObject *context, const TypedListener &f) {
              return QObject::connect(
                  c, &ApiClient::debtsFetched, context,
                  [f](const QVariantList &debts, const QVariantMap &summary) { f(debts, summary); });
          }}},
        {QStringLiteral("debtPayment"), {object, VESK_EMIT(debtPaymentRecorded, toMap, QVariantMap)}},
        {QStringLiteral("cashFlow"), {object, VESK_EMIT(cashFlowFetched, toMap, QVariantMap)}},
        {QStringLiteral("periods"), {bare, VESK_EMIT(periodsFetched, toList, QVariantList)}},
        {QStringLiteral("periodUpdated"), {object, VESK_EMIT(periodUpdated, toMap, QVariantMap)}},
    };
#undef VESK_EMIT
    const auto it = table.constFind(action);
    return it == table.constEnd() ? nullptr : &it.value();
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
    sendBound(
        Request{
            Verb::Post, QStringLiteral("auth/login"), {}, body, QStringLiteral("login"), QStringLiteral("login"), {}},
        QStringLiteral("login"), Origin{});
}

void ApiClient::logout()
{
    incrementLoading();
    const QNetworkRequest request = createRequest(QStringLiteral("auth/logout"), {});
    const quint64 session = m_session;
    dispatch(
        request.url(), [this, request]() { return m_manager.post(request, QByteArrayLiteral("{}")); },
        [this, session](QNetworkReply *reply) {
            guardReply(reply);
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
        });
}

void ApiClient::changePassword(const QString &oldPassword, const QString &newPassword)
{
    submit(QStringLiteral("changePassword"), {oldPassword, newPassword});
}

// --- the operations ------------------------------------------------------------

namespace {

void putWhenSet(QVariantMap &params, const QString &name, const QVariant &value)
{
    const QString text = value.toString();
    if (!text.isEmpty())
        params.insert(name, text);
}

} // namespace

// One table: each operation of the client, the request it sends from its
// arguments (in the types the operation declares; missing ones read as
// their defaults). Both the invokable operations and the scopes send
// through it.
bool ApiClient::describe(const QString &operation, const QVariantList &args, Request &out)
{
    using Build = void (*)(const QVariantList &a, Request &r);
    static const QHash<QString, Build> table{
        // Generic: the caller names the request.
        {QStringLiteral("get"),
         [](const QVariantList &a, Request &r) {
             r = {
                 Verb::Get, vesk::api_path::endpointText(a.value(0)), a.value(1).toMap(), {}, a.value(2).toString(), {},
                 {}};
         }},
        {QStringLiteral("post"),
         [](const QVariantList &a, Request &r) {
             r = {Verb::Post,
                  vesk::api_path::endpointText(a.value(0)),
                  {},
                  a.value(1).toMap(),
                  a.value(2).toString(),
                  {},
                  {}};
         }},
        {QStringLiteral("patch"),
         [](const QVariantList &a, Request &r) {
             r = {Verb::Patch,
                  vesk::api_path::endpointText(a.value(0)),
                  {},
                  a.value(1).toMap(),
                  a.value(2).toString(),
                  {},
                  {}};
         }},
        {QStringLiteral("deleteResource"),
         [](const QVariantList &a, Request &r) {
             r = {Verb::Delete, vesk::api_path::endpointText(a.value(0)), {}, {}, a.value(1).toString(), {}, {}};
         }},
        {QStringLiteral("changePassword"),
         [](const QVariantList &a, Request &r) {
             r = {Verb::Patch,
                  QStringLiteral("auth/change-password"),
                  {},
                  {{QStringLiteral("oldPassword"), a.value(0).toString()},
                   {QStringLiteral("newPassword"), a.value(1).toString()}},
                  QStringLiteral("changePassword"),
                  {},
                  {}};
         }},

        // Users and roles.
        {QStringLiteral("fetchUsers"),
         [](const QVariantList &a, Request &r) {
             r = {Verb::Get, QStringLiteral("users"),    {{QStringLiteral("limit"), 100}},
                  {},        QStringLiteral("getUsers"), QStringLiteral("users"),
                  {}};
             putWhenSet(r.params, QStringLiteral("search"), a.value(0));
         }},
        {QStringLiteral("createUser"),
         [](const QVariantList &a, Request &r) {
             r = {Verb::Post,
                  QStringLiteral("users"),
                  {},
                  a.value(0).toMap(),
                  QStringLiteral("createUser"),
                  QStringLiteral("createUser"),
                  {}};
         }},
        {QStringLiteral("updateUser"),
         [](const QVariantList &a, Request &r) {
             r = {Verb::Patch,
                  vesk::api_path::join({QStringLiteral("users"), a.value(0).toString()}),
                  {},
                  a.value(1).toMap(),
                  QStringLiteral("updateUser"),
                  QStringLiteral("updateUser"),
                  {}};
         }},
        {QStringLiteral("fetchRoles"),
         [](const QVariantList &, Request &r) {
             r = {Verb::Get, QStringLiteral("roles"), {}, {}, QStringLiteral("getRoles"), QStringLiteral("roles"), {}};
         }},
        {QStringLiteral("updateRolePermissions"),
         [](const QVariantList &a, Request &r) {
             r = {Verb::Put,
                  vesk::api_path::join({QStringLiteral("roles"), a.value(0).toString(), QStringLiteral("permissions")}),
                  {},
                  {{QStringLiteral("permissions"), a.value(1).toList()}},
                  QStringLiteral("updateRolePermissions"),
                  QStringLiteral("roles"),
                  {}};
         }},

        // Orders and master data.
        {QStringLiteral("fetchOrders"),
         [](const QVariantList &a, Request &r) {
             r = {Verb::Get, QStringLiteral("orders"),    {{QStringLiteral("limit"), 100}},
                  {},        QStringLiteral("getOrders"), QStringLiteral("orders"),
                  {}};
             putWhenSet(r.params, QStringLiteral("search"), a.value(0));
             putWhenSet(r.params, QStringLiteral("status"), a.value(1));
         }},
        {QStringLiteral("fetchCustomers"),
         [](const QVariantList &a, Request &r) {
             r = {Verb::Get, QStringLiteral("customers"),    {{QStringLiteral("limit"), 2000}},
                  {},        QStringLiteral("getCustomers"), QStringLiteral("customers"),
                  {}};
             putWhenSet(r.params, QStringLiteral("search"), a.value(0));
         }},
        {QStringLiteral("createCustomer"),
         [](const QVariantList &a, Request &r) {
             r = {Verb::Post,
                  QStringLiteral("customers"),
                  {},
                  a.value(0).toMap(),
                  QStringLiteral("createCustomer"),
                  QStringLiteral("createCustomer"),
                  {}};
         }},
        {QStringLiteral("updateCustomer"),
         [](const QVariantList &a, Request &r) {
             r = {Verb::Patch,
                  vesk::api_path::join({QStringLiteral("customers"), a.value(0).toString()}),
                  {},
                  a.value(1).toMap(),
                  QStringLiteral("updateCustomer"),
                  QStringLiteral("updateCustomer"),
                  {}};
         }},
        {QStringLiteral("deleteCustomer"),
         [](const QVariantList &a, Request &r) {
             // Reported under the customer's own id.
             const QString id = a.value(0).toString();
             r = {Verb::Delete,
                  vesk::api_path::join({QStringLiteral("customers"), id}),
                  {},
                  {},
                  id,
                  QStringLiteral("deleteCustomer"),
                  id};
         }},
        {QStringLiteral("fetchFares"),
         [](const QVariantList &a, Request &r) {
             r = {Verb::Get, QStringLiteral("orders/fares/list"), {},
                  {},        QStringLiteral("getFares"),          QStringLiteral("fares"),
                  {}};
             putWhenSet(r.params, QStringLiteral("search"), a.value(0));
             if (a.value(1).toBool())
                 r.params.insert(QStringLiteral("includeInactive"), QStringLiteral("true"));
         }},
        {QStringLiteral("createFare"),
         [](const QVariantList &a, Request &r) {
             r = {Verb::Post,
                  QStringLiteral("orders/fares"),
                  {},
                  a.value(0).toMap(),
                  QStringLiteral("createFare"),
                  QStringLiteral("createFare"),
                  {}};
         }},
        {QStringLiteral("updateFare"),
         [](const QVariantList &a, Request &r) {
             r = {Verb::Patch,
                  vesk::api_path::join({QStringLiteral("orders"), QStringLiteral("fares"), a.value(0).toString()}),
                  {},
                  a.value(1).toMap(),
                  QStringLiteral("updateFare"),
                  QStringLiteral("updateFare"),
                  {}};
         }},
        {QStringLiteral("deleteFare"),
         [](const QVariantList &a, Request &r) {
             // fareDeleted carries the fare's id, which the request id does not.
             const QString id = a.value(0).toString();
             r = {Verb::Delete,
                  vesk::api_path::join({QStringLiteral("orders"), QStringLiteral("fares"), id}),
                  {},
                  {},
                  QStringLiteral("deleteFare"),
                  QStringLiteral("deleteFare"),
                  id};
         }},
        {QStringLiteral("fetchAccounts"),
         [](const QVariantList &a, Request &r) {
             r = {Verb::Get,
                  QStringLiteral("cash-entries/accounts/list"),
                  {},
                  {},
                  QStringLiteral("getAccounts"),
                  QStringLiteral("accounts"),
                  {}};
             putWhenSet(r.params, QStringLiteral("search"), a.value(0));
         }},
        {QStringLiteral("fetchTrucks"),
         [](const QVariantList &, Request &r) {
             r = {Verb::Get, QStringLiteral("trucks"), {}, {}, QStringLiteral("getTrucks"), QStringLiteral("trucks"),
                  {}};
         }},
        {QStringLiteral("fetchAuditLogs"),
         [](const QVariantList &a, Request &r) {
             r = {Verb::Get, QStringLiteral("audit-logs"),   {{QStringLiteral("limit"), 100}},
                  {},        QStringLiteral("getAuditLogs"), QStringLiteral("auditLogs"),
                  {}};
             putWhenSet(r.params, QStringLiteral("search"), a.value(0));
         }},

        // Cash.
        {QStringLiteral("fetchCashEntries"),
         [](const QVariantList &a, Request &r) {
             r = {Verb::Get, QStringLiteral("cash-entries"),   {{QStringLiteral("limit"), 100}},
                  {},        QStringLiteral("getCashEntries"), QStringLiteral("cashEntries"),
                  {}};
             putWhenSet(r.params, QStringLiteral("search"), a.value(0));
             putWhenSet(r.params, QStringLiteral("type"), a.value(1));
         }},
        {QStringLiteral("createCashEntry"),
         [](const QVariantList &a, Request &r) {
             r = {Verb::Post,
                  QStringLiteral("cash-entries"),
                  {},
                  a.value(0).toMap(),
                  QStringLiteral("createCashEntry"),
                  QStringLiteral("createCashEntry"),
                  {}};
         }},
        {QStringLiteral("updateCashEntry"),
         [](const QVariantList &a, Request &r) {
             r = {Verb::Patch,
                  vesk::api_path::join({QStringLiteral("cash-entries"), a.value(0).toString()}),
                  {},
                  a.value(1).toMap(),
                  QStringLiteral("updateCashEntry"),
                  QStringLiteral("updateCashEntry"),
                  {}};
         }},
        {QStringLiteral("deleteCashEntry"),
         [](const QVariantList &a, Request &r) {
             const QString id = a.value(0).toString();
             r = {Verb::Delete,
                  vesk::api_path::join({QStringLiteral("cash-entries"), id}),
                  {},
                  {},
                  QStringLiteral("deleteCashEntry"),
                  QStringLiteral("deleteCashEntry"),
                  id};
         }},
        {QStringLiteral("fetchCashCategories"),
         [](const QVariantList &a, Request &r) {
             r = {Verb::Get, QStringLiteral("cash-categories"),   {},
                  {},        QStringLiteral("getCashCategories"), QStringLiteral("cashCategories"),
                  {}};
             putWhenSet(r.params, QStringLiteral("type"), a.value(0));
         }},

        // Finance.
        {QStringLiteral("fetchDebts"),
         [](const QVariantList &a, Request &r) {
             r = {Verb::Get, QStringLiteral("debts"),    {{QStringLiteral("limit"), 100}},
                  {},        QStringLiteral("getDebts"), QStringLiteral("debts"),
                  {}};
             putWhenSet(r.params, QStringLiteral("search"), a.value(0));
             putWhenSet(r.params, QStringLiteral("type"), a.value(1));
             putWhenSet(r.params, QStringLiteral("status"), a.value(2));
         }},
        {QStringLiteral("recordDebtPayment"),
         [](const QVariantList &a, Request &r) {
             r = {Verb::Post,
                  vesk::api_path::join({QStringLiteral("debts"), a.value(0).toString(), QStringLiteral("payments")}),
                  {},
                  a.value(1).toMap(),
                  QStringLiteral("recordDebtPayment"),
                  QStringLiteral("debtPayment"),
                  {}};
         }},
        {QStringLiteral("fetchCashFlow"),
         [](const QVariantList &a, Request &r) {
             r = {Verb::Get, QStringLiteral("reports/cash-flow"), {},
                  {},        QStringLiteral("getCashFlow"),       QStringLiteral("cashFlow"),
                  {}};
             putWhenSet(r.params, QStringLiteral("from"), a.value(0));
             putWhenSet(r.params, QStringLiteral("to"), a.value(1));
         }},
        {QStringLiteral("fetchPeriods"),
         [](const QVariantList &, Request &r) {
             r = {Verb::Get, QStringLiteral("periods"), {}, {}, QStringLiteral("getPeriods"), QStringLiteral("periods"),
                  {}};
         }},
        {QStringLiteral("closePeriod"),
         [](const QVariantList &a, Request &r) {
             r = {Verb::Post,
                  QStringLiteral("periods/close"),
                  {},
                  {{QStringLiteral("period"), a.value(0).toString()}},
                  QStringLiteral("closePeriod"),
                  QStringLiteral("periodUpdated"),
                  {}};
         }},
        {QStringLiteral("reopenPeriod"),
         [](const QVariantList &a, Request &r) {
             r = {Verb::Post,
                  QStringLiteral("periods/reopen"),
                  {},
                  {{QStringLiteral("period"), a.value(0).toString()}},
                  QStringLiteral("reopenPeriod"),
                  QStringLiteral("periodUpdated"),
                  {}};
         }},
    };
    const auto it = table.constFind(operation);
    if (it == table.constEnd())
        return false;
    it.value()(args, out);
    return true;
}

// --- generic operations ------------------------------------------------------

void ApiClient::get(const QVariant &endpoint, const QVariantMap &params, const QString &requestId)
{
    submit(QStringLiteral("get"), {endpoint, params, requestId});
}

void ApiClient::post(const QVariant &endpoint, const QVariantMap &body, const QString &requestId)
{
    submit(QStringLiteral("post"), {endpoint, body, requestId});
}

void ApiClient::patch(const QVariant &endpoint, const QVariantMap &body, const QString &requestId)
{
    submit(QStringLiteral("patch"), {endpoint, body, requestId});
}

void ApiClient::deleteResource(const QVariant &endpoint, const QString &requestId)
{
    submit(QStringLiteral("deleteResource"), {endpoint, requestId});
}

// --- typed operations ----------------------------------------------------------

void ApiClient::fetchUsers(const QString &search)
{
    submit(QStringLiteral("fetchUsers"), {search});
}
void ApiClient::createUser(const QVariantMap &payload)
{
    submit(QStringLiteral("createUser"), {payload});
}
void ApiClient::updateUser(const QString &id, const QVariantMap &payload)
{
    submit(QStringLiteral("updateUser"), {id, payload});
}
void ApiClient::fetchRoles()
{
    submit(QStringLiteral("fetchRoles"), {});
}
void ApiClient::updateRolePermissions(const QString &roleId, const QVariantList &permissions)
{
    submit(QStringLiteral("updateRolePermissions"), {roleId, permissions});
}
void ApiClient::fetchOrders(const QString &search, const QString &status)
{
    submit(QStringLiteral("fetchOrders"), {search, status});
}
void ApiClient::fetchCustomers(const QString &search)
{
    submit(QStringLiteral("fetchCustomers"), {search});
}
void ApiClient::createCustomer(const QVariantMap &payload)
{
    submit(QStringLiteral("createCustomer"), {payload});
}
void ApiClient::updateCustomer(const QString &id, const QVariantMap &payload)
{
    submit(QStringLiteral("updateCustomer"), {id, payload});
}
void ApiClient::deleteCustomer(const QString &id)
{
    submit(QStringLiteral("deleteCustomer"), {id});
}
void ApiClient::fetchFares(const QString &search, bool includeInactive)
{
    submit(QStringLiteral("fetchFares"), {search, includeInactive});
}
void ApiClient::createFare(const QVariantMap &payload)
{
    submit(QStringLiteral("createFare"), {payload});
}
void ApiClient::updateFare(const QString &id, const QVariantMap &payload)
{
    submit(QStringLiteral("updateFare"), {id, payload});
}
void ApiClient::deleteFare(const QString &id)
{
    submit(QStringLiteral("deleteFare"), {id});
}
void ApiClient::fetchAccounts(const QString &search)
{
    submit(QStringLiteral("fetchAccounts"), {search});
}
void ApiClient::fetchTrucks()
{
    submit(QStringLiteral("fetchTrucks"), {});
}
void ApiClient::fetchAuditLogs(const QString &search)
{
    submit(QStringLiteral("fetchAuditLogs"), {search});
}
void ApiClient::fetchCashEntries(const QString &search, const QString &type)
{
    submit(QStringLiteral("fetchCashEntries"), {search, type});
}
void ApiClient::createCashEntry(const QVariantMap &payload)
{
    submit(QStringLiteral("createCashEntry"), {payload});
}
void ApiClient::updateCashEntry(const QString &id, const QVariantMap &payload)
{
    submit(QStringLiteral("updateCashEntry"), {id, payload});
}
void ApiClient::deleteCashEntry(const QString &id)
{
    submit(QStringLiteral("deleteCashEntry"), {id});
}
void ApiClient::fetchCashCategories(const QString &type)
{
    submit(QStringLiteral("fetchCashCategories"), {type});
}
void ApiClient::fetchDebts(const QString &search, const QString &type, const QString &status)
{
    submit(QStringLiteral("fetchDebts"), {search, type, status});
}
void ApiClient::recordDebtPayment(const QString &debtId, const QVariantMap &payload)
{
    submit(QStringLiteral("recordDebtPayment"), {debtId, payload});
}
void ApiClient::fetchCashFlow(const QString &from, const QString &to)
{
    submit(QStringLiteral("fetchCashFlow"), {from, to});
}
void ApiClient::fetchPeriods()
{
    submit(QStringLiteral("fetchPeriods"), {});
}
void ApiClient::closePeriod(const QString &period)
{
    submit(QStringLiteral("closePeriod"), {period});
}
void ApiClient::reopenPeriod(const QString &period)
{
    submit(QStringLiteral("reopenPeriod"), {period});
}
