#pragma once

#include <QHash>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "network/reply_sink.h"
#include <functional>

class ApiClient;

// The requests one view sends and the replies to them. A view sends through
// its scope (`call("fetchOrders", [search])`) and gets back, in the handler
// named after the operation, only the replies to its own requests: two tabs
// of one view never see each other's answers, and a view that is gone gets
// nothing. The client's own signals still fire for everyone as before; the
// scope only adds the routing.
//
// A reply reaches `handlers[name]` as one record:
//   { name, success, data, statusCode, errorMsg, tag }   (+ summary for fetchDebts)
// where `name` is the operation, or for the generic verbs (get, post, patch,
// deleteResource) the request id the caller gave, and `data` on success is
// what the operation's typed signal carries (the deleted id for deletions).
//
// `follows` names list operations (fetchOrders, ...) whose typed signal
// reaches their handler whoever caused it, as a record with
// `broadcast: true` and no tag (the scope's own replies come as its own,
// once): a view that must show a list other views fetch needs no listener
// of its own on the client.
//
// `loading` tells per name what of this scope's is in flight
// (`enabled: !api.loading.createCustomer`); `busy` whether anything is.
//
// Misspellings are loud: calling an operation the client does not have, a
// handler that matches nothing the scope can receive and a reply without a
// handler are all QML warnings.
class ApiScope : public QObject, public QQmlParserStatus, public ReplySink
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QObject *client READ client WRITE setClient NOTIFY clientChanged)
    Q_PROPERTY(QJSValue handlers READ handlers WRITE setHandlers NOTIFY handlersChanged)
    Q_PROPERTY(QStringList requestIds READ requestIds WRITE setRequestIds NOTIFY requestIdsChanged)
    Q_PROPERTY(QStringList follows READ follows WRITE setFollows NOTIFY followsChanged)
    // Name -> number of this scope's requests under that name in flight.
    Q_PROPERTY(QVariantMap loading READ loading NOTIFY pendingChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY pendingChanged)
    // Handed to QML as a script array, so views and the linter read it as
    // one (indexOf, includes); C++ callers use pendingNames().
    Q_PROPERTY(QJSValue pendingNames READ pendingNameArray NOTIFY pendingChanged)
    // List operation name -> RecordListModel ({ fetchOrders: ordersModel }).
    // Every list that operation brings, whoever asked, goes into the model in
    // C++ before the handler runs; the handler then also hears of lists other
    // views asked for (`own` false) and gets the model as `data`.
    Q_PROPERTY(QVariantMap models READ models WRITE setModels NOTIFY modelsChanged)
    // Operations of `models` whose model takes only the lists this scope
    // asked for: a list another view asks for with its own parameters
    // leaves it as it is.
    Q_PROPERTY(QStringList ownLists READ ownLists WRITE setOwnLists NOTIFY modelsChanged)

public:
    explicit ApiScope(QObject *parent = nullptr);
    ~ApiScope() override;

    // The client the scope sends through: the one set, else the program's
    // (the "apiClient" of the QML context, else the client instance).
    QObject *client() const;
    void setClient(QObject *client);
    QJSValue handlers() const { return m_handlers; }
    void setHandlers(const QJSValue &handlers);
    QStringList requestIds() const { return m_requestIds; }
    void setRequestIds(const QStringList &ids);
    QStringList follows() const { return m_follows; }
    void setFollows(const QStringList &operations);
    QVariantMap loading() const;

    QVariantMap models() const;
    void setModels(const QVariantMap &models);
    QStringList ownLists() const { return m_ownLists; }
    void setOwnLists(const QStringList &operations);

    bool busy() const { return !m_pending.isEmpty(); }
    QStringList pendingNames() const;
    QJSValue pendingNameArray() const;

    // Sends `operation` of the client with `args`; `tag` comes back in the
    // reply record. Returns the request's serial number (> 0), or 0 when
    // nothing was sent (unknown operation, wrong arguments, no client).
    Q_INVOKABLE int call(const QString &operation, const QVariantList &args = QVariantList(),
                         const QJSValue &tag = QJSValue());
    // The reply to one request, for a caller in C++ that answers it itself
    // (a form session): `data` is what a handler's record carries.
    using Answer = std::function<void(bool success, const QVariant &data, int statusCode, const QString &errorMsg)>;
    // Sends like call(); the reply goes to `answer` instead of a handler.
    int callThen(const QString &operation, const QVariantList &args, Answer answer);
    // True while a request under this name (operation or generic request id)
    // that this scope sent has no reply yet.
    Q_INVOKABLE bool isPending(const QString &name) const;

    // The names the scope can route: every operation of the client whose
    // reply comes back through it.
    static bool isOperation(const QString &name);

    void classBegin() override { }
    void componentComplete() override;

    QObject *sinkObject() override { return this; }
    void deliverReply(quint64 serial, bool success, const QVariant &data, const QVariant &typedData, int statusCode,
                      const QString &errorMsg) override;

signals:
    void clientChanged();
    void handlersChanged();
    void requestIdsChanged();
    void followsChanged();
    void pendingChanged();
    void modelsChanged();

private:
    void connectModels();
    void modelFed(const QString &operation, const QVariantList &records, const QVariantMap &summary);
    struct Pending
    {
        QString name;
        QString operation;
        QVariantList args;
        QJSValue tag;
        Answer answer;
    };
    int send(const QString &operation, const QVariantList &args, const QJSValue &tag, Answer answer);

    ApiClient *resolvedClient() const;
    void checkHandlers();
    void warn(const QString &text) const;
    void syncFollowing();
    void deliverBroadcast(const QString &operation, const QVariant &payload, const QVariant &summary);
    void callHandler(const QString &name, const QJSValue &record);

    QPointer<QObject> m_client;
    QJSValue m_handlers;
    QStringList m_requestIds;
    QStringList m_follows;
    QList<QMetaObject::Connection> m_following; // to the client's typed signals
    QHash<quint64, Pending> m_pending;
    QList<quint64> m_order; // pending serials in the order they were sent
    bool m_complete = false;
    QHash<QString, QPointer<QObject>> m_models;
    QStringList m_ownLists;
    QPointer<QObject> m_modelsClient;
    QList<QMetaObject::Connection> m_modelConnections;
};
