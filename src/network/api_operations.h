#pragma once

#include <QList>
#include <QMetaObject>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <variant>

class ApiClient;
class QObject;

// Every backend operation of the client, each declared once, in one row:
//
//   OP(name, (C++ arguments), (their names), method, path, query, body, request id, action word, reply)
//
// - name: what callers say: the client's method of that name, generated from
//   the row (an argument with a default may be left out), a scope's
//   call("fetchOrders", [...]) and the handler its reply reaches.
// - path: under the base URL; "{id}" is the argument of that name, sent as
//   exactly one path segment; "{endpoint}" is the caller's endpoint (a path
//   text, or its parts, each one segment).
// - query: fixed("limit", 100) always; whenSet("search") the argument when it
//   is not empty (a flag: "true" when set); allOf("params") each entry of the
//   caller's map. Sent with GET and DELETE only.
// - body: none(); payload("payload") the caller's map as it is; fields("a", "b")
//   an object of these arguments under their names; signInBody() the user
//   name trimmed and in lower case, and the password.
// - request id: reported with every reply in responseReceived: a fixed word,
//   or "{id}", "{requestId}": the argument of that name.
// - action word: travels with the request, is logged with its reply and picks
//   the reply's typed signal (rows of one word share their reply; "" none).
// - reply: what a successful reply's typed signal carries, and the signal
//   (responseOnly(): none; signIn(): loginCompleted, for both outcomes).
//
// Sign-out is not here: it has a road of its own (no request id, no reply
// read).
// clang-format off
#define VESK_API_OPERATIONS(OP) \
    /* Sign-in, and the generic operations: the caller names endpoint and request. */                                  \
    OP(login, (const QString &username, const QString &password), (username, password),                                \
       Post, "auth/login", query(), signInBody(),                                                                      \
       "login", "login", signIn())                                                                                     \
    OP(get, (const QVariant &endpoint, const QVariantMap &params = {}, const QString &requestId = {}),                 \
       (endpoint, params, requestId),                                                                                  \
       Get, "{endpoint}", query(allOf("params")), none(),                                                              \
       "{requestId}", "", responseOnly())                                                                              \
    OP(post, (const QVariant &endpoint, const QVariantMap &body, const QString &requestId = {}),                       \
       (endpoint, body, requestId),                                                                                    \
       Post, "{endpoint}", query(), payload("body"),                                                                   \
       "{requestId}", "", responseOnly())                                                                              \
    OP(patch, (const QVariant &endpoint, const QVariantMap &body, const QString &requestId = {}),                      \
       (endpoint, body, requestId),                                                                                    \
       Patch, "{endpoint}", query(), payload("body"),                                                                  \
       "{requestId}", "", responseOnly())                                                                              \
    OP(deleteResource, (const QVariant &endpoint, const QString &requestId = {}), (endpoint, requestId),               \
       Delete, "{endpoint}", query(), none(),                                                                          \
       "{requestId}", "", responseOnly())                                                                              \
    OP(changePassword, (const QString &oldPassword, const QString &newPassword), (oldPassword, newPassword),           \
       Patch, "auth/change-password", query(), fields("oldPassword", "newPassword"),                                   \
       "changePassword", "", responseOnly())                                                                           \
    /* Users and roles. */                                                                                             \
    OP(fetchUsers, (const QString &search = {}), (search),                                                             \
       Get, "users", query(fixed("limit", 100), whenSet("search")), none(),                                            \
       "getUsers", "users", dataList(&ApiClient::usersFetched))                                                        \
    OP(createUser, (const QVariantMap &payload), (payload),                                                            \
       Post, "users", query(), payload("payload"),                                                                     \
       "createUser", "createUser", object(&ApiClient::userCreated))                                                    \
    OP(updateUser, (const QString &id, const QVariantMap &payload), (id, payload),                                     \
       Patch, "users/{id}", query(), payload("payload"),                                                               \
       "updateUser", "updateUser", object(&ApiClient::userUpdated))                                                    \
    OP(fetchRoles, (), (),                                                                                             \
       Get, "roles", query(), none(),                                                                                  \
       "getRoles", "roles", array(&ApiClient::rolesFetched))                                                           \
    OP(updateRolePermissions, (const QString &roleId, const QVariantList &permissions), (roleId, permissions),         \
       Put, "roles/{roleId}/permissions", query(), fields("permissions"),                                              \
       "updateRolePermissions", "roles", array(&ApiClient::rolesFetched))                                              \
    /* Orders and master data. */                                                                                      \
    OP(fetchOrders, (const QString &search = {}, const QString &status = {}), (search, status),                        \
       Get, "orders", query(fixed("limit", 100), whenSet("search"), whenSet("status")), none(),                        \
       "getOrders", "orders", dataList(&ApiClient::ordersFetched))                                                     \
    OP(fetchCustomers, (const QString &search = {}), (search),                                                         \
       Get, "customers", query(fixed("limit", 2000), whenSet("search")), none(),                                       \
       "getCustomers", "customers", dataList(&ApiClient::customersFetched))                                            \
    OP(createCustomer, (const QVariantMap &payload), (payload),                                                        \
       Post, "customers", query(), payload("payload"),                                                                 \
       "createCustomer", "createCustomer", object(&ApiClient::customerCreated))                                        \
    OP(updateCustomer, (const QString &id, const QVariantMap &payload), (id, payload),                                 \
       Patch, "customers/{id}", query(), payload("payload"),                                                           \
       "updateCustomer", "updateCustomer", object(&ApiClient::customerUpdated))                                        \
    OP(deleteCustomer, (const QString &id), (id),                                                                      \
       Delete, "customers/{id}", query(), none(),                                                                      \
       "{id}", "deleteCustomer", requestIdText(&ApiClient::customerDeleted))                                           \
    OP(fetchFares, (const QString &search = {}, bool includeInactive = false), (search, includeInactive),              \
       Get, "orders/fares/list", query(whenSet("search"), whenSet("includeInactive")), none(),                         \
       "getFares", "fares", array(&ApiClient::faresFetched))                                                           \
    OP(createFare, (const QVariantMap &payload), (payload),                                                            \
       Post, "orders/fares", query(), payload("payload"),                                                              \
       "createFare", "createFare", object(&ApiClient::fareCreated))                                                    \
    OP(updateFare, (const QString &id, const QVariantMap &payload), (id, payload),                                     \
       Patch, "orders/fares/{id}", query(), payload("payload"),                                                        \
       "updateFare", "updateFare", object(&ApiClient::fareUpdated))                                                    \
    OP(deleteFare, (const QString &id), (id),                                                                          \
       Delete, "orders/fares/{id}", query(), none(),                                                                   \
       "deleteFare", "deleteFare", recordId(&ApiClient::fareDeleted))                                                  \
    OP(fetchAccounts, (const QString &search = {}), (search),                                                          \
       Get, "cash-entries/accounts/list", query(whenSet("search")), none(),                                            \
       "getAccounts", "accounts", array(&ApiClient::accountsFetched))                                                  \
    OP(fetchTrucks, (), (),                                                                                            \
       Get, "trucks", query(), none(),                                                                                 \
       "getTrucks", "trucks", dataList(&ApiClient::trucksFetched))                                                     \
    OP(fetchAuditLogs, (const QString &search = {}), (search),                                                         \
       Get, "audit-logs", query(fixed("limit", 100), whenSet("search")), none(),                                       \
       "getAuditLogs", "auditLogs", dataList(&ApiClient::auditLogsFetched))                                            \
    /* Cash. */                                                                                                        \
    OP(fetchCashEntries, (const QString &search = {}, const QString &type = {}), (search, type),                       \
       Get, "cash-entries", query(fixed("limit", 100), whenSet("search"), whenSet("type")), none(),                    \
       "getCashEntries", "cashEntries", dataList(&ApiClient::cashEntriesFetched))                                      \
    OP(createCashEntry, (const QVariantMap &payload), (payload),                                                       \
       Post, "cash-entries", query(), payload("payload"),                                                              \
       "createCashEntry", "createCashEntry", object(&ApiClient::cashEntryCreated))                                     \
    OP(updateCashEntry, (const QString &id, const QVariantMap &payload), (id, payload),                                \
       Patch, "cash-entries/{id}", query(), payload("payload"),                                                        \
       "updateCashEntry", "updateCashEntry", object(&ApiClient::cashEntryUpdated))                                     \
    /* Carries its request id, not the entry's: a listener that needs the id takes it from the request. */             \
    OP(deleteCashEntry, (const QString &id), (id),                                                                     \
       Delete, "cash-entries/{id}", query(), none(),                                                                   \
       "deleteCashEntry", "deleteCashEntry", requestIdText(&ApiClient::cashEntryDeleted))                              \
    OP(fetchCashCategories, (const QString &type = {}), (type),                                                        \
       Get, "cash-categories", query(whenSet("type")), none(),                                                         \
       "getCashCategories", "cashCategories", array(&ApiClient::cashCategoriesFetched))                                \
    /* Finance. */                                                                                                     \
    OP(fetchDebts, (const QString &search = {}, const QString &type = {}, const QString &status = {}),                 \
       (search, type, status),                                                                                         \
       Get, "debts", query(fixed("limit", 100), whenSet("search"), whenSet("type"), whenSet("status")), none(),        \
       "getDebts", "debts", dataListAndSummary(&ApiClient::debtsFetched))                                              \
    OP(recordDebtPayment, (const QString &debtId, const QVariantMap &payload), (debtId, payload),                      \
       Post, "debts/{debtId}/payments", query(), payload("payload"),                                                   \
       "recordDebtPayment", "debtPayment", object(&ApiClient::debtPaymentRecorded))                                    \
    OP(fetchCashFlow, (const QString &from = {}, const QString &to = {}), (from, to),                                  \
       Get, "reports/cash-flow", query(whenSet("from"), whenSet("to")), none(),                                        \
       "getCashFlow", "cashFlow", object(&ApiClient::cashFlowFetched))                                                 \
    OP(fetchPeriods, (), (),                                                                                           \
       Get, "periods", query(), none(),                                                                                \
       "getPeriods", "periods", array(&ApiClient::periodsFetched))                                                     \
    OP(closePeriod, (const QString &period), (period),                                                                 \
       Post, "periods/close", query(), fields("period"),                                                               \
       "closePeriod", "periodUpdated", object(&ApiClient::periodUpdated))                                              \
    OP(reopenPeriod, (const QString &period), (period),                                                                \
       Post, "periods/reopen", query(), fields("period"),                                                              \
       "reopenPeriod", "periodUpdated", object(&ApiClient::periodUpdated))
// clang-format on

// The names of a row's arguments as a list: (a, b) -> {a, b}.
#define VESK_API_BRACED(...)                                                                                           \
    {                                                                                                                  \
        __VA_ARGS__                                                                                                    \
    }

namespace vesk::api {

enum class Verb { Get, Post, Patch, Put, Delete };

// A query entry of a row.
struct Query
{
    enum class Kind { Fixed, WhenSet, AllOf };
    Kind kind = Kind::Fixed;
    QString name; // the query key (Fixed), else the argument
    QVariant value;
};

// How a row's body is made from its arguments.
struct Body
{
    enum class Kind { None, Payload, Fields, SignIn };
    Kind kind = Kind::None;
    QStringList arguments;
};

// What a successful reply carries in its typed signal.
enum class Carries {
    Nothing,           // responseReceived only
    SignIn,            // loginCompleted, for both outcomes
    DataList,          // the "data" array of the reply object
    Array,             // the reply, a bare array
    Object,            // the reply object
    RequestId,         // the request id
    RecordId,          // the argument `id` (the record the path names)
    DataListAndSummary // the "data" array and the object under "summary"
};

using ListSignal = void (ApiClient::*)(const QVariantList &);
using MapSignal = void (ApiClient::*)(const QVariantMap &);
using TextSignal = void (ApiClient::*)(const QString &);
using ListAndMapSignal = void (ApiClient::*)(const QVariantList &, const QVariantMap &);
// Hears a typed signal: what it carries, and the debts' summary.
using Listener = std::function<void(const QVariant &payload, const QVariant &summary)>;

struct Reply
{
    Carries carries = Carries::Nothing;
    std::variant<std::monostate, ListSignal, MapSignal, TextSignal, ListAndMapSignal> signal;

    bool typed() const { return signal.index() != 0; }
    bool carriesList() const;
    // What the typed signal carries for a successful reply's body.
    QVariant payload(const QVariant &data, const QString &requestId, const QString &recordId) const;
    void emitSignal(ApiClient *client, const QVariant &payload, const QVariant &data) const;
    QMetaObject::Connection listen(ApiClient *client, QObject *context, const Listener &listener) const;
};

// One row of the table, with its arguments as the client's method declares
// them (read from the method itself).
struct Operation
{
    QString name;
    Verb verb = Verb::Get;
    QString path;
    QList<Query> query;
    Body body;
    QString requestId;
    QString action;
    Reply reply;
    QStringList argNames;
    QList<QMetaType> argTypes;
    int requiredArgs = 0; // those without a default
};

// One request as it goes out, and what its reply is reported under.
struct Request
{
    Verb verb = Verb::Get;
    QString endpoint; // empty when a path part cannot be one segment: refused
    QVariantMap params;
    QVariantMap body;
    QString requestId;
    QString action;
    QString recordId; // the argument `id`, where there is one
};

// The rows, in the order of the table.
const QList<Operation> &operations();
// The row of that name, else null.
const Operation *find(const QString &name);
// The reply of the rows with this action word; null for "" and for none.
const Reply *replyOfAction(const QString &action);
// The request `op` sends for `args` (in its order; a missing one reads as its
// type's default, one of another type as converted to it).
Request requestFor(const Operation &op, const QVariantList &args);

} // namespace vesk::api
