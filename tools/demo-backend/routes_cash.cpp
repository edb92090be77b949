// Demo backend: Cash vouchers.

#include "demo_backend_p.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QRegularExpression>

#include <cmath>

// Answers the voucher routes: the account list, the filtered voucher list, and creating, changing
// and removing a voucher. Vouchers refer to their customer and category by id, and cashEntryView
// joins both onto a copy for the reply, which is not written back to cashEntries. Before a write
// touches that array it asks lockedMonthOf about the month concerned: today's for a new voucher,
// the stored entryDate for an existing one. The branches of cash_ are tried in turn, and a request
// that none of them answers gets the closing 404.
QJsonObject DemoBackend::Private::cashEntryView(const QJsonObject &e) const
{
    QJsonObject out = e;
    // An id that finds no customer comes back as an empty object; the voucher then still goes out,
    // with its bare customerId.
    const QJsonObject customer = customerRef(text(e, QStringLiteral("customerId")));
    if (!customer.isEmpty())
        out.insert(QStringLiteral("customer"), customer);
    // The category is joined as the whole stored record, while the customer is cut down to a few
    // fields by customerRef.
    const int c = indexOfId(categories, text(e, QStringLiteral("categoryId")));
    if (c >= 0)
        out.insert(QStringLiteral("category"), categories.at(c));
    return out;
}

Reply DemoBackend::Private::cash_(const QString &method, const QStringList &seg, const QUrlQuery &query,
                                  const QJsonObject &body, const QJsonObject &user)
{
    // Fields handed to mergeInto as the server's own: create sets the id, number, date and
    // creator, and the view adds the customer and category.
    static const QStringList owned{QStringLiteral("id"),       QStringLiteral("entryNo"),  QStringLiteral("entryDate"),
                                   QStringLiteral("customer"), QStringLiteral("category"), QStringLiteral("createdBy")};
    // cash-entries/accounts/list
    if (seg.size() == 3 && seg.at(1) == QLatin1String("accounts") && seg.at(2) == QLatin1String("list")
        && method == QLatin1String("GET")) {
        const QString search = query.queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded);
        QJsonArray out;
        for (const QJsonValue &v : accounts) {
            if (matches(v.toObject(), {QStringLiteral("code"), QStringLiteral("name")}, search))
                out.append(v);
        }
        return ok(out);
    }
    if (seg.size() == 1 && method == QLatin1String("GET")) {
        const QString search = query.queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded);
        const QString type = query.queryItemValue(QStringLiteral("type"), QUrl::FullyDecoded);
        QJsonArray out;
        for (const QJsonValue &v : cashEntries) {
            const QJsonObject e = v.toObject();
            // An empty type keeps every voucher; otherwise the match is exact, letter case
            // included.
            if (!type.isEmpty() && text(e, QStringLiteral("type")) != type)
                continue;
            if (matches(e, {QStringLiteral("entryNo"), QStringLiteral("payerReceiver"), QStringLiteral("notes")},
                        search))
                out.append(cashEntryView(e));
        }
        return ok(listReply(out, query));
    }
    // Returns the problem as text, or an empty string when there is none. A create must bring both
    // fields, while a change is checked only on those it carries: a body with just notes passes as
    // a PATCH but fails as a POST, at the amount.
    const auto validate = [](const QJsonObject &payload, bool creating) -> QString {
        if (creating || payload.contains(QStringLiteral("amount"))) {
            // The sign never tells the direction of the money, the type does, so zero and negative
            // amounts are both refused.
            if (number(payload.value(QStringLiteral("amount"))) <= 0)
                return QStringLiteral("Số tiền phải lớn hơn 0 / The amount must be greater than 0");
        }
        if (creating || payload.contains(QStringLiteral("type"))) {
            const QString type = payload.value(QStringLiteral("type")).toString();
            if (type != QLatin1String("INCOME") && type != QLatin1String("EXPENSE"))
                return QStringLiteral(
                    "Loại phiếu phải là INCOME hoặc EXPENSE / The voucher type must be INCOME or EXPENSE");
        }
        return QString();
    };
    if (seg.size() == 1 && method == QLatin1String("POST")) {
        const QString problem = validate(body, true);
        if (!problem.isEmpty())
            return refuse(400, problem);
        // A new voucher is dated today.
        const QString locked = lockedMonthOf(nowIso());
        if (!locked.isEmpty())
            return refuseLockedMonth(locked);
        // The prefix names the kind and the month: an INCOME voucher made in March 2025 starts
        // with PT-202503-. The other branch can only mean EXPENSE, because validate has already
        // refused anything else.
        const QDateTime now = QDateTime::currentDateTime();
        const QString prefix = QStringLiteral("%1-%2-").arg(
            body.value(QStringLiteral("type")).toString() == QLatin1String("INCOME") ? QStringLiteral("PT")
                                                                                     : QStringLiteral("PC"),
            now.toString(QStringLiteral("yyyyMM")));
        // The running number restarts with each prefix. With four vouchers already under
        // PT-202503-, the new one becomes PT-202503-005.
        int count = 0;
        for (const QJsonValue &v : cashEntries) {
            if (text(v.toObject(), QStringLiteral("entryNo")).startsWith(prefix))
                ++count;
        }
        QJsonObject e{
            {QStringLiteral("id"), nextId(QStringLiteral("ce"))},
            {QStringLiteral("entryNo"), prefix + QStringLiteral("%1").arg(count + 1, 3, 10, QLatin1Char('0'))},
            {QStringLiteral("entryDate"), nowIso()},
            {QStringLiteral("currencyCode"), QStringLiteral("VND")},
            {QStringLiteral("exchangeRate"), 1},
            {QStringLiteral("paymentMethod"), QStringLiteral("CASH")},
            {QStringLiteral("createdBy"), text(user, QStringLiteral("username"))}};
        mergeInto(e, body, owned);
        // Put in front, so the list shows the newest voucher first.
        cashEntries.prepend(e);
        return created(cashEntryView(e));
    }
    if (seg.size() == 2) {
        const int i = indexOfId(cashEntries, seg.at(1));
        if (i < 0)
            return refuse(404, QStringLiteral("Không tìm thấy phiếu %1 / Voucher %1 not found").arg(seg.at(1)));
        // The stored date decides, so the lock holds whatever date the body carries.
        const QString locked = lockedMonthOf(text(cashEntries.at(i).toObject(), QStringLiteral("entryDate")));
        if (!locked.isEmpty() && (method == QLatin1String("PATCH") || method == QLatin1String("DELETE")))
            return refuseLockedMonth(locked);
        if (method == QLatin1String("PATCH")) {
            const QString problem = validate(body, false);
            if (!problem.isEmpty())
                return refuse(400, problem);
            QJsonObject e = cashEntries.at(i).toObject();
            mergeInto(e, body, owned);
            // The array hands out copies, so the changed voucher must be put back to take effect.
            cashEntries.replace(i, e);
            return ok(cashEntryView(e));
        }
        if (method == QLatin1String("DELETE")) {
            cashEntries.removeAt(i);
            return ok(QJsonObject{{QStringLiteral("message"), QStringLiteral("Đã xóa phiếu")},
                                  {QStringLiteral("id"), seg.at(1)}});
        }
    }
    return refuse(404, QStringLiteral("Không tìm thấy tài nguyên / Not found"));
}
