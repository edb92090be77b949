// Demo backend: Work orders and the fare catalogue.

#include "demo_backend_p.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QRegularExpression>

#include <cmath>

// Answers the work order and fare catalogue routes, and works out the totals an order shows.
// Orders refer to their customer and truck by id; orderView joins both and recalculates the
// amounts on a copy for each reply, so a renamed customer or a changed truck shows up without
// touching the orders. An order write is checked first, then tested against the locked months,
// merged, given its server-set fields and stored. orders_ hands the fares paths on to fares_,
// which has its own administrator check. customerRef also serves the voucher and debt views.
QJsonObject DemoBackend::Private::customerRef(const QString &id) const
{
    const int i = indexOfId(customers, id);
    // The empty object is the sign for an unknown id; callers test for it and then leave the
    // customer out.
    if (i < 0)
        return {};
    const QJsonObject c = customers.at(i).toObject();
    // The code goes out twice, as customerCode and as code, so a reader of either name finds it.
    return QJsonObject{{QStringLiteral("id"), c.value(QStringLiteral("id"))},
                       {QStringLiteral("name"), c.value(QStringLiteral("name"))},
                       {QStringLiteral("customerCode"), c.value(QStringLiteral("customerCode"))},
                       {QStringLiteral("code"), c.value(QStringLiteral("customerCode"))}};
}

// Gives an id to each charge that has none and keeps the ids already there, so a charge stays the
// same one when its order is saved again. Anything that is not an array gives an empty list.
QJsonArray DemoBackend::Private::normalisedCharges(const QJsonValue &charges)
{
    QJsonArray out;
    for (const QJsonValue &v : charges.toArray()) {
        QJsonObject c = v.toObject();
        if (text(c, QStringLiteral("id")).isEmpty())
            c.insert(QStringLiteral("id"), nextId(QStringLiteral("chg")));
        out.append(c);
    }
    return out;
}

// Builds the order as a reply shows it: the stored fields, the joined customer and truck, each
// charge with its amounts, and the totals. The stored order is not changed.
QJsonObject DemoBackend::Private::orderView(const QJsonObject &o) const
{
    QJsonObject out = o;
    const QJsonObject customer = customerRef(text(o, QStringLiteral("customerId")));
    if (!customer.isEmpty())
        out.insert(QStringLiteral("customer"), customer);
    // Only the fields an order needs to show are copied from the truck. An unknown truckId leaves
    // the order without the join.
    const int t = indexOfId(trucks, text(o, QStringLiteral("truckId")));
    if (t >= 0) {
        const QJsonObject truck = trucks.at(t).toObject();
        out.insert(QStringLiteral("truck"),
                   QJsonObject{{QStringLiteral("id"), truck.value(QStringLiteral("id"))},
                               {QStringLiteral("plateNumber"), truck.value(QStringLiteral("plateNumber"))},
                               {QStringLiteral("driverName"), truck.value(QStringLiteral("driverName"))},
                               {QStringLiteral("driverPhone"), truck.value(QStringLiteral("driverPhone"))}});
    }
    // Totals in VND before VAT, as the backend keeps them for the list.
    double selling = 0, buying = 0;
    QJsonArray charges;
    for (const QJsonValue &v : o.value(QStringLiteral("charges")).toArray()) {
        QJsonObject c = v.toObject();
        // Quantity and exchange rate fall back to 1, because a fallback of 0 would wipe out the
        // whole charge.
        const double qty = number(c.value(QStringLiteral("quantity")), 1);
        const double price = number(c.value(QStringLiteral("unitPrice")));
        double rate = number(c.value(QStringLiteral("exchangeRate")), 1);
        // A stored rate of 0 is treated like a missing one, for the same reason.
        if (rate == 0)
            rate = 1;
        // Rounded to whole VND before the VAT is taken, so the VAT rests on the amount that is
        // shown. Two units at 10.5 with a rate of 25000 give 525000; 8 percent VAT adds 42000, for
        // a total of 567000.
        const double local = std::round(qty * price * rate);
        const double vat = std::round(local * number(c.value(QStringLiteral("vatPercent"))) / 100.0);
        // These overwrite any amounts the charge came with, so the reply follows from quantity,
        // price and rate alone.
        c.insert(QStringLiteral("localAmount"), local);
        c.insert(QStringLiteral("vatAmount"), vat);
        c.insert(QStringLiteral("totalAmount"), local + vat);
        // A charge can name a party of its own, apart from the customer of the order.
        const QJsonObject party = customerRef(text(c, QStringLiteral("customerId")));
        if (!party.isEmpty())
            c.insert(QStringLiteral("customer"), party);
        // A charge with any other side is still listed, but counts in neither total.
        const QString side = text(c, QStringLiteral("chargeSide"));
        if (side == QLatin1String("SELLING"))
            selling += local;
        else if (side == QLatin1String("BUYING"))
            buying += local;
        charges.append(c);
    }
    out.insert(QStringLiteral("charges"), charges);
    // With 525000 on the selling side and 400000 on the buying side the profit is 125000. It goes
    // negative when buying costs more.
    out.insert(QStringLiteral("totalSellingAmount"), selling);
    out.insert(QStringLiteral("totalBuyingAmount"), buying);
    out.insert(QStringLiteral("profitAmount"), selling - buying);
    return out;
}

Reply DemoBackend::Private::fares_(const QString &method, const QStringList &seg, const QUrlQuery &query,
                                   const QJsonObject &body, const QJsonObject &user)
{
    // The id and the record of who wrote a fare and when come from the server, so they are handed
    // to mergeInto as its own fields.
    static const QStringList owned{QStringLiteral("id"), QStringLiteral("creator"), QStringLiteral("modifier"),
                                   QStringLiteral("modifiedAt")};
    const QString who = text(user, QStringLiteral("username"));
    // orders/fares/list
    if (seg.size() == 3 && seg.at(2) == QLatin1String("list") && method == QLatin1String("GET")) {
        const QString search = query.queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded);
        // Only the exact text true brings in the inactive fares; any other value leaves them out.
        const bool includeInactive = query.queryItemValue(QStringLiteral("includeInactive")) == QLatin1String("true");
        QJsonArray out;
        for (const QJsonValue &v : fares) {
            const QJsonObject f = v.toObject();
            // Only an explicit false hides a fare. One without the field counts as active, because
            // an undefined value does not equal false.
            if (!includeInactive && f.value(QStringLiteral("isActive")) == QJsonValue(false))
                continue;
            if (matches(f,
                        {QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("localName"),
                         QStringLiteral("fareGroup")},
                        search))
                out.append(f);
        }
        return ok(out);
    }
    // The catalogue is read by everyone and written by administrators only.
    const QString role = user.value(QStringLiteral("roleCodes")).toArray().at(0).toString();
    // checkRight lets every fares path through, so this test alone holds back the writes. A user
    // without roles yields an empty role here and is refused. The list above has already returned,
    // so reading it needs no role.
    if (method != QLatin1String("GET") && role.compare(QLatin1String("ADMIN"), Qt::CaseInsensitive) != 0)
        return refuse(403,
                      QStringLiteral("Chỉ tài khoản ADMIN được thêm, sửa hoặc xóa mã phí / Only an ADMIN account adds, "
                                     "changes or deletes fare codes"));
    if (seg.size() == 2 && method == QLatin1String("POST")) {
        // Trimmed and put in upper case before any check, so " thc " is treated as THC and a code
        // of spaces counts as missing.
        const QString code = body.value(QStringLiteral("code")).toString().trimmed().toUpper();
        QStringList missing;
        if (code.isEmpty())
            missing << QStringLiteral("Mã phí không được để trống / code should not be empty");
        if (body.value(QStringLiteral("name")).toString().trimmed().isEmpty())
            missing << QStringLiteral("Tên không được để trống / name should not be empty");
        if (!missing.isEmpty())
            return refuse(400, missing);
        // Compared without regard to case, so the check does not depend on how the stored codes
        // are written.
        for (const QJsonValue &v : fares) {
            if (text(v.toObject(), QStringLiteral("code")).compare(code, Qt::CaseInsensitive) == 0)
                return refuse(409, QStringLiteral("Mã phí '%1' đã tồn tại / Fare code '%1' already exists").arg(code));
        }
        QJsonObject f{{QStringLiteral("id"), nextId(QStringLiteral("far"))}, {QStringLiteral("isActive"), true}};
        mergeInto(f, body, owned);
        // Set after the merge, so the trimmed upper-case code replaces the text the body brought,
        // and the signed-in user is recorded as creator and modifier.
        f.insert(QStringLiteral("code"), code);
        f.insert(QStringLiteral("creator"), who);
        f.insert(QStringLiteral("modifier"), who);
        f.insert(QStringLiteral("modifiedAt"), nowIso());
        fares.append(f);
        return created(f);
    }
    // The path here is orders/fares/id, so the id is the third segment and not the second as with
    // orders.
    if (seg.size() == 3) {
        const int i = indexOfId(fares, seg.at(2));
        if (i < 0)
            return refuse(404, QStringLiteral("Không tìm thấy mã phí %1 / Fare code %1 not found").arg(seg.at(2)));
        if (method == QLatin1String("PATCH")) {
            QJsonObject f = fares.at(i).toObject();
            if (body.contains(QStringLiteral("code"))) {
                const QString code = body.value(QStringLiteral("code")).toString().trimmed().toUpper();
                // The fare's own row is skipped, so sending its present code again is no conflict.
                for (int j = 0; j < fares.size(); ++j) {
                    if (j != i
                        && text(fares.at(j).toObject(), QStringLiteral("code")).compare(code, Qt::CaseInsensitive) == 0)
                        return refuse(
                            409, QStringLiteral("Mã phí '%1' đã tồn tại / Fare code '%1' already exists").arg(code));
                }
            }
            mergeInto(f, body, owned);
            // A change renews the modifier and the time but leaves the creator alone.
            f.insert(QStringLiteral("modifier"), who);
            f.insert(QStringLiteral("modifiedAt"), nowIso());
            fares.replace(i, f);
            return ok(f);
        }
        if (method == QLatin1String("DELETE")) {
            fares.removeAt(i);
            return ok(QJsonObject{{QStringLiteral("message"), QStringLiteral("Đã xóa mã phí")},
                                  {QStringLiteral("id"), seg.at(2)}});
        }
    }
    // A GET of a single fare ends here too; the catalogue is read only as a list.
    return refuse(404, QStringLiteral("Không tìm thấy tài nguyên / Not found"));
}

Reply DemoBackend::Private::orders_(const QString &method, const QStringList &seg, const QUrlQuery &query,
                                    const QJsonObject &body, const QJsonObject &user)
{
    // This must come before the order branches: a POST to orders/fares has two segments, and fares
    // would otherwise be looked up as an order id.
    if (seg.size() >= 2 && seg.at(1) == QLatin1String("fares"))
        return fares_(method, seg, query, body, user);

    // The joined objects and the totals belong to orderView, and the creation fields to the
    // server. The charges are listed because they are stored separately, through
    // normalisedCharges.
    static const QStringList owned{QStringLiteral("id"),
                                   QStringLiteral("customer"),
                                   QStringLiteral("truck"),
                                   QStringLiteral("totalSellingAmount"),
                                   QStringLiteral("totalBuyingAmount"),
                                   QStringLiteral("profitAmount"),
                                   QStringLiteral("createdAt"),
                                   QStringLiteral("createdBy"),
                                   QStringLiteral("charges")};
    if (seg.size() == 1 && method == QLatin1String("GET")) {
        const QString search = query.queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded);
        const QString status = query.queryItemValue(QStringLiteral("status"), QUrl::FullyDecoded);
        QJsonArray out;
        for (const QJsonValue &v : orders) {
            // The view comes before the filters because the search also covers the customer's
            // name, which only the join supplies.
            const QJsonObject o = orderView(v.toObject());
            if (!status.isEmpty() && text(o, QStringLiteral("status")) != status)
                continue;
            const QString customerName = text(o.value(QStringLiteral("customer")).toObject(), QStringLiteral("name"));
            // One hit is enough, in the customer's name or in any of the listed fields. An empty
            // search skips the test and keeps the order.
            if (!search.isEmpty() && !customerName.contains(search, Qt::CaseInsensitive)
                && !matches(o,
                            {QStringLiteral("orderNo"), QStringLiteral("pickupLocation"),
                             QStringLiteral("deliveryLocation"), QStringLiteral("cargoDescription")},
                            search)) {
                continue;
            }
            out.append(o);
        }
        return ok(listReply(out, query));
    }
    if (seg.size() == 1 && method == QLatin1String("POST")) {
        // The number is put in upper case before the lookup, so dh-01 and DH-01 are the same order
        // number.
        const QString orderNo = body.value(QStringLiteral("orderNo")).toString().trimmed().toUpper();
        if (orderNo.isEmpty())
            return refuse(400,
                          QStringList{QStringLiteral("Số đơn hàng không được để trống / orderNo should not be empty")});
        if (indexOfId(orders, orderNo, QStringLiteral("orderNo")) >= 0)
            return refuse(
                409, QStringLiteral("Số đơn hàng '%1' đã tồn tại / Order number '%1' already exists").arg(orderNo));
        // The lock is tested on the month the order will carry: the date in the body if there is
        // one, otherwise now, which is also the default given below.
        const QString dated = body.value(QStringLiteral("orderDate")).toString();
        const QString locked = lockedMonthOf(dated.isEmpty() ? nowIso() : dated);
        if (!locked.isEmpty())
            return refuseLockedMonth(locked);
        // Defaults for what the body may leave out; a new order starts as PENDING, dated now.
        QJsonObject o{{QStringLiteral("id"), nextId(QStringLiteral("ord"))},
                      {QStringLiteral("status"), QStringLiteral("PENDING")},
                      {QStringLiteral("currencyCode"), QStringLiteral("VND")},
                      {QStringLiteral("exchangeRate"), 1},
                      {QStringLiteral("orderDate"), nowIso()}};
        mergeInto(o, body, owned);
        // Written after the merge, so the trimmed upper-case number replaces the raw one from the
        // body.
        o.insert(QStringLiteral("orderNo"), orderNo);
        // A body without charges gives an empty list, so a new order has the field from the start.
        o.insert(QStringLiteral("charges"), normalisedCharges(body.value(QStringLiteral("charges"))));
        o.insert(QStringLiteral("createdAt"), nowIso());
        o.insert(QStringLiteral("createdBy"), text(user, QStringLiteral("username")));
        // Put in front, so the newest order leads the list.
        orders.prepend(o);
        return created(orderView(o));
    }
    if (seg.size() == 2) {
        const int i = indexOfId(orders, seg.at(1));
        if (i < 0)
            return refuse(404, QStringLiteral("Không tìm thấy đơn hàng %1 / Order %1 not found").arg(seg.at(1)));
        // Reading is answered before any lock is looked up; a locked month closes its orders to
        // changes, not to view.
        if (method == QLatin1String("GET"))
            return ok(orderView(orders.at(i).toObject()));
        if (method == QLatin1String("PATCH")) {
            QJsonObject o = orders.at(i).toObject();
            // Neither the month the order is dated in nor the one it is moved to
            // may be locked.
            QString locked = lockedMonthOf(text(o, QStringLiteral("orderDate")));
            // The new date is only asked about when the present month is open. With April locked,
            // moving an order from 2024-05-10 to 2024-04-30 is refused and the reply names
            // 2024-04.
            if (locked.isEmpty() && body.contains(QStringLiteral("orderDate")))
                locked = lockedMonthOf(body.value(QStringLiteral("orderDate")).toString());
            if (!locked.isEmpty())
                return refuseLockedMonth(locked);
            mergeInto(o, body, owned);
            // A body that leaves the charges out keeps the stored ones. One that brings them
            // replaces the whole list, so a charge missing from it is dropped, while those sent
            // with their id keep it.
            if (body.contains(QStringLiteral("charges")))
                o.insert(QStringLiteral("charges"), normalisedCharges(body.value(QStringLiteral("charges"))));
            // Done after the merge for the same reason as on create: the number is stored trimmed
            // and in upper case.
            if (body.contains(QStringLiteral("orderNo")))
                o.insert(QStringLiteral("orderNo"),
                         body.value(QStringLiteral("orderNo")).toString().trimmed().toUpper());
            // Only here does the change reach the stored orders; until then it was made on a copy,
            // and a refusal left nothing behind.
            orders.replace(i, o);
            return ok(orderView(o));
        }
    }
    // A DELETE of an order that exists ends here as well, since the branch above answers only GET
    // and PATCH.
    return refuse(404, QStringLiteral("Không tìm thấy tài nguyên / Not found"));
}
