#pragma once

#include <QCollator>
#include <QHash>
#include <QJSValue>
#include <QObject>
#include <QString>
#include <QVector>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

namespace vesk {

// The row work behind VeskTable: value readers, type detection, per-column
// filtering, the sort and the distinct values of a column.
//
// Doing this in the QML engine costs more than a frame on a customer list
// (2000 rows), and QML's localeCompare ignores the locale and its options,
// so the table hands its rows here once per model change. Each member that
// a filter, the sort or the filter panel asks for is read from the rows once
// and kept with its derived forms (lower-case text, number, day, collation
// key) until the next model arrives; keystrokes and sort changes then only
// run over those arrays.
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

    // `rowSet` is {source: <model list>, copies: <row copies>}; a new object
    // for every model assignment, so an identical object means unchanged rows.
    // Returns the row copies that pass `filters`, in display order.
    Q_INVOKABLE QJSValue display(const QJSValue &rowSet, const QJSValue &columns,
                                 const QJSValue &filters, const QString &sortKey,
                                 const QString &sortDir);
    // The same with the view's own criteria applied together with the column
    // filters: `criteria` is {searchText, searchKeys, chipKey, chipValue}.
    // searchText: case-insensitive "contains" in any of searchKeys (every
    // column key when empty); chipValue: the chipKey member equals it ("" =
    // all). Both run over the cached columns.
    Q_INVOKABLE QJSValue displayWith(const QJSValue &rowSet, const QJSValue &columns,
                                     const QJSValue &filters, const QString &sortKey,
                                     const QString &sortDir, const QJSValue &criteria);
    // The positions in the model of the rows the last display call gave.
    Q_INVOKABLE QList<int> lastOrder() const { return m_lastOrder; }
    // The display order alone, as positions in the model.
    Q_INVOKABLE QJSValue displayOrder(const QJSValue &rowSet, const QJSValue &columns,
                                      const QJSValue &filters, const QString &sortKey,
                                      const QString &sortDir, const QJSValue &criteria = QJSValue());

    Q_INVOKABLE double parseNumeric(const QJSValue &val) const;
    Q_INVOKABLE double parseDateMs(const QJSValue &val) const;
    Q_INVOKABLE QString detectColumnType(const QJSValue &column, const QJSValue &rows) const;
    // [{value, count}] of the member `key` over all rows, ordered for `type`.
    Q_INVOKABLE QJSValue distinctValues(const QJSValue &rows, const QString &key,
                                        const QString &type) const;
    Q_INVOKABLE int compare(const QString &a, const QString &b) const { return compareText(a, b); }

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
    QString sortTypeFor(const QJSValue &columns, const QString &sortKey);
    // The rows that pass, in display order: row copies or model positions.
    QJSValue shown(const QJSValue &rowSet, const QJSValue &columns, const QJSValue &filters,
                   const QString &sortKey, const QString &sortDir, bool asCopies,
                   const QJSValue &criteria = QJSValue());
    QVector<int> computeOrder(const QJSValue &columns, const QJSValue &filters,
                              const QString &sortKey, const QString &sortDir,
                              const QJSValue &criteria = QJSValue());

    QJSValue m_rowSet;
    QJSValue m_source;
    QJSValue m_copies;
    QJSValue m_extractor;
    QJSValue m_picker;
    int m_rowCount = 0;
    QVector<int> m_lastOrder;
    QHash<QString, std::shared_ptr<Column>> m_columns;
};

} // namespace vesk
