// Demo backend: Debts and payments, accounting periods and the cash-flow report.

#include "demo_backend_p.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QRegularExpression>

#include <cmath>

// Keeps debts and their payments, locks and unlocks accounting months, and sums the vouchers of a
// date range. A payment moves its amount from what remains to what is paid on the stored debt, and
// debtView adds the customer to a copy for the reply. periods_ sets the isClosed flag that
// lockedMonthOf reads, so a month closed there makes debts_ refuse payments while it is the
// current one. cashFlow only reads cashEntries and changes nothing.
QJsonObject DemoBackend::Private::debtView(const QJsonObject &d) const
{
    QJsonObject out = d;
    const QJsonObject customer = customerRef(text(d, QStringLiteral("customerId")));
    if (!customer.isEmpty()) {
        // The customer goes out in a shorter form than customerRef gives, with its customerCode
        // under the name code alone.
        out.insert(QStringLiteral("customer"),
                   QJsonObject{{QStringLiteral("id"), customer.value(QStringLiteral("id"))},
                               {QStringLiteral("name"), customer.value(QStringLiteral("name"))},
                               {QStringLiteral("code"), customer.value(QStringLiteral("customerCode"))}});
    }
    return out;
}

Reply DemoBackend::Private::debts_(const QString &method, const QStringList &seg, const QUrlQuery &query,
                                   const QJsonObject &body)
{
    if (seg.size() == 1 && method == QLatin1String("GET")) {
        const QString search = query.queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded);
        const QString type = query.queryItemValue(QStringLiteral("type"), QUrl::FullyDecoded);
        const QString status = query.queryItemValue(QStringLiteral("status"), QUrl::FullyDecoded);
        QJsonArray out;
        double receivable = 0, payable = 0;
        for (const QJsonValue &v : debts) {
            // The view is built before the filters, because the search looks at the customer's
            // name and code, which the join supplies.
            const QJsonObject d = debtView(v.toObject());
            if (!type.isEmpty() && text(d, QStringLiteral("type")) != type)
                continue;
            if (!status.isEmpty() && text(d, QStringLiteral("status")) != status)
                continue;
            const QJsonObject customer = d.value(QStringLiteral("customer")).toObject();
            if (!matches(customer, {QStringLiteral("name"), QStringLiteral("code")}, search))
                continue;
            // The conditional picks the variable that is added to. Any type other than RECEIVABLE
            // counts as payable: debts of 500 RECEIVABLE and 200 PAYABLE give totals of 500 and
            // 200.
            const double remaining = number(d.value(QStringLiteral("remainingAmount")));
            (text(d, QStringLiteral("type")) == QLatin1String("RECEIVABLE") ? receivable : payable) += remaining;
            out.append(d);
        }
        // The summary is taken from the whole filtered list, not from what listReply makes of it,
        // so its totals and count cover every debt that passed the filters.
        QJsonObject reply = listReply(out, query);
        reply.insert(QStringLiteral("summary"),
                     QJsonObject{{QStringLiteral("totalReceivable"), receivable},
                                 {QStringLiteral("totalPayable"), payable},
                                 {QStringLiteral("count"), out.size()}});
        return ok(reply);
    }
    if (seg.size() == 3 && seg.at(2) == QLatin1String("payments") && method == QLatin1String("POST")) {
        const int i = indexOfId(debts, seg.at(1));
        if (i < 0)
            return refuse(404, QStringLiteral("Không tìm thấy công nợ %1 / Debt %1 not found").arg(seg.at(1)));
        // A payment is dated today.
        const QString locked = lockedMonthOf(nowIso());
        // Only today's month matters here; a debt that arose in a locked month can still be paid
        // in an open one.
        if (!locked.isEmpty())
            return refuseLockedMonth(locked);
        QJsonObject d = debts.at(i).toObject();
        const double amount = number(body.value(QStringLiteral("paymentAmount")));
        const double remaining = number(d.value(QStringLiteral("remainingAmount")));
        // Together with the next check this keeps a payment above zero and at most what is owed,
        // so the remainder cannot drop below zero. With 300 owed, 300 is accepted and 301 refused.
        if (amount <= 0)
            return refuse(
                400, QStringLiteral("Số tiền thanh toán phải lớn hơn 0 / The payment amount must be greater than 0"));
        if (amount > remaining)
            return refuse(
                400,
                QStringLiteral("Số tiền thanh toán vượt quá số còn nợ / The payment exceeds the amount still owed"));
        const QJsonObject payment{
            {QStringLiteral("id"), nextId(QStringLiteral("pay"))},
            {QStringLiteral("debtId"), seg.at(1)},
            {QStringLiteral("paymentAmount"), amount},
            {QStringLiteral("notes"), body.value(QStringLiteral("notes")).toString()},
            {QStringLiteral("paymentMethod"), body.value(QStringLiteral("paymentMethod")).toString()},
            {QStringLiteral("paidAt"), nowIso()}};
        // A debt without payments yields an empty array to start from. The array is a copy, so it
        // has to be inserted again after the append.
        QJsonArray payments = d.value(QStringLiteral("payments")).toArray();
        payments.append(payment);
        d.insert(QStringLiteral("payments"), payments);
        // Paid and remaining move by the same amount, which keeps their sum constant: 200 paid and
        // 800 owed become 500 and 500 after a payment of 300.
        d.insert(QStringLiteral("paidAmount"), number(d.value(QStringLiteral("paidAmount"))) + amount);
        d.insert(QStringLiteral("remainingAmount"), remaining - amount);
        // A part payment leaves the status as it was; only clearing the debt changes it.
        if (remaining - amount <= 0)
            d.insert(QStringLiteral("status"), QStringLiteral("SETTLED"));
        // The stored debt changes only here, after every check, so a refused payment leaves it
        // untouched.
        debts.replace(i, d);
        QJsonObject reply = payment;
        reply.insert(QStringLiteral("debt"), debtView(d));
        return created(reply);
    }
    return refuse(404, QStringLiteral("Không tìm thấy tài nguyên / Not found"));
}

Reply DemoBackend::Private::periods_(const QString &method, const QStringList &seg, const QJsonObject &body,
                                     const QJsonObject &user)
{
    if (seg.size() == 1 && method == QLatin1String("GET"))
        return ok(periods);
    if (seg.size() == 2 && method == QLatin1String("POST")
        && (seg.at(1) == QLatin1String("close") || seg.at(1) == QLatin1String("reopen"))) {
        // Only an administrator locks or unlocks a month, whatever a client shows.
        const QJsonArray roleCodes = user.value(QStringLiteral("roleCodes")).toArray();
        // Only the first role code counts, in any letter case. checkRight lets the periods routes
        // pass without asking for a right, so this test is what keeps other users out.
        if (roleCodes.isEmpty() || roleCodes.first().toString().toUpper() != QLatin1String("ADMIN"))
            return refuse(403,
                          QStringLiteral("Chỉ ADMIN được khóa hoặc mở khóa sổ kế toán / Only an ADMIN locks or unlocks "
                                         "an accounting month"));
        // The form must be exact, since lockedMonthOf compares this text with the first seven
        // characters of a date: 2024-03 is accepted, 2024-3 and 2024-13 are not.
        static const QRegularExpression monthPattern(QStringLiteral("^\\d{4}-(0[1-9]|1[0-2])$"));
        const QString period = body.value(QStringLiteral("period")).toString().trimmed();
        if (!monthPattern.match(period).hasMatch())
            return refuse(
                400, QStringLiteral("Kỳ kế toán phải có dạng YYYY-MM / The accounting period must be written YYYY-MM"));
        const bool closing = seg.at(1) == QLatin1String("close");
        int i = indexOfId(periods, period, QStringLiteral("period"));
        // A month without a record counts as open. Closing it creates the record further down, and
        // reopening it is refused as not locked.
        QJsonObject p = i >= 0 ? periods.at(i).toObject()
                               : QJsonObject{{QStringLiteral("period"), period}, {QStringLiteral("isClosed"), false}};
        const bool closed = p.value(QStringLiteral("isClosed")).toBool();
        // Refusing a second close also keeps the time and the name of the first one from being
        // overwritten.
        if (closing && closed)
            return refuse(400, QStringLiteral("Tháng %1 đã được khóa sổ / Month %1 is already locked").arg(period));
        if (!closing && !closed)
            return refuse(400, QStringLiteral("Tháng %1 chưa khóa sổ / Month %1 is not locked").arg(period));
        p.insert(QStringLiteral("isClosed"), closing);
        // Reopening writes JSON null to both fields, so an open month does not show who once
        // closed it.
        p.insert(QStringLiteral("closedAt"), closing ? QJsonValue(nowIso()) : QJsonValue());
        p.insert(QStringLiteral("closerName"),
                 closing ? QJsonValue(user.value(QStringLiteral("fullName"))) : QJsonValue());
        if (i >= 0) {
            periods.replace(i, p);
        } else {
            // Keep the months in order.
            int at = 0;
            // Text order equals time order for YYYY-MM because the width is fixed. With 2024-01
            // and 2024-03 present, 2024-02 stops at index 1; a month later than all others ends at
            // the size, which appends it.
            while (at < periods.size() && text(periods.at(at).toObject(), QStringLiteral("period")) < period)
                ++at;
            periods.insert(at, p);
        }
        return ok(p);
    }
    return refuse(404, QStringLiteral("Không tìm thấy tài nguyên / Not found"));
}

// Sums income and expense over the vouchers between from and to, both days included. A bound left
// empty does not limit its side, so without either one every voucher counts.
Reply DemoBackend::Private::cashFlow(const QUrlQuery &query) const
{
    const QString from = query.queryItemValue(QStringLiteral("from"), QUrl::FullyDecoded);
    const QString to = query.queryItemValue(QStringLiteral("to"), QUrl::FullyDecoded);
    double income = 0, expense = 0;
    int count = 0;
    for (const QJsonValue &v : cashEntries) {
        const QJsonObject e = v.toObject();
        // Cutting the time off makes the last day count in full: with to set to 2024-05-31, a
        // voucher dated 2024-05-31T23:00 is still inside. As YYYY-MM-DD text, the days compare in
        // calendar order.
        const QString day = text(e, QStringLiteral("entryDate")).left(10);
        if ((!from.isEmpty() && day < from) || (!to.isEmpty() && day > to))
            continue;
        // RECEIPT counts as income beside INCOME, although cash_ accepts only INCOME and EXPENSE
        // on a write. Any other type falls to expense.
        const QString type = text(e, QStringLiteral("type"));
        (type == QLatin1String("INCOME") || type == QLatin1String("RECEIPT") ? income : expense) +=
            number(e.value(QStringLiteral("amount")));
        ++count;
    }
    return ok(QJsonObject{{QStringLiteral("from"), from},
                          {QStringLiteral("to"), to},
                          {QStringLiteral("totalIncome"), income},
                          {QStringLiteral("totalExpense"), expense},
                          {QStringLiteral("netCashFlow"), income - expense},
                          {QStringLiteral("entryCount"), count}});
}
