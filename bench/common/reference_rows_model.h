#pragma once

// The plain reference of the list benchmarks: a QAbstractListModel holding
// per record the texts the view shows and the searched fields in lower case
// as one role, made on the GUI thread as a plain C++ application would.

#include "models/row_rules.h"

#include <QAbstractListModel>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <QVector>

// The rows of the plain list: the same texts the view shows, and the
// searched fields in lower case as one role.
class RowsModel : public QAbstractListModel
{
public:
    static constexpr int kKeys = 10;
    void setOrders(const QJsonArray &orders)
    {
        beginResetModel();
        m_rows.clear();
        m_rows.reserve(orders.size());
        for (const QJsonValue &v : orders) {
            const QJsonObject o = v.toObject();
            const QString customer =
                o.value(QStringLiteral("customer")).toObject().value(QStringLiteral("name")).toString();
            const QString plate =
                o.value(QStringLiteral("truck")).toObject().value(QStringLiteral("plateNumber")).toString();
            const QString pickup = o.value(QStringLiteral("pickupLocation")).toString();
            const QString delivery = o.value(QStringLiteral("deliveryLocation")).toString();
            const double selling = o.value(QStringLiteral("totalSellingAmount")).toDouble();
            const double buying = o.value(QStringLiteral("totalBuyingAmount")).toDouble();
            const QString orderNo = o.value(QStringLiteral("orderNo")).toString();
            m_rows.append({o.value(QStringLiteral("status")).toString(), orderNo,
                           o.value(QStringLiteral("orderDate")).toString().left(10), customer, plate,
                           vesk::rowtext::route(pickup, delivery), vesk::rowtext::money(selling),
                           vesk::rowtext::money(buying), vesk::rowtext::money(selling - buying),
                           QStringList{orderNo, customer, pickup, delivery, plate}.join(QChar(1)).toLower()});
        }
        endResetModel();
    }
    // Customer rows under the same roles: status, code, short name, name,
    // tax code, phone, e-mail, and the searched texts in lower case.
    void setCustomers(const QJsonArray &customers)
    {
        beginResetModel();
        m_rows.clear();
        m_rows.reserve(customers.size());
        for (const QJsonValue &v : customers) {
            const QJsonObject c = v.toObject();
            const QString code = c.value(QStringLiteral("customerCode")).toString();
            const QString shortName = c.value(QStringLiteral("shortName")).toString();
            const QString name = c.value(QStringLiteral("name")).toString();
            const QString tax = c.value(QStringLiteral("taxCode")).toString();
            const QString phone = c.value(QStringLiteral("phone")).toString();
            const QString email = c.value(QStringLiteral("email")).toString();
            m_rows.append(
                {c.value(QStringLiteral("isActive")).toBool() ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE"),
                 code, shortName, name, tax, phone, email, QString(), QString(),
                 QStringList{code, shortName, name, tax, phone, email}.join(QChar(1)).toLower()});
        }
        endResetModel();
    }
    // Any other list: the texts of `keys` (top-level members, as the script
    // engine writes them; "#" the row's number, "=text" that text, "$key"
    // the member as money, for the view's made columns), and the searched
    // ones in lower case.
    static QString cell(const QJsonObject &o, const QString &k, qsizetype position)
    {
        if (k == QLatin1String("#"))
            return QString::number(position + 1);
        if (k.startsWith(u'='))
            return k.mid(1);
        if (k.startsWith(u'$'))
            return vesk::rowtext::money(o.value(k.mid(1)).toDouble());
        return o.value(k).toVariant().toString();
    }
    void setList(const QJsonArray &records, const QStringList &keys, const QStringList &searchKeys)
    {
        beginResetModel();
        m_keys = keys;
        m_rows.clear();
        m_rows.reserve(records.size());
        for (const QJsonValue &v : records) {
            const QJsonObject o = v.toObject();
            QStringList row;
            for (const QString &k : keys)
                row.append(cell(o, k, m_rows.size()));
            while (row.size() < kKeys - 1)
                row.append(QString());
            QStringList hay;
            for (const QString &k : searchKeys)
                hay.append(cell(o, k, m_rows.size()));
            row.append(hay.join(QChar(1)).toLower());
            m_rows.append(row);
        }
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        const int k = role - Qt::UserRole;
        if (!index.isValid() || k < 0 || k >= kKeys)
            return {};
        return m_rows.at(index.row()).at(k);
    }
    bool customers = false;
    QHash<int, QByteArray> roleNames() const override
    {
        static const char *orderKeys[kKeys] = {"status", "orderNo",     "orderDate",  "customerName", "truckPlate",
                                               "route",  "sellingText", "buyingText", "profitText",   "search"};
        static const char *customerKeys[kKeys] = {"status", "code",  "shortName", "name", "taxCode",
                                                  "phone",  "email", "x1",        "x2",   "search"};
        const char *const *keys = customers ? customerKeys : orderKeys;
        QHash<int, QByteArray> r;
        for (int k = 0; k < kKeys; ++k)
            r.insert(Qt::UserRole + k, keys[k]);
        if (!m_keys.isEmpty()) {
            for (int k = 0; k < kKeys - 1; ++k)
                r.insert(Qt::UserRole + k, k < m_keys.size() ? m_keys.at(k).toUtf8() : "x" + QByteArray::number(k));
        }
        return r;
    }
    static int searchRole() { return Qt::UserRole + kKeys - 1; }

private:
    QVector<QStringList> m_rows;
    QStringList m_keys;
};
