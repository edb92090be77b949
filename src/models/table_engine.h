#pragma once

#include <QHash>
#include <QJSValue>
#include <QObject>
#include <QString>
#include <QVector>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace vesk {

// Which rows of a script list pass a search, a chip and column conditions,
// for the views that still hand their tables script lists (VeskRowSearch).
// Each member a criterion asks for is read from the rows once per list and
// kept with its derived forms (lower-case text, number, day, text rank);
// the same list again only runs over those arrays.
class TableEngine : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(VeskTableEngine)
public:
    explicit TableEngine(QObject *parent = nullptr);
    ~TableEngine() override;

    // Works out the display order as displayOrder does, without handing it
    // to script; returns how many rows pass. pick() then makes the lists.
    Q_INVOKABLE int select(const QJSValue &rowSet, const QJSValue &columns, const QJSValue &filters,
                           const QString &sortKey, const QString &sortDir, const QJSValue &criteria = QJSValue());
    // A new list of the entries of `list` at the positions of the last order
    // worked out (a list parallel to the one searched).
    Q_INVOKABLE QJSValue pick(const QJSValue &list);
    // The display order of `rowSet.source`, as positions in it, with the
    // view's criteria applied together with the column filters: `criteria`
    // is {searchText, searchKeys, chipKey, chipValue}. searchText: case-
    // insensitive "contains" in any of searchKeys (every column key when
    // empty); chipValue: the chipKey member equals it ("" = all).
    Q_INVOKABLE QJSValue displayOrder(const QJSValue &rowSet, const QJSValue &columns, const QJSValue &filters,
                                      const QString &sortKey, const QString &sortDir,
                                      const QJSValue &criteria = QJSValue());

private:
    struct Column;
    struct Criterion;

    void adoptRows(const QJSValue &rows);
    Column &column(const QString &key);
    void readColumns(const QStringList &keys);
    void needLower(Column &c);
    void needNumbers(Column &c);
    void needDates(Column &c);
    void needSortKeys(Column &c);
    QString sortTypeFor(const QJSValue &columns, const QString &sortKey);
    QVector<int> computeOrder(const QJSValue &columns, const QJSValue &filters, const QString &sortKey,
                              const QString &sortDir, const QJSValue &criteria = QJSValue());

    QJSValue m_source; // the list read
    int m_rowCount = 0;
    quint64 m_generation = 0;
    QVector<int> m_lastOrder;
    QHash<QString, std::shared_ptr<Column>> m_columns;
};

} // namespace vesk
