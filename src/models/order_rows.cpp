/*
 * Turns an array of order records into two parallel arrays in one loop: display rows with finished
 * texts, and search entries with one lower-case text and the status. Each record's members are
 * read with fallbacks, money goes through numericValue() and then moneyText(), and the route
 * through routeText(). The same texts are also written to two RowColumns objects, which are
 * attached to the arrays at the end, so arrays and columns must be filled with equal values at
 * equal positions.
 */
#include "models/order_rows.h"

#include "models/row_columns.h"

#include "models/js_text.h"

#include <QJSEngine>
#include <QRegularExpression>
#include <QtQml/qqml.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vesk {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

const QString kDefaultOrigin = QStringLiteral(u"Cảng Cát Lái, TP.HCM");
const QString kDefaultDestination = QStringLiteral(u"KCN VSIP 1, Thuận An, Bình Dương");
const QString kDefaultCustomer = QStringLiteral(u"Đối tác Varoravud");
const QString kDefaultPlate = QStringLiteral(u"Chưa phân công");
const QString kPending = QStringLiteral("PENDING");
const QChar kFieldBreak(0x0001);

// The white space of isJsSpace() as a pattern class.
#define VESK_JS_SPACE                                                                                                  \
    "[\\t\\n\\x0B\\f\\r \\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}\\x{FEFF}]"

// Arrays and functions are objects to the script engine too, so they are ruled out by hand.
inline bool isObjectValue(const QJSValue &v)
{
    return v.isObject() && !v.isArray() && !v.isCallable();
}

// A member as the list reads it: missing, null and "" are not set.
inline QString textOf(const QJSValue &v)
{
    return v.isUndefined() || v.isNull() ? QString() : v.toString();
}

// The second member is read only when the first is not set, so an empty string in the first does
// not hide the second.
inline QString firstSet(const QJSValue &o, const QString &a, const QString &b)
{
    QString t = textOf(o.property(a));
    return t.isEmpty() ? textOf(o.property(b)) : t;
}

// A hand-written scan of the pattern below. It takes no white space, so the caller trims first,
// and it refuses forms such as "0x10", "Infinity" and "1,5".
bool isDecimal(const QString &t)
{
    // ^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$
    int i = 0;
    const int n = t.size();
    auto digit = [&](int k) { return k < n && t.at(k).unicode() >= '0' && t.at(k).unicode() <= '9'; };
    if (i < n && (t.at(i) == u'+' || t.at(i) == u'-'))
        ++i;
    int whole = 0;
    while (digit(i)) {
        ++i;
        ++whole;
    }
    int frac = 0;
    if (i < n && t.at(i) == u'.') {
        ++i;
        while (digit(i)) {
            ++i;
            ++frac;
        }
    }
    // A lone sign or a lone point has no digit on either side and is refused here.
    if (whole == 0 && frac == 0)
        return false;
    if (i < n && (t.at(i) == u'e' || t.at(i) == u'E')) {
        ++i;
        if (i < n && (t.at(i) == u'+' || t.at(i) == u'-'))
            ++i;
        // An exponent needs at least one digit: "1e5" passes, "1e" and "1e+" do not.
        if (!digit(i))
            return false;
        while (digit(i))
            ++i;
    }
    return i == n;
}

// Puts a comma wherever the number of digits still to come is a multiple of three. "1234567" gets
// one before index 1 (six left) and one before index 4 (three left): "1,234,567". It expects
// digits alone, since a sign or a point would be counted as a digit.
QString groupThousands(const QString &digits)
{
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += u',';
        out += digits.at(i);
    }
    return out;
}

} // namespace

OrderRows::OrderRows(QObject *parent)
    : QObject(parent)
{
}

double OrderRows::numericValue(const QJSValue &value)
{
    if (value.isNumber())
        return value.toNumber();
    if (value.isNull())
        return 0;
    // Undefined, booleans and objects end here as NaN, which fromRecords() then turns into 0 or a
    // computed profit.
    if (!value.isString())
        return kNaN;
    QString t = jsTrimmed(value.toString());
    if (t.isEmpty())
        return 0;
    if (!isDecimal(t))
        return kNaN;
    // The text is a plain decimal now; spell it the way every reader takes
    // (no bare leading or trailing point).
    const int dot = t.indexOf(u'.');
    // The side after the point is filled first, so that dot still holds the right index for the
    // side before it. "5." becomes "5.0", "5.e3" becomes "5.0e3", and "-.5" becomes "-0.5".
    if (dot >= 0) {
        if (dot + 1 >= t.size() || !t.at(dot + 1).isDigit())
            t.insert(dot + 1, u'0');
        if (dot == 0 || !t.at(dot - 1).isDigit())
            t.insert(dot, u'0');
    }
    bool ok = false;
    const double n = t.toDouble(&ok);
    // Text that is well formed but too big for a double, such as "1e999", fails the conversion and
    // gives NaN rather than infinity.
    return ok ? n : kNaN;
}

namespace {

// "1e+21" or "1.5e+22" as the digits it stands for ("1500...0").
QString withoutExponent(const QString &text)
{
    const int e = text.indexOf(u'e');
    if (e < 0)
        return text;
    QString mantissa = text.left(e);
    const int exponent = text.mid(e + 1).toInt();
    const int dot = mantissa.indexOf(u'.');
    const int decimals = dot >= 0 ? int(mantissa.size()) - dot - 1 : 0;
    if (dot >= 0)
        mantissa.remove(dot, 1);
    return mantissa + QString(std::max(0, exponent - decimals), u'0');
}

} // namespace

QString OrderRows::moneyText(double n)
{
    static const QString suffix = QStringLiteral(u" ₫");
    // NaN and the infinities are shown as a zero amount.
    if (!std::isfinite(n))
        n = 0;
    // A remainder of up to 0.0001 counts as rounding noise and is not shown: 1234.00005 gives
    // "1,234 ₫", while 1234.5 gives "1,234.50 ₫".
    const int places = std::fabs(n - std::trunc(n)) > 0.0001 ? 2 : 0;
    const bool negative = n < 0;
    // From 1e21 on the script engine writes a positive amount as its
    // shortest digits padded with zeros (its own fixed form would be an
    // exponent) and a negative one in full; the list does the same.
    const QString fixed =
        n >= 1e21 ? withoutExponent(QJSValue(n).toString()) : QString::number(std::fabs(n), 'f', places);
    // The digits are already rounded and unsigned here, so grouping sees the final whole part:
    // 999.999 is fixed as "1000.00" and shown as "1,000.00 ₫". The sign is put back in front and
    // the decimals are added ungrouped.
    const int dot = fixed.indexOf(u'.');
    QString out = negative ? QStringLiteral("-") : QString();
    out += groupThousands(dot >= 0 ? fixed.left(dot) : fixed);
    if (dot >= 0)
        out += fixed.mid(dot);
    return out + suffix;
}

QString OrderRows::routeText(const QString &pickup, const QString &delivery)
{
    // Each tag takes the white space on its inner side with it, so "[Lấy rỗng: X] A → B [Trả rỗng:
    // Y]" becomes "A → B" with no stray blanks. The patterns are static and so are built once.
    static const QRegularExpression pickupTag(QStringLiteral(u"\\[Lấy rỗng: [^\\]]+\\]" VESK_JS_SPACE "*"));
    static const QRegularExpression returnTag(QStringLiteral(VESK_JS_SPACE u"*\\[Trả rỗng: [^\\]]+\\]"));
    QString route = (pickup.isEmpty() ? kDefaultOrigin : pickup) + QStringLiteral(u" → ")
        + (delivery.isEmpty() ? kDefaultDestination : delivery);
    // Without a bracket neither pattern can match, so most of the work is skipped for plain
    // routes.
    if (route.contains(u'[')) {
        route.remove(pickupTag);
        route.remove(returnTag);
    }
    return route;
}

QJSValue OrderRows::fromRecords(const QJSValue &records) const
{
    QJSEngine *engine = qjsEngine(this);
    // The arrays and objects below belong to a script engine; without one tied to this object the
    // result is undefined.
    if (!engine)
        return QJSValue();
    // Anything without a positive numeric length counts as an empty list, and the caller still
    // gets both arrays, with no entries.
    const QJSValue lengthValue = records.isObject() ? records.property(QStringLiteral("length")) : QJSValue();
    const int n = lengthValue.isNumber() && lengthValue.toNumber() > 0 ? int(lengthValue.toNumber()) : 0;
    QJSValue rows = engine->newArray(uint(n));
    QJSValue search = engine->newArray(uint(n));

    static const QString kId = QStringLiteral("id"), kStatus = QStringLiteral("status"),
                         kOrderNo = QStringLiteral("orderNo"), kOrderCode = QStringLiteral("orderCode"),
                         kCode = QStringLiteral("code"), kOrderDate = QStringLiteral("orderDate"),
                         kCustomer = QStringLiteral("customer"), kCustomerName = QStringLiteral("customerName"),
                         kName = QStringLiteral("name"), kTruck = QStringLiteral("truck"),
                         kPlateNumber = QStringLiteral("plateNumber"), kPickup = QStringLiteral("pickupLocation"),
                         kOrigin = QStringLiteral("origin"), kDelivery = QStringLiteral("deliveryLocation"),
                         kDestination = QStringLiteral("destination"), kSelling = QStringLiteral("totalSellingAmount"),
                         kBuying = QStringLiteral("totalBuyingAmount"), kProfit = QStringLiteral("profitAmount");

    // Rows made by a script literal share one shape and cost one call each.
    const QJSValue makeRow = engine->evaluate(QStringLiteral(
        "(function (id, status, orderNo, orderDate, customerName, truckPlate, route, sellingText, buyingText, "
        "profitText) {"
        " return { id: id, status: status, orderNo: orderNo, orderDate: orderDate, customerName: customerName,"
        " truckPlate: truckPlate, route: route, sellingText: sellingText, buyingText: buyingText, profitText: "
        "profitText } })"));
    const QJSValue makeSearch =
        engine->evaluate(QStringLiteral("(function (s, status) { return { _search: s, status: status } })"));
    // The texts also go, as they are, into the columns the row engine would
    // read back from the rows (see RowColumns).
    auto *rowColumns = new RowColumns(n,
                                      {kId, kStatus, kOrderNo, kOrderDate, kCustomerName, QStringLiteral("truckPlate"),
                                       QStringLiteral("route"), QStringLiteral("sellingText"),
                                       QStringLiteral("buyingText"), QStringLiteral("profitText")});
    auto *searchColumns = new RowColumns(n, {QStringLiteral("_search"), kStatus});
    for (int i = 0; i < n; ++i) {
        QJSValue o = records.property(quint32(i));
        // A record that is null, an array or a plain value is read as an empty object, so it still
        // yields a row of fallbacks and positions stay in step with the records.
        if (!isObjectValue(o))
            o = engine->newObject();
        const QJSValue status = o.property(kStatus);
        const QString statusText = textOf(status);

        QString orderNo = firstSet(o, kOrderNo, kOrderCode);
        // The search also knows the code member, but the row does not show it: a record at
        // position 2 with only code "A7" is listed as SWO1002 and found by "a7". The generated
        // number itself is not searched.
        const QString searchedNo = orderNo.isEmpty() ? textOf(o.property(kCode)) : orderNo;
        if (orderNo.isEmpty())
            orderNo = QStringLiteral("SWO") + QString::number(1000 + i);

        const QJSValue customer = o.property(kCustomer);
        // A customer object wins over the flat customerName even when its name is empty; the cell
        // is then blank, not the default. The truck below follows the same rule.
        const bool nestedCustomer = isObjectValue(customer);
        const QString customerName =
            nestedCustomer ? textOf(customer.property(kName)) : textOf(o.property(kCustomerName));
        const QJSValue truck = o.property(kTruck);
        const bool nestedTruck = isObjectValue(truck);
        const QString plate = nestedTruck ? textOf(truck.property(kPlateNumber)) : textOf(o.property(kPlateNumber));

        const QString pickup = textOf(o.property(kPickup));
        const QString delivery = textOf(o.property(kDelivery));

        double selling = numericValue(o.property(kSelling));
        if (std::isnan(selling))
            selling = 0;
        double buying = numericValue(o.property(kBuying));
        if (std::isnan(buying))
            buying = 0;
        double profit = numericValue(o.property(kProfit));
        // A profit that is missing, unreadable or exactly 0 is computed instead: selling 500 and
        // buying 300 give 200.
        if (std::isnan(profit) || profit == 0)
            profit = selling - buying;

        const QJSValue id = o.property(kId);
        // The order is fixed by two readers: makeRow takes these as its parameters after id, and
        // texts[k] goes to column k + 1 of rowColumns. A new text has to be added in all three
        // places, and to the loop bound.
        const QString texts[] = {statusText.isEmpty() ? kPending : statusText,
                                 orderNo,
                                 textOf(o.property(kOrderDate)).left(10),
                                 nestedCustomer || !customerName.isEmpty() ? customerName : kDefaultCustomer,
                                 nestedTruck || !plate.isEmpty() ? plate : kDefaultPlate,
                                 routeText(pickup, delivery),
                                 moneyText(selling),
                                 moneyText(buying),
                                 moneyText(profit)};
        QJSValueList args{id};
        rowColumns->setValue(i, 0, id);
        for (int k = 0; k < 9; ++k) {
            args.append(texts[k]);
            rowColumns->setText(i, k + 1, texts[k]);
        }
        rows.setProperty(quint32(i), makeRow.call(args));

        QString hay;
        hay.reserve(searchedNo.size() + customerName.size() + pickup.size() + delivery.size() + plate.size() + 8);
        hay += searchedNo;
        hay += kFieldBreak;
        hay += customerName;
        hay += kFieldBreak;
        // The search falls back to the origin and destination members, while the route column
        // falls back to fixed default places, which are not searched.
        hay += pickup.isEmpty() ? textOf(o.property(kOrigin)) : pickup;
        hay += kFieldBreak;
        hay += delivery.isEmpty() ? textOf(o.property(kDestination)) : delivery;
        hay += kFieldBreak;
        hay += plate;
        const QString lowerHay = hay.toLower();
        searchColumns->setText(i, 0, lowerHay);
        // The status is passed on as it was read, so the PENDING shown for a record without one
        // does not appear in the search entry.
        searchColumns->setValue(i, 1, status);
        search.setProperty(quint32(i), makeSearch.call({lowerHay, status}));
    }
    RowColumns::attach(engine, rows, rowColumns);
    RowColumns::attach(engine, search, searchColumns);
    QJSValue out = engine->newObject();
    out.setProperty(QStringLiteral("rows"), rows);
    out.setProperty(QStringLiteral("search"), search);
    return out;
}

} // namespace vesk
