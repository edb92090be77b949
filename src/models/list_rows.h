#pragma once

#include "models/record_list_model.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QObject;

namespace vesk {

// The rows of a list reply, made on the reader's thread before the reply
// is handed on: a list of 20,000 orders takes its rule a few hundred
// milliseconds, which the window would otherwise stand frozen for.
//
// When a reply comes, the models the view scopes feed from its operation
// (`feed`) say what they would make of it (their rule and its context);
// the reader's thread reads the list out of the reply and makes those
// texts; while the reply is handed on (`Handing`), a model given that very
// list takes the texts made instead of making them. A model whose rule or
// context changed meanwhile, or that is given another list, makes its own
// as before.
class ListRows
{
public:
    using Columns = QHash<QString, std::shared_ptr<RecordListModel::Column>>;

    // What the models fed by `operation` would make of its list; null when
    // none goes by a rule.
    static std::shared_ptr<ListRows> wantedFor(const QString &operation);
    // On any thread: reads the list out of a reply (a bare list, or one
    // under "data") and makes the texts of each rule wanted.
    void make(const QVariant &reply);
    // The texts made of exactly `records` by `rule` under `context`, as
    // columns of the caller's own; false when they were not made.
    bool take(const QVariantList &records, const QString &rule, const QVariantMap &context, Columns *out) const;

    // The models a scope feeds from each list operation (replacing what it
    // fed before); `forget` when the scope goes.
    static void feed(const QObject *scope, const QHash<QString, QObject *> &models);
    static void forget(const QObject *scope);

    // The reply being handed on, for as long as this lives (the window's
    // thread only; replies are handed on one at a time).
    class Handing
    {
    public:
        explicit Handing(const ListRows *rows);
        ~Handing();
        Handing(const Handing &) = delete;
        Handing &operator=(const Handing &) = delete;

    private:
        const ListRows *m_outer;
    };
    static const ListRows *handed();

private:
    struct Wanted
    {
        QString rule;
        QVariantMap context;
        // Columns whose searched forms the model had made for the list it
        // held: a search over them waits for no one.
        QStringList folded;
        QStringList lowered;
        Columns columns; // made on the reader's thread
    };
    std::vector<Wanted> m_wanted;
    QVariantList m_records;
    bool m_made = false;
};

// A rule's columns for a list (any thread): the texts of every record, and
// the numbers of the columns held as numbers.
ListRows::Columns makeRuleColumns(const RowRule &rule, const QVariantList &records, const QVariantMap &context);

namespace detail {
void releaseOnPool(std::function<void()> job);
}

// Frees what `value` holds on another thread: the records and texts of a
// list replaced take tens of milliseconds to free. Only for values that
// hold no script or object of the window's thread.
template<typename T>
void releaseElsewhere(T &&value)
{
    auto *box = new std::decay_t<T>(std::forward<T>(value));
    detail::releaseOnPool([box]() { delete box; });
}

} // namespace vesk
