#include "network/api_client.h"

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
    const vesk::api::Operation *op = vesk::api::find(operation);
    if (!op)
        return false;
    sendBound(vesk::api::requestFor(*op, args), operation, Origin{sink, sink ? sink->sinkObject() : nullptr, serial});
    return true;
}

QMetaObject::Connection ApiClient::listenTyped(const QString &operation, QObject *context,
                                               const TypedListener &listener)
{
    const vesk::api::Operation *op = vesk::api::find(operation);
    return op ? op->reply.listen(this, context, listener) : QMetaObject::Connection();
}

void ApiClient::submit(const QString &operation, const QVariantList &args)
{
    if (const vesk::api::Operation *op = vesk::api::find(operation))
        sendBound(vesk::api::requestFor(*op, args), operation, Origin{});
}

void ApiClient::handleReply(QNetworkReply *reply, const Request &request, const QString &operation,
                            const Origin &origin, quint64 session)
{
    guardReply(reply);
    const QString requestId = request.requestId;
    const QString customAction = request.action;
    const QString pathId = request.recordId;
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
    const vesk::api::Reply *typed = success ? vesk::api::replyOfAction(customAction) : nullptr;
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
