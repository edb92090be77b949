// Demo backend: who may call what. The backend is the authority on every
// right; the client's gates only decide what the interface offers, so every
// route is checked here against the signed-in user's role and permissions.

#include "demo_backend_p.h"

namespace {

const QString kView = QStringLiteral("canView");
const QString kCreate = QStringLiteral("canCreate");
const QString kEdit = QStringLiteral("canEdit");
const QString kDelete = QStringLiteral("canDelete");

// The flag a write of this method needs.
QString writeFlag(const QString &method)
{
    if (method == QLatin1String("POST"))
        return kCreate;
    if (method == QLatin1String("DELETE"))
        return kDelete;
    return kEdit; // PATCH, PUT
}

QString moduleRefusal(const QString &module, const QString &flag)
{
    if (flag == kView)
        return QStringLiteral("Tài khoản không có quyền xem dữ liệu phân hệ %1. / "
                              "This account may not see the %1 module's data.")
            .arg(module);
    if (flag == kCreate)
        return QStringLiteral("Tài khoản không có quyền thêm mới trong phân hệ %1. / "
                              "This account may not create records in the %1 module.")
            .arg(module);
    if (flag == kDelete)
        return QStringLiteral("Tài khoản không có quyền xóa trong phân hệ %1. / "
                              "This account may not delete records in the %1 module.")
            .arg(module);
    return QStringLiteral("Tài khoản không có quyền sửa trong phân hệ %1. / "
                          "This account may not edit records in the %1 module.")
        .arg(module);
}

} // namespace

bool DemoBackend::Private::isAdmin(const QJsonObject &user) const
{
    const QJsonArray codes = user.value(QStringLiteral("roleCodes")).toArray();
    return !codes.isEmpty() && codes.first().toString() == QLatin1String("ADMIN");
}

Reply DemoBackend::Private::checkRight(const QString &method, const QStringList &seg, const QJsonObject &user) const
{
    const Reply pass{0, {}, {}, false};
    const QString head = seg.value(0);
    const bool read = method == QLatin1String("GET");
    // Each alternative is one module right; holding any of them lets the
    // request through.
    QList<QPair<QString, QString>> needs;
    if (head == QLatin1String("auth") || head == QLatin1String("periods")) {
        // Signing out, the own password and the list of months are every
        // signed-in user's; locking a month is checked by its route.
        return pass;
    } else if (head == QLatin1String("orders") && seg.value(1) == QLatin1String("fares")) {
        // The fare catalogue is read by everyone and written by its route's
        // administrators only.
        return pass;
    } else if (head == QLatin1String("orders") || head == QLatin1String("trucks")) {
        needs << qMakePair(QStringLiteral("ORDERS"), read ? kView : writeFlag(method));
    } else if (head == QLatin1String("customers")) {
        needs << qMakePair(QStringLiteral("ORDERS"), read ? kView : writeFlag(method));
        // A voucher names its partner, so the cash desk reads the partners too.
        if (read)
            needs << qMakePair(QStringLiteral("CASH"), kView);
    } else if (head == QLatin1String("cash-entries") || head == QLatin1String("cash-categories")
               || head == QLatin1String("debts")) {
        needs << qMakePair(QStringLiteral("CASH"), read ? kView : writeFlag(method));
    } else if (head == QLatin1String("reports")) {
        needs << qMakePair(QStringLiteral("REPORTS"), read ? kView : writeFlag(method));
    } else if (head == QLatin1String("users") || head == QLatin1String("roles")
               || head == QLatin1String("audit-logs")) {
        needs << qMakePair(QStringLiteral("USERS"), read ? kView : writeFlag(method));
    } else {
        return pass; // unknown routes answer 404 on their own
    }
    for (const auto &need : needs) {
        if (mayDo(user, need.first, need.second))
            return pass;
    }
    return refuse(403, moduleRefusal(needs.first().first, needs.first().second));
}

void DemoBackend::Private::revokeTokensOf(const QString &userId, const QString &reason)
{
    for (auto it = tokens.begin(); it != tokens.end();) {
        if (it.value() == userId) {
            revoked.insert(it.key(), reason);
            it = tokens.erase(it);
        } else {
            ++it;
        }
    }
}

QString DemoBackend::Private::lockedMonthOf(const QString &isoDate) const
{
    // The month as the record's date text names it, as the client shows it.
    const QString month = isoDate.left(7);
    for (const QJsonValue &v : periods) {
        const QJsonObject p = v.toObject();
        if (text(p, QStringLiteral("period")) == month && p.value(QStringLiteral("isClosed")).toBool())
            return month;
    }
    return QString();
}

Reply DemoBackend::Private::refuseLockedMonth(const QString &month) const
{
    return refuse(409,
                  QStringLiteral("Tháng %1 đã khóa sổ: không thể thêm, sửa hoặc xóa chứng từ trong tháng này. / "
                                 "Month %1 is locked: no record dated in it can be added, changed or deleted.")
                      .arg(month));
}
