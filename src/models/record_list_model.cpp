/*
 * Holds a list of records with columns of texts, raw numbers and kinds over them, and serves both
 * to views through roles and to script as objects. A new list comes in through setRecords or
 * setList and either removes the rows it lacks or resets the model. Resets, rule changes and
 * context changes that matter go through makeColumns, which drops the old columns and script
 * values. Lower-case, folded, number, day and rank forms are added to a column on first need.
 * Columns, script objects and records share their row positions, so they have to change together.
 */
#include "models/record_list_model.h"

#include "models/cell_values.h"
#include "models/js_text.h"
#include "models/list_rows.h"
#include "models/row_rules.h"

#include <QCollatorSortKey>
#include <QJsonDocument>
#include <QJSEngine>
#include <QQmlEngine>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace vesk {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool isNumberType(int id)
{
    switch (id) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

// Below 1e15 a whole double fits a qint64 exactly, so 3.0 reads "3". Fractions, larger values, NaN
// and infinities take the script value's own conversion.
QString numberText(double d)
{
    // Whole numbers are the common case and read the same in every form.
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
        return QString::number(qint64(d));
    return QJSValue(d).toString();
}

} // namespace

// The text comes with two optional outputs, reset first so that every return leaves them set: kind
// is 0 for a missing or null value, 1 for a number and 2 for anything else; raw stays NaN unless
// the value is a number. Columns keep all three side by side, so an empty text and a missing value
// remain distinct.
QString RecordListModel::valueText(const QVariant &v, quint8 *kind, double *raw)
{
    if (kind)
        *kind = 0;
    if (raw)
        *raw = kNaN;
    if (!v.isValid() || v.isNull())
        return QString();
    const int type = v.metaType().id();
    if (type == QMetaType::QString) {
        if (kind)
            *kind = 2;
        return v.toString();
    }
    if (kind)
        *kind = 2;
    if (isNumberType(type)) {
        const double d = v.toDouble();
        if (kind)
            *kind = 1;
        if (raw)
            *raw = d;
        return numberText(d);
    }
    if (type == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Elements are read without the outputs, so the list as a whole keeps kind 2. A null element
    // leaves an empty place: 1, null, "a" gives "1,,a".
    if (type == QMetaType::QVariantList) {
        QStringList parts;
        for (const QVariant &e : v.toList())
            parts.append(valueText(e));
        return parts.join(u',');
    }
    if (type == QMetaType::QVariantMap)
        return QStringLiteral("[object Object]");
    return v.toString();
}

namespace {

// Below this every character folds through one table look-up: Latin with
// all its Vietnamese letters, Greek, Cyrillic, the combining marks and the
// general punctuation (dashes, quotes) names are written with.
constexpr char16_t kFoldTableEnd = 0x2100;

// Per character below kFoldTableEnd: its base letter in lower case (marks
// of a canonical decomposition dropped, đ as d); 0 for a mark itself.
const char16_t *foldTable()
{
    // Built on the first call and shared afterwards; the initialization of a local static is
    // thread-safe, and the table is not written again.
    static const std::vector<char16_t> table = [] {
        std::vector<char16_t> t(kFoldTableEnd);
        for (char16_t u = 0; u < kFoldTableEnd; ++u) {
            if (QChar(u).category() == QChar::Mark_NonSpacing) {
                t[u] = 0;
                continue;
            }
            char16_t base = u;
            // One step may leave a letter that still carries a mark, so the loop goes on until
            // nothing canonical is left: ế gives ê, then e. The test for a character that
            // decomposes to itself keeps the loop from running forever.
            while (QChar(base).decompositionTag() == QChar::Canonical) {
                const QString d = QChar(base).decomposition();
                if (d.isEmpty() || d.at(0).unicode() == base)
                    break;
                base = d.at(0).unicode();
            }
            // The stroke of đ is not a combining mark and has no canonical decomposition, so the
            // loop above leaves the letter as it is.
            if (base == 0x0111 || base == 0x0110)
                base = u'd';
            t[u] = QChar(base).toLower().unicode();
        }
        return t;
    }();
    return table.data();
}

} // namespace

// Picks the cheapest of three ways by the highest character found: plain lower case for ASCII, the
// table below kFoldTableEnd, and full normalization for the rest. Both sides of a comparison have
// to pass through here, or a folded text would be held against an unfolded one.
QString RecordListModel::folded(const QString &text)
{
    bool ascii = true;
    bool tabled = true;
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            ascii = false;
        if (c.unicode() >= kFoldTableEnd) {
            tabled = false;
            break;
        }
    }
    if (ascii)
        return text.toLower();
    if (tabled) {
        // The same as the general way below, without normalizing each text.
        const char16_t *table = foldTable();
        // Each character writes at most one, so the text's own size is enough room; the truncate
        // below cuts off what dropped marks left unused.
        QString out(text.size(), Qt::Uninitialized);
        QChar *d = out.data();
        for (QChar c : text) {
            const char16_t f = table[c.unicode()];
            // The table holds 0 both for a mark and for the null character itself, so the second
            // test keeps a real null in the text.
            if (f != 0 || c.unicode() == 0)
                *d++ = QChar(f);
        }
        out.truncate(d - out.constData());
        return out;
    }
    const QString nfd = text.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(nfd.size());
    for (QChar c : nfd) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        if (c == QChar(0x0111) || c == QChar(0x0110))
            c = QLatin1Char('d');
        out.append(c);
    }
    return out.toLower();
}

RecordListModel::RecordListModel(QObject *parent)
    : QAbstractListModel(parent)
{
    // Connected first, so every binding notified reads the new number.
    connect(this, &RecordListModel::recordsChanged, this, [this]() { ++m_revision; });
}

RecordListModel::~RecordListModel()
{
    dropRecords();
    releaseElsewhere(std::move(m_columns));
}

// A list read from a reply is freed elsewhere; one a script gave may hold
// script values, which only the window's thread may free.
void RecordListModel::dropRecords()
{
    if (m_givenAsScript)
        m_records.clear();
    else
        releaseElsewhere(std::exchange(m_records, {}));
}

// An unknown name is warned about but still stored, and the model then works as one without a
// rule. The key lists and the columns change between begin and end of the reset because the column
// roles and their names follow from the rule's keys.
void RecordListModel::setRule(const QString &name)
{
    if (name == m_ruleName)
        return;
    const RowRule *rule = rowRule(name);
    if (!name.isEmpty() && !rule)
        qWarning("RecordListModel: no row rule \"%s\"", qPrintable(name));
    beginResetModel();
    m_ruleName = name;
    m_rule = rule;
    m_ruleKeys = rule ? rule->keys : QStringList();
    m_boolKeys = rule ? rule->keysOf(CellKind::Bool) : QStringList();
    m_jsonKeys = rule ? rule->keysOf(CellKind::Json) : QStringList();
    m_ruleKeySet = QSet<QString>(m_ruleKeys.cbegin(), m_ruleKeys.cend());
    makeColumns();
    endResetModel();
    emit ruleChanged();
    emit recordsChanged();
}

QStringList RecordListModel::columnKeys() const
{
    return m_ruleKeys;
}

void RecordListModel::setKeepOnEmpty(bool keep)
{
    if (keep == m_keepOnEmpty)
        return;
    m_keepOnEmpty = keep;
    emit keepOnEmptyChanged();
}

// The context is stored in any case, but the rows are made again only when the rule reads it.
void RecordListModel::setContext(const QVariantMap &context)
{
    if (context == m_context)
        return;
    m_context = context;
    emit contextChanged();
    if (!m_rule || !m_rule->readsContext)
        return;
    // The records stay as they are (script objects too); only the rows change.
    const QVector<QJSValue> scriptRecords = m_scriptRecords;
    const QJSValue recordArray = m_recordArray;
    beginResetModel();
    makeColumns();
    m_scriptRecords = scriptRecords;
    m_recordArray = recordArray;
    endResetModel();
    emit recordsChanged();
}

// With keepOnEmpty set, an empty list leaves the current rows standing; without it, an empty list
// clears the model.
void RecordListModel::setRecords(const QVariantList &records)
{
    if (records.isEmpty() && m_keepOnEmpty)
        return;
    // The same reply handed over twice (the client's signal and the reply
    // to the scope that asked) is taken once.
    if (!records.isEmpty() && records.constData() == m_records.constData() && records.size() == m_records.size())
        return;
    replace(records);
}

// A new plain list that is the old one less some records (by id, the rest equal
// and in the same order) removes those rows, so the rows that stay keep
// their delegates; a list with many gaps is reset as any other.
bool RecordListModel::removeMissing(const QVariantList &records, const QVector<QJSValue> &objects)
{
    const int n = count();
    const int m = int(records.size());
    // Rows a rule makes may number their fallbacks by position.
    if (m_rule || m == 0 || m >= n)
        return false;
    // Script objects that do not match the rows one for one could not be cut by the same
    // positions, so they are dropped and made again on demand.
    if (!m_scriptRecords.isEmpty() && m_scriptRecords.size() != n)
        m_scriptRecords.clear();
    QVector<int> keep; // old position of each new record
    keep.reserve(m);
    int at = 0;
    for (int j = 0; j < m; ++j) {
        const QString id = valueText(records.at(j).toMap().value(QStringLiteral("id")));
        if (id.isEmpty())
            return false;
        // The old position only moves forward, which makes this a single pass and refuses a list
        // in another order. A record with a known id but changed content also fails, since
        // removing rows would not show the change.
        while (at < n && idAt(at) != id)
            ++at;
        if (at >= n || m_records.at(at) != records.at(j))
            return false;
        keep.append(at++);
    }
    // Runs of removed rows, last first.
    QVector<QPair<int, int>> runs;
    int next = n;
    // Walks from the end with -1 as a stop before the first row. With 5 old rows and keep 0, 2, 3
    // it appends the run 4 to 4, then 1 to 1. Removing the last run first leaves the positions of
    // the earlier ones valid.
    for (int j = m - 1; j >= -1; --j) {
        const int stay = j >= 0 ? keep.at(j) : -1;
        if (stay + 1 < next)
            runs.append({stay + 1, next - 1});
        next = stay;
    }
    if (runs.size() > 64)
        return false;
    for (const auto &run : std::as_const(runs)) {
        const int len = run.second - run.first + 1;
        beginRemoveRows(QModelIndex(), run.first, run.second);
        m_records.remove(run.first, len);
        if (!m_scriptRecords.isEmpty())
            m_scriptRecords.remove(run.first, len);
        if (!m_scriptRows.isEmpty())
            m_scriptRows.remove(run.first, len);
        // Texts, raw numbers and kinds can be cut in place. The derived forms are cleared instead
        // and made again when next asked for.
        for (const auto &c : std::as_const(m_columns)) {
            c->text.remove(run.first, len);
            c->raw.remove(run.first, len);
            c->kind.remove(run.first, len);
            c->haveLower = c->haveFolded = c->haveNumbers = c->haveDates = c->haveRanks = false;
            c->lower.clear();
            c->folded.clear();
            c->numbers.clear();
            c->dates.clear();
            c->ranks.clear();
        }
        // Raised before endRemoveRows, so whoever reacts to the removal already sees a new
        // generation and does not go on with what it read from the old columns.
        ++m_generation;
        endRemoveRows();
    }
    if (!objects.isEmpty())
        m_scriptRecords = objects;
    m_recordArray = QJSValue();
    m_rowArray = QJSValue();
    // Rows after the first gap now stand at other positions.
    const int from = runs.isEmpty() ? m : runs.last().first;
    if (from < m)
        emit dataChanged(index(from), index(m - 1), {SourceIndexRole});
    return true;
}

void RecordListModel::replace(const QVariantList &records)
{
    // Removal leaves m_givenAsScript as it is, so it is tried only when the old list is of the
    // same kind as the new one.
    if (!m_givenAsScript && removeMissing(records, {})) {
        emit countChanged();
        emit recordsChanged();
        return;
    }
    resetTo(records, {}, QJSValue(), false);
}

// Each row is kept twice, as the script's own object and as a variant for the columns. Anything
// but an array counts as an empty list.
void RecordListModel::setList(const QJSValue &rows)
{
    QVariantList records;
    QVector<QJSValue> objects;
    const int n = rows.isArray() ? rows.property(QStringLiteral("length")).toInt() : 0;
    records.reserve(n);
    objects.reserve(n);
    for (int i = 0; i < n; ++i) {
        const QJSValue row = rows.property(quint32(i));
        objects.append(row);
        records.append(row.toVariant());
    }
    if (m_givenAsScript && removeMissing(records, objects)) {
        // The script's own array is kept, so records() hands back that same array instead of
        // building another.
        m_recordArray = rows.isArray() ? rows : QJSValue();
        emit countChanged();
        emit recordsChanged();
        return;
    }
    resetTo(records, objects, rows.isArray() ? rows : QJSValue(), true);
}

// A list that is not the one held less some rows: the rows are made again.
void RecordListModel::resetTo(const QVariantList &records, const QVector<QJSValue> &objects, const QJSValue &array,
                              bool asScript)
{
    // The order matters: dropRecords reads the old m_givenAsScript, makeColumns reads the new
    // records, and makeColumns also clears the script values, so the new objects, array and flag
    // are set only after both.
    const int before = count();
    beginResetModel();
    dropRecords();
    m_records = records;
    makeColumns();
    m_scriptRecords = objects;
    m_recordArray = array;
    m_givenAsScript = asScript;
    endResetModel();
    if (before != count())
        emit countChanged();
    emit recordsChanged();
}

void RecordListModel::dropScriptValues()
{
    m_scriptRecords.clear();
    m_scriptRows.clear();
    m_recordArray = QJSValue();
    m_rowArray = QJSValue();
}

// Called inside a model reset, after the records, rule or context it reads have been set. Without
// a rule it leaves no columns, and column() makes them key by key.
void RecordListModel::makeColumns()
{
    ++m_generation;
    // What the list held is freed elsewhere: tens of milliseconds for a
    // long list.
    releaseElsewhere(std::exchange(m_columns, {}));
    dropScriptValues();
    if (!m_rule)
        return;
    // A reply's rows made on the reader's thread, when they are of this list.
    const ListRows *handed = ListRows::handed();
    // take is given the records, rule name and context along with the place for the columns; when
    // it returns false, the columns are made here instead.
    if (handed && handed->take(m_records, m_ruleName, m_context, &m_columns))
        return;
    m_columns = makeRuleColumns(*m_rule, m_records, m_context);
}

// Finds a column or makes it from the records' own member of that name, so a key outside the rule
// works too. The columns are held by pointer, so the reference survives the adding of others, but
// not makeColumns, which releases them.
RecordListModel::Column &RecordListModel::column(const QString &key)
{
    auto it = m_columns.find(key);
    if (it != m_columns.end())
        return **it;
    auto c = std::make_shared<Column>();
    const int n = count();
    c->text.resize(n);
    c->raw.fill(kNaN, n);
    c->kind.fill(0, n);
    for (int i = 0; i < n; ++i) {
        const QVariant &v = m_records.at(i);
        // A record that is not a map keeps its row with an empty text, kind 0 and NaN, so
        // positions still agree with the records. The cast below reads the map in place instead of
        // copying it for every row.
        if (v.metaType().id() != QMetaType::QVariantMap)
            continue;
        const QVariantMap &rec = *static_cast<const QVariantMap *>(v.constData());
        const auto m = rec.constFind(key);
        if (m != rec.constEnd())
            c->text[i] = valueText(*m, &c->kind[i], &c->raw[i]);
    }
    m_columns.insert(key, c);
    return *c;
}

// Names the rule's columns whose folded or lower-case form has been made so far; it makes none
// itself.
void RecordListModel::searchedForms(QStringList *folded, QStringList *lowered) const
{
    for (const QString &key : m_ruleKeys) {
        const auto c = m_columns.value(key);
        if (c && c->haveFolded)
            folded->append(key);
        if (c && c->haveLower)
            lowered->append(key);
    }
}

void RecordListModel::needLower(Column &c)
{
    if (c.haveLower)
        return;
    c.lower.resize(c.text.size());
    for (int i = 0; i < c.text.size(); ++i)
        c.lower[i] = c.text.at(i).toLower();
    c.haveLower = true;
}

void RecordListModel::needFolded(Column &c)
{
    if (c.haveFolded)
        return;
    c.folded.resize(c.text.size());
    for (int i = 0; i < c.text.size(); ++i)
        c.folded[i] = folded(c.text.at(i));
    c.haveFolded = true;
}

// A number in the record is taken from raw without reading its text again, a missing value is NaN,
// and only the rest is parsed.
void RecordListModel::needNumbers(Column &c)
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

void RecordListModel::needDates(Column &c)
{
    if (c.haveDates)
        return;
    c.dates.resize(c.text.size());
    // Lists repeat the same few days: read each text once.
    QHash<QString, double> days;
    for (int i = 0; i < c.text.size(); ++i) {
        double ms = kNaN;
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

// For the texts b, a, b: the ids are 0, 1, 0, the sorted order of ids is 1, 0, and the ranks come
// out as 1, 0, 1. Sorting rows then compares integers instead of texts.
void RecordListModel::needRanks(Column &c)
{
    if (c.haveRanks)
        return;
    // One collation key per distinct text (lists repeat names and places);
    // each row then sorts by the rank of its text.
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
        keys.push_back(cellvalue::collationKey(c.text.at(row)));
    std::vector<int> byKey(keys.size());
    for (size_t k = 0; k < byKey.size(); ++k)
        byKey[k] = int(k);
    std::sort(byKey.begin(), byKey.end(), [&](int a, int b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
    QVector<int> rankOf(int(keys.size()));
    int rank = 0;
    for (size_t k = 0; k < byKey.size(); ++k) {
        // Different texts that the collation holds equal share a rank, so a sort by rank treats
        // them as equal rows.
        if (k > 0 && keys[size_t(byKey[k - 1])].compare(keys[size_t(byKey[k])]) != 0)
            ++rank;
        rankOf[byKey[k]] = rank;
    }
    c.ranks.resize(c.text.size());
    for (int i = 0; i < c.text.size(); ++i)
        c.ranks[i] = rankOf.at(idOf.at(i));
    c.haveRanks = true;
}

// Converts a record on first request and keeps the object, so later calls give script the same
// one. For a list given by script the stored objects are already the script's own. Without an
// engine the result is undefined.
QJSValue RecordListModel::recordAt(int row)
{
    if (row < 0 || row >= count())
        return QJSValue(QJSValue::UndefinedValue);
    QJSEngine *engine = qjsEngine(this);
    if (!engine)
        return QJSValue();
    if (m_scriptRecords.size() != count())
        m_scriptRecords.resize(count());
    QJSValue &v = m_scriptRecords[row];
    if (v.isUndefined())
        v = engine->toScriptValue(m_records.at(row));
    return v;
}

// With withRecord the record's members come first and the rule's overwrite those of the same name;
// otherwise the row has the rule's members alone. Keys starting with an underscore stay out of the
// row, though their columns exist.
QVariantMap RecordListModel::rowMap(int row) const
{
    if (row < 0 || row >= count())
        return {};
    if (!m_rule)
        return m_records.at(row).toMap();
    QVariantMap out = m_rule->withRecord ? m_records.at(row).toMap() : QVariantMap();
    for (const QString &key : m_ruleKeys) {
        if (key.startsWith(u'_'))
            continue;
        const Column &c = *m_columns.value(key);
        // Flags and JSON values are held in the columns as text and turned back into values here.
        // They are tested before the kind, so that a cell of either sort does not go out as a bare
        // number or text.
        if (m_boolKeys.contains(key))
            out.insert(key, c.text.at(row) == QLatin1String("true"));
        else if (m_jsonKeys.contains(key))
            out.insert(key, QJsonDocument::fromJson(c.text.at(row).toUtf8()).toVariant());
        else if (c.kind.at(row) == 1)
            out.insert(key, c.raw.at(row));
        else
            out.insert(key, c.text.at(row));
    }
    // A row carries its record's id even when the rule does not list it, so the record can still
    // be found from the row.
    if (!out.contains(QStringLiteral("id"))) {
        const QVariantMap rec = m_records.at(row).toMap();
        out.insert(QStringLiteral("id"), rec.value(QStringLiteral("id")));
    }
    return out;
}

// Without a rule, or for a list given by script, the row is the record itself. Otherwise it is
// made once per list and kept, in the same way as recordAt.
QJSValue RecordListModel::rowAt(int row)
{
    if (!m_rule || m_givenAsScript)
        return recordAt(row);
    if (row < 0 || row >= count())
        return QJSValue(QJSValue::UndefinedValue);
    QJSEngine *engine = qjsEngine(this);
    if (!engine)
        return QJSValue();
    if (m_scriptRows.size() != count())
        m_scriptRows.resize(count());
    QJSValue &v = m_scriptRows[row];
    if (v.isUndefined())
        v = scriptRow(engine, row);
    return v;
}

QJSValue RecordListModel::scriptRow(QJSEngine *engine, int row) const
{
    QJSValue v = engine->toScriptValue(rowMap(row));
    // The engine's own reader keeps the members in the order written.
    if (!m_jsonKeys.isEmpty()) {
        // Replaces the JSON members that rowMap has just filled in.
        QJSValue parse = engine->globalObject().property(QStringLiteral("JSON")).property(QStringLiteral("parse"));
        for (const QString &key : m_jsonKeys)
            v.setProperty(key, parse.call({m_columns.value(key)->text.at(row)}));
    }
    return v;
}

// Runs a single record, which need not be in the list, through a temporary model with the same
// rule and context, so it gets the shape rowAt gives. The temporary has no engine of its own,
// which is why scriptRow takes one as an argument.
QJSValue RecordListModel::rowOf(const QVariantMap &record)
{
    QJSEngine *engine = qjsEngine(this);
    if (!engine)
        return QJSValue();
    if (!m_rule)
        return engine->toScriptValue(record);
    RecordListModel one;
    one.setRule(m_ruleName);
    one.setContext(m_context);
    one.setRecords({record});
    return one.scriptRow(engine, 0);
}

QJSValue RecordListModel::records()
{
    return scriptArray(m_recordArray, &RecordListModel::recordAt);
}

QJSValue RecordListModel::rows()
{
    if (!m_rule || m_givenAsScript)
        return records();
    return scriptArray(m_rowArray, &RecordListModel::rowAt);
}

// Made once per list and kept until the list changes: a script array of
// `at(i)` for every row.
QJSValue RecordListModel::scriptArray(QJSValue &cache, QJSValue (RecordListModel::*at)(int))
{
    // The cache may hold the array that script handed to setList. Without an engine nothing is
    // stored, so a later call can still succeed.
    if (!cache.isUndefined())
        return cache;
    QJSEngine *engine = qjsEngine(this);
    if (!engine)
        return QJSValue();
    const int n = count();
    QJSValue out = engine->newArray(uint(n));
    for (int i = 0; i < n; ++i)
        out.setProperty(quint32(i), (this->*at)(i));
    cache = out;
    return out;
}

// Ids are compared as text, so the number 7 finds a record whose id is "7". An empty id is refused
// first, as it would otherwise match the first record without one.
int RecordListModel::indexOfId(const QVariant &id) const
{
    const QString wanted = valueText(id);
    if (wanted.isEmpty())
        return -1;
    for (int i = 0; i < count(); ++i) {
        if (idAt(i) == wanted)
            return i;
    }
    return -1;
}

QString RecordListModel::idAt(int row) const
{
    if (row < 0 || row >= count())
        return QString();
    const QVariant &v = m_records.at(row);
    if (v.metaType().id() != QMetaType::QVariantMap)
        return QString();
    return valueText(static_cast<const QVariantMap *>(v.constData())->value(QStringLiteral("id")));
}

// The first key with a text that is not empty decides, even when a later one would match: with "X"
// under the first key and "Y" under the second, "Y" is not found. The row must be in range, and
// wanted already trimmed and in upper case.
bool RecordListModel::readsAs(int row, const QStringList &keys, const QString &wanted) const
{
    const QVariant &v = m_records.at(row);
    if (v.metaType().id() != QMetaType::QVariantMap)
        return false;
    const auto *rec = static_cast<const QVariantMap *>(v.constData());
    for (const QString &key : keys) {
        const QString t = valueText(rec->value(key));
        if (!t.isEmpty())
            return jsTrimmed(t).toUpper() == wanted;
    }
    return false;
}

int RecordListModel::indexOfText(const QStringList &keys, const QString &text) const
{
    const QString wanted = jsTrimmed(text).toUpper();
    if (wanted.isEmpty())
        return -1;
    for (int i = 0; i < count(); ++i) {
        if (readsAs(i, keys, wanted))
            return i;
    }
    return -1;
}

// The same match as indexOfText from the other end, so among duplicates the last row wins.
int RecordListModel::lastIndexOfText(const QStringList &keys, const QString &text) const
{
    const QString wanted = jsTrimmed(text).toUpper();
    if (wanted.isEmpty())
        return -1;
    for (int i = count() - 1; i >= 0; --i) {
        if (readsAs(i, keys, wanted))
            return i;
    }
    return -1;
}

QString RecordListModel::textAt(int row, const QString &key)
{
    if (row < 0 || row >= count())
        return QString();
    return column(key).text.at(row);
}

// Counts exact texts, case included. An empty text also counts the rows where the member is
// missing or null.
int RecordListModel::countOf(const QString &key, const QString &text)
{
    const QVector<QString> &texts = column(key).text;
    return int(std::count(texts.cbegin(), texts.cend(), text));
}

// Follows what the row role holds rather than the column's text, which can differ for a rule's
// columns. It reads the single member without building the whole row.
QString RecordListModel::cellText(int row, const QString &key)
{
    if (row < 0 || row >= count())
        return QString();
    if (m_givenAsScript) {
        const QJSValue v = m_scriptRecords.at(row).property(key);
        return v.isUndefined() || v.isNull() ? QString() : v.toString();
    }
    if (!m_rule)
        return column(key).text.at(row);
    // The row role's member as text: a rule's column, else the record's own
    // member where the row carries the record (and its id always).
    if (!key.startsWith(u'_') && m_ruleKeySet.contains(key)) {
        const Column &c = *m_columns.value(key);
        // Reads the parsed value, so a stored list [1,2] shows as "1,2" and an object as valueText
        // names it.
        if (m_jsonKeys.contains(key))
            return valueText(QJsonDocument::fromJson(c.text.at(row).toUtf8()).toVariant());
        if (c.kind.at(row) == 1 && !m_boolKeys.contains(key))
            return valueText(c.raw.at(row));
        return c.text.at(row);
    }
    if (!m_rule->withRecord && key != QLatin1String("id"))
        return QString();
    const QVariant &v = m_records.at(row);
    if (v.metaType().id() != QMetaType::QVariantMap)
        return QString();
    return valueText(static_cast<const QVariantMap *>(v.constData())->value(key));
}

double RecordListModel::parseNumeric(const QJSValue &value) const
{
    if (value.isUndefined() || value.isNull())
        return kNaN;
    if (value.isNumber())
        return value.toNumber();
    return cellvalue::number(value.toString());
}

double RecordListModel::parseDateMs(const QJSValue &value) const
{
    if (value.isUndefined() || value.isNull())
        return kNaN;
    return cellvalue::day(value.toString());
}

int RecordListModel::compareText(const QString &a, const QString &b) const
{
    return cellvalue::compare(a, b);
}

// The declared type wins, then what the key itself suggests, and the content is looked at last.
// Only the first 25 texts that are not blank are sampled, so a long list costs little once its
// column exists.
QString RecordListModel::detectType(const QString &key, const QString &declared)
{
    if (!declared.isEmpty())
        return declared;
    const QString byKey = cellvalue::typeByKey(key);
    if (!byKey.isEmpty())
        return byKey;
    const Column &c = column(key);
    QStringList samples;
    for (int r = 0; r < c.text.size() && samples.size() < 25; ++r) {
        if (c.kind.at(r) == 0)
            continue;
        const QString t = jsTrimmed(c.text.at(r));
        if (!t.isEmpty())
            samples.append(t);
    }
    return cellvalue::typeBySamples(samples, count());
}

QString RecordListModel::detectColumnType(const QJSValue &column)
{
    if (column.isUndefined() || column.isNull() || !column.isObject())
        return QStringLiteral("text");
    const QJSValue type = column.property(QStringLiteral("type"));
    const QString declared = type.isUndefined() || type.isNull() ? QString() : type.toString();
    const QJSValue key = column.property(QStringLiteral("key"));
    // A column without a key has no cells to sample, so with no declared type the decision rests
    // on an empty sample.
    if (key.isUndefined() || key.isNull())
        return declared.isEmpty() ? cellvalue::typeBySamples({}, count()) : declared;
    return detectType(key.toString(), declared);
}

// Counts each distinct text once, missing values under the empty text, and returns value and count
// pairs in display order. For type number, the texts "10", "x", "9" come out as "x", "9", "10".
QJSValue RecordListModel::distinctValues(const QString &key, const QString &type)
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
    const Column &c = column(key);
    for (const QString &t : c.text) {
        auto it = at.find(t);
        if (it == at.end()) {
            at.insert(t, int(entries.size()));
            entries.push_back({t, 1, 0, kNaN});
        } else {
            ++entries[size_t(*it)].count;
        }
    }
    // Numbers and days order by their value; texts that do not read as one
    // go before them, in text order.
    const bool byNumber = type == QLatin1String("number");
    const bool byDate = type == QLatin1String("date");
    for (Entry &e : entries) {
        if (byNumber || byDate) {
            e.number = byNumber ? cellvalue::number(e.value) : cellvalue::day(e.value);
            // NaN does not compare as less than anything, so unreadable texts go to group 0 and
            // are ordered by collation key; mixed in with the numbers they would break the sort's
            // ordering rule.
            e.group = std::isnan(e.number) ? 0 : 1;
        }
    }
    std::vector<QCollatorSortKey> keys;
    keys.reserve(entries.size());
    for (const Entry &e : entries)
        keys.push_back(cellvalue::collationKey(e.value));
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
    QJSEngine *engine = qjsEngine(this);
    if (!engine)
        return QJSValue();
    QJSValue out = engine->newArray(uint(order.size()));
    for (size_t k = 0; k < order.size(); ++k) {
        const Entry &e = entries[size_t(order[k])];
        QJSValue obj = engine->newObject();
        obj.setProperty(QStringLiteral("value"), e.value);
        obj.setProperty(QStringLiteral("count"), e.count);
        out.setProperty(quint32(k), obj);
    }
    return out;
}

int RecordListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

// A column role gives the column's text, while the row role gives typed values: a script object
// for a list given by script, a map otherwise.
QVariant RecordListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.model() != this || index.row() < 0 || index.row() >= count())
        return {};
    const int row = index.row();
    if (role == SourceIndexRole)
        return row;
    if (role == RowRole) {
        if (m_givenAsScript)
            return QVariant::fromValue(m_scriptRecords.at(row));
        return rowMap(row);
    }
    const int k = role - FirstColumnRole;
    if (m_rule && k >= 0 && k < m_ruleKeys.size())
        return m_columns.value(m_ruleKeys.at(k))->text.at(row);
    return {};
}

// Column k has the role FirstColumnRole + k, the same arithmetic data() undoes. A rule key named
// like a fixed role gets no name of its own, so the fixed one keeps its meaning, and the numbers
// of the other columns do not shift.
QHash<int, QByteArray> RecordListModel::roleNames() const
{
    QHash<int, QByteArray> names{{SourceIndexRole, "sourceIndex"}, {RowRole, "row"}, {CellsRole, "cells"}};
    for (int k = 0; k < m_ruleKeys.size(); ++k) {
        const QByteArray name = m_ruleKeys.at(k).toUtf8();
        if (name != "sourceIndex" && name != "row" && name != "cells")
            names.insert(FirstColumnRole + k, name);
    }
    return names;
}

} // namespace vesk
