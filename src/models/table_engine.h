#pragma once

#include <QCollator>
#include <QJSEngine>
#include <QHash>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <utility>
#include <vector>

namespace vesk {

class RowColumns;

// The row work behind VeskTable: value readers, type detection, per-column
// filtering, the sort and the distinct values of a column.
//
// Doing this in the QML engine costs more than a frame on a customer list
// (2000 rows), and QML's localeCompare ignores the locale and its options,
// so the table hands its rows here. Each member that a filter, the sort or
// the filter panel asks for is read from the rows once and kept with its
// derived forms (lower-case text, number, day, text rank). The rows are
// known by identity: a later model made of rows already read (a view's
// matching rows, in any order) keeps all of it, and only rows never seen
// (a new reply) are read again. Keystrokes and sort changes then only run
// over those arrays.
class TableEngine : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(VeskTableEngine)
public:
    explicit TableEngine(QObject *parent = nullptr);
    ~TableEngine() override;

    // Reads a number from a text that may carry currency marks and thousands
    // separators; NaN when it does not read as one.
    static double parseNumericText(const QString &text);
    // Local midnight (ms since the epoch) of the day a text names; NaN when none.
    static double parseDateText(const QString &text);
    // The text order of the table: Vietnamese collation, digit runs by value,
    // case and accents ignored. Same result under any process locale.
    static int compareText(const QString &a, const QString &b);
    // The type of an undeclared column: by its key, else by `samples` (at
    // most 25 trimmed, non-blank value texts from the start of `rowCount` rows).
    static QString typeByKey(const QString &key);
    static QString typeBySamples(const QStringList &samples, int rowCount);
    // The collation key behind compareText.
    static QCollatorSortKey collationKey(const QString &text);

    // `rowSet` is {source: <model list>, copies: <row copies>}; a new object
    // for every model assignment, so an identical object means unchanged rows.
    // Returns the row copies that pass `filters`, in display order.
    Q_INVOKABLE QJSValue display(const QJSValue &rowSet, const QJSValue &columns, const QJSValue &filters,
                                 const QString &sortKey, const QString &sortDir);
    // Works out the display order as displayOrder does, without handing it
    // to script; returns how many rows pass. pick() then makes the lists.
    Q_INVOKABLE int select(const QJSValue &rowSet, const QJSValue &columns, const QJSValue &filters,
                           const QString &sortKey, const QString &sortDir, const QJSValue &criteria = QJSValue());
    // A new list of the entries of `list` at the positions of the last order
    // worked out (a list parallel to the model: its records, or its rows).
    // The list remembers what it was picked from, so a table given it keeps
    // every column it read from `list` without looking at each row again.
    Q_INVOKABLE QJSValue pick(const QJSValue &list);
    // The display order alone, as positions in the model, with the view's own
    // criteria applied together with the column filters: `criteria` is
    // {searchText, searchKeys, chipKey, chipValue}. searchText: case-
    // insensitive "contains" in any of searchKeys (every column key when
    // empty); chipValue: the chipKey member equals it ("" = all). Both run
    // over the cached columns.
    Q_INVOKABLE QJSValue displayOrder(const QJSValue &rowSet, const QJSValue &columns, const QJSValue &filters,
                                      const QString &sortKey, const QString &sortDir,
                                      const QJSValue &criteria = QJSValue());

    Q_INVOKABLE double parseNumeric(const QJSValue &val) const;
    Q_INVOKABLE double parseDateMs(const QJSValue &val) const;
    Q_INVOKABLE QString detectColumnType(const QJSValue &column, const QJSValue &rows) const;
    // [{value, count}] of the member `key` over all rows, ordered for `type`.
    Q_INVOKABLE QJSValue distinctValues(const QJSValue &rows, const QString &key, const QString &type);
    Q_INVOKABLE int compare(const QString &a, const QString &b) const { return compareText(a, b); }

    // The script engine the rows live in, for an engine made in C++ (one
    // made in QML finds its own).
    void setScriptEngine(QJSEngine *engine) { m_scriptEngine = engine; }

    // Makes `rows` the model. A list whose rows are all rows already read
    // (the same objects, in any order or any number) keeps every cached
    // column; any other list is read afresh, member by member, as asked.
    void adoptRows(const QJSValue &rows);
    // Counts fresh reads: rows of two calls with the same generation are
    // the same objects, known by their base position.
    quint64 generation() const { return m_generation; }
    // Position in the rows read of each model row.
    const QVector<int> &basePositions() const { return m_index; }
    // The display order of the adopted model, as model positions.
    QVector<int> orderOf(const QJSValue &columns, const QJSValue &filters, const QString &sortKey,
                         const QString &sortDir, const QJSValue &criteria)
    {
        setLastOrder(computeOrder(columns, filters, sortKey, sortDir, criteria));
        return m_lastOrder;
    }

private:
    struct Column;
    struct Criterion;

    void adopt(const QJSValue &rowSet);
    Column &column(const QString &key);
    void readColumns(const QStringList &keys);
    void needLower(Column &c);
    void needNumbers(Column &c);
    void needDates(Column &c);
    void needSortKeys(Column &c);
    const QCollatorSortKey &sortKeyOf(const QString &text);
    QString sortTypeFor(const QJSValue &columns, const QString &sortKey);
    // The rows that pass, in display order: row copies or model positions.
    QJSValue shown(const QJSValue &rowSet, const QJSValue &columns, const QJSValue &filters, const QString &sortKey,
                   const QString &sortDir, bool asCopies, const QJSValue &criteria = QJSValue());
    QVector<int> computeOrder(const QJSValue &columns, const QJSValue &filters, const QString &sortKey,
                              const QString &sortDir, const QJSValue &criteria = QJSValue());

    void startBase(const QJSValue &base, int count);
    static bool readIndex(const QJSValue &buffer, int n, QVector<int> &index);
    bool adoptPicked(const QJSValue &rows, int n);
    bool mapToBase(const QJSValue &rows, int n);
    void setLastOrder(QVector<int> order)
    {
        m_lastOrder = std::move(order);
        m_lastOrderJs = QJSValue();
    }
    QJSValue lastOrderArray();
    QJSEngine *scriptEngine() const;
    QJSValue helpers();

    QPointer<QJSEngine> m_scriptEngine;
    QJSValue m_rowSet;
    QJSValue m_source; // the model: any list of the rows in m_base
    QJSValue m_base;   // the rows the columns were read from
    QJSValue m_copies;
    QJSValue m_helpers;
    bool m_baseStamped = false;
    // Columns the rows of m_base were made with, when a C++ maker made them.
    QPointer<RowColumns> m_baseColumns;
    bool m_baseColumnsLooked = false;
    int m_rowCount = 0;   // rows in m_source
    int m_baseCount = 0;  // rows in m_base
    QVector<int> m_index; // position in m_source -> position in m_base
    quint64 m_generation = 0;
    QVector<int> m_lastOrder;
    QJSValue m_lastOrderJs; // m_lastOrder as an Int32Array, once asked for
    QHash<QString, std::shared_ptr<Column>> m_columns;
    static constexpr int kMaxSortKeys = 100000;
    QHash<QString, QCollatorSortKey> m_sortKeys;
};

} // namespace vesk
