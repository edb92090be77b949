/*
 * Presents the filtered and sorted rows of a script list as a list model and turns each new order
 * into row signals. update gets the order from the engine and passes it to apply, which compares
 * it with m_shown, the rows currently announced. For the same rows it tries to remove and insert
 * just the runs that differ; otherwise it rebinds rows where they stand. Row objects are not
 * stored per entry: data looks them up in m_rows by source position.
 */
#include "models/table_row_model.h"

#include "models/table_engine.h"

#include <QQmlEngine>

#include <algorithm>

namespace vesk {

namespace {

// Past this many separate runs of removed or inserted rows, announcing each
// run costs the list more than rebinding the rows it shows in place.
constexpr int kMaxRuns = 256;

} // namespace

TableRowModel::TableRowModel(QObject *parent)
    : QAbstractListModel(parent),
      m_engine(new TableEngine(this))
{
}

int TableRowModel::update(const QJSValue &rows, const QJSValue &columns, const QJSValue &filters,
                          const QString &sortKey, const QString &sortDir, const QJSValue &criteria)
{
    QJSEngine *js = qjsEngine(this);
    // Prefers the engine this object belongs to and falls back to its QML engine when there is
    // none.
    m_engine->setScriptEngine(js ? js : qmlEngine(this));
    m_engine->adoptRows(rows);
    const QVector<int> order = m_engine->orderOf(columns, filters, sortKey, sortDir, criteria);
    const QVector<int> &base = m_engine->basePositions();
    QVector<Shown> next;
    next.reserve(order.size());
    // Each entry pairs the position in `rows`, used to fetch the row, with its base position, by
    // which applyInPlace recognises the row across updates.
    for (int pos : order)
        next.append({pos, base.at(pos)});
    // Set before apply, because its signals can make a view call data at once, and that reads this
    // list.
    m_rows = rows;
    apply(std::move(next), m_engine->generation());
    return count();
}

QList<int> TableRowModel::order() const
{
    QList<int> out;
    out.reserve(m_shown.size());
    for (const Shown &s : m_shown)
        out.append(s.source);
    return out;
}

// A linear search; -1 means the row is filtered out or doesn't exist.
int TableRowModel::positionOf(int sourceIndex) const
{
    for (int i = 0; i < m_shown.size(); ++i)
        if (m_shown.at(i).source == sourceIndex)
            return i;
    return -1;
}

int TableRowModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so an entry has no children.
    return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant TableRowModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_shown.size())
        return {};
    const Shown &s = m_shown.at(index.row());
    switch (role) {
    case SourceIndexRole:
        return s.source;
    case RowRole:
        return QVariant::fromValue(m_rows.property(quint32(s.source)));
    default:
        return {};
    }
}

QHash<int, QByteArray> TableRowModel::roleNames() const
{
    return {{SourceIndexRole, "sourceIndex"}, {RowRole, "row"}};
}

void TableRowModel::apply(QVector<Shown> next, quint64 generation)
{
    const int before = int(m_shown.size());
    // Base positions can be matched between the old and the new order only while the generation is
    // the same.
    const bool sameRows = generation == m_generation;
    m_generation = generation;
    // Nothing to announce; going on would insert a range ending at -1.
    if (before == 0 && next.isEmpty())
        return;
    if (before == 0) {
        beginInsertRows(QModelIndex(), 0, int(next.size()) - 1);
        m_shown = std::move(next);
        endInsertRows();
    } else if (next.isEmpty()) {
        beginRemoveRows(QModelIndex(), 0, before - 1);
        m_shown.clear();
        endRemoveRows();
    } else if (!sameRows || !applyInPlace(next)) {
        // New rows, or the same rows in another order (a sort): the shown
        // items are rebound where they stand and the end grows or shrinks.
        applyReordered(next, !sameRows);
    }
    // Emitted once and after all row signals, so a listener sees the final count.
    if (before != m_shown.size())
        emit countChanged();
}

// Tries to reach `next` by removals and inserts alone, and returns false before touching m_shown
// when it can't. With bases 1, 3, 5 shown and 1, 4, 5 wanted, it removes position 1 and inserts
// one row there, which is two runs.
bool TableRowModel::applyInPlace(const QVector<Shown> &next)
{
    // Where each row shown now goes; rows that stay must keep their order
    // and no row may be shown twice.
    int maxBase = -1;
    for (const Shown &s : m_shown)
        maxBase = std::max(maxBase, s.base);
    for (const Shown &s : next)
        maxBase = std::max(maxBase, s.base);
    // Indexed by base; -1 means the row is not in the new order.
    QVector<int> nextPos(maxBase + 1, -1);
    for (int i = 0; i < next.size(); ++i) {
        int &p = nextPos[next.at(i).base];
        if (p >= 0)
            return false;
        p = i;
    }
    QVector<char> seen(maxBase + 1, 0);
    int last = -1;
    int runs = 0;
    bool inRun = false;
    for (const Shown &s : m_shown) {
        if (seen[s.base])
            return false;
        seen[s.base] = 1;
        const int p = nextPos.at(s.base);
        if (p < 0) {
            // Only the first row of a run counts, as neighbours are announced together.
            runs += inRun ? 0 : 1;
            inRun = true;
            continue;
        }
        inRun = false;
        // A kept row that would move ahead of an earlier kept one means a reorder, which removals
        // and inserts can't express.
        if (p < last)
            return false;
        last = p;
    }
    inRun = false;
    for (const Shown &s : next) {
        const bool isNew = !seen.at(s.base);
        runs += (isNew && !inRun) ? 1 : 0;
        inRun = isNew;
    }
    if (runs > kMaxRuns)
        return false;

    // Removes from the end, so earlier positions stay valid.
    for (int i = int(m_shown.size()) - 1; i >= 0;) {
        if (nextPos.at(m_shown.at(i).base) >= 0) {
            --i;
            continue;
        }
        // Widens the run downwards so that one signal covers it.
        int first = i;
        while (first > 0 && nextPos.at(m_shown.at(first - 1).base) < 0)
            --first;
        beginRemoveRows(QModelIndex(), first, i);
        m_shown.remove(first, i - first + 1);
        endRemoveRows();
        i = first - 1;
    }
    // Inserts: what is left stands in the new order.
    for (int i = 0; i < next.size();) {
        // Everything before `i` already matches `next`, so `i` is the right position in both
        // lists.
        if (seen.at(next.at(i).base)) {
            ++i;
            continue;
        }
        int end = i;
        while (end + 1 < next.size() && !seen.at(next.at(end + 1).base))
            ++end;
        beginInsertRows(QModelIndex(), i, end);
        // Makes room with blank entries, which are filled before endInsertRows lets views read
        // them.
        m_shown.insert(i, end - i + 1, Shown{});
        for (int k = i; k <= end; ++k)
            m_shown[k] = next.at(k);
        endInsertRows();
        i = end + 1;
    }
    // Rows that stayed may stand at another position of the new model.
    const QVector<Shown> old = m_shown;
    // The bases agree by now, but the source positions may differ, so those are taken over and
    // compared with the old ones.
    m_shown = next;
    announceSourceChanges(old);
    return true;
}

// Changes the length only at the end. Going from 5 rows to 3 removes positions 3 and 4, then
// compares 0 to 2 and announces those that differ.
void TableRowModel::applyReordered(const QVector<Shown> &next, bool newRows)
{
    const int before = int(m_shown.size());
    const int after = int(next.size());
    if (after < before) {
        beginRemoveRows(QModelIndex(), after, before - 1);
        m_shown.resize(after);
        endRemoveRows();
    }
    // Copied after the shrinking, so it covers just the positions present both before and after.
    const QVector<Shown> old = m_shown;
    if (after > before) {
        beginInsertRows(QModelIndex(), before, after - 1);
        m_shown = next;
        endInsertRows();
    } else {
        m_shown = next;
    }
    // Everything that stood before is compared with what stands there now.
    announceChanges(old, {SourceIndexRole, RowRole}, [&](const Shown &was, const Shown &is) {
        // With new rows, equal positions prove nothing about the content, so every kept position
        // is announced.
        return was.source != is.source || was.base != is.base || newRows;
    });
}

void TableRowModel::announceSourceChanges(const QVector<Shown> &before)
{
    announceChanges(before, {SourceIndexRole},
                    [](const Shown &was, const Shown &is) { return was.source != is.source; });
}

// `before` must not be longer than m_shown, since both are read at the same index.
template<typename Changed>
void TableRowModel::announceChanges(const QVector<Shown> &before, const QList<int> &roles, Changed changed)
{
    // One signal per run of changed positions.
    int first = -1;
    // Runs one step past the end to close a run that reaches the last row. With 0, 1 and 3 changed
    // out of four, it emits 0 to 1 and 3 to 3.
    for (int i = 0; i <= before.size(); ++i) {
        const bool differs = i < before.size() && changed(before.at(i), m_shown.at(i));
        if (differs && first < 0)
            first = i;
        if (!differs && first >= 0) {
            emit dataChanged(index(first), index(i - 1), roles);
            first = -1;
        }
    }
}

} // namespace vesk
