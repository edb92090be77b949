/*
 * Filters, sorts and numbers the rows of a RecordListModel. A setter stores its criterion and
 * calls refilter() or resort(), which mark the prepared state stale, make the proxy work out its
 * rows again and end in bump(). Row tests run on state that prepare() and prepareSort() build on
 * demand: pointers into the source's columns, valid for one generation of the source. The script
 * arrays, row copies and running numbers are built when first asked for and dropped by bump(),
 * which then announces a new revision.
 */
#include "models/record_filter_proxy.h"

#include "models/cell_values.h"
#include "models/js_text.h"

#include <QJSEngine>
#include <QJSValueIterator>
#include <QSet>

#include <cmath>
#include <limits>

namespace vesk {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The number and the date conditions share one test: `mode` is 1 (only a
// readable value), 2 (equal to lo), 3 (at least lo), 4 (at most hi) or 5
// (both). An unreadable value fails; an unreadable bound sets no limit.
inline bool withinBounds(int mode, double v, double lo, double hi)
{
    if (std::isnan(v))
        return false;
    const bool hasLo = !std::isnan(lo);
    const bool hasHi = !std::isnan(hi);
    switch (mode) {
    case 2:
        return !hasLo || v == lo;
    case 3:
        return !hasLo || v >= lo;
    case 4:
        return !hasHi || v <= hi;
    case 5:
        return (!hasLo || v >= lo) && (!hasHi || v <= hi);
    // Mode 1 lands here: the value was readable, which is all it asks.
    default:
        return true;
    }
}

// Translates a filter's mode word into the codes of withinBounds(), with 0 for no condition at
// all. A word it does not know gives 1, so the row must still hold a readable value.
int boundMode(const QString &mode, const char *equal, const char *atLeast, const char *atMost)
{
    if (mode.isEmpty() || mode == QLatin1String("all"))
        return 0;
    if (mode == QLatin1String(equal))
        return 2;
    if (mode == QLatin1String(atLeast))
        return 3;
    if (mode == QLatin1String(atMost))
        return 4;
    if (mode == QLatin1String("range"))
        return 5;
    return 1;
}

// A bound that is already a number is used as it is; other values are read from their text by the
// cellvalue rules. An absent one gives NaN, which withinBounds() takes as no limit.
double numberOf(const QVariant &v)
{
    quint8 kind = 0;
    double raw = kNaN;
    const QString t = RecordListModel::valueText(v, &kind, &raw);
    if (kind == 0)
        return kNaN;
    return kind == 1 ? raw : cellvalue::number(t);
}

double dayOf(const QVariant &v)
{
    quint8 kind = 0;
    const QString t = RecordListModel::valueText(v, &kind);
    return kind == 0 ? kNaN : cellvalue::day(t);
}

// Values set from script can arrive wrapped in a QJSValue, whose metatype would fail the map
// checks below; unwrapping gives the plain variant.
QVariant unwrap(const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<QJSValue>())
        return v.value<QJSValue>().toVariant();
    return v;
}

// The key of a table column ({key, ...}) as text; empty when it has none.
QString columnKey(const QVariant &column)
{
    return RecordListModel::valueText(unwrap(column).toMap().value(QStringLiteral("key")));
}

} // namespace

// One entry of a filter map, made ready for testing many rows. The column is borrowed from the
// source model, and the parts that are switched on are joined by "and" in passes().
struct RecordFilterProxy::Condition
{
    RecordListModel::Column *column = nullptr;
    bool fromTable = false; // a column filter of the table, not of the view
    bool hasValues = false;
    QSet<QString> values;
    bool hasText = false;
    int textMode = 0; // 0 contains, 1 startsWith, 2 equals
    QString query;
    QStringMatcher matcher;
    // A code from boundMode(); 0 leaves the number test out, and dateMode works the same way.
    int numMode = 0;
    double lo = kNaN;
    double hi = kNaN;
    int dateMode = 0;
    double from = kNaN;
    double to = kNaN;
    // Text order bounds, character by character; empty is no bound.
    bool hasRange = false;
    QString textFrom;
    QString textTo;
};

RecordFilterProxy::RecordFilterProxy(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
    // refilter() and resort() can set off several of these signals in one go. They raise m_inSetup
    // meanwhile and call bump() once themselves, so one change of criteria gives one new revision.
    const auto changed = [this]() {
        if (!m_inSetup)
            bump();
    };
    connect(this, &QAbstractItemModel::modelReset, this, changed);
    connect(this, &QAbstractItemModel::layoutChanged, this, changed);
    connect(this, &QAbstractItemModel::rowsInserted, this, changed);
    connect(this, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(this, &QAbstractItemModel::rowsMoved, this, changed);
    // A new list: the searched texts are made while the user looks at the
    // rows, not on the first keystroke.
    m_warmUp.setSingleShot(true);
    m_warmUp.setInterval(30);
    connect(&m_warmUp, &QTimer::timeout, this, &RecordFilterProxy::warmUp);
    // Each reset starts the 30 ms wait again, so resets in quick succession lead to one warm-up.
    connect(this, &QAbstractItemModel::modelReset, &m_warmUp, qOverload<>(&QTimer::start));
}

// The keys a search looks in: the given ones, or those of the table's columns when none is given.
// Empty keys are dropped first, so a list holding just "" also falls back to the columns.
// Duplicates go, since scanning a column twice can't change the outcome.
QStringList RecordFilterProxy::searchedKeys() const
{
    QStringList keys = m_searchKeys;
    keys.removeAll(QString());
    if (keys.isEmpty()) {
        for (const QVariant &c : m_columns) {
            const QString key = columnKey(c);
            if (!key.isEmpty())
                keys.append(key);
        }
    }
    keys.removeDuplicates();
    return keys;
}

// Hands out the column's own storage, not a copy; prepare() keeps its address. The lower-case or
// accent-folded form is requested from the source before it is returned.
const QVector<QString> &RecordFilterProxy::searchedTexts(const QString &key) const
{
    RecordListModel::Column &c = m_source->column(key);
    if (m_foldAccents) {
        m_source->needFolded(c);
        return c.folded;
    }
    m_source->needLower(c);
    return c.lower;
}

void RecordFilterProxy::warmUp()
{
    if (!m_source || !watched())
        return;
    for (const QString &key : searchedKeys())
        searchedTexts(key);
}

// Defined here because Condition is complete only in this file, and destroying m_conditions needs
// the full type.
RecordFilterProxy::~RecordFilterProxy() = default;

// Ends the life of everything derived from the shown rows. The caches are emptied before any
// signal goes out, so a listener that reads back at once gets fresh values. An undefined QJSValue
// is the mark for "not built yet" that records(), rows() and displayRows() test.
void RecordFilterProxy::bump()
{
    ++m_revision;
    m_copies.clear();
    m_records = QJSValue();
    m_rows = QJSValue();
    m_displayRows = QJSValue();
    m_haveNumbers = false;
    // Rows that stay shown may have a new number.
    if (!m_numberKey.isEmpty() && rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {RecordListModel::RowRole, RecordListModel::CellsRole});
    emit revisionChanged();
}

void RecordFilterProxy::setSource(RecordListModel *model)
{
    if (m_source == model)
        return;
    m_source = model;
    // Both flags must fall before setSourceModel(), which can lead to filtering and sorting at
    // once: the prepared pointers lead into the former model's columns, and the new model's
    // generation could happen to be the same number.
    m_prepared = false;
    m_sortPrepared = false;
    setSourceModel(model);
    emit sourceChanged();
}

bool RecordFilterProxy::watched() const
{
    // Our own revision counter is one receiver; a list, a table or a model
    // tester showing the rows is another.
    return receivers(SIGNAL(rowsInserted(QModelIndex, int, int))) > 1;
}

void RecordFilterProxy::refilter()
{
    // Cleared before scatteredChange(), whose calls to passes() then prepare the new criteria.
    m_prepared = false;
    m_haveNumbers = false;
    emit criteriaChanged();
    // One change of the rows shown, however many runs of rows it moves.
    m_inSetup = true;
    if (watched() && !scatteredChange()) {
        invalidateFilter();
    } else {
        // Nothing shows these rows (a view's list name or a count reads
        // them now and then): they are worked out again when next read,
        // not on every keystroke. Rows that change in many places go as
        // one change of the whole list (a list shows it from the top).
        invalidate();
    }
    m_inSetup = false;
    bump();
}

bool RecordFilterProxy::scatteredChange() const
{
    // Each run of rows that comes or goes is a signal of its own, and each
    // costs the proxy and the list a pass over all rows shown: a chip over
    // interleaved statuses brings thousands of runs (seconds at 20,000
    // rows). Past a few runs, the rows shown are made again in one step.
    constexpr int kMaxRuns = 32;
    if (!m_source)
        return false;
    int runs = 0;
    bool inRun = false;
    for (int i = 0, n = m_source->count(); i < n; ++i) {
        // Compares what the proxy shows now with what the new criteria would show. The mapping is
        // still the old one at this point, so this has to run before any invalidation.
        const bool changed = mapFromSource(m_source->index(i, 0)).isValid() != passes(i);
        // Neighbouring changed rows count as one run: changes at rows 3, 4, 5 and 9 make two. The
        // 33rd run settles the answer without looking at the rest.
        if (changed && !inRun && ++runs > kMaxRuns)
            return true;
        inRun = changed;
    }
    return false;
}

void RecordFilterProxy::resort()
{
    m_sortPrepared = false;
    emit criteriaChanged();
    const bool active =
        !m_sortKey.isEmpty() && (m_sortDir == QLatin1String("asc") || m_sortDir == QLatin1String("desc"));
    m_inSetup = true;
    // The proxy is told to sort ascending in either direction, because lessThan() applies the
    // direction itself. Calling sort() again with the same column and order would do nothing under
    // dynamic sorting, hence invalidate() when column 0 is already sorted.
    if (active) {
        if (sortColumn() != 0)
            sort(0, Qt::AscendingOrder);
        else
            invalidate();
    } else if (sortColumn() != -1) {
        // Column -1 brings back the order of the source.
        sort(-1);
    }
    m_inSetup = false;
    bump();
}

void RecordFilterProxy::setSearchText(const QString &text)
{
    if (text == m_searchText)
        return;
    // White space at the ends is not searched, so going from "abc" to "abc " announces the new
    // text but leaves the rows alone.
    const bool same = jsTrimmed(text) == jsTrimmed(m_searchText);
    m_searchText = text;
    if (same)
        emit criteriaChanged();
    else
        refilter();
}

void RecordFilterProxy::setSearchKeys(const QStringList &keys)
{
    if (keys == m_searchKeys)
        return;
    m_searchKeys = keys;
    refilter();
}

void RecordFilterProxy::setFoldAccents(bool fold)
{
    if (fold == m_foldAccents)
        return;
    m_foldAccents = fold;
    refilter();
}

void RecordFilterProxy::setChipKey(const QString &key)
{
    if (key == m_chipKey)
        return;
    m_chipKey = key;
    refilter();
}

void RecordFilterProxy::setChipValue(const QString &value)
{
    if (value == m_chipValue)
        return;
    m_chipValue = value;
    refilter();
}

void RecordFilterProxy::setViewFilters(const QVariantMap &filters)
{
    if (filters == m_viewFilters)
        return;
    m_viewFilters = filters;
    refilter();
}

void RecordFilterProxy::setColumnFilters(const QVariantMap &filters)
{
    if (filters == m_columnFilters)
        return;
    m_columnFilters = filters;
    refilter();
}

void RecordFilterProxy::setSortKey(const QString &key)
{
    if (key == m_sortKey)
        return;
    m_sortKey = key;
    resort();
}

void RecordFilterProxy::setSortDir(const QString &dir)
{
    if (dir == m_sortDir)
        return;
    m_sortDir = dir;
    resort();
}

void RecordFilterProxy::setColumns(const QVariantList &columns)
{
    if (columns == m_columns)
        return;
    m_columns = columns;
    // One entry per column, empty keys included, so the strings returned for CellsRole line up
    // with the columns by position.
    m_cellKeys.clear();
    for (const QVariant &c : columns)
        m_cellKeys.append(columnKey(c));
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {RecordListModel::CellsRole});
    // The columns only count for an unkeyed search and for the sort type.
    const bool searching = !jsTrimmed(m_searchText).isEmpty() && m_searchKeys.isEmpty();
    if (searching)
        refilter();
    if (!m_sortKey.isEmpty() && !m_sortDir.isEmpty())
        resort();
    if (!searching)
        emit criteriaChanged();
}

void RecordFilterProxy::setNumberKey(const QString &key)
{
    if (key == m_numberKey)
        return;
    m_numberKey = key;
    // The number key has no part in which rows pass or in their order, so no filtering is needed;
    // bump() drops the copies that carry the old member.
    emit criteriaChanged();
    bump();
}

// Turns the criteria into a form that is quick to test per row. It keeps addresses of columns and
// their texts across further calls of column(), so the source must not move them within a
// generation. Derived forms of a column (lower case, numbers, dates) are requested only where a
// criterion uses them.
void RecordFilterProxy::prepare() const
{
    RecordListModel *model = m_source;
    m_prepared = true;
    // passes() compares this with the source's current generation and prepares again when the
    // source has moved on.
    m_preparedFor = model ? model->generation() : 0;
    m_searchCols.clear();
    m_chipCol = nullptr;
    m_conditions.clear();
    m_query.clear();
    if (!model)
        return;

    const QString trimmed = jsTrimmed(m_searchText);
    if (!trimmed.isEmpty()) {
        // The query has to go through the same folding as the texts from searchedTexts(), or the
        // two would never meet.
        m_query = m_foldAccents ? RecordListModel::folded(trimmed) : trimmed.toLower();
        m_matcher = QStringMatcher(m_query);
        for (const QString &key : searchedKeys())
            m_searchCols.push_back(&searchedTexts(key));
    }
    // A chip needs both a key and a value; with either one empty it filters nothing. It is matched
    // against the whole cell text, case included.
    if (!m_chipKey.isEmpty() && !m_chipValue.isEmpty())
        m_chipCol = &model->column(m_chipKey).text;

    for (const QVariantMap *filters : {&m_viewFilters, &m_columnFilters}) {
        const bool fromTable = filters == &m_columnFilters;
        for (auto it = filters->constBegin(); it != filters->constEnd(); ++it) {
            const QVariant value = unwrap(it.value());
            // Entries that are not maps, such as null for a filter that was cleared, set no
            // condition.
            if (!value.isValid() || value.isNull() || value.metaType().id() != QMetaType::QVariantMap)
                continue;
            const QVariantMap condition = value.toMap();
            Condition cr;
            cr.column = &model->column(it.key());
            cr.fromTable = fromTable;
            const QVariant sel = condition.value(QStringLiteral("selectedValues"));
            if (sel.metaType().id() == QMetaType::QVariantList || sel.metaType().id() == QMetaType::QStringList) {
                // The list counts even when it is empty: with no value selected, no row passes
                // this condition. Entries that are not strings are left out of the set.
                cr.hasValues = true;
                for (const QVariant &e : sel.toList()) {
                    if (e.metaType().id() == QMetaType::QString)
                        cr.values.insert(e.toString());
                }
            }
            // Unlike the search text, this one is not trimmed, and it is compared in lower case
            // whatever the accent setting says.
            const QString text = RecordListModel::valueText(condition.value(QStringLiteral("text")));
            if (!text.isEmpty()) {
                cr.hasText = true;
                cr.query = text.toLower();
                cr.matcher = QStringMatcher(cr.query);
                const QString mode = RecordListModel::valueText(condition.value(QStringLiteral("textMode")));
                cr.textMode = mode == QLatin1String("startsWith") ? 1 : mode == QLatin1String("equals") ? 2 : 0;
                model->needLower(*cr.column);
            }
            cr.numMode =
                boundMode(RecordListModel::valueText(condition.value(QStringLiteral("numMode"))), "eq", "gte", "lte");
            // The bounds are read once here and the column's numbers are made ready, so passes()
            // can index them directly. Dates below go the same way, as day values.
            if (cr.numMode != 0) {
                cr.lo = numberOf(condition.value(QStringLiteral("numMin")));
                cr.hi = numberOf(condition.value(QStringLiteral("numMax")));
                model->needNumbers(*cr.column);
            }
            cr.dateMode = boundMode(RecordListModel::valueText(condition.value(QStringLiteral("dateMode"))), "exact",
                                    "from", "to");
            if (cr.dateMode != 0) {
                cr.from = dayOf(condition.value(QStringLiteral("dateFrom")));
                cr.to = dayOf(condition.value(QStringLiteral("dateTo")));
                model->needDates(*cr.column);
            }
            cr.textFrom = RecordListModel::valueText(condition.value(QStringLiteral("textFrom")));
            cr.textTo = RecordListModel::valueText(condition.value(QStringLiteral("textTo")));
            // Either bound alone is enough. The range is tested on the cell's original text, not
            // on its lower-case form.
            cr.hasRange = !cr.textFrom.isEmpty() || !cr.textTo.isEmpty();
            m_conditions.push_back(std::move(cr));
        }
    }
}

// Tests one source row: the chip, the search and each condition must all hold, while the search is
// met by a hit in any one of its columns. With withTable false the table's own column filters are
// left out, which runningNumber() uses. The row index must be within the source; the callers see
// to that.
bool RecordFilterProxy::passes(int i, bool withTable) const
{
    if (!m_prepared || !m_source || m_preparedFor != m_source->generation())
        prepare();
    if (m_chipCol && m_chipCol->at(i) != m_chipValue)
        return false;
    if (!m_query.isEmpty()) {
        bool found = false;
        for (const QVector<QString> *c : m_searchCols) {
            if (m_matcher.indexIn(c->at(i)) >= 0) {
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    for (const Condition &cr : m_conditions) {
        if (cr.fromTable && !withTable)
            continue;
        const RecordListModel::Column &c = *cr.column;
        if (cr.hasValues && !cr.values.contains(c.text.at(i)))
            return false;
        if (cr.hasText) {
            const QString &s = c.lower.at(i);
            const bool ok = cr.textMode == 1 ? s.startsWith(cr.query)
                : cr.textMode == 2           ? s == cr.query
                                             : cr.matcher.indexIn(s) >= 0;
            if (!ok)
                return false;
        }
        if (cr.numMode != 0 && !withinBounds(cr.numMode, c.numbers.at(i), cr.lo, cr.hi))
            return false;
        if (cr.dateMode != 0 && !withinBounds(cr.dateMode, c.dates.at(i), cr.from, cr.to))
            return false;
        if (cr.hasRange) {
            const QString &s = c.text.at(i);
            if ((!cr.textFrom.isEmpty() && s < cr.textFrom) || (!cr.textTo.isEmpty() && s > cr.textTo))
                return false;
        }
    }
    return true;
}

bool RecordFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    // The source is a flat list, so a row below a valid parent is refused.
    if (sourceParent.isValid() || !m_source || sourceRow < 0 || sourceRow >= m_source->count())
        return false;
    return passes(sourceRow);
}

bool RecordFilterProxy::accepts(int sourceRow)
{
    // Asks the criteria directly, not the proxy's current mapping, and gives false for a row
    // outside the source.
    return filterAcceptsRow(sourceRow, QModelIndex());
}

// Picks the values lessThan() compares. Numbers and dates are both doubles and share mode 1; text
// uses the ranks from the source in mode 2, so comparing two rows takes one integer comparison.
// Mode 0, left when there is no source or key, means source order.
void RecordFilterProxy::prepareSort() const
{
    m_sortPrepared = true;
    RecordListModel *model = m_source;
    m_sortPreparedFor = model ? model->generation() : 0;
    m_sortMode = 0;
    if (!model || m_sortKey.isEmpty())
        return;
    m_ascending = m_sortDir != QLatin1String("desc");
    // The sort type of the first column with the key; text without one.
    QString type = QStringLiteral("text");
    for (const QVariant &c : m_columns) {
        const QVariantMap col = unwrap(c).toMap();
        if (RecordListModel::valueText(col.value(QStringLiteral("key"))) != m_sortKey)
            continue;
        // The declared type is handed to the source, which settles the type to sort by. A sort key
        // that no column has stays text.
        type = model->detectType(m_sortKey, RecordListModel::valueText(col.value(QStringLiteral("type"))));
        break;
    }
    RecordListModel::Column &c = model->column(m_sortKey);
    if (type == QLatin1String("number")) {
        model->needNumbers(c);
        m_sortValues = &c.numbers;
        m_sortMode = 1;
    } else if (type == QLatin1String("date")) {
        model->needDates(c);
        m_sortValues = &c.dates;
        m_sortMode = 1;
    } else {
        model->needRanks(c);
        m_sortRanks = &c.ranks;
        m_sortMode = 2;
    }
}

bool RecordFilterProxy::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    if (!m_sortPrepared || !m_source || m_sortPreparedFor != m_source->generation())
        prepareSort();
    const int a = left.row();
    const int b = right.row();
    if (m_sortMode == 1) {
        const double va = m_sortValues->at(a);
        const double vb = m_sortValues->at(b);
        // Two unreadable values compare as equal, which the sort needs for a consistent order.
        // With 3, NaN and 1 the result is 1, 3, NaN ascending and 3, 1, NaN descending.
        const bool na = std::isnan(va);
        const bool nb = std::isnan(vb);
        // Unreadable values stay at the end in both directions.
        if (na || nb)
            return !na && nb;
        return m_ascending ? va < vb : vb < va;
    }
    if (m_sortMode == 2) {
        const int ra = m_sortRanks->at(a);
        const int rb = m_sortRanks->at(b);
        return m_ascending ? ra < rb : rb < ra;
    }
    return a < b;
}

// Adds up one column per distinct text of another, over the rows now shown.
QVariantMap RecordFilterProxy::sums(const QString &valueKey, const QString &groupKey) const
{
    QVariantMap out;
    if (!m_source)
        return out;
    RecordListModel::Column &values = m_source->column(valueKey);
    m_source->needNumbers(values);
    const RecordListModel::Column &groups = m_source->column(groupKey);
    // In list order, as a script loop over the rows would add them.
    QHash<QString, double> sum;
    const int n = m_source->count();
    for (int i = 0; i < n; ++i) {
        if (positionOf(i) < 0)
            continue;
        const double v = values.numbers.at(i);
        // An unreadable value adds 0 but still creates its group, so a group of nothing but such
        // values is listed with the sum 0.
        sum[groups.text.at(i)] += std::isfinite(v) ? v : 0;
    }
    for (auto it = sum.constBegin(); it != sum.constEnd(); ++it)
        out.insert(it.key(), it.value());
    return out;
}

// Source row numbers in the order shown, sorting included.
QList<int> RecordFilterProxy::sourceRows() const
{
    const int n = rowCount();
    QList<int> out;
    out.reserve(n);
    for (int p = 0; p < n; ++p)
        out.append(mapToSource(index(p, 0)).row());
    return out;
}

int RecordFilterProxy::positionOf(int sourceRow) const
{
    if (!m_source || sourceRow < 0 || sourceRow >= m_source->count())
        return -1;
    // A row that is filtered out maps to an invalid index, whose row() is -1, the same answer as
    // for a row outside the source.
    return mapFromSource(m_source->index(sourceRow, 0)).row();
}

int RecordFilterProxy::sourceRowAt(int position) const
{
    if (position < 0 || position >= rowCount())
        return -1;
    return mapToSource(index(position, 0)).row();
}

// Here a position counts the shown rows in source order, as records() lists them, and not in
// sorted order as in sourceRowAt(). With source rows 2, 5 and 7 shown, position 1 is row 5
// whatever the sort.
int RecordFilterProxy::recordSourceRow(int position) const
{
    if (!m_source || position < 0 || position >= rowCount())
        return -1;
    int k = 0;
    for (int i = 0; i < m_source->count(); ++i) {
        // k moves on only for shown rows, because the left side of the test is evaluated first.
        if (positionOf(i) >= 0 && k++ == position)
            return i;
    }
    return -1;
}

// Goes the other way by content: the position, counted as in recordSourceRow(), of the first shown
// row whose cell under the key has exactly this text, or -1.
int RecordFilterProxy::recordPositionOf(const QString &key, const QString &text) const
{
    if (!m_source)
        return -1;
    int k = 0;
    for (int i = 0; i < m_source->count(); ++i) {
        if (positionOf(i) < 0)
            continue;
        if (m_source->cellText(i, key) == text)
            return k;
        ++k;
    }
    return -1;
}

// Numbers the rows that pass everything except the table's column filters, in source order, so
// neither sorting nor a column filter renumbers them. If rows 0, 2 and 3 pass they are 1, 2 and 3,
// and when a column filter hides row 2, row 3 keeps its 3. A row that does not pass has no number
// and gives an empty text.
QString RecordFilterProxy::runningNumber(int sourceRow) const
{
    if (!m_source || sourceRow < 0 || sourceRow >= m_source->count())
        return QString();
    // Numbers are worked out for the whole source at once and kept until bump() or a new
    // generation; doing it per call would make painting a long list quadratic.
    if (!m_haveNumbers || m_numbersFor != m_source->generation()) {
        m_numbersFor = m_source->generation();
        const int n = m_source->count();
        m_numbers.resize(n);
        int k = 0;
        for (int i = 0; i < n; ++i)
            m_numbers[i] = passes(i, false) ? ++k : 0;
        m_haveNumbers = true;
    }
    const int number = m_numbers.value(sourceRow);
    return number > 0 ? QString::number(number) : QString();
}

QVariant RecordFilterProxy::data(const QModelIndex &index, int role) const
{
    if (role == RecordListModel::CellsRole) {
        if (!m_source || !checkIndex(index, CheckIndexOption::IndexIsValid))
            return {};
        const int sourceRow = mapToSource(index).row();
        QStringList cells;
        cells.reserve(m_cellKeys.size());
        for (const QString &key : m_cellKeys) {
            // Two keys are answered here and not by the source's cell: the row's place in the
            // source and the running number.
            if (key == QLatin1String("_sourceIndex"))
                cells.append(QString::number(sourceRow));
            else if (!m_numberKey.isEmpty() && key == m_numberKey)
                cells.append(runningNumber(sourceRow));
            else
                cells.append(m_source->cellText(sourceRow, key));
        }
        return cells;
    }
    QVariant value = QSortFilterProxyModel::data(index, role);
    if (m_numberKey.isEmpty() || role != RecordListModel::RowRole || value.metaType().id() != QMetaType::QVariantMap)
        return value;
    // A variant map is a value, so adding the number changes this copy and not the source's row.
    QVariantMap row = value.toMap();
    row.insert(m_numberKey, runningNumber(mapToSource(index).row()));
    return row;
}

// A shallow copy of a model row, its members in their order, with the
// running number and, for the copies signals hand out, _sourceIndex.
QJSValue RecordFilterProxy::numbered(const QJSValue &row, int sourceRow, bool withSourceIndex)
{
    QJSEngine *engine = qjsEngine(this);
    if (!engine)
        return QJSValue();
    QJSValue copy = engine->newObject();
    if (row.isObject()) {
        for (QJSValueIterator it(row); it.hasNext();) {
            it.next();
            // An old _sourceIndex is never carried over; it is set again below only if the caller
            // asked for it.
            if (it.name() != QLatin1String("_sourceIndex"))
                copy.setProperty(it.name(), it.value());
        }
    }
    if (!m_numberKey.isEmpty())
        copy.setProperty(m_numberKey, runningNumber(sourceRow));
    if (withSourceIndex)
        copy.setProperty(QStringLiteral("_sourceIndex"), sourceRow);
    return copy;
}

// The same object is returned for a row until the next bump(), so script that changes it will see
// the change again on a later call. A row outside the source gives undefined.
QJSValue RecordFilterProxy::rowCopy(int sourceRow)
{
    if (!m_source || sourceRow < 0 || sourceRow >= m_source->count())
        return QJSValue(QJSValue::UndefinedValue);
    auto it = m_copies.constFind(sourceRow);
    if (it != m_copies.constEnd())
        return *it;
    if (!qjsEngine(this))
        return QJSValue();
    const QJSValue copy = numbered(m_source->rowAt(sourceRow), sourceRow, true);
    m_copies.insert(sourceRow, copy);
    return copy;
}

// The records of the shown rows in source order, whatever the sort. The array is kept, so callers
// share one object until bump() drops it.
QJSValue RecordFilterProxy::records()
{
    if (!m_records.isUndefined())
        return m_records;
    QJSEngine *engine = qjsEngine(this);
    if (!engine || !m_source)
        return QJSValue();
    const int n = m_source->count();
    const int shown = rowCount();
    QJSValue out = engine->newArray(uint(shown));
    quint32 k = 0;
    for (int i = 0; i < n; ++i) {
        if (positionOf(i) >= 0)
            out.setProperty(k++, m_source->recordAt(i));
    }
    m_records = out;
    return out;
}

// Like records(), but with the model's rows. They are handed out as they are when there is no
// number key; otherwise each one is copied, so the running number is not written into the model's
// own object.
QJSValue RecordFilterProxy::rows()
{
    if (!m_rows.isUndefined())
        return m_rows;
    QJSEngine *engine = qjsEngine(this);
    if (!engine || !m_source)
        return QJSValue();
    const int n = m_source->count();
    QJSValue out = engine->newArray(uint(rowCount()));
    quint32 k = 0;
    const bool numbers = !m_numberKey.isEmpty();
    for (int i = 0; i < n; ++i) {
        if (positionOf(i) >= 0)
            out.setProperty(k++, numbers ? numbered(m_source->rowAt(i), i, false) : m_source->rowAt(i));
    }
    m_rows = out;
    return out;
}

// The rows in the order shown, sorting included, unlike rows(). The entries come from rowCopy(),
// so they carry _sourceIndex and are the same objects a single rowCopy() call returns.
QJSValue RecordFilterProxy::displayRows()
{
    if (!m_displayRows.isUndefined())
        return m_displayRows;
    QJSEngine *engine = qjsEngine(this);
    if (!engine)
        return QJSValue();
    const int n = rowCount();
    QJSValue out = engine->newArray(uint(n));
    for (int p = 0; p < n; ++p)
        out.setProperty(quint32(p), rowCopy(sourceRowAt(p)));
    m_displayRows = out;
    return out;
}

} // namespace vesk

namespace vesk {

void ShownRows::setProxy(RecordFilterProxy *proxy)
{
    if (proxy == m_proxy)
        return;
    // The former proxy has to be let go first, or its revisions would still be passed on as
    // changes of this object.
    disconnect(m_connection);
    m_proxy = proxy;
    if (proxy)
        m_connection = connect(proxy, &RecordFilterProxy::revisionChanged, this, &ShownRows::changed);
    emit proxyChanged();
    // Sent for a null proxy as well, so whoever shows the former rows reads again.
    emit changed();
}

} // namespace vesk
