/*
 * Turns a script list of rows into the positions of the rows that pass a search, a chip and column
 * conditions, sorted when asked. select and displayOrder hand the list to adoptRows, which keeps
 * or drops the columns read so far; computeOrder then reads the members it needs into arrays
 * indexed by row position and filters and sorts over those arrays. Derived forms are built on
 * first need and live as long as their column, until another list is adopted. The result stays in
 * m_lastOrder, which pick reads, so pick follows a select or displayOrder call.
 */
#include "models/table_engine.h"

#include "models/js_text.h"
#include "models/cell_values.h"

#include <QJSEngine>
#include <QJSValueIterator>
#include <QSet>
#include <QStringMatcher>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vesk {

namespace {

// Marks an unreadable value in the number and day arrays and an absent limit in a condition. NaN
// is unequal even to itself, so test for it with std::isnan, not with ==.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Value text of a member: empty for absent or null, else the engine's own
// conversion (a number in its shortest form, a boolean as true/false).
inline QString valueText(const QJSValue &v)
{
    // toString would spell these as the words "undefined" and "null", which a search could then
    // match.
    if (v.isUndefined() || v.isNull())
        return QString();
    return v.toString();
}

inline bool isNothing(const QJSValue &v)
{
    return v.isUndefined() || v.isNull();
}

// Goes by the `length` member, so any object that has one counts as a list, not just an array. A
// plain string is no object and gives 0.
int lengthOf(const QJSValue &list)
{
    if (isNothing(list) || !list.isObject())
        return 0;
    const QJSValue len = list.property(QStringLiteral("length"));
    if (!len.isNumber())
        return 0;
    const double n = len.toNumber();
    // A fraction is cut off (2.7 gives 2); NaN, infinity and negative lengths give 0.
    return (std::isfinite(n) && n > 0) ? int(n) : 0;
}

// The number and the date conditions share one test: `mode` is 1 (only a
// readable value), 2 (equal to lo), 3 (at least lo), 4 (at most hi) or 5
// (both). An unreadable value fails; an unreadable bound sets no limit.
inline bool withinBounds(int mode, double v, double lo, double hi)
{
    // Has to come first: the default branch passes everything, and mode 1 relies on this line to
    // drop unreadable values.
    if (std::isnan(v))
        return false;
    const bool hasLo = !std::isnan(lo);
    const bool hasHi = !std::isnan(hi);
    switch (mode) {
    // Equality reads only `lo`, so an exact number or day is taken from the lower bound of the
    // condition and the upper one is ignored.
    case 2:
        return !hasLo || v == lo;
    case 3:
        return !hasLo || v >= lo;
    case 4:
        return !hasHi || v <= hi;
    case 5:
        // With lo 10 and hi NaN, 12 passes and 9 fails; with both NaN every readable value passes.
        return (!hasLo || v >= lo) && (!hasHi || v <= hi);
    default:
        return true;
    }
}

// The mode of a number or date condition as `withinBounds` reads it: 0 for
// none ("all" or absent), 1 for any other unknown word.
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
    // The condition is still in force with such a word: it drops the rows whose value can't be
    // read.
    return 1;
}

} // namespace

// One member of every row, read once per model, with its derived forms
// built the first time a filter or the sort needs them.
struct TableEngine::Column
{
    // Indexed by row position, like the other arrays here except those not built yet, which are
    // empty. A row that isn't an object keeps an empty text.
    QVector<QString> text;
    QVector<double> raw;  // the member itself when it is a number, else NaN
    // Tells an absent member from an empty string, since both have an empty text.
    QVector<quint8> kind; // 0 absent or null, 1 number, 2 anything else
    // Each flag is set once its array is filled. A column's texts don't change after reading, so
    // the flags are not reset.
    bool haveLower = false;
    bool haveNumbers = false;
    bool haveDates = false;
    bool haveKeys = false;
    QVector<QString> lower;
    QVector<double> numbers;
    QVector<double> dates;
    QVector<int> ranks; // text order: equal texts in the collation share a rank
};

// One column's condition during a single computeOrder call. The parts that are switched on must
// all hold for a row to pass.
struct TableEngine::Criterion
{
    // Borrowed from m_columns, which owns it; the pointer holds until adoptRows clears that hash.
    Column *column = nullptr;
    // Kept apart from the set, because an empty selection is a condition too: it lets no row
    // through.
    bool hasValues = false;
    QSet<QString> values;
    bool hasText = false;
    int textMode = 0; // 0 contains, 1 startsWith, 2 equals
    QString query;
    QStringMatcher matcher;
    int numMode = 0; // 0 none, 1 any number, 2 eq, 3 gte, 4 lte, 5 range
    double lo = kNaN;
    double hi = kNaN;
    int dateMode = 0; // 0 none, 1 any day, 2 exact, 3 from, 4 to, 5 range
    double from = kNaN;
    double to = kNaN;
};

TableEngine::TableEngine(QObject *parent)
    : QObject(parent)
{
}

TableEngine::~TableEngine() = default;

// A bound of a number or date condition: a number member as it is, else its text read.
static double boundValue(const QJSValue &val, bool isDay)
{
    // Gives NaN, which withinBounds reads as no limit on that side.
    if (val.isUndefined() || val.isNull())
        return std::numeric_limits<double>::quiet_NaN();
    if (!isDay && val.isNumber())
        return val.toNumber();
    // A day bound goes through its text even when it is a number, as the cells do in needDates.
    return isDay ? cellvalue::day(val.toString()) : cellvalue::number(val.toString());
}

// Must run before any column is read, since readColumns takes both the list and the row count from
// here. The list is recognised by identity and length, so a member changed inside the same list
// does not cause a new read.
void TableEngine::adoptRows(const QJSValue &rows)
{
    const int n = lengthOf(rows);
    // The same list again keeps what was read; any other list (one that grew
    // or shrank in place too) is read afresh, member by member, as asked.
    if (m_generation > 0 && n == m_rowCount && rows.strictlyEquals(m_source))
        return;
    // Starting from 0, the first call always gets here, even for an undefined list, which would
    // otherwise equal the initial empty state.
    ++m_generation;
    m_source = rows;
    m_rowCount = n;
    // Destroys the columns, so no Column pointer or reference may be kept across this call.
    m_columns.clear();
}

// Reads the member on first use. The reference stays good while other columns are added, because
// the hash holds pointers and moves only those when it grows.
TableEngine::Column &TableEngine::column(const QString &key)
{
    auto it = m_columns.find(key);
    if (it == m_columns.end()) {
        readColumns({key});
        it = m_columns.find(key);
    }
    return **it;
}

void TableEngine::readColumns(const QStringList &keys)
{
    // A key named twice is read once, and keys already held are skipped.
    QStringList missing;
    for (const QString &k : keys)
        if (!m_columns.contains(k) && !missing.contains(k))
            missing.append(k);
    if (missing.isEmpty())
        return;
    const int n = m_rowCount;
    // Cell by cell through QJSValue: measured several times faster than a
    // script loop, which the script engine runs uncompiled the first few
    // times it is called.
    std::vector<QJSValue> rows;
    // The row objects are fetched once and shared by all missing keys, so three keys over 1000
    // rows cost 1000 row lookups, not 3000.
    rows.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        rows.push_back(m_source.property(quint32(i)));
    for (const QString &key : missing) {
        auto c = std::make_shared<Column>();
        m_columns.insert(key, c);
        c->text.resize(n);
        // The defaults describe an absent member, so the loop can simply skip rows that aren't
        // objects and members that are null.
        c->raw.fill(kNaN, n);
        c->kind.fill(0, n);
        for (int i = 0; i < n; ++i) {
            const QJSValue &row = rows[size_t(i)];
            if (!row.isObject())
                continue;
            const QJSValue v = row.property(key);
            if (isNothing(v))
                continue;
            // The number 12 is kind 1 with 12 in `raw`; the text "12" is kind 2 with NaN there,
            // and is parsed only if needNumbers runs.
            c->kind[i] = v.isNumber() ? 1 : 2;
            if (v.isNumber())
                c->raw[i] = v.toNumber();
            c->text[i] = v.toString();
        }
    }
}

void TableEngine::needLower(Column &c)
{
    if (c.haveLower)
        return;
    // The queries are lowered with the same toLower, so matching ignores case with a plain
    // comparison.
    c.lower.resize(c.text.size());
    for (int i = 0; i < c.text.size(); ++i)
        c.lower[i] = c.text.at(i).toLower();
    c.haveLower = true;
}

// Number members are used directly, without a detour through their text; other present members are
// parsed from it. Absent ones stay NaN, so they fail any number condition and sort last.
void TableEngine::needNumbers(Column &c)
{
    if (c.haveNumbers)
        return;
    c.numbers.resize(c.text.size());
    for (int i = 0; i < c.text.size(); ++i) {
        switch (c.kind.at(i)) {
        case 0:
            c.numbers[i] = kNaN;
            break;
        case 1:
            c.numbers[i] = c.raw.at(i);
            break;
        default:
            c.numbers[i] = cellvalue::number(c.text.at(i));
            break;
        }
    }
    c.haveNumbers = true;
}

void TableEngine::needDates(Column &c)
{
    if (c.haveDates)
        return;
    c.dates.resize(c.text.size());
    // Lists repeat the same few days: read each text once.
    QHash<QString, double> days;
    for (int i = 0; i < c.text.size(); ++i) {
        double ms = kNaN;
        // An absent member keeps NaN without being parsed, so it fails any date condition and
        // sorts last.
        if (c.kind.at(i) != 0) {
            const QString &t = c.text.at(i);
            auto it = days.constFind(t);
            if (it == days.constEnd())
                it = days.insert(t, cellvalue::day(t));
            ms = *it;
        }
        c.dates[i] = ms;
    }
    c.haveDates = true;
}

// Replaces text comparison by integer comparison. For rows "b", "a", "b" the ids are 0, 1, 0;
// ordering the two distinct texts puts id 1 before id 0, so the rows get ranks 1, 0, 1.
void TableEngine::needSortKeys(Column &c)
{
    if (c.haveKeys)
        return;
    // Collation keys for each distinct text only (lists repeat names and
    // places), ordered once; each row then sorts by the rank of its text,
    // equal texts (in the collation) sharing a rank.
    QHash<QString, int> ids;
    QVector<int> idOf(c.text.size());
    QVector<int> firstRow;
    for (int i = 0; i < c.text.size(); ++i) {
        const QString &t = c.text.at(i);
        auto it = ids.constFind(t);
        if (it == ids.constEnd()) {
            // Ids count up from 0 in order of first appearance, so an id is also the index into
            // firstRow and, below, into keys.
            it = ids.insert(t, int(firstRow.size()));
            firstRow.append(i);
        }
        idOf[i] = *it;
    }
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(firstRow.size()));
    for (int row : firstRow)
        keys.push_back(cellvalue::collationKey(c.text.at(row)));
    std::vector<int> byKey(keys.size());
    for (size_t k = 0; k < byKey.size(); ++k)
        byKey[k] = int(k);
    // Sorts ids rather than the keys themselves, so the ids stored per row stay valid.
    std::sort(byKey.begin(), byKey.end(), [&](int a, int b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
    QVector<int> rankOf(int(keys.size()));
    int rank = 0;
    for (size_t k = 0; k < byKey.size(); ++k) {
        // Only a real difference from the neighbour before raises the rank: sorted keys A, A, B
        // get 0, 0, 1. Different texts that collate as equal thus tie and keep their list order.
        if (k > 0 && keys[size_t(byKey[k - 1])].compare(keys[size_t(byKey[k])]) != 0)
            ++rank;
        rankOf[byKey[k]] = rank;
    }
    c.ranks.resize(c.text.size());
    for (int i = 0; i < c.text.size(); ++i)
        c.ranks[i] = rankOf.at(idOf.at(i));
    c.haveKeys = true;
}

// Looks for the type in order of authority: the column's declared type, then what the key
// suggests, then the cells' own texts. A key that no column carries sorts as text.
QString TableEngine::sortTypeFor(const QJSValue &columns, const QString &sortKey)
{
    const int n = lengthOf(columns);
    for (int i = 0; i < n; ++i) {
        const QJSValue col = columns.property(quint32(i));
        if (isNothing(col))
            continue;
        const QJSValue keyVal = col.property(QStringLiteral("key"));
        if (isNothing(keyVal) || keyVal.toString() != sortKey)
            continue;
        const QString declared = valueText(col.property(QStringLiteral("type")));
        if (!declared.isEmpty())
            return declared;
        const QString byKey = cellvalue::typeByKey(sortKey);
        if (!byKey.isEmpty())
            return byKey;
        const Column &c = column(sortKey);
        QStringList samples;
        // Takes the first 25 texts that aren't blank, so a mostly empty column may be walked to
        // its end.
        for (int r = 0; r < m_rowCount && samples.size() < 25; ++r) {
            const int b = r;
            if (c.kind.at(b) == 0)
                continue;
            const QString t = jsTrimmed(c.text.at(b));
            if (!t.isEmpty())
                samples.append(t);
        }
        return cellvalue::typeBySamples(samples, m_rowCount);
    }
    return QStringLiteral("text");
}

// Reads all columns and builds their derived forms before the row loop, which then only looks up
// arrays. Rows are collected in list order and the sort, if any, comes last, over the rows that
// passed.
QVector<int> TableEngine::computeOrder(const QJSValue &columns, const QJSValue &filters, const QString &sortKey,
                                       const QString &sortDir, const QJSValue &criteria)
{
    // The view's search box and status chip.
    std::vector<Column *> searchCols;
    QString searchQuery;
    QStringMatcher searchMatcher;
    Column *chipCol = nullptr;
    QString chipValue;
    if (criteria.isObject()) {
        // Trimmed, so a search box holding only spaces doesn't filter.
        searchQuery = valueText(criteria.property(QStringLiteral("searchText"))).trimmed().toLower();
        if (!searchQuery.isEmpty()) {
            QStringList keys;
            const QJSValue given = criteria.property(QStringLiteral("searchKeys"));
            for (int k = 0, n = lengthOf(given); k < n; ++k)
                keys.append(valueText(given.property(quint32(k))));
            keys.removeAll(QString());
            // Falls back to the view's columns when searchKeys is missing, empty or holds only
            // empty keys.
            if (keys.isEmpty()) {
                for (int k = 0, n = lengthOf(columns); k < n; ++k)
                    keys.append(valueText(columns.property(quint32(k)).property(QStringLiteral("key"))));
                keys.removeAll(QString());
            }
            keys.removeDuplicates();
            readColumns(keys);
            for (const QString &k : keys) {
                // Never null here: readColumns has just made sure that each of these keys has a
                // column.
                Column *c = m_columns.value(k).get();
                needLower(*c);
                searchCols.push_back(c);
            }
            searchMatcher = QStringMatcher(searchQuery);
        }
        const QString chipKey = valueText(criteria.property(QStringLiteral("chipKey")));
        chipValue = valueText(criteria.property(QStringLiteral("chipValue")));
        // The chip works only with both a key and a value. Its value is compared exactly, case
        // included.
        if (!chipKey.isEmpty() && !chipValue.isEmpty())
            chipCol = &column(chipKey);
    }

    // Criteria in force, with every member they test read beforehand.
    std::vector<Criterion> crits;
    if (filters.isObject()) {
        QStringList keys;
        std::vector<QJSValue> conditions;
        QJSValueIterator it(filters);
        while (it.hasNext()) {
            it.next();
            const QJSValue condition = it.value();
            if (isNothing(condition))
                continue;
            // Keys and conditions are filled side by side, so index i names the same column in
            // both; null conditions enter neither.
            keys.append(it.name());
            conditions.push_back(condition);
        }
        readColumns(keys);
        for (size_t i = 0; i < conditions.size(); ++i) {
            const QJSValue &condition = conditions[i];
            Criterion cr;
            cr.column = m_columns.value(keys.at(int(i))).get();
            const QJSValue sel = condition.property(QStringLiteral("selectedValues"));
            // Anything but an array leaves the selection off, while an empty array switches it on
            // and hides every row.
            if (sel.isArray()) {
                cr.hasValues = true;
                const int n = lengthOf(sel);
                for (int k = 0; k < n; ++k) {
                    const QJSValue e = sel.property(quint32(k));
                    // Only strings are taken. They are compared with the cell's text, so "5" also
                    // matches a cell holding the number 5, but a number 5 in the selection is
                    // ignored.
                    if (e.isString())
                        cr.values.insert(e.toString());
                }
            }
            const QString text = valueText(condition.property(QStringLiteral("text")));
            // Unlike the search box text, this isn't trimmed, so spaces count.
            if (!text.isEmpty()) {
                cr.hasText = true;
                cr.query = text.toLower();
                cr.matcher = QStringMatcher(cr.query);
                const QString mode = valueText(condition.property(QStringLiteral("textMode")));
                // Any other word, or none, means "contains".
                cr.textMode = mode == QLatin1String("startsWith") ? 1 : mode == QLatin1String("equals") ? 2 : 0;
                needLower(*cr.column);
            }
            cr.numMode = boundMode(valueText(condition.property(QStringLiteral("numMode"))), "eq", "gte", "lte");
            if (cr.numMode != 0) {
                cr.lo = boundValue(condition.property(QStringLiteral("numMin")), false);
                cr.hi = boundValue(condition.property(QStringLiteral("numMax")), false);
                // The row loop reads this array without checking it, so it has to be filled before
                // then; the same goes for needLower and needDates.
                needNumbers(*cr.column);
            }
            cr.dateMode = boundMode(valueText(condition.property(QStringLiteral("dateMode"))), "exact", "from", "to");
            if (cr.dateMode != 0) {
                cr.from = boundValue(condition.property(QStringLiteral("dateFrom")), true);
                cr.to = boundValue(condition.property(QStringLiteral("dateTo")), true);
                needDates(*cr.column);
            }
            crits.push_back(std::move(cr));
        }
    }

    QVector<int> order;
    order.reserve(m_rowCount);
    for (int pos = 0; pos < m_rowCount; ++pos) {
        const int i = pos;
        // The cheapest test comes first, so rows the chip hides skip the text searches.
        if (chipCol && chipCol->text.at(i) != chipValue)
            continue;
        if (!searchQuery.isEmpty()) {
            bool found = false;
            // One matching column is enough, whereas the column conditions below must all hold.
            for (const Column *c : searchCols) {
                if (searchMatcher.indexIn(c->lower.at(i)) >= 0) {
                    found = true;
                    break;
                }
            }
            if (!found)
                continue;
        }
        bool pass = true;
        for (const Criterion &cr : crits) {
            const Column &c = *cr.column;
            if (cr.hasValues && !cr.values.contains(c.text.at(i))) {
                pass = false;
                break;
            }
            if (cr.hasText) {
                const QString &s = c.lower.at(i);
                bool ok;
                switch (cr.textMode) {
                case 1:
                    ok = s.startsWith(cr.query);
                    break;
                case 2:
                    ok = s == cr.query;
                    break;
                default:
                    ok = cr.matcher.indexIn(s) >= 0;
                    break;
                }
                if (!ok) {
                    pass = false;
                    break;
                }
            }
            if (cr.numMode != 0 && !withinBounds(cr.numMode, c.numbers.at(i), cr.lo, cr.hi)) {
                pass = false;
                break;
            }
            if (cr.dateMode != 0 && !withinBounds(cr.dateMode, c.dates.at(i), cr.from, cr.to)) {
                pass = false;
                break;
            }
        }
        if (pass)
            order.append(pos);
    }

    const bool asc = sortDir == QLatin1String("asc");
    const bool desc = sortDir == QLatin1String("desc");
    // Any other direction, an empty one included, leaves the rows in list order.
    if (sortKey.isEmpty() || (!asc && !desc) || order.size() < 2)
        return order;

    // Settled only when a sort will happen, as it may have to read a column and sample its texts.
    const QString type = sortTypeFor(columns, sortKey);
    Column &c = column(sortKey);
    if (type == QLatin1String("number") || type == QLatin1String("date")) {
        const bool isNumber = type == QLatin1String("number");
        if (isNumber)
            needNumbers(c);
        else
            needDates(c);
        const QVector<double> &v = isNumber ? c.numbers : c.dates;
        // Unreadable values stay at the end in both directions.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const double va = v.at(a);
            const double vb = v.at(b);
            const bool na = std::isnan(va);
            const bool nb = std::isnan(vb);
            // Puts a readable value before an unreadable one and treats two unreadable ones as
            // equal. Comparing NaN directly would make it equal to every number and break the
            // ordering std::stable_sort needs.
            if (na || nb)
                return !na && nb;
            // Descending swaps the operands instead of reversing the result, so equal values keep
            // their list order both ways.
            return asc ? va < vb : vb < va;
        });
    } else {
        needSortKeys(c);
        const int *rank = c.ranks.constData();
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const int ra = rank[a];
            const int rb = rank[b];
            return asc ? ra < rb : ra > rb;
        });
    }
    return order;
}

// A missing rowSet, or one without a source, counts as an empty list and gives 0.
int TableEngine::select(const QJSValue &rowSet, const QJSValue &columns, const QJSValue &filters,
                        const QString &sortKey, const QString &sortDir, const QJSValue &criteria)
{
    adoptRows(isNothing(rowSet) ? QJSValue() : rowSet.property(QStringLiteral("source")));
    m_lastOrder = computeOrder(columns, filters, sortKey, sortDir, criteria);
    return int(m_lastOrder.size());
}

// The list must run parallel to the one searched: with a last order of 4, 0 the result holds its
// entries 4 and 0. Without a script engine for this object the result is undefined.
QJSValue TableEngine::pick(const QJSValue &list)
{
    QJSEngine *engine = qjsEngine(this);
    if (!engine)
        return QJSValue();
    QJSValue out = engine->newArray(uint(m_lastOrder.size()));
    // The array already has the length of the last order, but its entries are left unset.
    if (isNothing(list))
        return out;
    for (int k = 0; k < m_lastOrder.size(); ++k)
        out.setProperty(quint32(k), list.property(quint32(m_lastOrder.at(k))));
    return out;
}

QJSValue TableEngine::displayOrder(const QJSValue &rowSet, const QJSValue &columns, const QJSValue &filters,
                                   const QString &sortKey, const QString &sortDir, const QJSValue &criteria)
{
    // Runs before the engine check, so the order is there for pick and the count even when no
    // array can be made.
    select(rowSet, columns, filters, sortKey, sortDir, criteria);
    QJSEngine *engine = qjsEngine(this);
    if (!engine)
        return QJSValue();
    QJSValue out = engine->newArray(uint(m_lastOrder.size()));
    for (int k = 0; k < m_lastOrder.size(); ++k)
        out.setProperty(quint32(k), m_lastOrder.at(k));
    return out;
}

} // namespace vesk
