#pragma once

#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQueue>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

#include "network/api_operations.h"
#include "network/reply_sink.h"

class QNetworkReply;
namespace vesk {
class ReplyReader;
}
class QNetworkRequest;

// The one door between the client and the ERP backend (REST, JSON, bearer
// tokens). Every operation returns at once; its outcome arrives later as
// signals: responseReceived for every reply but sign-out's, then, on success,
// the typed signal its operation's row names (api_operations.h).
class ApiClient : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(int activeRequests READ activeRequests NOTIFY loadingChanged)
    Q_PROPERTY(QString baseUrl READ baseUrl WRITE setBaseUrl NOTIFY baseUrlChanged)

public:
    explicit ApiClient(QObject *parent = nullptr);
    ~ApiClient() override;
    static ApiClient *instance();

    bool isLoading() const { return m_activeRequests > 0; }
    int activeRequests() const { return m_activeRequests; }
    QString baseUrl() const { return m_baseUrl; }
    void setBaseUrl(const QString &url);

    // Tokens of a real sign-in: held in memory and stored protected in the
    // local cache.
    void setTokens(const QString &accessToken, const QString &refreshToken);
    void clearTokens();

    // The placeholder session of the --test walkthrough: fixed tokens held in
    // memory only, never written to the cache, so a stored sign-in survives
    // the walkthrough. A 401 or 403 does not end it.
    void setPlaceholderTokens();
    bool hasPlaceholderTokens() const { return m_placeholderSession; }
    static QString placeholderAccessToken();
    static QString placeholderRefreshToken();

    bool hasAccessToken() const { return !m_accessToken.isEmpty(); }
    // Why the backend last ended the sign-in (its message to the 401 that
    // fired unauthorizedDetected, else the client's own text).
    QString sessionEndMessage() const { return m_sessionEndMessage; }

    // How long a request may make no progress before it fails as unanswered
    // (the built-in limit unless a test shortens it).
    void setTransferTimeout(int ms) { m_transferTimeoutMs = ms; }
    // How long a request may take in all, however steadily its bytes come
    // (the built-in limit unless a test shortens it).
    void setRequestDeadline(int ms) { m_requestDeadlineMs = ms; }

    // Sign-out: whatever its reply, the tokens and the cached user go and
    // logoutCompleted follows.
    Q_INVOKABLE void logout();

    // One method per backend operation, generated from the table in
    // api_operations.h (sign-in, the generic operations, the typed ones),
    // under the operation's name: it sends the request and returns at once.
    // A generic endpoint is a fixed path text ("/orders") or the path's
    // parts, each sent as exactly one segment (["orders", id]): a path that
    // holds an id is always given as parts, so that no id can name another
    // resource.
#define VESK_API_METHOD(name, params, names, ...)                                                                      \
    Q_INVOKABLE void name params                                                                                       \
    {                                                                                                                  \
        submit(QStringLiteral(#name), QVariantList VESK_API_BRACED names);                                             \
    }
    VESK_API_OPERATIONS(VESK_API_METHOD)
#undef VESK_API_METHOD

    // The URL a request to this endpoint with these query parameters goes to.
    QUrl buildUrl(const QString &endpoint, const QVariantMap &params) const;

    // Sends `operation` with `args` (in the types the operation declares)
    // for `sink` (a scope): the reply is handed back to it, with `serial`, after the
    // client's own signals. The origin travels with the request, so a
    // request sent meanwhile by anyone else (a listener of loadingChanged,
    // say) can never take it. False when the client has no such operation.
    bool sendFor(ReplySink *sink, quint64 serial, const QString &operation, const QVariantList &args);

    // Calls `listener(payload, data)` for every typed signal of
    // `operation`'s action word (a list another view fetched, say), while
    // `context` lives; `summary` carries the debts' summary. None when the
    // operation has no typed signal (the connection is then invalid).
    using TypedListener = vesk::api::Listener;
    QMetaObject::Connection listenTyped(const QString &operation, QObject *context, const TypedListener &listener);
    // While a typed signal of a reply is emitted: the scope that sent its
    // request (it gets the reply as its own right after), else null.
    const ReplySink *typedSignalOrigin() const
    {
        return m_typedOrigin;
    }

signals:
    void loadingChanged(bool isLoading, int count);
    void baseUrlChanged();
    void responseReceived(const QString &requestId, bool success, const QVariant &data, int statusCode,
                          const QString &errorMsg);
    void loginCompleted(bool success, const QVariantMap &userData, const QString &errorMsg);
    void logoutCompleted();
    void unauthorizedDetected();

    void usersFetched(const QVariantList &users);
    void userCreated(const QVariantMap &user);
    void userUpdated(const QVariantMap &user);
    void rolesFetched(const QVariantList &roles);
    void ordersFetched(const QVariantList &orders);
    void customersFetched(const QVariantList &customers);
    void customerCreated(const QVariantMap &customer);
    void customerUpdated(const QVariantMap &customer);
    void customerDeleted(const QString &id);
    void faresFetched(const QVariantList &fares);
    void fareCreated(const QVariantMap &fare);
    void fareUpdated(const QVariantMap &fare);
    void fareDeleted(const QString &id);
    void accountsFetched(const QVariantList &accounts);
    void trucksFetched(const QVariantList &trucks);
    void auditLogsFetched(const QVariantList &logs);
    void cashEntriesFetched(const QVariantList &entries);
    void cashEntryCreated(const QVariantMap &entry);
    void cashEntryUpdated(const QVariantMap &entry);
    void cashEntryDeleted(const QString &id);
    void cashCategoriesFetched(const QVariantList &categories);
    void debtsFetched(const QVariantList &debts, const QVariantMap &summary);
    void debtPaymentRecorded(const QVariantMap &result);
    void cashFlowFetched(const QVariantMap &report);
    void periodsFetched(const QVariantList &periods);
    void periodUpdated(const QVariantMap &result);

private:
    using Verb = vesk::api::Verb;
    using Request = vesk::api::Request;
    // The scope a reply goes back to, with the serial it gave the request.
    struct Origin
    {
        ReplySink *sink = nullptr;
        QPointer<QObject> alive; // the sink's object, while it lives
        quint64 serial = 0;
        // The sink, while it is there to take the reply; else null.
        ReplySink *live() const { return alive ? sink : nullptr; }
    };
    void submit(const QString &operation, const QVariantList &args);

    void incrementLoading();
    void decrementLoading();
    QNetworkRequest createRequest(const QString &endpoint, const QVariantMap &params) const;
    QNetworkReply *send(Verb verb, const QNetworkRequest &request, const QVariantMap &body);
    // Hands a request to the network layer at once when fewer than
    // kMaxSentPerHost of this client's requests to its host are unanswered,
    // else when one is: the network layer would queue the rest itself and
    // count their waiting against the no-progress time-out.
    void dispatch(const QUrl &url, std::function<QNetworkReply *()> start, std::function<void(QNetworkReply *)> bind);
    void startWaiting(const QString &host);
    void sendBound(const Request &request, const QString &operation, const Origin &origin);
    void guardReply(QNetworkReply *reply);
    // session: the sign-in the request was made under.
    void handleReply(QNetworkReply *reply, const Request &request, const QString &operation, const Origin &origin,
                     quint64 session);
    void processReply(QNetworkReply *reply, const QString &requestId, const QString &customAction,
                      const QString &pathId, const QString &operation, quint64 session, const Origin &origin);
    // What a finished reply said besides its body.
    struct ReplyState
    {
        int statusCode = 0;
        QNetworkReply::NetworkError transportError = QNetworkReply::NoError;
        QString transportErrorText;
        bool idle = false;
        bool tooLarge = false;
        bool bodyBlank = true;
    };
    // The rest of processReply, once the body has been read.
    void finishReply(ReplyState state, bool bodyIsJson, const QVariant &data, const QString &requestId,
                     const QString &customAction, const QString &pathId, quint64 session, const Origin &origin);
    void completeLogin(bool success, const QVariant &data, const QString &errorMsg);
    void storeCurrentUser(const QVariantMap &user);
    void restoreTokens();
    void beginSession();

    QNetworkAccessManager m_manager;
    // Reads reply bodies off the window's thread, answering in order.
    vesk::ReplyReader *m_replyReader = nullptr;
    QString m_baseUrl;
    QString m_accessToken;
    QString m_refreshToken;
    int m_activeRequests = 0;
    int m_transferTimeoutMs = 0;
    int m_requestDeadlineMs = 0;
    bool m_placeholderSession = false;
    // Counts sign-ins: a reply tells from it whether the session that sent
    // its request is still the current one.
    quint64 m_session = 0;
    // The last sign-in was ended by a refusal and none has begun since.
    bool m_endedByRefusal = false;
    QString m_sessionEndMessage;
    const ReplySink *m_typedOrigin = nullptr;

    // As many connections as the network layer opens to one host.
    static constexpr int kMaxSentPerHost = 6;
    struct Waiting
    {
        std::function<QNetworkReply *()> start;
        std::function<void(QNetworkReply *)> bind;
    };
    QHash<QString, QQueue<Waiting>> m_waiting; // by "host:port"
    QHash<QString, int> m_sentPerHost;

    static ApiClient *s_instance;
};
