#pragma once

#include "models/table_engine.h"

#include <QAbstractListModel>
#include <QJSValue>
#include <QList>
#include <QVector>
#include <QtQml/qqmlregistration.h>

namespace vesk {

// The rows VeskTable draws, in display order, as a list model over the row
// engine's order. A change of the criteria, the sort or the model becomes
// the fewest removes and inserts (or one reordering) the list needs, so the
// delegate of a row that stays shown is kept rather than rebuilt.
//
// Each row gives `sourceIndex` (its position in the table's model) and `row`
// (the model's row object itself: nothing is copied per row).
class TableRowModel : public QAbstractListModel
{
    Q_OBJECT
    QML_NAMED_ELEMENT(VeskTableRows)
    // The row engine behind the list (its value readers, type detection and
    // distinct values read the same cached columns).
    Q_PROPERTY(vesk::TableEngine *engine READ engine CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { SourceIndexRole = Qt::UserRole + 1, RowRole };

    explicit TableRowModel(QObject *parent = nullptr);

    TableEngine *engine() const { return m_engine; }
    int count() const { return int(m_shown.size()); }

    // Shows the rows of `rows` that pass, in display order (see TableEngine);
    // returns how many.
    Q_INVOKABLE int update(const QJSValue &rows, const QJSValue &columns, const QJSValue &filters,
                           const QString &sortKey, const QString &sortDir, const QJSValue &criteria);
    // Model positions of the shown rows, in display order.
    Q_INVOKABLE QList<int> order() const;
    // Display position of the first shown row with that model position; -1.
    Q_INVOKABLE int positionOf(int sourceIndex) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    struct Shown
    {
        int source; // position in the model
        int base;   // identity: position among the rows the engine read
    };

    void apply(QVector<Shown> next, quint64 generation);
    bool applyInPlace(const QVector<Shown> &next);
    void applyReordered(const QVector<Shown> &next, bool newRows);
    void announceSourceChanges(const QVector<Shown> &before);
    template<typename Changed>
    void announceChanges(const QVector<Shown> &before, const QList<int> &roles, Changed changed);

    TableEngine *m_engine;
    QJSValue m_rows;
    QVector<Shown> m_shown;
    quint64 m_generation = 0;
};

} // namespace vesk
