/*
 * Sends client operations for one QML object and routes each reply back to the handler or C++
 * callback of the request that caused it. send checks a call against the operation's row, stores a
 * Pending under a fresh serial and gives that serial to the client; deliverReply returns with it,
 * takes the entry out and answers. Beside this path, typed client signals fill models through
 * modelFed and reach followed handlers through deliverBroadcast. Connections and handler checks
 * wait for componentComplete, because they depend on several properties at once.
 */
#include "network/api_scope.h"

#include "models/list_rows.h"
#include "models/record_list_model.h"
#include "network/api_client.h"
#include "network/api_operations.h"

#include <QJSEngine>
#include <QJSValueIterator>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlInfo>

#include <atomic>

namespace {

// Shared by all scopes, so two requests do not get the same serial even when different scopes send
// them. It starts at 1 because 0 is what send returns when nothing was sent.
std::atomic<quint64> s_nextSerial{1};

// The row of a name a scope may send: every operation of the client but
// sign-in, which belongs to the sign-in service (sign-out has no row).
const vesk::api::Operation *scopedOperation(const QString &name)
{
    // Null stands for an unknown name and for sign-in alike, so callers refuse both in the same
    // way.
    const vesk::api::Operation *op = vesk::api::find(name);
    return op && op->reply.carries != vesk::api::Carries::SignIn ? op : nullptr;
}

// A typed deletion answers its scope with the id it removed.
bool isDeletion(const vesk::api::Operation &op)
{
    return op.verb == vesk::api::Verb::Delete && op.reply.typed();
}

} // namespace

ApiScope::ApiScope(QObject *parent)
    : QObject(parent)
{
}

ApiScope::~ApiScope()
{
    // connectModels hands this pointer to ListRows, so it has to be withdrawn before the object is
    // gone.
    vesk::ListRows::forget(this);
}

bool ApiScope::isOperation(const QString &name)
{
    return scopedOperation(name) != nullptr;
}

QObject *ApiScope::client() const
{
    return resolvedClient();
}

void ApiScope::setClient(QObject *client)
{
    if (m_client == client)
        return;
    // An object of another type is stored in spite of the warning. resolvedClient then returns
    // null instead of falling back to the context or the instance, so later calls send nothing.
    if (client && !qobject_cast<ApiClient *>(client))
        warn(QStringLiteral("client must be the ApiClient"));
    m_client = client;
    emit clientChanged();
    if (m_complete)
        syncFollowing();
}

void ApiScope::setFollows(const QStringList &operations)
{
    if (m_follows == operations)
        return;
    m_follows = operations;
    emit followsChanged();
    if (m_complete) {
        syncFollowing();
        checkHandlers();
    }
}

void ApiScope::syncFollowing()
{
    // Without dropping the old connections first, a second run would hear an operation twice and
    // call its handler twice for one signal.
    for (const QMetaObject::Connection &c : std::as_const(m_following))
        QObject::disconnect(c);
    m_following.clear();
    ApiClient *client = m_follows.isEmpty() ? nullptr : resolvedClient();
    if (!client)
        return;
    const QPointer<ApiClient> guarded(client);
    for (const QString &operation : std::as_const(m_follows)) {
        // The signal carries only payload and summary, so the lambda keeps its own copy of the
        // operation's name to find the handler with. The guarded pointer turns null if the client
        // is destroyed.
        const auto heard = [this, guarded, operation](const QVariant &payload, const QVariant &summary) {
            if (guarded && guarded->typedSignalOrigin() == this)
                return; // our own reply: it comes as such right after
            deliverBroadcast(operation, payload, summary);
        };
        const QMetaObject::Connection c = client->listenTyped(operation, this, heard);
        if (c)
            m_following.append(c);
    }
}

QVariantMap ApiScope::loading() const
{
    // Counts by name, not by operation: two pending fetchOrders and one generic request with the
    // id "stats" give { fetchOrders: 2, stats: 1 }. A name with nothing in flight has no entry,
    // which a binding reads as undefined and so as false.
    QVariantMap out;
    for (const Pending &p : m_pending)
        out[p.name] = out.value(p.name).toInt() + 1;
    return out;
}

ApiClient *ApiScope::resolvedClient() const
{
    // m_client is a QPointer, so once a client that was set is destroyed it reads as null and the
    // search goes on to the context and then the instance.
    if (m_client)
        return qobject_cast<ApiClient *>(m_client.data());
    if (const QQmlContext *context = qmlContext(this)) {
        const QVariant published = context->contextProperty(QStringLiteral("apiClient"));
        if (auto *client = qobject_cast<ApiClient *>(published.value<QObject *>()))
            return client;
    }
    return ApiClient::instance();
}

void ApiScope::setHandlers(const QJSValue &handlers)
{
    // Unlike the list setters, this one does not compare with the old value: each assignment emits
    // the signal and, once complete, checks the handlers again.
    m_handlers = handlers;
    emit handlersChanged();
    if (m_complete)
        checkHandlers();
}

void ApiScope::setRequestIds(const QStringList &ids)
{
    if (m_requestIds == ids)
        return;
    m_requestIds = ids;
    emit requestIdsChanged();
    if (m_complete)
        checkHandlers();
}

void ApiScope::componentComplete()
{
    // QML calls this after the initial properties are set. Checking earlier would make the result
    // depend on their order: follows assigned before handlers would warn of a handler that is
    // about to come.
    m_complete = true;
    syncFollowing();
    checkHandlers();
    connectModels();
}

QVariantMap ApiScope::models() const
{
    QVariantMap out;
    for (auto it = m_models.constBegin(); it != m_models.constEnd(); ++it)
        out.insert(it.key(), QVariant::fromValue(it.value().data()));
    return out;
}

void ApiScope::setModels(const QVariantMap &models)
{
    // The new map replaces the old one as a whole, and entries that fail a check are left out with
    // a warning. So each key in m_models names a list operation, and connectModels relies on that
    // when it uses the result of scopedOperation without a null test.
    m_models.clear();
    for (auto it = models.constBegin(); it != models.constEnd(); ++it) {
        QObject *model = it.value().value<QObject *>();
        if (!qobject_cast<vesk::RecordListModel *>(model))
            warn(QStringLiteral("models[\"%1\"] is not a RecordListModel").arg(it.key()));
        else if (!isOperation(it.key()) || !scopedOperation(it.key())->reply.carriesList())
            warn(QStringLiteral("models: \"%1\" is not a list operation of the client").arg(it.key()));
        else
            m_models.insert(it.key(), model);
    }
    emit modelsChanged();
    if (m_complete)
        connectModels();
}

void ApiScope::setOwnLists(const QStringList &operations)
{
    if (operations == m_ownLists)
        return;
    m_ownLists = operations;
    emit modelsChanged();
    if (m_complete)
        connectModels();
}

// The client's list signal of each operation with a model, as its row
// names it.
void ApiScope::connectModels()
{
    // The connections are rebuilt from nothing on each run, so a model that was removed or an
    // operation moved into ownLists stops being fed by the signal.
    for (const QMetaObject::Connection &c : std::as_const(m_modelConnections))
        disconnect(c);
    m_modelConnections.clear();
    // The rows of these lists are made while their replies are read.
    QHash<QString, QObject *> fed;
    for (auto it = m_models.constBegin(); it != m_models.constEnd(); ++it)
        fed.insert(it.key(), it.value().data());
    // Comes before the early return below, so that ListRows is also told when the last model has
    // been taken out, with an empty map.
    vesk::ListRows::feed(this, fed);
    ApiClient *client = resolvedClient();
    if (!client || m_models.isEmpty())
        return;
    for (auto it = m_models.constBegin(); it != m_models.constEnd(); ++it) {
        const QString operation = it.key();
        // An operation in ownLists gets no connection here, since the signal fires for other
        // views' requests too; its model is filled in deliverReply.
        if (m_ownLists.contains(operation) || !scopedOperation(operation)->reply.carriesList())
            continue;
        m_modelConnections.append(
            client->listenTyped(operation, this, [this, operation](const QVariant &records, const QVariant &summary) {
                modelFed(operation, records.toList(), summary.toMap());
            }));
    }
}

void ApiScope::modelFed(const QString &operation, const QVariantList &records, const QVariantMap &summary)
{
    auto *model = qobject_cast<vesk::RecordListModel *>(m_models.value(operation).data());
    if (!model)
        return;
    // The model is filled before the handler is looked up, so a handler that reads the model
    // already finds the new rows.
    model->setRecords(records);
    // A reply to this scope's own request reaches the handler through
    // deliverReply, right after this signal.
    for (const Pending &p : std::as_const(m_pending)) {
        // This depends on the order of the two calls: the scope's own request is still in
        // m_pending while the signal runs, because deliverReply takes it out afterwards. With the
        // order turned round, the handler would run twice for one reply.
        if (p.operation == operation)
            return;
    }
    // A missing handler is no mistake here, as a model may be all the view needs, so this returns
    // quietly where callHandler would warn.
    QJSEngine *engine = qjsEngine(this);
    const QJSValue handler = m_handlers.isObject() ? m_handlers.property(operation) : QJSValue();
    if (!engine || !handler.isCallable())
        return;
    QJSValue record = engine->newObject();
    record.setProperty(QStringLiteral("name"), operation);
    record.setProperty(QStringLiteral("success"), true);
    record.setProperty(QStringLiteral("statusCode"), 200);
    record.setProperty(QStringLiteral("errorMsg"), QString());
    record.setProperty(QStringLiteral("tag"), QJSValue());
    record.setProperty(QStringLiteral("own"), false);
    // The handler gets the model object itself; the rows are not copied into script values.
    record.setProperty(QStringLiteral("data"), engine->newQObject(model));
    if (operation == QLatin1String("fetchDebts"))
        record.setProperty(QStringLiteral("summary"), engine->toScriptValue(summary));
    const QJSValue result = handler.call({record});
    if (result.isError())
        qmlWarning(this) << "ApiScope: handler \"" << operation << "\" threw: " << result.toString();
}

void ApiScope::checkHandlers()
{
    // Handlers that were never set are undefined, not an object. A scope used only through
    // callThen or models therefore gets no warnings.
    if (!m_handlers.isObject())
        return;
    // The iterator visits only the object's own properties, so names inherited from the prototype
    // are not checked as handlers. The checks below only warn; nothing is removed or disabled by
    // them.
    QStringList keys;
    for (QJSValueIterator it(m_handlers); it.hasNext();) {
        it.next();
        keys.append(it.name());
    }
    for (const QString &operation : m_follows) {
        if (!isOperation(operation))
            warn(QStringLiteral("follows \"%1\", which is no operation of the client").arg(operation));
        else if (!keys.contains(operation))
            warn(QStringLiteral("follows \"%1\" without a handler for it").arg(operation));
    }
    for (const QString &key : keys) {
        if (!isOperation(key) && !m_requestIds.contains(key))
            warn(QStringLiteral("handler \"%1\" is neither an operation of the client nor one of requestIds").arg(key));
        else if (!m_handlers.property(key).isCallable())
            warn(QStringLiteral("handler \"%1\" is not a function").arg(key));
    }
}

QStringList ApiScope::pendingNames() const
{
    QStringList names;
    // Goes through m_order because a QHash keeps no order. Requests sent as A, B, A give [A, B],
    // each name at the place of its oldest pending request.
    for (quint64 serial : m_order) {
        const QString &name = m_pending.value(serial).name;
        if (!names.contains(name))
            names.append(name);
    }
    return names;
}

QJSValue ApiScope::pendingNameArray() const
{
    // There is no engine when the object does not belong to QML, for instance one made in plain
    // C++; the result is then undefined.
    QJSEngine *engine = qjsEngine(this);
    return engine ? engine->toScriptValue(pendingNames()) : QJSValue();
}

bool ApiScope::isPending(const QString &name) const
{
    // Compares the name and not the operation, so a generic request is found by its request id.
    for (const Pending &p : m_pending) {
        if (p.name == name)
            return true;
    }
    return false;
}

void ApiScope::warn(const QString &text) const
{
    qmlWarning(this) << "ApiScope: " << text;
}

int ApiScope::call(const QString &operation, const QVariantList &args, const QJSValue &tag)
{
    return send(operation, args, tag, nullptr);
}

int ApiScope::callThen(const QString &operation, const QVariantList &args, Answer answer)
{
    return send(operation, args, QJSValue(), std::move(answer));
}

int ApiScope::send(const QString &operation, const QVariantList &args, const QJSValue &tag, Answer answer)
{
    // Each check that can refuse the call comes before the serial is drawn and the Pending stored,
    // so a refused call leaves no state behind.
    const vesk::api::Operation *op = scopedOperation(operation);
    if (!op) {
        warn(QStringLiteral("no operation \"%1\"; nothing sent").arg(operation));
        return 0;
    }
    // With one required argument and two declared types, one or two arguments pass while none or
    // three are refused. Optional arguments left out are not filled in: the client receives as
    // many as the caller gave.
    if (args.size() < op->requiredArgs || args.size() > op->argTypes.size()) {
        warn(QStringLiteral("\"%1\" does not take %2 arguments; nothing sent").arg(operation).arg(args.size()));
        return 0;
    }
    QString name = operation;
    // The generic operations: the caller's request id names the reply.
    const qsizetype idAt = op->argNames.indexOf(QStringLiteral("requestId"));
    if (idAt >= 0) {
        // If requestId is the second argument (idAt 1) and only one was passed, the name stays
        // empty and the call is refused, because its reply could not be matched to a handler.
        name = idAt < args.size() ? args.at(idAt).toString() : QString();
        if (name.isEmpty()) {
            warn(QStringLiteral("\"%1\" needs a request id to route its reply; nothing sent").arg(operation));
            return 0;
        }
    }
    ApiClient *client = resolvedClient();
    if (!client) {
        warn(QStringLiteral("no client; nothing sent"));
        return 0;
    }

    // Each argument in the type the method declares.
    QVariantList converted;
    converted.reserve(args.size());
    for (int i = 0; i < args.size(); ++i) {
        const QMetaType type = op->argTypes.at(i);
        QVariant v = args.at(i);
        // Values from script can arrive wrapped in a QJSValue. They are unwrapped first, or the
        // null test and the conversion below would look at the wrapper instead of the value.
        if (v.metaType() == QMetaType::fromType<QJSValue>())
            v = v.value<QJSValue>().toVariant();
        if (type == QMetaType::fromType<QVariant>()) {
            // Taken as it is (a generic endpoint: a path text or its parts).
            converted.append(QVariant::fromValue(v));
            continue;
        }
        // A null or undefined argument becomes a default value of the declared type, such as an
        // empty QString or 0. It is handled before convert, which reports failure for a null
        // variant.
        if (!v.isValid() || v.isNull()) {
            v = QVariant(type);
        } else if (v.metaType() != type && !v.convert(type)) {
            warn(QStringLiteral("argument %1 of \"%2\" is not a %3; nothing sent")
                     .arg(i + 1)
                     .arg(operation, QString::fromLatin1(type.name())));
            return 0;
        }
        converted.append(v);
    }
    const quint64 serial = s_nextSerial++;
    // Pending before the request goes: listeners of the client may run
    // while it is sent, and the scope must already say it is busy.
    Pending pending;
    pending.name = name;
    pending.operation = operation;
    pending.args = args;
    pending.tag = tag;
    pending.answer = std::move(answer);
    m_pending.insert(serial, pending);
    m_order.append(serial);
    // When the client sends nothing, the entry leaves both m_pending and m_order, which must hold
    // the same serials. pendingChanged has not been emitted for it yet, so no further signal is
    // needed.
    if (!client->sendFor(this, serial, operation, converted)) {
        m_pending.remove(serial);
        m_order.removeOne(serial);
        warn(QStringLiteral("\"%1\" sent no request").arg(operation));
        return 0;
    }
    emit pendingChanged();
    return int(serial);
}

void ApiScope::deliverReply(quint64 serial, bool success, const QVariant &data, const QVariant &typedData,
                            int statusCode, const QString &errorMsg)
{
    const auto it = m_pending.find(serial);
    // A serial that is unknown or already answered is ignored, so a request is answered once at
    // most.
    if (it == m_pending.end())
        return;
    // Copied because erase destroys the entry. It is removed before any answer runs, so a handler
    // that reads busy or sends the same operation again sees this request as finished.
    const Pending pending = it.value();
    m_pending.erase(it);
    m_order.removeOne(serial);
    emit pendingChanged();

    // A list with a model goes into it, never into script values.
    auto *model = qobject_cast<vesk::RecordListModel *>(m_models.value(pending.operation).data());
    // A failed reply leaves the model with the rows it had.
    if (model && success)
        model->setRecords(typedData.toList());

    // With a callback the reply ends here: no script engine is needed, and no handler is looked up
    // or missed. On failure it gets the untyped data in place of the typed payload.
    if (pending.answer) {
        pending.answer(success, success ? typedData : data, statusCode, errorMsg);
        return;
    }

    QJSEngine *engine = qjsEngine(this);
    if (!engine)
        return;
    QJSValue record = engine->newObject();
    record.setProperty(QStringLiteral("name"), pending.name);
    record.setProperty(QStringLiteral("success"), success);
    record.setProperty(QStringLiteral("statusCode"), statusCode);
    record.setProperty(QStringLiteral("errorMsg"), errorMsg);
    record.setProperty(QStringLiteral("tag"), pending.tag);
    record.setProperty(QStringLiteral("broadcast"), false);
    QVariant payload = success ? typedData : data;
    // A deletion answers with the id it removed.
    if (success && isDeletion(*scopedOperation(pending.operation)) && !pending.args.isEmpty())
        payload = pending.args.first().toString();
    record.setProperty(QStringLiteral("own"), true);
    // Only a successful reply passes the model on; after a failure the handler gets the reply's
    // own data, even for an operation that has a model.
    if (model && success) {
        record.setProperty(QStringLiteral("data"), engine->newQObject(model));
    } else {
        record.setProperty(QStringLiteral("data"), engine->toScriptValue(payload));
    }
    // How many records the server holds when a list reply tells it
    // ({"data": [...], "total": n}), so a list cut at its limit can say of
    // how many; undefined when the reply does not tell.
    const QVariant total =
        success && data.typeId() == QMetaType::QVariantMap ? data.toMap().value(QStringLiteral("total")) : QVariant();
    bool totalRead = false;
    const double totalCount = total.toDouble(&totalRead);
    if (totalRead && total.typeId() != QMetaType::QString && total.typeId() != QMetaType::Bool && totalCount >= 0)
        record.setProperty(QStringLiteral("total"), totalCount);
    if (pending.operation == QLatin1String("fetchDebts")) {
        // The summary is read from the untyped reply. If it is missing, toMap gives an empty map
        // and the handler sees an empty object.
        const QVariant summary = data.toMap().value(QStringLiteral("summary"));
        record.setProperty(QStringLiteral("summary"), engine->toScriptValue(summary.toMap()));
    }
    // For generic operations the name is the request id, so the handler is found under that id and
    // not under the verb.
    callHandler(pending.name, record);
}

void ApiScope::deliverBroadcast(const QString &operation, const QVariant &payload, const QVariant &summary)
{
    // setFollows changes m_follows and emits followsChanged before the old connections are
    // dropped, so a signal fired in between can still arrive for a name that is no longer
    // followed.
    if (!m_follows.contains(operation))
        return;
    QJSEngine *engine = qjsEngine(this);
    if (!engine)
        return;
    QJSValue record = engine->newObject();
    record.setProperty(QStringLiteral("name"), operation);
    // The typed signal brings only payload and summary, so success and status are filled in here
    // to give the record the same shape as a direct reply.
    record.setProperty(QStringLiteral("success"), true);
    record.setProperty(QStringLiteral("statusCode"), 200);
    record.setProperty(QStringLiteral("errorMsg"), QString());
    record.setProperty(QStringLiteral("broadcast"), true);
    record.setProperty(QStringLiteral("data"), engine->toScriptValue(payload));
    if (operation == QLatin1String("fetchDebts"))
        record.setProperty(QStringLiteral("summary"), engine->toScriptValue(summary.toMap()));
    callHandler(operation, record);
}

void ApiScope::callHandler(const QString &name, const QJSValue &record)
{
    // The handler is looked up when the reply arrives, not when the request is sent, so handlers
    // replaced in the meantime receive replies to earlier requests.
    const QJSValue handler = m_handlers.isObject() ? m_handlers.property(name) : QJSValue();
    if (!handler.isCallable()) {
        warn(QStringLiteral("a reply to \"%1\" has no handler").arg(name));
        return;
    }
    QJSValue h = handler;
    const QJSValue result = h.call({record});
    // An error thrown in script comes back as the result of the call and not as a C++ exception;
    // without this test it would go unnoticed.
    if (result.isError()) {
        qmlWarning(this) << "ApiScope: handler \"" << name << "\" threw: " << result.toString() << " (line "
                         << result.property(QStringLiteral("lineNumber")).toInt() << ")";
    }
}
