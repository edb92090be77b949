// Demo backend: Customers and partners, and the fleet with its drivers.

#include "demo_backend_p.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QRegularExpression>

#include <cmath>

// Answers the partner routes with create, change and delete, and the fleet routes for reading
// only. The customers array is what counts; customerCodes is a case-folded set derived from it, to
// be used only while customerCodesValid is true. A create builds the set if needed and then adds
// its own code, while a request that names one customer marks it stale. trucks_ shares none of
// this state and only filters or looks up its array.
Reply DemoBackend::Private::customers_(const QString &method, const QStringList &seg, const QUrlQuery &query,
                                       const QJsonObject &body)
{
    static const QStringList owned{QStringLiteral("id")};
    if (seg.size() == 1 && method == QLatin1String("GET")) {
        const QString search = query.queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded);
        QJsonArray out;
        for (const QJsonValue &v : customers) {
            const QJsonObject c = v.toObject();
            if (matches(c,
                        {QStringLiteral("customerCode"), QStringLiteral("name"), QStringLiteral("shortName"),
                         QStringLiteral("taxId"), QStringLiteral("phone"), QStringLiteral("email")},
                        search))
                out.append(c);
        }
        return ok(listReply(out, query));
    }
    // The second argument is the index of the record being changed, or -1 for a create. Both ways
    // ignore letter case, so kh01 collides with KH01.
    const auto codeTaken = [this](const QString &code, int except) {
        if (except < 0) {
            // A create checks against every code: kept as a set, so that a
            // large import does not make each create scan the whole list.
            if (!customerCodesValid) {
                // A stale set may still hold codes of customers since removed or renamed, so it is
                // emptied before it is filled again.
                customerCodes.clear();
                // The const view keeps the loop from detaching the shared array, which would copy
                // it just to read it.
                for (const QJsonValue &v : std::as_const(customers))
                    customerCodes.insert(text(v.toObject(), QStringLiteral("customerCode")).toCaseFolded());
                customerCodesValid = true;
            }
            return customerCodes.contains(code.toCaseFolded());
        }
        // A change skips its own record, so sending back the unchanged code is no conflict. This
        // path scans the array and does not need the set.
        for (int j = 0; j < customers.size(); ++j) {
            if (j != except
                && text(customers.at(j).toObject(), QStringLiteral("customerCode")).compare(code, Qt::CaseInsensitive)
                    == 0)
                return true;
        }
        return false;
    };
    if (seg.size() == 1 && method == QLatin1String("POST")) {
        const QString code = body.value(QStringLiteral("customerCode")).toString().trimmed();
        // Both problems are gathered first, so a body lacking code and name hears of both in one
        // reply.
        QStringList missing;
        if (code.isEmpty())
            missing << QStringLiteral("Mã khách hàng không được để trống / customerCode should not be empty");
        if (body.value(QStringLiteral("name")).toString().trimmed().isEmpty())
            missing << QStringLiteral("Tên không được để trống / name should not be empty");
        if (!missing.isEmpty())
            return refuse(400, missing);
        // Asked only once the code is known not to be blank. The call also leaves the set valid
        // for the insert below.
        if (codeTaken(code, -1))
            return refuse(
                409, QStringLiteral("Mã khách hàng '%1' đã tồn tại / Customer code '%1' already exists").arg(code));
        // The defaults go in before the merge, so that the values of the body can take their
        // place.
        QJsonObject c{{QStringLiteral("id"), nextId(QStringLiteral("cus"))},
                      {QStringLiteral("customerType"), QStringLiteral("CUSTOMER")},
                      {QStringLiteral("country"), QStringLiteral("VN")},
                      {QStringLiteral("currencyCode"), QStringLiteral("VND")},
                      {QStringLiteral("isActive"), true}};
        mergeInto(c, body, owned);
        customers.append(c);
        // Adding the one new code keeps the set in step with the array. Without it the next create
        // would miss this customer, as the set still counts as valid.
        if (customerCodesValid)
            customerCodes.insert(text(c, QStringLiteral("customerCode")).toCaseFolded());
        return created(c);
    }
    if (seg.size() == 2) {
        // This happens before the method is looked at, so even a GET of one customer makes the
        // next create rebuild the set.
        customerCodesValid = false; // a change or a removal may change the codes
        const int i = indexOfId(customers, seg.at(1));
        if (i < 0)
            return refuse(404, QStringLiteral("Không tìm thấy khách hàng %1 / Customer %1 not found").arg(seg.at(1)));
        if (method == QLatin1String("PATCH")) {
            // A change that leaves the code out needs no comparison at all.
            if (body.contains(QStringLiteral("customerCode"))
                && codeTaken(body.value(QStringLiteral("customerCode")).toString().trimmed(), i))
                return refuse(409,
                              QStringLiteral("Mã khách hàng '%1' đã tồn tại / Customer code '%1' already exists")
                                  .arg(body.value(QStringLiteral("customerCode")).toString()));
            QJsonObject c = customers.at(i).toObject();
            mergeInto(c, body, owned);
            customers.replace(i, c);
            return ok(c);
        }
        if (method == QLatin1String("DELETE")) {
            customers.removeAt(i);
            return ok(QJsonObject{{QStringLiteral("message"), QStringLiteral("Đã xóa khách hàng")},
                                  {QStringLiteral("id"), seg.at(1)}});
        }
        if (method == QLatin1String("GET"))
            return ok(customers.at(i));
    }
    return refuse(404, QStringLiteral("Không tìm thấy tài nguyên / Not found"));
}

Reply DemoBackend::Private::trucks_(const QString &method, const QStringList &seg, const QUrlQuery &query) const
{
    // The method is tested before the path, so a write gets 405 even for a truck that does not
    // exist; 404 is left to reads.
    if (method != QLatin1String("GET"))
        return refuse(405, QStringLiteral("Danh sách xe chỉ được xem / The fleet list is read only"));
    if (seg.size() == 1) {
        const QString search = query.queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded);
        QJsonArray out;
        for (const QJsonValue &v : trucks) {
            // Trucks can be found by their driver as well as by plate. They go out as stored, with
            // nothing joined.
            if (matches(v.toObject(),
                        {QStringLiteral("plateNumber"), QStringLiteral("driverName"), QStringLiteral("driverPhone")},
                        search))
                out.append(v);
        }
        return ok(listReply(out, query));
    }
    if (seg.size() == 2) {
        const int i = indexOfId(trucks, seg.at(1));
        if (i >= 0)
            return ok(trucks.at(i));
        return refuse(404, QStringLiteral("Không tìm thấy xe %1 / Truck %1 not found").arg(seg.at(1)));
    }
    return refuse(404, QStringLiteral("Không tìm thấy tài nguyên / Not found"));
}
