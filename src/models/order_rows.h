#pragma once

#include <QJSValue>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vesk {

// The orders list's rows, made from a reply's records in one pass.
//
// Building a row in script (three money texts, the route with its tags
// removed, the fallbacks) and the lower-case text the search looks in costs
// most of a reply on a long list; here each record's members are read once
// and both come out together. The texts are the ones the list has always
// shown: money as "1,234 ₫" (two decimals only when there is a fraction), the
// order number "SWO" + (1000 + position) when the record has none, the route
// without the form's empty-container tags.
class OrderRows : public QObject
{
    Q_OBJECT
    QML_ELEMENT
public:
    explicit OrderRows(QObject *parent = nullptr);

    // {rows, search}: `rows` holds one row per record ({id, status, orderNo,
    // orderDate, customerName, truckPlate, route, sellingText, buyingText,
    // profitText}); `search` holds per record {_search, status}, the searched
    // fields in lower case joined by U+0001 (so a query never spans two of
    // them) and the record's own status, for the row engine's criteria.
    Q_INVOKABLE QJSValue fromRecords(const QJSValue &records) const;

    // The money text of the list: formatVND of the script helpers.
    static QString moneyText(double value);
    // A member read as money: a number, or a whole decimal text; null and
    // blank text are 0; anything else is NaN.
    static double numericValue(const QJSValue &value);
    // The route column: pickup → delivery, with the form's tags removed.
    static QString routeText(const QString &pickup, const QString &delivery);
};

} // namespace vesk
