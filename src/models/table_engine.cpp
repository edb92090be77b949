#include "models/table_engine.h"

#include "models/js_text.h"
#include "models/money_text.h"
#include "models/row_columns.h"

#include <QDateTime>
#include <QJSEngine>
#include <QJSValueIterator>
#include <QLocale>
#include <QSet>
#include <QStringMatcher>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace vesk {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

inline bool isAsciiDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// Value text of a member: empty for absent or null, else the engine's own
// conversion (a number in its shortest form, a boolean as true/false).
inline QString valueText(const QJSValue &v)
{
    if (v.isUndefined() || v.isNull())
        return QString();
    return v.toString();
}

inline bool isNothing(const QJSValue &v)
{
    return v.isUndefined() || v.isNull();
}

int lengthOf(const QJSValue &list)
{
    if (isNothing(list) || !list.isObject())
        return 0;
    const QJSValue len = list.property(QStringLiteral("length"));
    if (!len.isNumber())
        return 0;
    const double n = len.toNumber();
    return (std::isfinite(n) && n > 0) ? int(n) : 0;
}

inline int floorDiv(int a, int b)
{
    int q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Local midnight of a calendar day given as unbounded year/month/day
// arithmetic (month 13 is January of the next year, day 0 the last day of
// the month before).
double localMidnightMs(int year, int month, int day)
{
    const int m0 = month - 1;
    int y = year + floorDiv(m0, 12);
    const int m = m0 - floorDiv(m0, 12) * 12 + 1;
    if (y <= 0)
        --y; // astronomical year 0 is 1 BC in QDate
    QDate date(y, m, 1);
    if (!date.isValid())
        return kNaN;
    date = date.addDays(day - 1);
    QDateTime dt(date, QTime(0, 0), Qt::LocalTime);
    if (!dt.isValid()) {
        // Midnight falls into a daylight-saving gap: the day starts at the
        // first instant after it.
        for (int h = 1; h <= 3 && !dt.isValid(); ++h)
            dt = QDateTime(date, QTime(h, 0), Qt::LocalTime);
        if (!dt.isValid())
            return kNaN;
    }
    return double(dt.toMSecsSinceEpoch());
}

// Reads up to `maxDigits` ASCII digits at `pos`; -1 when there is none.
int readDigits(const QString &s, int &pos, int minDigits, int maxDigits)
{
    int value = 0;
    int count = 0;
    while (pos < s.size() && count < maxDigits && isAsciiDigit(s.at(pos))) {
        value = value * 10 + (s.at(pos).unicode() - '0');
        ++pos;
        ++count;
    }
    return count >= minDigits ? value : -1;
}

inline bool skipChar(const QString &s, int &pos, char c)
{
    if (pos < s.size() && s.at(pos) == QLatin1Char(c)) {
        ++pos;
        return true;
    }
    return false;
}

bool parseDayParts(const QString &t, int &y, int &m, int &d)
{
    // yyyy-m-d at the start, anything after it ignored; or exactly yyyy-m,
    // the first of that month
    int p = 0;
    y = readDigits(t, p, 4, 4);
    if (y >= 0 && skipChar(t, p, '-')) {
        m = readDigits(t, p, 1, 2);
        if (m >= 0) {
            const int afterMonth = p;
            if (skipChar(t, p, '-')) {
                d = readDigits(t, p, 1, 2);
                if (d >= 0)
                    return true;
            }
            if (afterMonth == t.size()) {
                d = 1;
                return true;
            }
        }
    }
    // d/m/yyyy at the start, anything after it ignored
    p = 0;
    d = readDigits(t, p, 1, 2);
    if (d >= 0 && skipChar(t, p, '/')) {
        m = readDigits(t, p, 1, 2);
        if (m >= 0 && skipChar(t, p, '/')) {
            y = readDigits(t, p, 4, 4);
            if (y >= 0)
                return true;
        }
    }
    return false;
}

// Marks that Vietnamese collation weighs only at the accent level (the five
// tones and every mark of other scripts) are dropped before the collation key
// is made; breve, circumflex and horn make letters of their own (ă, â, ê, ô,
// ơ, ư) and stay, as "đ" stays a letter after "d".
QString withoutAccentMarks(const QString &s)
{
    bool ascii = true;
    for (QChar c : s) {
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii)
        return s;
    const QString nfd = s.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(nfd.size());
    for (QChar c : nfd) {
        if (c.category() == QChar::Mark_NonSpacing) {
            const ushort u = c.unicode();
            if (u != 0x0302 && u != 0x0306 && u != 0x031B)
                continue;
        }
        out.append(c);
    }
    return out.normalized(QString::NormalizationForm_C);
}

QCollator &tableCollator()
{
    static QCollator collator = [] {
        QCollator c(QLocale(QLocale::Vietnamese, QLocale::Vietnam));
        c.setNumericMode(true);
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setIgnorePunctuation(false);
        return c;
    }();
    return collator;
}

QString typeFromKey(const QString &keyLower)
{
    static const QStringList enumKeys = {QStringLiteral("status"),        QStringLiteral("role"),
                                         QStringLiteral("typename"),      QStringLiteral("type"),
                                         QStringLiteral("paymentstatus"), QStringLiteral("isactive")};
    static const QStringList dateWords = {
        QStringLiteral("date"),   QStringLiteral("time"), QStringLiteral("created"), QStringLiteral("updated"),
        QStringLiteral("period"), QStringLiteral("day"),  QStringLiteral("month")};
    static const QStringList numberWords = {
        QStringLiteral("amount"), QStringLiteral("total"),  QStringLiteral("price"),   QStringLiteral("debt"),
        QStringLiteral("paid"),   QStringLiteral("remain"), QStringLiteral("balance"), QStringLiteral("revenue"),
        QStringLiteral("cost"),   QStringLiteral("profit"), QStringLiteral("weight"),  QStringLiteral("qty"),
        QStringLiteral("count"),  QStringLiteral("rate"),   QStringLiteral("fee"),     QStringLiteral("usd"),
        QStringLiteral("vnd"),    QStringLiteral("buying"), QStringLiteral("selling")};
    if (enumKeys.contains(keyLower))
        return QStringLiteral("enum");
    for (const QString &w : dateWords)
        if (keyLower.contains(w))
            return QStringLiteral("date");
    for (const QString &w : numberWords)
        if (keyLower.contains(w))
            return QStringLiteral("number");
    return QString();
}

// `samples`: at most 25 trimmed, non-blank value texts from the start of the rows.
QString typeFromSamples(const QStringList &samples, int rowCount)
{
    if (samples.isEmpty())
        return QStringLiteral("text");
    bool allDates = true;
    bool allNumbers = true;
    QSet<QString> distinct;
    for (const QString &t : samples) {
        if (allDates && std::isnan(TableEngine::parseDateText(t)))
            allDates = false;
        if (allNumbers && std::isnan(TableEngine::parseNumericText(t)))
            allNumbers = false;
        distinct.insert(t);
    }
    if (allDates)
        return QStringLiteral("date");
    if (allNumbers)
        return QStringLiteral("number");
    if (distinct.size() <= 8 && rowCount >= 4)
        return QStringLiteral("enum");
    return QStringLiteral("text");
}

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
    return 1;
}

} // namespace

// One member of every row, read once per model, with its derived forms
// built the first time a filter or the sort needs them.
struct TableEngine::Column
{
    QVector<QString> text;
    QVector<double> raw;  // the member itself when it is a number, else NaN
    QVector<quint8> kind; // 0 absent or null, 1 number, 2 anything else
    bool haveLower = false;
    bool haveNumbers = false;
    bool haveDates = false;
    bool haveKeys = false;
    QVector<QString> lower;
    QVector<double> numbers;
    QVector<double> dates;
    QVector<int> ranks; // text order: equal texts in the collation share a rank
};

struct TableEngine::Criterion
{
    Column *column = nullptr;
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

QJSEngine *TableEngine::scriptEngine() const
{
    QJSEngine *engine = qjsEngine(this);
    return engine ? engine : m_scriptEngine.data();
}

double TableEngine::parseNumericText(const QString &text)
{
    // Money cells read as typed amounts do; beyond the exact range the value
    // still sorts and filters.
    const MoneyText::Result r = MoneyText::read(text);
    if (r.reading == MoneyText::Reading::Number || r.reading == MoneyText::Reading::TooLarge)
        return r.value;
    return kNaN;
}

double TableEngine::parseDateText(const QString &text)
{
    const QString t = jsTrimmed(text);
    if (t.isEmpty())
        return kNaN;
    int y = 0, m = 0, d = 0;
    if (!parseDayParts(t, y, m, d))
        return kNaN;
    return localMidnightMs(y, m, d);
}

int TableEngine::compareText(const QString &a, const QString &b)
{
    return tableCollator().compare(withoutAccentMarks(a), withoutAccentMarks(b));
}

QString TableEngine::typeByKey(const QString &key)
{
    return typeFromKey(key.toLower());
}

QString TableEngine::typeBySamples(const QStringList &samples, int rowCount)
{
    return typeFromSamples(samples, rowCount);
}

QCollatorSortKey TableEngine::collationKey(const QString &text)
{
    return tableCollator().sortKey(withoutAccentMarks(text));
}

double TableEngine::parseNumeric(const QJSValue &val) const
{
    if (isNothing(val))
        return kNaN;
    if (val.isNumber())
        return val.toNumber();
    return parseNumericText(val.toString());
}

double TableEngine::parseDateMs(const QJSValue &val) const
{
    if (isNothing(val))
        return kNaN;
    return parseDateText(val.toString());
}

QString TableEngine::detectColumnType(const QJSValue &column, const QJSValue &rows) const
{
    if (isNothing(column))
        return QStringLiteral("text");
    const QString declared = valueText(column.property(QStringLiteral("type")));
    if (!declared.isEmpty())
        return declared;
    const QJSValue keyVal = column.property(QStringLiteral("key"));
    const QString key = valueText(keyVal);
    const QString byKey = typeFromKey(key.toLower());
    if (!byKey.isEmpty())
        return byKey;
    const int n = lengthOf(rows);
    QStringList samples;
    if (!isNothing(keyVal)) {
        for (int i = 0; i < n && samples.size() < 25; ++i) {
            const QJSValue v = rows.property(quint32(i)).property(key);
            if (isNothing(v))
                continue;
            const QString t = jsTrimmed(v.toString());
            if (!t.isEmpty())
                samples.append(t);
        }
    }
    return typeFromSamples(samples, n);
}

QJSValue TableEngine::distinctValues(const QJSValue &rows, const QString &key, const QString &type)
{
    struct Entry
    {
        QString value;
        int count;
        int group;
        double number;
    };
    std::vector<Entry> entries;
    QHash<QString, int> at;
    const int n = lengthOf(rows);
    // The table's own model: its column is read once and kept.
    const Column *cached = (m_generation > 0 && n > 0 && rows.strictlyEquals(m_source)) ? &column(key) : nullptr;
    for (int i = 0; i < n; ++i) {
        const QString t = cached ? cached->text.at(m_index.at(i)) : valueText(rows.property(quint32(i)).property(key));
        auto it = at.find(t);
        if (it == at.end()) {
            at.insert(t, int(entries.size()));
            entries.push_back({t, 1, 0, kNaN});
        } else {
            ++entries[size_t(*it)].count;
        }
    }

    // Numbers and days order by their value; texts that do not read as one
    // go before them, in text order, so the order stays consistent for
    // mixed columns too.
    const bool byNumber = type == QLatin1String("number");
    const bool byDate = type == QLatin1String("date");
    for (Entry &e : entries) {
        if (byNumber || byDate) {
            e.number = byNumber ? parseNumericText(e.value) : parseDateText(e.value);
            e.group = std::isnan(e.number) ? 0 : 1;
        }
    }
    std::vector<QCollatorSortKey> keys;
    keys.reserve(entries.size());
    for (const Entry &e : entries)
        keys.push_back(sortKeyOf(e.value));
    std::vector<int> order(entries.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const Entry &ea = entries[size_t(a)];
        const Entry &eb = entries[size_t(b)];
        if (ea.group != eb.group)
            return ea.group < eb.group;
        if (ea.group == 1)
            return ea.number < eb.number;
        return keys[size_t(a)].compare(keys[size_t(b)]) < 0;
    });

    QJSEngine *engine = scriptEngine();
    if (!engine)
        return QJSValue();
    QJSValue out = engine->newArray(uint(order.size()));
    const QString valueName = QStringLiteral("value");
    const QString countName = QStringLiteral("count");
    for (size_t k = 0; k < order.size(); ++k) {
        const Entry &e = entries[size_t(order[k])];
        QJSValue obj = engine->newObject();
        obj.setProperty(valueName, e.value);
        obj.setProperty(countName, e.count);
        out.setProperty(quint32(k), obj);
    }
    return out;
}

void TableEngine::adopt(const QJSValue &rowSet)
{
    m_rowSet = rowSet;
    m_copies = isNothing(rowSet) ? QJSValue() : rowSet.property(QStringLiteral("copies"));
    adoptRows(isNothing(rowSet) ? QJSValue() : rowSet.property(QStringLiteral("source")));
}

QJSValue TableEngine::helpers()
{
    if (!m_helpers.isUndefined())
        return m_helpers;
    QJSEngine *engine = scriptEngine();
    if (!engine)
        return QJSValue();
    // Rows are known by identity: each row of the rows read (the base) is
    // stamped with its position under a symbol of this engine alone, and a
    // stamp counts only while the base still holds that very row there, so
    // stale stamps, copied stamps (Object.assign) and equal-looking rows are
    // all unknown. (The script engine's WeakMap looks keys up one by one.)
    // A symbol member is invisible to Object.keys, for-in and JSON.
    //
    // A list made by pick() carries {source, order} under a symbol shared by
    // every engine of the script engine, so another engine (the table's) can
    // take it over in one step. The list may have been changed since: its
    // length, its ends and its middle are checked against the source.
    m_helpers = engine->evaluate(QStringLiteral(
        "(function (sym, picked) {"
        " function at(list, order) {"
        "  return Array.prototype.map.call(order, function (k) { return list[k]; });"
        " }"
        " return {"
        " at: at,"
        " ints: function (order) { return Array.prototype.map.call(order, function (k) { return k; }); },"
        " pick: function (list, order) {"
        "  var out = at(list, order);"
        "  out[picked] = { source: list, order: order };"
        "  return out;"
        " },"
        " picked: function (rows) {"
        "  var p = rows[picked];"
        "  if (!p || !Array.isArray(p.source) || !(p.order instanceof Int32Array)) return null;"
        "  var n = rows.length, o = p.order;"
        "  if (o.length !== n || o.byteOffset !== 0 || o.buffer.byteLength !== 4 * n) return null;"
        "  var at = [0, n >> 1, n - 1];"
        "  for (var k = 0; n > 0 && k < 3; ++k)"
        "   if (rows[at[k]] !== p.source[o[at[k]]]) return null;"
        "  return { source: p.source, bytes: o.buffer };"
        " },"
        " typed: function (bytes) { return bytes ? new Int32Array(bytes) : new Int32Array(0); },"
        " stamp: function (rows, n) {"
        "  for (var i = 0; i < n; ++i) {"
        "   var r = rows[i];"
        "   if (r !== null && typeof r === 'object') { try { r[sym] = i; } catch (e) {} }"
        "  }"
        " },"
        " map: function (base, count, rows) {"
        "  var n = rows.length, out = new Int32Array(n);"
        "  for (var i = 0; i < n; ++i) {"
        "   var r = rows[i];"
        "   if (r === null || typeof r !== 'object') return null;"
        "   var p = r[sym];"
        "   if (p === undefined || p >= count || base[p] !== r) return null;"
        "   out[i] = p;"
        "  }"
        "  return out.buffer;"
        " }"
        "}; })(Symbol('tableRow'), Symbol.for('vesk.pickedRows'))"));
    if (m_helpers.isError())
        m_helpers = QJSValue();
    return m_helpers;
}

void TableEngine::adoptRows(const QJSValue &rows)
{
    const int n = lengthOf(rows);
    // The same list again; one that grew or shrank in place is mapped anew.
    if (m_generation > 0 && n == m_rowCount && rows.strictlyEquals(m_source))
        return;
    if (adoptPicked(rows, n))
        return;
    if (m_generation > 0 && mapToBase(rows, n)) {
        m_source = rows;
        m_rowCount = n;
        return;
    }
    // Unknown rows (a new reply): the members are read again when asked for.
    startBase(rows, n);
    m_source = rows;
    m_rowCount = n;
    m_index.resize(n);
    for (int i = 0; i < n; ++i)
        m_index[i] = i;
}

void TableEngine::startBase(const QJSValue &base, int count)
{
    ++m_generation;
    m_base = base;
    m_baseStamped = false;
    m_baseColumnsLooked = false;
    m_baseCount = count;
    m_columns.clear();
}

bool TableEngine::readIndex(const QJSValue &buffer, int n, QVector<int> &index)
{
    const QByteArray bytes = buffer.toVariant().toByteArray();
    if (bytes.size() != qsizetype(n) * qsizetype(sizeof(qint32)))
        return false;
    index.resize(n);
    if (n > 0)
        std::memcpy(index.data(), bytes.constData(), size_t(bytes.size()));
    return true;
}

bool TableEngine::adoptPicked(const QJSValue &rows, int n)
{
    if (!rows.isArray())
        return false;
    const QJSValue h = helpers();
    if (!h.isObject())
        return false;
    const QJSValue picked = h.property(QStringLiteral("picked")).call({rows});
    if (!picked.isObject())
        return false;
    const QJSValue source = picked.property(QStringLiteral("source"));
    QVector<int> index;
    if (!readIndex(picked.property(QStringLiteral("bytes")), n, index))
        return false;
    // Rows read before stay known only up to where the source was read.
    const bool sameBase = m_generation > 0 && source.strictlyEquals(m_base);
    const int limit = sameBase ? m_baseCount : lengthOf(source);
    for (int p : std::as_const(index))
        if (p < 0 || p >= limit)
            return false;
    if (!sameBase)
        startBase(source, limit);
    m_source = rows;
    m_rowCount = n;
    m_index = std::move(index);
    return true;
}

bool TableEngine::mapToBase(const QJSValue &rows, int n)
{
    if (n == 0) {
        m_index.clear();
        return true;
    }
    if (m_baseCount == 0 || !rows.isArray())
        return false;
    const QJSValue h = helpers();
    if (!h.isObject())
        return false;
    if (!m_baseStamped) {
        h.property(QStringLiteral("stamp")).call({m_base, QJSValue(m_baseCount)});
        m_baseStamped = true;
    }
    // Only the rows read count: the base list itself may have grown since.
    const QJSValue mapped = h.property(QStringLiteral("map")).call({m_base, QJSValue(m_baseCount), rows});
    return mapped.isObject() && readIndex(mapped, n, m_index);
}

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
    QStringList missing;
    for (const QString &k : keys)
        if (!m_columns.contains(k) && !missing.contains(k))
            missing.append(k);
    if (missing.isEmpty())
        return;
    const int n = m_baseCount;
    if (!m_baseColumnsLooked) {
        m_baseColumns = RowColumns::of(scriptEngine(), m_base);
        m_baseColumnsLooked = true;
    }
    // Rows made in C++ came with their columns (only the rows read count:
    // the list may have grown since).
    if (m_baseColumns && m_baseColumns->rowCount() >= n) {
        for (auto it = missing.begin(); it != missing.end();) {
            const RowColumns::Cells *cells = m_baseColumns->cells(*it);
            if (!cells) {
                ++it;
                continue;
            }
            auto c = std::make_shared<Column>();
            c->text = cells->text.mid(0, n);
            c->raw = cells->raw.mid(0, n);
            c->kind = cells->kind.mid(0, n);
            m_columns.insert(*it, c);
            it = missing.erase(it);
        }
        if (missing.isEmpty())
            return;
    }
    // Cell by cell through QJSValue: measured several times faster than a
    // script loop, which the script engine runs uncompiled the first few
    // times it is called.
    std::vector<QJSValue> rows;
    rows.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        rows.push_back(m_base.property(quint32(i)));
    for (const QString &key : missing) {
        auto c = std::make_shared<Column>();
        m_columns.insert(key, c);
        c->text.resize(n);
        c->raw.fill(kNaN, n);
        c->kind.fill(0, n);
        for (int i = 0; i < n; ++i) {
            const QJSValue &row = rows[size_t(i)];
            if (row.isObject())
                RowColumns::read(row.property(key), c->text[i], c->raw[i], c->kind[i]);
        }
    }
}

void TableEngine::needLower(Column &c)
{
    if (c.haveLower)
        return;
    c.lower.resize(c.text.size());
    for (int i = 0; i < c.text.size(); ++i)
        c.lower[i] = c.text.at(i).toLower();
    c.haveLower = true;
}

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
            c.numbers[i] = parseNumericText(c.text.at(i));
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
    // Lists repeat the same few days: convert each day to local time once.
    QHash<qint64, double> days;
    for (int i = 0; i < c.text.size(); ++i) {
        double ms = kNaN;
        if (c.kind.at(i) != 0) {
            const QString t = jsTrimmed(c.text.at(i));
            int y = 0, m = 0, d = 0;
            if (!t.isEmpty() && parseDayParts(t, y, m, d)) {
                const qint64 dayKey = (qint64(y) * 100 + m) * 100 + d;
                auto it = days.constFind(dayKey);
                if (it != days.constEnd()) {
                    ms = *it;
                } else {
                    ms = localMidnightMs(y, m, d);
                    days.insert(dayKey, ms);
                }
            }
        }
        c.dates[i] = ms;
    }
    c.haveDates = true;
}

// Collation keys are kept by text across lists: a reload brings the same
// names and places again, and making a key costs some microseconds.
const QCollatorSortKey &TableEngine::sortKeyOf(const QString &text)
{
    auto it = m_sortKeys.constFind(text);
    if (it == m_sortKeys.constEnd()) {
        if (m_sortKeys.size() >= kMaxSortKeys)
            m_sortKeys.clear();
        it = m_sortKeys.insert(text, tableCollator().sortKey(withoutAccentMarks(text)));
    }
    return *it;
}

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
            it = ids.insert(t, int(firstRow.size()));
            firstRow.append(i);
        }
        idOf[i] = *it;
    }
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(firstRow.size()));
    for (int row : firstRow)
        keys.push_back(sortKeyOf(c.text.at(row)));
    std::vector<int> byKey(keys.size());
    for (size_t k = 0; k < byKey.size(); ++k)
        byKey[k] = int(k);
    std::sort(byKey.begin(), byKey.end(), [&](int a, int b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
    QVector<int> rankOf(int(keys.size()));
    int rank = 0;
    for (size_t k = 0; k < byKey.size(); ++k) {
        if (k > 0 && keys[size_t(byKey[k - 1])].compare(keys[size_t(byKey[k])]) != 0)
            ++rank;
        rankOf[byKey[k]] = rank;
    }
    c.ranks.resize(c.text.size());
    for (int i = 0; i < c.text.size(); ++i)
        c.ranks[i] = rankOf.at(idOf.at(i));
    c.haveKeys = true;
}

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
        const QString byKey = typeFromKey(sortKey.toLower());
        if (!byKey.isEmpty())
            return byKey;
        const Column &c = column(sortKey);
        QStringList samples;
        for (int r = 0; r < m_rowCount && samples.size() < 25; ++r) {
            const int b = m_index.at(r);
            if (c.kind.at(b) == 0)
                continue;
            const QString t = jsTrimmed(c.text.at(b));
            if (!t.isEmpty())
                samples.append(t);
        }
        return typeFromSamples(samples, m_rowCount);
    }
    return QStringLiteral("text");
}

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
        searchQuery = valueText(criteria.property(QStringLiteral("searchText"))).trimmed().toLower();
        if (!searchQuery.isEmpty()) {
            QStringList keys;
            const QJSValue given = criteria.property(QStringLiteral("searchKeys"));
            for (int k = 0, n = lengthOf(given); k < n; ++k)
                keys.append(valueText(given.property(quint32(k))));
            keys.removeAll(QString());
            if (keys.isEmpty()) {
                for (int k = 0, n = lengthOf(columns); k < n; ++k)
                    keys.append(valueText(columns.property(quint32(k)).property(QStringLiteral("key"))));
                keys.removeAll(QString());
            }
            keys.removeDuplicates();
            readColumns(keys);
            for (const QString &k : keys) {
                Column *c = m_columns.value(k).get();
                needLower(*c);
                searchCols.push_back(c);
            }
            searchMatcher = QStringMatcher(searchQuery);
        }
        const QString chipKey = valueText(criteria.property(QStringLiteral("chipKey")));
        chipValue = valueText(criteria.property(QStringLiteral("chipValue")));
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
            keys.append(it.name());
            conditions.push_back(condition);
        }
        readColumns(keys);
        for (size_t i = 0; i < conditions.size(); ++i) {
            const QJSValue &condition = conditions[i];
            Criterion cr;
            cr.column = m_columns.value(keys.at(int(i))).get();
            const QJSValue sel = condition.property(QStringLiteral("selectedValues"));
            if (sel.isArray()) {
                cr.hasValues = true;
                const int n = lengthOf(sel);
                for (int k = 0; k < n; ++k) {
                    const QJSValue e = sel.property(quint32(k));
                    if (e.isString())
                        cr.values.insert(e.toString());
                }
            }
            const QString text = valueText(condition.property(QStringLiteral("text")));
            if (!text.isEmpty()) {
                cr.hasText = true;
                cr.query = text.toLower();
                cr.matcher = QStringMatcher(cr.query);
                const QString mode = valueText(condition.property(QStringLiteral("textMode")));
                cr.textMode = mode == QLatin1String("startsWith") ? 1 : mode == QLatin1String("equals") ? 2 : 0;
                needLower(*cr.column);
            }
            cr.numMode = boundMode(valueText(condition.property(QStringLiteral("numMode"))), "eq", "gte", "lte");
            if (cr.numMode != 0) {
                cr.lo = parseNumeric(condition.property(QStringLiteral("numMin")));
                cr.hi = parseNumeric(condition.property(QStringLiteral("numMax")));
                needNumbers(*cr.column);
            }
            cr.dateMode = boundMode(valueText(condition.property(QStringLiteral("dateMode"))), "exact", "from", "to");
            if (cr.dateMode != 0) {
                cr.from = parseDateMs(condition.property(QStringLiteral("dateFrom")));
                cr.to = parseDateMs(condition.property(QStringLiteral("dateTo")));
                needDates(*cr.column);
            }
            crits.push_back(std::move(cr));
        }
    }

    QVector<int> order;
    order.reserve(m_rowCount);
    for (int pos = 0; pos < m_rowCount; ++pos) {
        // Columns hold the rows read (the base); the model may be any list
        // of those rows.
        const int i = m_index.at(pos);
        if (chipCol && chipCol->text.at(i) != chipValue)
            continue;
        if (!searchQuery.isEmpty()) {
            bool found = false;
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
    if (sortKey.isEmpty() || (!asc && !desc) || order.size() < 2)
        return order;

    const QString type = sortTypeFor(columns, sortKey);
    Column &c = column(sortKey);
    const int *idx = m_index.constData();
    if (type == QLatin1String("number") || type == QLatin1String("date")) {
        const bool isNumber = type == QLatin1String("number");
        if (isNumber)
            needNumbers(c);
        else
            needDates(c);
        const QVector<double> &v = isNumber ? c.numbers : c.dates;
        // Unreadable values stay at the end in both directions.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const double va = v.at(idx[a]);
            const double vb = v.at(idx[b]);
            const bool na = std::isnan(va);
            const bool nb = std::isnan(vb);
            if (na || nb)
                return !na && nb;
            return asc ? va < vb : vb < va;
        });
    } else {
        needSortKeys(c);
        const int *rank = c.ranks.constData();
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const int ra = rank[idx[a]];
            const int rb = rank[idx[b]];
            return asc ? ra < rb : ra > rb;
        });
    }
    return order;
}

QJSValue TableEngine::shown(const QJSValue &rowSet, const QJSValue &columns, const QJSValue &filters,
                            const QString &sortKey, const QString &sortDir, bool asCopies, const QJSValue &criteria)
{
    select(rowSet, columns, filters, sortKey, sortDir, criteria);
    const QJSValue h = helpers();
    const QJSValue order = lastOrderArray();
    if (!h.isObject() || !order.isObject())
        return QJSValue();
    return asCopies ? h.property(QStringLiteral("at")).call({m_copies, order})
                    : h.property(QStringLiteral("ints")).call({order});
}

int TableEngine::select(const QJSValue &rowSet, const QJSValue &columns, const QJSValue &filters,
                        const QString &sortKey, const QString &sortDir, const QJSValue &criteria)
{
    if (!rowSet.strictlyEquals(m_rowSet))
        adopt(rowSet);
    setLastOrder(computeOrder(columns, filters, sortKey, sortDir, criteria));
    return int(m_lastOrder.size());
}

QJSValue TableEngine::lastOrderArray()
{
    if (!m_lastOrderJs.isUndefined())
        return m_lastOrderJs;
    QJSEngine *engine = scriptEngine();
    const QJSValue h = helpers();
    if (!engine || !h.isObject())
        return QJSValue();
    // The order crosses as the bytes of an Int32Array, one copy: a list of
    // ints handed as such is read element by element through a wrapper
    // (about 3 microseconds each: 60 ms for 20,000 rows). Lists are then
    // made by mapping the typed array, which makes them at their full length
    // at once (a `new Array(n)` filled index by index is kept sparse for
    // large n and took twice as long).
    static_assert(sizeof(int) == sizeof(qint32), "order crosses as 32-bit integers");
    const QByteArray bytes(reinterpret_cast<const char *>(m_lastOrder.constData()),
                           qsizetype(m_lastOrder.size()) * qsizetype(sizeof(qint32)));
    m_lastOrderJs = h.property(QStringLiteral("typed"))
                        .call({bytes.isEmpty() ? QJSValue(QJSValue::NullValue) : engine->toScriptValue(bytes)});
    return m_lastOrderJs;
}

QJSValue TableEngine::pick(const QJSValue &list)
{
    const QJSValue h = helpers();
    const QJSValue order = lastOrderArray();
    QJSEngine *engine = scriptEngine();
    if (!h.isObject() || !order.isObject() || !engine)
        return engine ? engine->newArray() : QJSValue();
    return h.property(QStringLiteral("pick")).call({isNothing(list) ? engine->newArray() : list, order});
}

QJSValue TableEngine::displayOrder(const QJSValue &rowSet, const QJSValue &columns, const QJSValue &filters,
                                   const QString &sortKey, const QString &sortDir, const QJSValue &criteria)
{
    return shown(rowSet, columns, filters, sortKey, sortDir, false, criteria);
}

QJSValue TableEngine::display(const QJSValue &rowSet, const QJSValue &columns, const QJSValue &filters,
                              const QString &sortKey, const QString &sortDir)
{
    return shown(rowSet, columns, filters, sortKey, sortDir, true);
}

} // namespace vesk
