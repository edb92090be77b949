#include "models/keyed_row_model.h"

#include <QJSEngine>
#include <QJSValueIterator>
#include <QQmlEngine>
#include <QSet>

namespace vesk {

namespace {

constexpr int kModelDataRole = Qt::UserRole;

// Same members with the same values (compared as the script compares with
// ===; nested objects by identity).
bool sameRow(const QJSValue &a, const QJSValue &b)
{
    if (a.strictlyEquals(b))
        return true;
    if (!a.isObject() || !b.isObject())
        return false;
    int count = 0;
    for (QJSValueIterator it(a); it.hasNext();) {
        it.next();
        ++count;
        if (!b.hasOwnProperty(it.name()) || !it.value().strictlyEquals(b.property(it.name())))
            return false;
    }
    for (QJSValueIterator it(b); it.hasNext();) {
        it.next();
        --count;
    }
    return count == 0;
}

} // namespace

KeyedRowModel::KeyedRowModel(QObject *parent)
    : QAbstractListModel(parent)
{
    // Every change of the row count is told, also one that a later step of
    // the same replace undoes: a delegate made between two steps reads the
    // count of its moment and must hear when it moves on.
    connect(this, &QAbstractItemModel::rowsInserted, this, &KeyedRowModel::countChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &KeyedRowModel::countChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &KeyedRowModel::countChanged);
}

void KeyedRowModel::setKeyRole(const QString &role)
{
    if (m_keyRole == role)
        return;
    m_keyRole = role;
    emit keyRoleChanged();
}

QString KeyedRowModel::keyOf(const QJSValue &row, int position, QSet<QString> &seen) const
{
    QString key;
    if (!m_keyRole.isEmpty() && row.isObject()) {
        const QJSValue v = row.property(m_keyRole);
        if (!v.isUndefined() && !v.isNull())
            key = v.toString();
    }
    // Rows without a usable key (none, or one given twice) are told apart by
    // position: they are replaced, not followed.
    if (key.isEmpty() || seen.contains(key))
        key = QStringLiteral("\u0001%1").arg(position);
    seen.insert(key);
    return key;
}

void KeyedRowModel::learnRoles(const QJSValue &row)
{
    if (!m_memberRoles.isEmpty() || !row.isObject())
        return;
    for (QJSValueIterator it(row); it.hasNext();) {
        it.next();
        if (it.name() != QLatin1String("modelData"))
            m_memberRoles.append(it.name());
    }
}

void KeyedRowModel::replace(const QJSValue &rows)
{
    const int n = rows.isArray() ? rows.property(QStringLiteral("length")).toInt() : 0;
    QVector<Row> target;
    target.reserve(n);
    QSet<QString> seen;
    for (int i = 0; i < n; ++i) {
        const QJSValue row = rows.property(quint32(i));
        target.append(Row{keyOf(row, i, seen), row});
    }
    if (n > 0 && m_memberRoles.isEmpty()) {
        learnRoles(target.first().value);
        if (m_rows.isEmpty()) {
            // Views read the role names at a reset: the first rows bring them.
            beginResetModel();
            m_rows = target;
            rebuildIndex();
            endResetModel();
            return;
        }
    }

    // 1. Rows that are gone, from the end so positions stay valid.
    QSet<QString> wanted;
    for (const Row &r : target)
        wanted.insert(r.key);
    for (int i = int(m_rows.size()) - 1; i >= 0;) {
        if (wanted.contains(m_rows.at(i).key)) {
            --i;
            continue;
        }
        int first = i;
        while (first > 0 && !wanted.contains(m_rows.at(first - 1).key))
            --first;
        beginRemoveRows(QModelIndex(), first, i);
        m_rows.remove(first, i - first + 1);
        endRemoveRows();
        i = first - 1;
    }

    // 2. Position by position: a row further down moves up, a new row is
    //    inserted, an existing row whose members changed is reported changed.
    for (int i = 0; i < n; ++i) {
        const Row &want = target.at(i);
        if (i < m_rows.size() && m_rows.at(i).key == want.key) {
            if (!sameRow(m_rows.at(i).value, want.value)) {
                m_rows[i].value = want.value;
                emit dataChanged(index(i), index(i));
            } else {
                m_rows[i].value = want.value;
            }
            continue;
        }
        int from = -1;
        for (int j = i + 1; j < m_rows.size(); ++j) {
            if (m_rows.at(j).key == want.key) {
                from = j;
                break;
            }
        }
        if (from >= 0) {
            beginMoveRows(QModelIndex(), from, from, QModelIndex(), i);
            Row moved = m_rows.takeAt(from);
            const bool changed = !sameRow(moved.value, want.value);
            moved.value = want.value;
            m_rows.insert(i, moved);
            endMoveRows();
            if (changed)
                emit dataChanged(index(i), index(i));
        } else {
            beginInsertRows(QModelIndex(), i, i);
            m_rows.insert(i, want);
            endInsertRows();
        }
    }
    rebuildIndex();
}

void KeyedRowModel::rebuildIndex()
{
    m_index.clear();
    m_index.reserve(m_rows.size());
    for (int i = 0; i < m_rows.size(); ++i)
        m_index.insert(m_rows.at(i).key, i);
}

QJSValue KeyedRowModel::get(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).value : QJSValue();
}

int KeyedRowModel::indexOfKey(const QString &key) const
{
    return m_index.value(key, -1);
}

QJSValue KeyedRowModel::toArray() const
{
    QJSEngine *engine = qjsEngine(this);
    if (!engine)
        return QJSValue();
    QJSValue out = engine->newArray(uint(m_rows.size()));
    for (int i = 0; i < m_rows.size(); ++i)
        out.setProperty(quint32(i), m_rows.at(i).value);
    return out;
}

int KeyedRowModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant KeyedRowModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const QJSValue &row = m_rows.at(index.row()).value;
    if (role == kModelDataRole)
        return QVariant::fromValue(row);
    const int member = role - kModelDataRole - 1;
    if (member >= 0 && member < m_memberRoles.size())
        return row.property(m_memberRoles.at(member)).toVariant();
    return {};
}

QHash<int, QByteArray> KeyedRowModel::roleNames() const
{
    QHash<int, QByteArray> names{{kModelDataRole, QByteArrayLiteral("modelData")}};
    for (int i = 0; i < m_memberRoles.size(); ++i)
        names.insert(kModelDataRole + 1 + i, m_memberRoles.at(i).toUtf8());
    return names;
}

} // namespace vesk
