/*
 * Turns loosely typed records into rows of ready-to-show text for orders, customers, trucks,
 * staff, debts, fares, cash vouchers and roles. Callers ask rowRule for a rule by list name; the
 * rule pairs a function that fills a plain struct from one record with a table linking cell names
 * to that struct's members. The functions read record fields through the rowtext helpers, which
 * decide what counts as empty, what counts as a number and how money is printed, so a change there
 * reaches several lists at once. The rule table and the constant texts are built on first use and
 * then shared, while the route texts are cached per thread. The voucher rule also depends on a
 * context, the view's language and the chart of accounts, besides the record itself.
 */
#include "models/row_rules.h"

#include "models/js_text.h"
#include "models/record_list_model.h"

#include <QHash>
#include <QJSValue>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vesk {

namespace rowtext {

namespace {

// Stands for "no readable number". NaN compares unequal even to itself, so callers have to test
// for it with std::isnan or std::isfinite, not with ==.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Walks the text once by the grammar below and accepts it if the walk ends exactly at the end.
// numeric() asks this before Qt's own parser, which would also take words such as "inf" and "nan".
// The text must be trimmed already, as a space fails the match.
bool isDecimal(const QString &t)
{
    // ^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$
    int i = 0;
    const int n = t.size();
    // The bounds test comes first, so asking about k == n is fine and just answers no. Comparing
    // with '0' and '9' keeps out digits of other scripts, which QChar::isDigit would accept.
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
    // One digit on either side of the point is enough: "5." and ".5" pass, while "", "+" and "."
    // stop here.
    if (whole == 0 && frac == 0)
        return false;
    if (i < n && (t.at(i) == u'e' || t.at(i) == u'E')) {
        ++i;
        if (i < n && (t.at(i) == u'+' || t.at(i) == u'-'))
            ++i;
        // An exponent mark must be followed by a digit, so "1e" and "1e+" are no numbers.
        if (!digit(i))
            return false;
        while (digit(i))
            ++i;
    }
    // Leftover characters fail the match: "12px" stops at i = 2 with n = 4.
    return i == n;
}

// "1e+21" or "1.5e+22" as the digits it stands for ("1500...0").
QString withoutExponent(const QString &text)
{
    // For "1.5e+22" the mantissa is "1.5", the exponent 22 and decimals 1; dropping the point
    // gives "15", and 22 - 1 = 21 zeros follow, 23 digits in all. Text without an exponent comes
    // back unchanged.
    const int e = text.indexOf(u'e');
    if (e < 0)
        return text;
    QString mantissa = text.left(e);
    const int exponent = text.mid(e + 1).toInt();
    const int dot = mantissa.indexOf(u'.');
    const int decimals = dot >= 0 ? int(mantissa.size()) - dot - 1 : 0;
    if (dot >= 0)
        mantissa.remove(dot, 1);
    // The zeros make up what the mantissa's own decimals don't cover; the lower bound of 0 keeps
    // the count from going negative.
    return mantissa + QString(std::max(0, exponent - decimals), u'0');
}

// Puts a comma wherever the number of digits still to come is a multiple of three: "1234567" gets
// one before index 1 (6 left) and one before index 4 (3 left), giving "1,234,567". The argument
// must be bare digits, because a sign would be counted as one: "-123" would become "-,123".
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

// Uses the list model's own conversion, so a text made by a rule and one made by the model spell
// the same value alike.
QString text(const QVariant &v)
{
    return RecordListModel::valueText(v);
}

// Tells whether a value counts as present in the script sense, which is what either() builds its
// fallbacks on. Kind 1 is the number case, with the value in raw, so a numeric 0 is treated as not
// given. A false flag is tested by its type, independent of how it is spelled as text.
bool given(const QVariant &v)
{
    quint8 kind = 0;
    double raw = 0;
    const QString t = RecordListModel::valueText(v, &kind, &raw);
    if (kind == 0 || t.isEmpty())
        return false;
    if (kind == 1 && raw == 0)
        return false;
    if (v.metaType().id() == QMetaType::Bool && !v.toBool())
        return false;
    return true;
}

// Reads a value as a number the way the script engine would for these cases: null and blank text
// are 0, a missing value is NaN, a decimal text is its value and other text is NaN. Callers choose
// what NaN means for them; the order amounts, for instance, turn it into 0.
double numeric(const QVariant &v)
{
    quint8 kind = 0;
    double raw = 0;
    const QString s = RecordListModel::valueText(v, &kind, &raw);
    if (kind == 1)
        return raw;
    // This has to come before the string test below, since a null that is not a string would
    // otherwise end as NaN instead of 0.
    if (!v.isValid() || v.isNull())
        return v.isValid() ? 0 : kNaN;
    if (v.metaType().id() != QMetaType::QString)
        return kNaN;
    QString t = jsTrimmed(s);
    if (t.isEmpty())
        return 0;
    if (!isDecimal(t))
        return kNaN;
    // A plain decimal now; spell it the way every reader takes.
    const int dot = t.indexOf(u'.');
    // Fills in the digit missing beside the point: "5." becomes "5.0", ".5" becomes "0.5" and
    // "-.5" becomes "-0.5". The zero after the point goes in first, because inserting before the
    // point would shift it and make dot stale.
    if (dot >= 0) {
        if (dot + 1 >= t.size() || !t.at(dot + 1).isDigit())
            t.insert(dot + 1, u'0');
        if (dot == 0 || !t.at(dot - 1).isDigit())
            t.insert(dot, u'0');
    }
    bool ok = false;
    const double n = t.toDouble(&ok);
    // A text that passes the grammar can still be too large for a double, such as "1e999"; Qt
    // reports that as a failure and it becomes NaN here.
    return ok ? n : kNaN;
}

// Prints an amount with grouped thousands and the currency sign: -1234.5 gives the digits
// "1234.50" and then "-1,234.50 ₫". NaN and the infinities print as 0. The sign is kept apart from
// the digits so that it doesn't disturb the grouping.
QString money(double n)
{
    static const QString suffix = QStringLiteral(u" ₫");
    if (!std::isfinite(n))
        n = 0;
    // The small tolerance hides rounding residue of binary fractions: 1500.00001 prints as
    // "1,500", while 1500.5 prints as "1,500.50".
    const int places = std::fabs(n - std::trunc(n)) > 0.0001 ? 2 : 0;
    const bool negative = n < 0;
    // From 1e21 on the script engine writes a positive amount as its
    // shortest digits padded with zeros (its own fixed form would be an
    // exponent) and a negative one in full; the lists do the same.
    const QString fixed =
        n >= 1e21 ? withoutExponent(QJSValue(n).toString()) : QString::number(std::fabs(n), 'f', places);
    // One string, written once: a list makes three of these per row.
    const qsizetype dot = fixed.indexOf(u'.');
    const qsizetype whole = dot >= 0 ? dot : fixed.size();
    QString out;
    // An upper bound for the sign, the whole digits, their commas, the fraction and the suffix, so
    // the appends below need no second allocation. For six whole digits it allows two commas where
    // one is used.
    out.reserve(1 + whole + whole / 3 + (fixed.size() - whole) + suffix.size());
    if (negative)
        out += u'-';
    for (qsizetype i = 0; i < whole; ++i) {
        if (i > 0 && (whole - i) % 3 == 0)
            out += u',';
        out += fixed.at(i);
    }
    // Copies the rest from the point onwards as it is; without a fraction whole equals the size
    // and nothing is added.
    out.append(fixed.constData() + whole, fixed.size() - whole);
    out += suffix;
    return out;
}

} // namespace rowtext

namespace {

using namespace rowtext;

// Hands out a reference into the variant's own storage to avoid copying the map, so the variant
// must outlive the reference. That is why callers keep the nested value in a local variable first.
// For another type it is a shared empty map, in which each lookup gives a missing value.
inline const QVariantMap &asMap(const QVariant &v)
{
    static const QVariantMap empty;
    return v.metaType().id() == QMetaType::QVariantMap ? *static_cast<const QVariantMap *>(v.constData()) : empty;
}

// Tests the exact stored type; a value that could merely be converted to a map does not count.
inline bool isMap(const QVariant &v)
{
    return v.metaType().id() == QMetaType::QVariantMap;
}

// `a` unless it is missing, null, "", 0 or false.
inline QString either(const QVariant &a, const QString &fallback)
{
    // The fallback is an argument and therefore already built when the choice is made. Nested
    // calls read from the outside in: either(a, either(b, x)) prefers a, then b, then x.
    return given(a) ? text(a) : fallback;
}

// ---- Orders ----------------------------------------------------------------
// Money as "1,234 ₫", the order number "SWO" + (1000 + position) when the
// record has none, the route without the form's empty-container tags. The
// search looks in the record's own number, customer, places and plate, in
// lower case, joined by U+0001 so a query never spans two of them; the chip
// compares the record's own status.

#define VESK_JS_SPACE                                                                                                  \
    "[\\t\\n\\x0B\\f\\r \\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}\\x{FEFF}]"

} // namespace

// Builds "pickup → delivery", with a default place for an empty end, and strips the form's tags:
// "[Lấy rỗng: A] B" and "C [Trả rỗng: D]" give "B → C". The result depends on nothing but the two
// arguments, which is what allows it to be cached under them.
QString rowtext::route(const QString &pickup, const QString &delivery)
{
    static const QString kOrigin = QStringLiteral(u"Cảng Cát Lái, TP.HCM");
    static const QString kDestination = QStringLiteral(u"KCN VSIP 1, Thuận An, Bình Dương");
    // The name inside a tag runs to the first closing bracket. This pattern takes the spaces after
    // its tag and the next one those before its tag, so no gap is left at either end of the route.
    static const QRegularExpression pickupTag(QStringLiteral(u"\\[Lấy rỗng: [^\\]]+\\]" VESK_JS_SPACE "*"));
    static const QRegularExpression returnTag(QStringLiteral(VESK_JS_SPACE u"*\\[Trả rỗng: [^\\]]+\\]"));
    // Orders go between the same few depots and ports: each pair's text is
    // made once and shared by every row that has it.
    thread_local QHash<QString, QHash<QString, QString>> made;
    // Counts the texts across the inner tables, as the size of the outer one would give just the
    // number of pickups. Being per thread, cache and counter need no lock.
    thread_local int madeCount = 0;
    // Creates the inner table for a pickup seen for the first time. The reference holds as long as
    // the outer table isn't changed.
    auto &byDelivery = made[pickup];
    const auto known = byDelivery.constFind(delivery);
    if (known != byDelivery.constEnd())
        return *known;
    QString route =
        (pickup.isEmpty() ? kOrigin : pickup) + QStringLiteral(u" → ") + (delivery.isEmpty() ? kDestination : delivery);
    // Both patterns need an opening bracket, so routes without one skip the regular expressions.
    if (route.contains(u'[')) {
        route.remove(pickupTag);
        route.remove(returnTag);
    }
    // Bounds the memory: the 4097th text empties the cache and starts it anew. Clearing destroys
    // the table byDelivery refers to, so this branch must go through made[pickup] again and not
    // use that reference.
    if (++madeCount > 4096) {
        made.clear();
        madeCount = 0;
        made[pickup].insert(delivery, route);
    } else {
        byDelivery.insert(delivery, route);
    }
    return route;
}

namespace {

// The shown texts of an order, fallbacks included, together with two fields that hold what the
// record itself says, for searching and filtering.
struct OrderRow
{
    QString status, orderNo, orderDate, customerName, truckPlate, route, sellingText, buyingText, profitText;
    QString search; // the record's own number, customer, places and plate, lower case
    // Stays empty when the record has no status, although the shown status is then PENDING.
    QString ownStatus;
};

// Reads the record's fields once, then builds the shown texts and the search text from them. The
// two differ on purpose wherever a fallback is shown, so new fallbacks belong in the row fields
// and not in the variables the search text uses.
OrderRow orderRow(const RuleInput &in)
{
    const QVariantMap &o = in.record;
    const int position = in.position;
    static const QString kDefaultCustomer = QStringLiteral(u"Đối tác Varoravud");
    static const QString kDefaultPlate = QStringLiteral(u"Chưa phân công");
    const QString status = text(o.value(QStringLiteral("status")));
    QString orderNo = text(o.value(QStringLiteral("orderNo")));
    if (orderNo.isEmpty())
        orderNo = text(o.value(QStringLiteral("orderCode")));
    // Must be taken before the generated number is filled in below, or a search would find numbers
    // the record doesn't have. It also accepts the record's "code", which is searchable but not
    // shown as the order number.
    const QString searchedNo = orderNo.isEmpty() ? text(o.value(QStringLiteral("code"))) : orderNo;
    // The generated number follows the row's position: position 3 gives "SWO1003". It therefore
    // changes when the record moves.
    if (orderNo.isEmpty())
        orderNo = QStringLiteral("SWO") + QString::number(1000 + position);
    const QVariant customer = o.value(QStringLiteral("customer"));
    // A nested customer object takes precedence over the flat customerName, even if its own name
    // is empty; the truck below works the same way.
    const bool nestedCustomer = isMap(customer);
    const QString customerName = nestedCustomer ? text(asMap(customer).value(QStringLiteral("name")))
                                                : text(o.value(QStringLiteral("customerName")));
    const QVariant truck = o.value(QStringLiteral("truck"));
    const bool nestedTruck = isMap(truck);
    const QString plate = nestedTruck ? text(asMap(truck).value(QStringLiteral("plateNumber")))
                                      : text(o.value(QStringLiteral("plateNumber")));
    const QString pickup = text(o.value(QStringLiteral("pickupLocation")));
    const QString delivery = text(o.value(QStringLiteral("deliveryLocation")));
    double selling = numeric(o.value(QStringLiteral("totalSellingAmount")));
    if (std::isnan(selling))
        selling = 0;
    double buying = numeric(o.value(QStringLiteral("totalBuyingAmount")));
    if (std::isnan(buying))
        buying = 0;
    // A stored profit of 0 is treated like a missing one and worked out anew: selling 5000000 and
    // buying 4200000 give 800000, shown as "800,000 ₫".
    double profit = numeric(o.value(QStringLiteral("profitAmount")));
    if (std::isnan(profit) || profit == 0)
        profit = selling - buying;

    OrderRow row;
    row.status = status.isEmpty() ? QStringLiteral("PENDING") : status;
    row.orderNo = orderNo;
    // An ISO date-time keeps just its date part; a shorter text stays whole.
    row.orderDate = text(o.value(QStringLiteral("orderDate"))).left(10);
    // The default name is for records without a nested customer. A nested one with an empty name
    // shows as blank.
    row.customerName = nestedCustomer || !customerName.isEmpty() ? customerName : kDefaultCustomer;
    row.truckPlate = nestedTruck || !plate.isEmpty() ? plate : kDefaultPlate;
    row.route = route(pickup, delivery);
    row.sellingText = money(selling);
    row.buyingText = money(buying);
    row.profitText = money(profit);
    const QChar brk(0x0001);
    QString hay;
    // The extra 8 covers the four separators. This is a size hint: when origin or destination is
    // used below, the text may grow past it.
    hay.reserve(searchedNo.size() + customerName.size() + pickup.size() + delivery.size() + plate.size() + 8);
    hay += searchedNo;
    hay += brk;
    hay += customerName;
    hay += brk;
    // An order without a pickup is searched by its origin, and likewise by its destination without
    // a delivery, although the route shows the default places in those cases.
    hay += pickup.isEmpty() ? text(o.value(QStringLiteral("origin"))) : pickup;
    hay += brk;
    hay += delivery.isEmpty() ? text(o.value(QStringLiteral("destination"))) : delivery;
    hay += brk;
    hay += plate;
    // Makes the search text lower case once per row, so a query has to be lower case as well to
    // match. The text is moved from, so hay must not be read after this.
    row.search = std::move(hay).toLower();
    row.ownStatus = status;
    return row;
}

// ---- Customers -------------------------------------------------------------
// The code falls back to "CUST-" + (100 + position); the search looks in the
// code, the record's own short name, the name, tax code, phone and e-mail.

struct CustomerRow
{
    // Here shortName may hold the code as a stand-by for showing, while ownShortName is empty
    // unless the record has a short name.
    QString status, code, shortName, name, taxCode, ownShortName, phone, email;
};

// Fills the row through either(), so a field holding 0, false or "" counts as missing and the next
// candidate is tried.
CustomerRow customerRow(const RuleInput &in)
{
    const QVariantMap &c = in.record;
    const int position = in.position;
    static const QString kDefaultName = QStringLiteral(u"Đối tác Varoravud");
    const QString ownCode =
        either(c.value(QStringLiteral("customerCode")), either(c.value(QStringLiteral("code")), {}));
    // Position 5 gives "CUST-105". The generated code is also the short name shown when the record
    // has none.
    const QString code = ownCode.isEmpty() ? QStringLiteral("CUST-") + QString::number(100 + position) : ownCode;
    const QVariant active = c.value(QStringLiteral("isActive"));
    // A real boolean isActive decides alone. With a flag of another type, or none, the customer is
    // inactive if the status is exactly the text "INACTIVE" and active in the other cases, a
    // missing status included.
    const bool isActive = active.metaType().id() == QMetaType::Bool
        ? active.toBool()
        : !(c.value(QStringLiteral("status")).metaType().id() == QMetaType::QString
            && c.value(QStringLiteral("status")).toString() == QLatin1String("INACTIVE"));
    CustomerRow row;
    row.status = isActive ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE");
    row.code = code;
    row.shortName = either(c.value(QStringLiteral("shortName")), code);
    row.name = either(c.value(QStringLiteral("name")), either(c.value(QStringLiteral("englishName")), kDefaultName));
    row.taxCode = either(c.value(QStringLiteral("taxId")), either(c.value(QStringLiteral("taxCode")), {}));
    row.ownShortName = either(c.value(QStringLiteral("shortName")), {});
    row.phone = either(c.value(QStringLiteral("phone")), {});
    row.email = either(c.value(QStringLiteral("email")), {});
    return row;
}

// ---- Trucks ----------------------------------------------------------------
// Sample fallbacks for a record without them; the search looks in the
// record's own plate, driver and phone only.

struct TruckRow
{
    QString status, plateNumber, capacity, driverName, driverPhone;
    QString ownPlate, ownDriver, ownPhone; // searched: the record's own texts, no fallbacks
};

// Reads plate, driver and phone twice where needed: once with a sample text for showing and once
// without, so that a search can't match a sample.
TruckRow truckRow(const RuleInput &in)
{
    const QVariantMap &t = in.record;
    TruckRow row;
    row.status = either(t.value(QStringLiteral("status")), QStringLiteral("ACTIVE"));
    // Position 4 gives "29C-1004".
    row.plateNumber =
        either(t.value(QStringLiteral("plateNumber")), QStringLiteral("29C-") + QString::number(1000 + in.position));
    // The unit is added after the choice, so a record with 8 shows "8 Tấn" and one without a
    // capacity "15 Tấn".
    row.capacity = either(t.value(QStringLiteral("payloadCapacity")), QStringLiteral("15")) + QStringLiteral(u" Tấn");
    row.driverName = either(t.value(QStringLiteral("driverName")), QStringLiteral(u"Nguyễn Văn Tài"));
    // The record's phone under either name before the sample number: a real
    // number must never show as the sample one.
    row.ownPhone = either(t.value(QStringLiteral("driverPhone")), either(t.value(QStringLiteral("phone")), {}));
    // Derived from ownPhone, which must therefore be set first.
    row.driverPhone = row.ownPhone.isEmpty() ? QStringLiteral("0909123456") : row.ownPhone;
    row.ownPlate = either(t.value(QStringLiteral("plateNumber")), {});
    row.ownDriver = either(t.value(QStringLiteral("driverName")), {});
    return row;
}

// ---- Staff -----------------------------------------------------------------
// The first role's code, else the plain role, else STAFF; no status is ACTIVE.

struct UserRow
{
    // All fields are text, the active flag too: it holds "true" or "false" and the rule table
    // marks it as a boolean cell.
    QString status, username, fullName, email, phone, role, active;
};

UserRow userRow(const RuleInput &in)
{
    const QVariantMap &u = in.record;
    const QString status = text(u.value(QStringLiteral("status")));
    UserRow row;
    // The default is applied before the active flag is worked out, so a user without a status
    // counts as active.
    row.status = status.isEmpty() ? QStringLiteral("ACTIVE") : status;
    row.username = text(u.value(QStringLiteral("username")));
    row.fullName = text(u.value(QStringLiteral("fullName")));
    row.email = text(u.value(QStringLiteral("email")));
    row.phone = text(u.value(QStringLiteral("phone")));
    // Active only while the status says so and isActive is not false.
    const QVariant flag = u.value(QStringLiteral("isActive"));
    // Just a stored boolean false switches the user off; a missing flag, or one kept as text or a
    // number, does not.
    const bool off = flag.metaType().id() == QMetaType::Bool && !flag.toBool();
    row.active = row.status == QLatin1String("ACTIVE") && !off ? QStringLiteral("true") : QStringLiteral("false");
    const QVariant roles = u.value(QStringLiteral("roles"));
    const QVariantList list = roles.toList();
    // The type is tested beside the converted list because toList() also converts a string list,
    // which here goes on to the plain role. With a non-empty list the first entry alone decides:
    // if it is no object or has no code, the role is empty and not STAFF.
    if (roles.metaType().id() == QMetaType::QVariantList && !list.isEmpty())
        row.role = isMap(list.first()) ? text(asMap(list.first()).value(QStringLiteral("code"))) : QString();
    else
        row.role = text(u.value(QStringLiteral("role"))).isEmpty() ? QStringLiteral("STAFF")
                                                                   : text(u.value(QStringLiteral("role")));
    return row;
}

// ---- Debts -----------------------------------------------------------------
// Amounts as money text (unreadable ones as 0), the partner's name, else its
// code, else a fallback; an overdue debt counts 5 days.

bool filled(const QVariant &v)
{
    // Blank text counts as empty here, unlike in given(), while a numeric 0 counts as filled.
    // Trimming serves the test; the callers show the text untrimmed.
    return !jsTrimmed(text(v)).isEmpty();
}

// Unlike numeric(), this also turns infinities into 0, so the result can go straight into money()
// and into a number cell.
double amountOf(const QVariant &v)
{
    const double n = numeric(v);
    return std::isfinite(n) ? n : 0;
}

struct DebtRow
{
    // The remaining debt is held twice: as money text for showing and as a plain number for the
    // number cell.
    QString partner, type, totalDebt, paid, remaining, remainingNum, overdueDays, status;
};

// Needs no position or context; the partner comes from the nested customer alone, and a record
// without one shows the general label.
DebtRow debtRow(const RuleInput &in)
{
    const QVariantMap &d = in.record;
    const QVariant customer = d.value(QStringLiteral("customer"));
    QString partner = QStringLiteral(u"Khách hàng / Đối tác");
    if (isMap(customer)) {
        const QVariantMap &c = asMap(customer);
        if (filled(c.value(QStringLiteral("name"))))
            partner = text(c.value(QStringLiteral("name")));
        else if (filled(c.value(QStringLiteral("code"))))
            partner = text(c.value(QStringLiteral("code")));
    }
    const QVariant type = d.value(QStringLiteral("type"));
    const double remaining = amountOf(d.value(QStringLiteral("remainingAmount")));
    const QVariant status = d.value(QStringLiteral("status"));
    // The comparison is exact, so a status in lower case is not overdue and counts 0 days.
    const bool overdue = status.metaType().id() == QMetaType::QString && status.toString() == QLatin1String("OVERDUE");
    DebtRow row;
    row.partner = partner;
    // There are two labels, and the second covers whatever is not exactly "RECEIVABLE", a missing
    // type included.
    row.type = type.metaType().id() == QMetaType::QString && type.toString() == QLatin1String("RECEIVABLE")
        ? QStringLiteral(u"Khách hàng (131)")
        : QStringLiteral(u"Nhà xe / NCC (331)");
    row.totalDebt = money(amountOf(d.value(QStringLiteral("totalAmount"))));
    row.paid = money(amountOf(d.value(QStringLiteral("paidAmount"))));
    row.remaining = money(remaining);
    // Comes from the same double as the money text above, so the two can't disagree about an
    // unreadable amount: both are 0.
    row.remainingNum = RecordListModel::valueText(remaining);
    row.overdueDays = overdue ? QStringLiteral("5") : QStringLiteral("0");
    row.status = filled(status) ? text(status) : QStringLiteral("ACTIVE");
    return row;
}

// ---- Fares -----------------------------------------------------------------
// The record as it is, with its activity (only false is inactive), group and
// local name as texts.

struct FareRow
{
    QString activityLabel, groupDisplay, localNameDisplay;
};

// Makes the three added texts; the record's own fields reach the list through the withRecord flag
// set in rules(). A missing isActive, or one that is not a boolean, reads as active.
FareRow fareRow(const RuleInput &in)
{
    const QVariant active = in.record.value(QStringLiteral("isActive"));
    const bool inactive = active.metaType().id() == QMetaType::Bool && !active.toBool();
    // The values are matched to the members by position, so their order must follow the
    // declaration of FareRow.
    return {inactive ? QStringLiteral("Inactive") : QStringLiteral("Active"),
            text(in.record.value(QStringLiteral("fareGroup"))), text(in.record.value(QStringLiteral("localName")))};
}


// ---- Cash vouchers (and the cash book's detail) -------------------------------
// The row a voucher record makes, as the voucher form and the cash book read
// it: the type as RECEIPT or PAYMENT with its name in the view's language,
// the amount as "1,234" and as a number, the foreign amount (the amount over
// the rate when the record has none), the partner (the linked customer, else
// the payer), the date's first ten characters, the description before the
// split marker, the account names (the chart's when the record has none) and
// the debit/credit lines: those kept in the notes after the marker, else one
// from the record's own accounts. The context holds `isEn` and `accounts`
// (code to name); once the chart is known, a line's empty names are filled.

const QString kSplitMarker = QStringLiteral("\n[SPLIT_ACC]:");

// A record number: finite, else NaN (missing and null too).
double recordNumber(const QVariant &v)
{
    // numeric() reads null as 0; catching it here lets the voucher tell "no amount given" from a
    // number. Blank text still reads as 0.
    if (!v.isValid() || v.isNull())
        return kNaN;
    const double n = numeric(v);
    return std::isfinite(n) ? n : kNaN;
}

// A number as the views print it: "1,234", two decimals only with a fraction.
QString plainAmount(double n)
{
    // The test for 0 also replaces negative zero, which would otherwise print as "-0".
    if (!std::isfinite(n) || n == 0)
        n = 0;
    const int places = std::fabs(n - std::trunc(n)) > 0.0001 ? 2 : 0;
    QString fixed;
    if (std::fabs(n) >= 1e21) {
        // The script engine writes these with an exponent; the digits are its.
        static const QRegularExpression exp(QStringLiteral("^(-?)(\\d+)(?:\\.(\\d+))?e\\+(\\d+)$"));
        const QString js = QJSValue(n).toString();
        const QRegularExpressionMatch m = exp.match(js);
        if (m.hasMatch()) {
            // For "1.5e+21" the digits are "1" and "5", and 21 - 1 = 20 zeros follow, 22 digits in
            // all. For "1e+21" the third group is empty and 21 zeros follow.
            fixed = m.captured(1) + m.captured(2) + m.captured(3);
            fixed += QString(m.captured(4).toInt() - int(m.captured(3).size()), u'0');
        } else {
            fixed = js;
        }
    } else {
        fixed = QString::number(n, 'f', places);
    }
    // The sign comes off before grouping, as groupThousands counts each character as a digit:
    // "-1234.50" becomes "-", "1,234" and ".50".
    QString sign;
    if (fixed.startsWith(u'-')) {
        sign = QStringLiteral("-");
        fixed.remove(0, 1);
    }
    const int dot = fixed.indexOf(u'.');
    return sign + groupThousands(dot >= 0 ? fixed.left(dot) : fixed) + (dot >= 0 ? fixed.mid(dot) : QString());
}

// Looks the code up without surrounding spaces. An empty or unknown code gives empty text, which
// callers treat as a name still to be filled.
QString accountName(const QVariantMap &accounts, const QVariant &code)
{
    const QString c = jsTrimmed(text(code));
    if (c.isEmpty())
        return QString();
    const auto it = accounts.constFind(c);
    return it == accounts.constEnd() ? QString() : text(*it);
}

// The objects of the JSON array after the marker; none when there is no
// marker or no readable array.
QJsonArray splitLines(const QString &notes)
{
    QJsonArray out;
    // The marker starts with a line break, so the same words in the middle of a line don't count.
    // The first marker is the one used, here and in voucherRow, so the description and the lines
    // are cut at the same place.
    const int at = int(notes.indexOf(kSplitMarker));
    if (at < 0)
        return out;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(jsTrimmed(notes.mid(at + kSplitMarker.size())).toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        return out;
    // Entries that are no objects are dropped, so the code that reads the lines can call
    // toObject() without losing anything. An array holding none gives an empty result, and
    // voucherRow then builds its single line.
    for (const QJsonValue &v : doc.array()) {
        if (v.isObject())
            out.append(v);
    }
    return out;
}

// A text as a JSON string. The lines' JSON is only ever read back, so any
// valid spelling does.
void appendJsonString(QString &out, const QString &text)
{
    out += u'"';
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'"' || u == u'\\') {
            out += u'\\';
            out += c;
        } else if (u < 0x20) {
            out += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    out += u'"';
}

// Writes a string directly and leaves other values to Qt's JSON writer, so the two paths together
// cover whatever a line may contain.
void appendJsonValue(QString &out, const QJsonValue &value)
{
    if (value.isString()) {
        appendJsonString(out, value.toString());
        return;
    }
    // Numbers, flags, null and nested values as the JSON writer spells them.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    // A JSON document holds an array or an object, not a bare value, so the value was wrapped in
    // an array: 12.5 is written as "[12.5]", and cutting one character from both ends leaves
    // "12.5".
    out += QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}

// The lines as JSON, the line's own members first in the form's order.
QString linesJson(const QJsonArray &lines)
{
    // QJsonObject keeps its keys sorted, so the form's order has to be given here.
    static const QStringList order = {QStringLiteral("debitCode"), QStringLiteral("debitName"),
                                      QStringLiteral("creditCode"), QStringLiteral("creditName"),
                                      QStringLiteral("amount")};
    QString out = QStringLiteral("[");
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QJsonObject line = lines.at(i).toObject();
        QStringList keys;
        for (const QString &k : order) {
            if (line.contains(k))
                keys.append(k);
        }
        // Members outside the known five follow in sorted order, so whatever else the notes hold
        // for a line is passed on.
        for (const QString &k : line.keys()) {
            if (!order.contains(k))
                keys.append(k);
        }
        if (i > 0)
            out += u',';
        out += u'{';
        for (qsizetype k = 0; k < keys.size(); ++k) {
            if (k > 0)
                out += u',';
            appendJsonString(out, keys.at(k));
            out += u':';
            appendJsonValue(out, line.value(keys.at(k)));
        }
        out += u'}';
    }
    return out + u']';
}

// A voucher as the form and the cash book need it. The amount is there as grouped text and as a
// plain number, and accountingLines is itself JSON text.
struct VoucherRow
{
    QString id, voucherNo, type, typeName, amount, amountNum, foreignAmountNum, customerId, partnerCode, partner, date,
        desc, debitAccountCode, debitAccountName, creditAccountCode, creditAccountName, accountingLines, currencyCode,
        exchangeRate;
};

// Works in steps that build on one another: numbers, type, notes and description, accounting
// lines, then the row. The account names depend on the context's chart, so the same record can
// give another row once the chart is there.
VoucherRow voucherRow(const RuleInput &in)
{
    const QVariantMap &e = in.record;
    const QVariantMap &context = in.context;
    const bool isEn = context.value(QStringLiteral("isEn")).toBool();
    const QVariantMap accounts = context.value(QStringLiteral("accounts")).toMap();
    const QVariant customerValue = e.value(QStringLiteral("customer"));
    const bool hasCustomer = isMap(customerValue);
    const QVariantMap &customer = asMap(customerValue);

    double amount = recordNumber(e.value(QStringLiteral("amount")));
    if (std::isnan(amount))
        amount = 0;
    double rate = recordNumber(e.value(QStringLiteral("exchangeRate")));
    // A rate of 0 can't be divided by, so it is replaced by 1 like a missing one; the row's
    // exchangeRate then shows 1 too.
    if (std::isnan(rate) || rate == 0)
        rate = 1;
    double foreign = recordNumber(e.value(QStringLiteral("foreignAmount")));
    // An amount of 2500000 at a rate of 25000 gives 100. A stored 0 is worked out in the same way,
    // and with a negative rate the amount is taken undivided.
    if (std::isnan(foreign) || foreign == 0)
        foreign = rate > 0 ? amount / rate : amount;

    const QVariant typeValue = e.value(QStringLiteral("type"));
    const QString typeText = typeValue.metaType().id() == QMetaType::QString ? typeValue.toString() : QString();
    // Two spellings mean a receipt; anything else, a missing type included, is a payment.
    const bool receipt = typeText == QLatin1String("INCOME") || typeText == QLatin1String("RECEIPT");

    QString notes = text(e.value(QStringLiteral("notes")));
    const QVariant category = e.value(QStringLiteral("category"));
    // The category's name stands in for empty notes before the marker is looked for, so
    // description and lines are both taken from the same text.
    if (notes.isEmpty() && isMap(category))
        notes = text(asMap(category).value(QStringLiteral("name")));
    const int at = int(notes.indexOf(kSplitMarker));
    // Without a marker the notes are the description as they stand, untrimmed.
    const QString desc = at >= 0 ? jsTrimmed(notes.left(at)) : notes;

    const QVariant debitCode = e.value(QStringLiteral("debitAccountCode"));
    const QVariant creditCode = e.value(QStringLiteral("creditAccountCode"));
    const QString debitName = text(e.value(QStringLiteral("debitAccountName")));
    const QString creditName = text(e.value(QStringLiteral("creditAccountName")));

    QJsonArray lines = splitLines(notes);
    // Lines kept in the notes win over the record's own accounts. The single line built here has
    // the amount as text, "1,234" for 1234, and leaves it empty unless it is above 0.
    if (lines.isEmpty()) {
        lines.append(QJsonObject{
            {QStringLiteral("debitCode"), text(debitCode)},
            {QStringLiteral("debitName"), debitName.isEmpty() ? accountName(accounts, debitCode) : debitName},
            {QStringLiteral("creditCode"), text(creditCode)},
            {QStringLiteral("creditName"), creditName.isEmpty() ? accountName(accounts, creditCode) : creditName},
            {QStringLiteral("amount"), amount > 0 ? plainAmount(amount) : QString()}});
    }
    // Runs for both the kept and the built lines. Without a chart there is nothing to look names
    // up in, so the lines stay as they are.
    if (!accounts.isEmpty()) {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QJsonObject line = lines.at(i).toObject();
            for (const auto &[codeKey, nameKey] : {std::pair{"debitCode", "debitName"}, {"creditCode", "creditName"}}) {
                const QVariant code = line.value(QLatin1String(codeKey)).toVariant();
                // A name already in the line is kept, even if the chart has another one for that
                // code. A code the chart doesn't know gets an empty name.
                if (!text(code).isEmpty() && text(line.value(QLatin1String(nameKey)).toVariant()).isEmpty())
                    line.insert(QLatin1String(nameKey), accountName(accounts, code));
            }
            // toObject() gave a copy, so the changed line has to be put back into the array.
            lines.replace(i, line);
        }
    }

    // The record's own id comes first and the linked customer's second.
    QString customerId = text(e.value(QStringLiteral("customerId")));
    if (customerId.isEmpty() && hasCustomer)
        customerId = text(customer.value(QStringLiteral("id")));
    const QString currency = text(e.value(QStringLiteral("currencyCode")));

    VoucherRow row;
    row.id = text(e.value(QStringLiteral("id")));
    row.voucherNo = text(e.value(QStringLiteral("entryNo")));
    row.type = receipt ? QStringLiteral("RECEIPT") : QStringLiteral("PAYMENT");
    row.typeName = receipt ? (isEn ? QStringLiteral("Receipt") : QStringLiteral(u"Phiếu Thu"))
                           : (isEn ? QStringLiteral("Payment") : QStringLiteral(u"Phiếu Chi"));
    row.amount = plainAmount(amount);
    row.amountNum = RecordListModel::valueText(amount);
    row.foreignAmountNum = RecordListModel::valueText(foreign);
    row.customerId = customerId;
    row.partnerCode = hasCustomer ? text(customer.value(QStringLiteral("customerCode"))) : QString();
    // The linked customer decides as soon as there is one: if its name is empty, the partner is
    // empty and the payer is not used.
    row.partner =
        hasCustomer ? text(customer.value(QStringLiteral("name"))) : text(e.value(QStringLiteral("payerReceiver")));
    row.date = text(e.value(QStringLiteral("entryDate"))).left(10);
    row.desc = desc;
    row.debitAccountCode = text(debitCode);
    // The same choice as for the built line: the record's own name, else the chart's. The code
    // beside it is shown as stored, though the lookup trims it.
    row.debitAccountName = debitName.isEmpty() ? accountName(accounts, debitCode) : debitName;
    row.creditAccountCode = text(creditCode);
    row.creditAccountName = creditName.isEmpty() ? accountName(accounts, creditCode) : creditName;
    // Written last from the lines, after the missing names have been filled in.
    row.accountingLines = linesJson(lines);
    row.currencyCode = currency.isEmpty() ? QStringLiteral("VND") : currency;
    row.exchangeRate = RecordListModel::valueText(rate);
    return row;
}

// ---- Roles -----------------------------------------------------------------
// A role card: its code, its name and its description (else the short one
// the built-in roles carry).

struct RoleRow
{
    QString code, name, description;
};

// Passes code and name through as they are; a role without them shows empty texts.
RoleRow roleRow(const RuleInput &in)
{
    const QVariantMap &r = in.record;
    const QVariant description = r.value(QStringLiteral("description"));
    // A missing, null or empty description gives way to the short one. A text of spaces counts as
    // set.
    const bool set = description.isValid() && !description.isNull()
        && !(description.metaType().id() == QMetaType::QString && description.toString().isEmpty());
    // Matched to the members by position, so keep the order of RoleRow.
    return {text(r.value(QStringLiteral("code"))), text(r.value(QStringLiteral("name"))),
            set ? text(description) : text(r.value(QStringLiteral("desc")))};
}

// Builds the table on the first call and keeps it for the rest of the run; C++ makes that first
// call thread-safe. The quoted cell names are what the rows are known by outside, so renaming one
// changes the interface, while a struct member can be renamed freely. A new list needs its struct,
// its function and an entry here.
const QHash<QString, RowRule> &rules()
{
    using K = CellKind;
    static const QHash<QString, RowRule> all = [] {
        QHash<QString, RowRule> r;
        // The names with a leading underscore carry the record's own values for searching and
        // filtering; trucks follow the same habit.
        r.insert(QStringLiteral("orders"),
                 RowRule::of<OrderRow>(&orderRow,
                                       {{"status", &OrderRow::status},
                                        {"orderNo", &OrderRow::orderNo},
                                        {"orderDate", &OrderRow::orderDate},
                                        {"customerName", &OrderRow::customerName},
                                        {"truckPlate", &OrderRow::truckPlate},
                                        {"route", &OrderRow::route},
                                        {"sellingText", &OrderRow::sellingText},
                                        {"buyingText", &OrderRow::buyingText},
                                        {"profitText", &OrderRow::profitText},
                                        {"_search", &OrderRow::search},
                                        {"_status", &OrderRow::ownStatus}}));
        r.insert(QStringLiteral("customers"),
                 RowRule::of<CustomerRow>(&customerRow,
                                          {{"status", &CustomerRow::status},
                                           {"code", &CustomerRow::code},
                                           {"shortName", &CustomerRow::shortName},
                                           {"name", &CustomerRow::name},
                                           {"taxCode", &CustomerRow::taxCode},
                                           {"ownShortName", &CustomerRow::ownShortName},
                                           {"phone", &CustomerRow::phone},
                                           {"email", &CustomerRow::email}}));
        r.insert(QStringLiteral("trucks"),
                 RowRule::of<TruckRow>(&truckRow,
                                       {{"status", &TruckRow::status},
                                        {"plateNumber", &TruckRow::plateNumber},
                                        {"capacity", &TruckRow::capacity},
                                        {"driverName", &TruckRow::driverName},
                                        {"driverPhone", &TruckRow::driverPhone},
                                        {"_plate", &TruckRow::ownPlate},
                                        {"_driver", &TruckRow::ownDriver},
                                        {"_phone", &TruckRow::ownPhone}}));
        // A cell's kind matters where the text stands for something else: here "true" or "false"
        // is marked as a boolean. Cells without a kind take the default one.
        r.insert(QStringLiteral("users"),
                 RowRule::of<UserRow>(&userRow,
                                      {{"status", &UserRow::status},
                                       {"username", &UserRow::username},
                                       {"fullName", &UserRow::fullName},
                                       {"email", &UserRow::email},
                                       {"phone", &UserRow::phone},
                                       {"role", &UserRow::role},
                                       {"active", &UserRow::active, K::Bool}}));
        r.insert(QStringLiteral("debts"),
                 RowRule::of<DebtRow>(&debtRow,
                                      {{"partner", &DebtRow::partner},
                                       {"type", &DebtRow::type},
                                       {"totalDebt", &DebtRow::totalDebt},
                                       {"paid", &DebtRow::paid},
                                       {"remaining", &DebtRow::remaining},
                                       {"remainingNum", &DebtRow::remainingNum, K::Number},
                                       {"overdueDays", &DebtRow::overdueDays, K::Number},
                                       {"status", &DebtRow::status}}));
        RowRule fares = RowRule::of<FareRow>(&fareRow,
                                             {{"activityLabel", &FareRow::activityLabel},
                                              {"groupDisplay", &FareRow::groupDisplay},
                                              {"localNameDisplay", &FareRow::localNameDisplay}});
        // Has to be set before the insert, which stores a copy of the rule; the same goes for
        // readsContext below.
        fares.withRecord = true;
        r.insert(QStringLiteral("fares"), fares);
        RowRule vouchers = RowRule::of<VoucherRow>(&voucherRow,
                                                   {{"id", &VoucherRow::id},
                                                    {"voucherNo", &VoucherRow::voucherNo},
                                                    {"type", &VoucherRow::type},
                                                    {"typeName", &VoucherRow::typeName},
                                                    {"amount", &VoucherRow::amount},
                                                    {"amountNum", &VoucherRow::amountNum, K::Number},
                                                    {"foreignAmountNum", &VoucherRow::foreignAmountNum, K::Number},
                                                    {"customerId", &VoucherRow::customerId},
                                                    {"partnerCode", &VoucherRow::partnerCode},
                                                    {"partner", &VoucherRow::partner},
                                                    {"date", &VoucherRow::date},
                                                    {"desc", &VoucherRow::desc},
                                                    {"debitAccountCode", &VoucherRow::debitAccountCode},
                                                    {"debitAccountName", &VoucherRow::debitAccountName},
                                                    {"creditAccountCode", &VoucherRow::creditAccountCode},
                                                    {"creditAccountName", &VoucherRow::creditAccountName},
                                                    {"accountingLines", &VoucherRow::accountingLines, K::Json},
                                                    {"currencyCode", &VoucherRow::currencyCode},
                                                    {"exchangeRate", &VoucherRow::exchangeRate}});
        // Marks the one rule here whose function reads the context. Another rule that starts using
        // it needs this flag as well.
        vouchers.readsContext = true;
        r.insert(QStringLiteral("vouchers"), vouchers);
        r.insert(QStringLiteral("roles"),
                 RowRule::of<RoleRow>(
                     &roleRow,
                     {{"code", &RoleRow::code}, {"name", &RoleRow::name}, {"description", &RoleRow::description}}));
        return r;
    }();
    return all;
}

} // namespace

// Names are matched exactly, and an unknown one gives a null pointer that the caller must check.
// The pointer leads into the constant table, so it stays valid for the rest of the run and must
// not be deleted.
const RowRule *rowRule(const QString &name)
{
    const auto &all = rules();
    const auto it = all.constFind(name);
    return it == all.constEnd() ? nullptr : &*it;
}

} // namespace vesk
