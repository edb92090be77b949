/*
 * Prepares the cell texts of list replies ahead of the models that will show them. Scopes register
 * their models per operation in one shared table; wantedFor reads that table and gathers the
 * distinct rule and context pairs, make fills the columns for each pair, and take hands out copies
 * of them. The order matters: take refuses until make has found a list, and a Handing must be
 * alive for handed to return anything but null.
 */
#include "models/list_rows.h"

#include "models/row_rules.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

#include <algorithm>
#include <limits>

namespace vesk {

namespace {

// Scope -> list operation -> the model it feeds. The window's thread only.
QHash<const QObject *, QHash<QString, QPointer<QObject>>> &fed()
{
    // The scope is only a bare key and is never dereferenced, so its entry must be dropped before
    // another object can get the same address. The models are held by QPointer, so one destroyed
    // in the meantime reads as null.
    static QHash<const QObject *, QHash<QString, QPointer<QObject>>> all;
    return all;
}

// Not owned: the rows must outlive the Handing that points here.
const ListRows *s_handed = nullptr;

} // namespace

ListRows::Columns makeRuleColumns(const RowRule &rule, const QVariantList &records, const QVariantMap &context)
{
    using Column = RecordListModel::Column;
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    const int n = int(records.size());
    const int k = int(rule.keys.size());
    ListRows::Columns out;
    std::vector<std::shared_ptr<Column>> cols;
    cols.reserve(size_t(k));
    for (const QString &key : rule.keys) {
        // The hash and the vector share each column, so the loop below can write by position
        // without a hash lookup per cell.
        auto c = std::make_shared<Column>();
        c->text.resize(n);
        c->raw.fill(kNaN, n);
        c->kind.fill(2, n);
        out.insert(key, c);
        cols.push_back(c);
    }
    std::vector<QString> texts(static_cast<size_t>(k));
    static const QVariantMap empty;
    for (int i = 0; i < n; ++i) {
        const QVariant &v = records.at(i);
        // Points into the variant's own storage to avoid copying the map. A record that isn't a
        // map is read as an empty one, so row i still stands for record i.
        const QVariantMap *rec =
            v.metaType().id() == QMetaType::QVariantMap ? static_cast<const QVariantMap *>(v.constData()) : &empty;
        rule.fill(RuleInput{*rec, i, context}, texts.data());
        // The move leaves the slot without its text, so the rule has to write every slot again for
        // the next record.
        for (int c = 0; c < k; ++c)
            cols[size_t(c)]->text[i] = std::move(texts[size_t(c)]);
    }
    for (const QString &key : rule.keysOf(CellKind::Number)) {
        Column &c = *out.value(key);
        for (int i = 0; i < n; ++i) {
            // Text that doesn't parse gives 0, not NaN: "12.5" becomes 12.5 and "abc" becomes 0.
            // Every key listed here must also be in rule.keys, or there is no column to
            // dereference.
            c.raw[i] = c.text.at(i).toDouble();
            c.kind[i] = 1;
        }
    }
    return out;
}

std::shared_ptr<ListRows> ListRows::wantedFor(const QString &operation)
{
    std::shared_ptr<ListRows> rows;
    for (const auto &byOperation : std::as_const(fed())) {
        const auto *model = qobject_cast<const RecordListModel *>(byOperation.value(operation).data());
        if (!model || !rowRule(model->rule()))
            continue;
        if (!rows)
            rows = std::make_shared<ListRows>();
        // Models with the same rule and context share one entry, so the texts are made once. Their
        // searched forms are merged: "a" from one and "a", "b" from another give "a", "b".
        auto known = std::find_if(rows->m_wanted.begin(), rows->m_wanted.end(), [&](const Wanted &w) {
            return w.rule == model->rule() && w.context == model->context();
        });
        if (known == rows->m_wanted.end())
            known = rows->m_wanted.insert(known, {model->rule(), model->context(), {}, {}, {}});
        QStringList folded;
        QStringList lowered;
        model->searchedForms(&folded, &lowered);
        for (const QString &key : std::as_const(folded)) {
            if (!known->folded.contains(key))
                known->folded.append(key);
        }
        for (const QString &key : std::as_const(lowered)) {
            if (!known->lowered.contains(key))
                known->lowered.append(key);
        }
    }
    return rows;
}

void ListRows::make(const QVariant &reply)
{
    if (reply.metaType().id() == QMetaType::QVariantList) {
        m_records = reply.toList();
    } else if (reply.metaType().id() == QMetaType::QVariantMap) {
        const QVariant list = static_cast<const QVariantMap *>(reply.constData())->value(QStringLiteral("data"));
        if (list.metaType().id() != QMetaType::QVariantList)
            return;
        m_records = list.toList();
    } else {
        return;
    }
    for (Wanted &w : m_wanted) {
        const RowRule *rule = rowRule(w.rule);
        if (!rule)
            continue;
        w.columns = makeRuleColumns(*rule, m_records, w.context);
        for (const QString &key : std::as_const(w.folded)) {
            // The raw pointer stays valid because the hash keeps its own reference to the column.
            if (RecordListModel::Column *c = w.columns.value(key).get()) {
                c->folded.resize(c->text.size());
                for (qsizetype i = 0; i < c->text.size(); ++i)
                    c->folded[i] = RecordListModel::folded(c->text.at(i));
                c->haveFolded = true;
            }
        }
        for (const QString &key : std::as_const(w.lowered)) {
            if (RecordListModel::Column *c = w.columns.value(key).get()) {
                c->lower.resize(c->text.size());
                for (qsizetype i = 0; i < c->text.size(); ++i)
                    c->lower[i] = c->text.at(i).toLower();
                c->haveLower = true;
            }
        }
    }
    m_made = true;
}

bool ListRows::take(const QVariantList &records, const QString &rule, const QVariantMap &context, Columns *out) const
{
    // Compares the buffer address, not the contents: a list matches only while it still shares its
    // data with m_records. Holding m_records also keeps that address from being reused.
    if (!m_made || records.size() != m_records.size() || records.constData() != m_records.constData())
        return false;
    for (const Wanted &w : m_wanted) {
        if (w.rule != rule || w.context != context)
            continue;
        // Copies share the texts; each model keeps its own derived forms.
        out->clear();
        for (auto it = w.columns.cbegin(); it != w.columns.cend(); ++it)
            out->insert(it.key(), std::make_shared<RecordListModel::Column>(**it));
        return true;
    }
    return false;
}

void ListRows::feed(const QObject *scope, const QHash<QString, QObject *> &models)
{
    if (models.isEmpty()) {
        fed().remove(scope);
        return;
    }
    QHash<QString, QPointer<QObject>> &mine = fed()[scope];
    mine.clear();
    for (auto it = models.cbegin(); it != models.cend(); ++it)
        mine.insert(it.key(), it.value());
}

void ListRows::forget(const QObject *scope)
{
    fed().remove(scope);
}

// Remembers the previous rows, so nested handings must end in reverse order.
ListRows::Handing::Handing(const ListRows *rows)
    : m_outer(std::exchange(s_handed, rows))
{
}

ListRows::Handing::~Handing()
{
    s_handed = m_outer;
}

const ListRows *ListRows::handed()
{
    return s_handed;
}

namespace detail {

void releaseOnPool(std::function<void()> job)
{
    QThreadPool *pool = QCoreApplication::instance() ? QThreadPool::globalInstance() : nullptr;
    // Without an application object the job runs right here, so what it frees is still freed.
    if (!pool) {
        job();
        return;
    }
    pool->start(std::move(job));
}

} // namespace detail

} // namespace vesk
