#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QJSValue>
#include <QStringList>
#include <QVector>
#include <QtQml/qqmlregistration.h>

namespace vesk {

// Rows of a list as script objects, each known by a key member. Handing it
// a new array (`replace`) turns the difference into the fewest removes,
// moves, inserts and changes, so a row that stays keeps its delegate, with
// its focus, its text being typed and the list's scroll position: a view
// keeps its rows in a plain array (easy to compute and test) and never
// writes a diff into a ListModel by hand.
//
// Delegates read `modelData` (the row object itself) or, by name, each
// member of the first row given.
class KeyedRowModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString keyRole READ keyRole WRITE setKeyRole NOTIFY keyRoleChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    explicit KeyedRowModel(QObject *parent = nullptr);

    QString keyRole() const { return m_keyRole; }
    void setKeyRole(const QString &role);
    int count() const { return int(m_rows.size()); }

    // Makes the model's rows those of `rows` (an array of objects).
    Q_INVOKABLE void replace(const QJSValue &rows);
    Q_INVOKABLE QJSValue get(int index) const;
    Q_INVOKABLE int indexOfKey(const QString &key) const;
    // The rows as one array, in order.
    Q_INVOKABLE QJSValue toArray() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void keyRoleChanged();
    void countChanged();

private:
    struct Row
    {
        QString key;
        QJSValue value;
    };

    QString keyOf(const QJSValue &row, int position, QSet<QString> &seen) const;
    void learnRoles(const QJSValue &row);
    void rebuildIndex();

    QString m_keyRole;
    QVector<Row> m_rows;
    QHash<QString, int> m_index;
    QStringList m_memberRoles; // roles Qt::UserRole + 1 ...
};

} // namespace vesk
