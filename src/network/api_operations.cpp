/*
 * Expands the table of operations into rows once, then serves both ends of a call from a row:
 * requestFor turns a row and a list of arguments into a Request, and Reply turns the reply's body
 * into what a typed signal carries. Argument names and types are read from ApiClient's
 * meta-object, so placeholders, query and body entries are looked up by name in the client's own
 * signatures. The rows and the index by name are built on first use and stay unchanged, which is
 * why pointers into them can be handed out.
 */
#include "network/api_operations.h"

#include "network/api_client.h"
#include "network/api_path.h"

#include <QHash>
#include <QMetaMethod>

namespace vesk::api {

namespace {

// --- the words the rows are written in ------------------------------------------

const auto query = [](auto... entries) { return QList<Query>{entries...}; };
const auto fixed = [](const char *key, const QVariant &value) { return Query{Query::Kind::Fixed, key, value}; };
const auto whenSet = [](const char *argument) { return Query{Query::Kind::WhenSet, argument, {}}; };
const auto allOf = [](const char *argument) { return Query{Query::Kind::AllOf, argument, {}}; };

const auto none = [] { return Body{}; };
const auto payload = [](const char *argument) { return Body{Body::Kind::Payload, {argument}}; };
const auto fields = [](auto... arguments) { return Body{Body::Kind::Fields, {arguments...}}; };
// requestFor reads both arguments by literal name for this kind and not from this list, so a
// renamed argument must change in both places.
const auto signInBody = [] { return Body{Body::Kind::SignIn, {"username", "password"}}; };

const auto responseOnly = [] { return Reply{}; };
// Leaves the signal empty, so typed() is false and replyOfAction("login") is null.
const auto signIn = [] { return Reply{Carries::SignIn, {}}; };
// The parameter's type picks the alternative held in the variant, which later decides how
// emitSignal and listen call it. It must fit what payload() makes for the same Carries value.
const auto dataList = [](ListSignal signal) { return Reply{Carries::DataList, signal}; };
const auto array = [](ListSignal signal) { return Reply{Carries::Array, signal}; };
const auto object = [](MapSignal signal) { return Reply{Carries::Object, signal}; };
const auto requestIdText = [](TextSignal signal) { return Reply{Carries::RequestId, signal}; };
const auto recordId = [](TextSignal signal) { return Reply{Carries::RecordId, signal}; };
const auto dataListAndSummary = [](ListAndMapSignal signal) { return Reply{Carries::DataListAndSummary, signal}; };

// --- reading replies -------------------------------------------------------------

QVariantMap objectReply(const QVariant &data)
{
    return data.typeId() == QMetaType::QVariantMap ? data.toMap() : QVariantMap();
}

QVariantList listInReply(const QVariant &data)
{
    // A reply that is no object, one without "data" and one whose "data" is no array all end as an
    // empty list.
    const QVariant list = objectReply(data).value(QStringLiteral("data"));
    return list.typeId() == QMetaType::QVariantList ? list.toList() : QVariantList();
}

QVariantList bareArray(const QVariant &data)
{
    return data.typeId() == QMetaType::QVariantList ? data.toList() : QVariantList();
}

// The arguments of the client's method of the row's name, from its longest
// form (moc lists one per default left out).
void readArguments(Operation &op)
{
    // Example: fetchOrders(search, status) has both arguments defaulted, so moc lists forms with
    // 2, 1 and 0 parameters. The names come from the first, and requiredArgs is 0. For get the
    // forms have 3, 2 and 1, so requiredArgs is 1.
    const QMetaObject &mo = ApiClient::staticMetaObject;
    const QByteArray name = op.name.toLatin1();
    int fewest = -1;
    // Starting at methodOffset leaves out the methods inherited from QObject.
    for (int i = mo.methodOffset(); i < mo.methodCount(); ++i) {
        const QMetaMethod m = mo.method(i);
        if (m.methodType() != QMetaMethod::Method || m.name() != name)
            continue;
        if (m.parameterCount() >= op.argTypes.size()) {
            // Cleared first, so a longer form replaces a shorter one instead of being appended to
            // it.
            op.argNames.clear();
            op.argTypes.clear();
            for (int p = 0; p < m.parameterCount(); ++p) {
                op.argNames << QString::fromLatin1(m.parameterNames().at(p));
                op.argTypes << m.parameterMetaType(p);
            }
        }
        fewest = fewest < 0 ? m.parameterCount() : qMin(fewest, m.parameterCount());
    }
    // With no method of that name, fewest is still -1; the row then has no arguments and requires
    // none.
    op.requiredArgs = qMax(fewest, 0);
}

// The argument of that name, in the type the method declares.
QVariant argument(const Operation &op, const QVariantList &args, const QString &name)
{
    const qsizetype at = op.argNames.indexOf(name);
    // Not an error: requestFor asks every row for "id", and rows without it get an invalid value
    // that reads as "".
    if (at < 0)
        return {};
    const QMetaType type = op.argTypes.at(at);
    QVariant value = args.value(at);
    // An argument declared as QVariant is passed on untouched, since an endpoint may be a text or
    // a list of parts.
    if (type == QMetaType::fromType<QVariant>())
        return value;
    // Covers arguments left out at the end of the list too, as value() past the end is invalid.
    // The result still has the declared type: "", false or an empty map.
    if (!value.isValid() || value.isNull())
        return QVariant(type);
    // The number 5 for a QString becomes "5"; a value that cannot be converted becomes the type's
    // default.
    if (value.metaType() != type && !value.convert(type))
        return QVariant(type);
    return value;
}

// A "{name}" part of a pattern: the argument it names, else "".
QString placeholder(const QString &part)
{
    // "{id}" gives "id"; "users" and "users/{id}" give "", so a path of several parts must be
    // split before its parts are tested.
    return part.startsWith(QLatin1Char('{')) && part.endsWith(QLatin1Char('}')) ? part.mid(1, part.size() - 2)
                                                                                : QString();
}

} // namespace

// --- the table -------------------------------------------------------------------

const QList<Operation> &operations()
{
    static const QList<Operation> rows = [] {
// Leaves params and names unused, because readArguments fills them in from the method. The last
// three initialisers are argNames, argTypes and requiredArgs, so the order here must follow the
// fields of Operation.
#define VESK_API_ROW(name, params, names, verb, path, query, body, requestId, action, reply)                           \
    Operation{QStringLiteral(#name),                                                                                   \
              Verb::verb,                                                                                              \
              QStringLiteral(path),                                                                                    \
              query,                                                                                                   \
              body,                                                                                                    \
              QStringLiteral(requestId),                                                                               \
              QStringLiteral(action),                                                                                  \
              reply,                                                                                                   \
              {},                                                                                                      \
              {},                                                                                                      \
              0},
        QList<Operation> out{VESK_API_OPERATIONS(VESK_API_ROW)};
#undef VESK_API_ROW
        for (Operation &op : out)
            readArguments(op);
        return out;
    }();
    return rows;
}

const Operation *find(const QString &name)
{
    // Holds pointers into the static list of operations(), which stay valid because that list is
    // not changed after it is built.
    static const QHash<QString, const Operation *> byName = [] {
        QHash<QString, const Operation *> out;
        for (const Operation &op : operations())
            out.insert(op.name, &op);
        return out;
    }();
    return byName.value(name);
}

const Reply *replyOfAction(const QString &action)
{
    if (action.isEmpty())
        return nullptr;
    for (const Operation &op : operations()) {
        // The first row with the word decides, so rows sharing one, such as fetchRoles and
        // updateRolePermissions with "roles", must have the same reply.
        if (op.action == action)
            return op.reply.typed() ? &op.reply : nullptr;
    }
    return nullptr;
}

Request requestFor(const Operation &op, const QVariantList &args)
{
    Request r;
    r.verb = op.verb;
    r.action = op.action;

    const QString caller = placeholder(op.path);
    // True for "{endpoint}", where the whole path is one argument declared as QVariant. An unknown
    // name gives index -1 and an invalid type, which does not match.
    if (!caller.isEmpty() && op.argTypes.value(op.argNames.indexOf(caller)) == QMetaType::fromType<QVariant>()) {
        r.endpoint = api_path::endpointText(argument(op, args, caller));
    } else {
        QStringList parts;
        // Split before the values go in, so a slash inside an argument stays in its own part:
        // "users/{id}" with "7" gives "users" and "7".
        for (const QString &part : op.path.split(QLatin1Char('/'))) {
            const QString name = placeholder(part);
            parts << (name.isEmpty() ? part : argument(op, args, name).toString());
        }
        r.endpoint = api_path::join(parts);
    }

    for (const Query &q : op.query) {
        switch (q.kind) {
        case Query::Kind::Fixed:
            r.params.insert(q.name, q.value);
            break;
        case Query::Kind::WhenSet: {
            const QVariant value = argument(op, args, q.name);
            // Flags are tested apart because false as text is "false", which is not empty and
            // would be sent. fetchFares("", true) gives only includeInactive=true.
            if (value.typeId() == QMetaType::Bool) {
                if (value.toBool())
                    r.params.insert(q.name, QStringLiteral("true"));
            } else if (!value.toString().isEmpty()) {
                r.params.insert(q.name, value.toString());
            }
            break;
        }
        case Query::Kind::AllOf:
            // Merges the caller's entries with their own types; one with a key already present
            // replaces it.
            r.params.insert(argument(op, args, q.name).toMap());
            break;
        }
    }

    switch (op.body.kind) {
    case Body::Kind::None:
        break;
    case Body::Kind::Payload:
        r.body = argument(op, args, op.body.arguments.value(0)).toMap();
        break;
    case Body::Kind::Fields:
        // Each key is put in even when its argument was left out, with the default of its type.
        // Arguments used only in the path, such as roleId, stay out of the body.
        for (const QString &name : op.body.arguments)
            r.body.insert(name, argument(op, args, name));
        break;
    case Body::Kind::SignIn:
        // The user name as the backend keeps it.
        r.body.insert(QStringLiteral("username"),
                      argument(op, args, QStringLiteral("username")).toString().trimmed().toLower());
        // Passed on as typed, since spaces and case count in a password.
        r.body.insert(QStringLiteral("password"), argument(op, args, QStringLiteral("password")));
        break;
    }

    // deleteCustomer("7") is reported under "7", which is how customerDeleted comes to carry the
    // customer's id; fetchUsers is always reported under "getUsers".
    const QString idArgument = placeholder(op.requestId);
    r.requestId = idArgument.isEmpty() ? op.requestId : argument(op, args, idArgument).toString();
    // Only an argument called exactly "id" counts: recordDebtPayment has debtId, so its recordId
    // is "".
    r.recordId = argument(op, args, QStringLiteral("id")).toString();
    return r;
}

// --- typed replies ---------------------------------------------------------------

bool Reply::carriesList() const
{
    return carries == Carries::DataList || carries == Carries::Array || carries == Carries::DataListAndSummary;
}

QVariant Reply::payload(const QVariant &data, const QString &requestId, const QString &recordId) const
{
    // RequestId and RecordId ignore the body, so a delete answered with an empty one still tells
    // which record or request it was. Kinds without a typed signal give the body back unchanged.
    switch (carries) {
    case Carries::DataList:
    case Carries::DataListAndSummary:
        return listInReply(data);
    case Carries::Array:
        return bareArray(data);
    case Carries::Object:
        return objectReply(data);
    case Carries::RequestId:
        return requestId;
    case Carries::RecordId:
        return recordId;
    case Carries::Nothing:
    case Carries::SignIn:
        break;
    }
    return data;
}

void Reply::emitSignal(ApiClient *client, const QVariant &payload, const QVariant &data) const
{
    // Expects `payload` as made by payload() and `data` as the whole reply body, which is needed
    // only for the summary. A reply without a signal emits nothing.
    if (const auto *s = std::get_if<ListSignal>(&signal))
        emit(client->**s)(payload.toList());
    else if (const auto *s = std::get_if<MapSignal>(&signal))
        emit(client->**s)(payload.toMap());
    else if (const auto *s = std::get_if<TextSignal>(&signal))
        emit(client->**s)(payload.toString());
    else if (const auto *s = std::get_if<ListAndMapSignal>(&signal))
        emit(client->**s)(payload.toList(), objectReply(objectReply(data).value(QStringLiteral("summary"))));
}

QMetaObject::Connection Reply::listen(ApiClient *client, QObject *context, const Listener &listener) const
{
    // The connection ends when `context` is destroyed. The listener is copied into the lambda, so
    // the caller's own need not outlive this call.
    if (const auto *s = std::get_if<ListSignal>(&signal))
        return QObject::connect(client, *s, context, [listener](const QVariantList &v) { listener(v, QVariant()); });
    if (const auto *s = std::get_if<MapSignal>(&signal))
        return QObject::connect(client, *s, context, [listener](const QVariantMap &v) { listener(v, QVariant()); });
    if (const auto *s = std::get_if<TextSignal>(&signal))
        return QObject::connect(client, *s, context, [listener](const QString &v) { listener(v, QVariant()); });
    if (const auto *s = std::get_if<ListAndMapSignal>(&signal))
        return QObject::connect(client, *s, context, [listener](const QVariantList &v, const QVariantMap &summary) {
            // The one signal that fills the listener's second argument; for the others it is an
            // invalid QVariant.
            listener(v, summary);
        });
    // No typed signal to hear: the connection returned tests as false and the listener is not
    // called.
    return {};
}

} // namespace vesk::api
