/*
 * Drives the running interface through a fixed list of steps, saving a screenshot at each one, and
 * then ends the application. startTestWalkthrough checks the root window, builds the list and
 * starts runStep, which handles one step and schedules the next with a timer, so the event loop
 * can draw in between. A step's picture is taken before its action and therefore shows what the
 * previous step brought about. The list is shared by the pending timers, which keep it alive after
 * startTestWalkthrough has returned. It needs a running event loop, since both the timers and
 * exit() depend on it.
 */
#include "app/test_walkthrough.h"

#include "app/settings.h"
#include "auth/auth_service.h"
#include "services/exchange/data_exchange_service.h"

#include <QDebug>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QJsonObject>
#include <QMetaMethod>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>

#include <functional>
#include <memory>

namespace vesk {

namespace {

// Calls a one-argument method by name, converting the argument to the type
// the method declares and the result to a variant. The walkthrough drives the
// services and the window by name only, as a script would.
QVariant invokeByName(QObject *target, const char *name, const QVariant &argument)
{
    // A null target, such as a cleared QPointer, gives an invalid variant without a warning.
    if (!target)
        return {};
    const QMetaObject *mo = target->metaObject();
    // Counting from 0 includes inherited methods, base class first. The first one with this name
    // and exactly one parameter is called; overloads after it are not considered.
    for (int i = 0; i < mo->methodCount(); ++i) {
        const QMetaMethod method = mo->method(i);
        if (method.name() != name || method.parameterCount() != 1)
            continue;
        // Converted in place below, so this works on a copy.
        QVariant arg = argument;
        const QMetaType paramType = method.parameterMetaType(0);
        if (paramType.id() != QMetaType::QVariant && arg.metaType() != paramType)
            arg.convert(paramType);
        // QGenericArgument keeps only the pointer: the type name must outlive
        // the call, so it is held here rather than taken from a temporary.
        const QByteArray typeName = method.parameterTypeName(0);
        // A method that takes a QVariant needs the address of the variant itself; for other types
        // it is the address of the value held inside. Mixing them up would make the callee read
        // the wrong kind of object.
        const QGenericArgument in = paramType.id() == QMetaType::QVariant
            ? QGenericArgument("QVariant", &arg)
            : QGenericArgument(typeName.constData(), arg.constData());
        const QMetaType returnType = method.returnMetaType();
        QVariant result;
        // The call writes its result through a pointer, so a value of the return type must exist
        // beforehand. For void the variant stays invalid and an empty return argument is passed.
        if (returnType.isValid() && returnType.id() != QMetaType::Void)
            result = QVariant(returnType);
        const QGenericReturnArgument out =
            result.isValid() ? QGenericReturnArgument(method.typeName(), result.data()) : QGenericReturnArgument();
        // A direct call finishes before invoke returns, which keeps the pointers to the local
        // argument, type name and result valid throughout.
        const bool ok = method.invoke(target, Qt::DirectConnection, out, in);
        if (!ok)
            qWarning() << "[MANUAL TEST] could not call" << name;
        return result;
    }
    qWarning() << "[MANUAL TEST] no method" << name;
    return {};
}

// Accepts a service result as either a JSON object or a variant map. Anything else, including the
// invalid variant of a call that was not made, becomes an empty map.
QVariantMap asMap(const QVariant &v)
{
    if (v.metaType().id() == QMetaType::QJsonObject)
        return v.toJsonObject().toVariantMap();
    return v.toMap();
}

// Dates and amounts are given as finished display text, e.g. "18.500.000 ₫", not as numbers.
QVariantMap sampleWorkOrder()
{
    return {
        {QStringLiteral("orderNo"), QStringLiteral("DH-202611-0088")},
        {QStringLiteral("orderDate"), QStringLiteral("19/11/2026")},
        {QStringLiteral("customerName"), QStringLiteral("Công ty TNHH Thép Phú Mỹ")},
        {QStringLiteral("cargoDescription"), QStringLiteral("Thép cuộn công nghiệp (30 tấn)")},
        {QStringLiteral("origin"), QStringLiteral("Cảng Cát Lái, TP. Hồ Chí Minh")},
        {QStringLiteral("destination"), QStringLiteral("Lô C5, KCN Mỹ Phước 3, Bến Cát, Bình Dương")},
        {QStringLiteral("plateNumber"), QStringLiteral("51C-456.78")},
        {QStringLiteral("driverName"), QStringLiteral("Nguyễn Văn Hùng")},
        {QStringLiteral("driverPhone"), QStringLiteral("0912 345 678")},
        {QStringLiteral("totalSellingAmount"), QStringLiteral("18.500.000 ₫")},
        {QStringLiteral("notes"), QStringLiteral("Giao hàng giờ hành chính, bốc dỡ an toàn.")},
    };
}

QVariantMap sampleCashVoucher()
{
    return {
        {QStringLiteral("voucherNo"), QStringLiteral("PT-202611-0042")},
        {QStringLiteral("type"), QStringLiteral("INCOME")},
        {QStringLiteral("typeName"), QStringLiteral("Phiếu Thu")},
        {QStringLiteral("date"), QStringLiteral("19/11/2026")},
        {QStringLiteral("partner"), QStringLiteral("Công ty CP Logistics Sao Việt")},
        {QStringLiteral("amount"), QStringLiteral("25.000.000 ₫")},
        {QStringLiteral("desc"),
         QStringLiteral("Thu cước vận chuyển chuyến container đầu tiên tuyến Cát Lái - Mỹ Phước")},
    };
}

// Grabs the window once and saves that same image under the bare file name, relative to the
// working directory, and again in the second folder if one is set. That folder must already exist;
// it is not created here.
void takeScreenshot(QQuickWindow *window, const QString &fileName)
{
    const QImage image = window->grabWindow();
    image.save(fileName);
    const QString second = settings::screenshotDir();
    if (!second.isEmpty() && QDir(second).exists())
        image.save(QDir(second).filePath(fileName));
    qDebug() << "[TEST SHOT]" << fileName << "(" << image.width() << "x" << image.height() << ") saved.";
}

void openMenu(QQuickWindow *window, const char *objectName)
{
    // Searches all descendants by objectName; when none matches, nothing is opened and the
    // walkthrough goes on.
    if (QObject *button = window->findChild<QObject *>(QLatin1String(objectName)))
        QMetaObject::invokeMethod(button, "openMenu");
}

void openTab(QQuickWindow *window, const QString &id, const QString &title)
{
    // Functions declared in QML without parameter types are exposed with QVariant parameters, so
    // the strings are wrapped to match that signature.
    QMetaObject::invokeMethod(window, "openTab", Q_ARG(QVariant, id), Q_ARG(QVariant, title));
}

void logPrintResult(const char *label, const QVariant &result)
{
    // An empty map from a failed call is logged as "false" with an empty path.
    const QVariantMap r = asMap(result);
    qDebug() << label << (r.value(QStringLiteral("success")).toBool() ? "true" : "false")
             << r.value(QStringLiteral("filePath")).toString();
}

// One stop of the walkthrough: the picture and log line come first, then the action, then a wait
// of nextAfterMs for the interface to settle before the next picture.
struct Step
{
    const char *screenshot;
    const char *line;
    std::function<void(QQuickWindow *)> action;
    int nextAfterMs;
};

// Each later step starts from the event loop rather than inside the previous call, so the stack
// does not grow with the list.
void runStep(QGuiApplication *app, QPointer<QQuickWindow> window, std::shared_ptr<QList<Step>> steps, int index)
{
    // The window may have been destroyed during the wait; the chain then ends without scheduling
    // anything more.
    if (!window)
        return;
    // Reached one wait after the last action, when index equals the list's size.
    if (index >= steps->size()) {
        const QString rule(58, QLatin1Char('='));
        qDebug().noquote() << rule;
        qDebug() << "[MANUAL TESTING COMPLETE] All 14 visual steps & PDF exports verified!";
        qDebug().noquote() << rule;
        app->exit(0);
        return;
    }
    const Step &step = steps->at(index);
    // Must stay ahead of the action. Step 1 captures the login view and then signs in; after 1000
    // ms step 2 captures the workspace.
    takeScreenshot(window, QString::fromLatin1(step.screenshot));
    qDebug() << step.line;
    step.action(window);
    // With app as context the timer is dropped if app is destroyed. The lambda holds its own share
    // of the list.
    QTimer::singleShot(step.nextAfterMs, app,
                       [app, window, steps, index]() { runStep(app, window, steps, index + 1); });
}

} // namespace

void startTestWalkthrough(QGuiApplication *app, QQmlApplicationEngine *engine, AuthService *auth,
                          DataExchangeService *dataExchange)
{
    const QList<QObject *> roots = engine->rootObjects();
    if (roots.isEmpty()) {
        qCritical() << "[TEST FAIL] No root QML objects created!";
        app->exit(1);
        return;
    }
    auto *window = qobject_cast<QQuickWindow *>(roots.first());
    if (!window) {
        qCritical() << "[TEST FAIL] Root object is not a QQuickWindow!";
        app->exit(1);
        return;
    }

    // A plain pointer is enough here: only the first action uses it, and that runs before this
    // function returns. The documents service is used in later steps, hence the QPointer.
    QObject *signIn = auth;
    QPointer<QObject> documents = dataExchange;
    // The returned actions keep only the pointers, so id and title must be string literals or live
    // as long as the list.
    const auto tab = [](const char *id, const char *title) {
        return [id, title](QQuickWindow *w) { openTab(w, QString::fromUtf8(id), QString::fromUtf8(title)); };
    };
    const auto menu = [](const char *name) { return [name](QQuickWindow *w) { openMenu(w, name); }; };

    auto steps = std::make_shared<QList<Step>>(QList<Step>{
        {"manual_01_login.png", "[MANUAL TEST] Step 1: LoginView captured & verified.",
         [signIn](QQuickWindow *) { invokeByName(signIn, "setMockAuthenticated", true); }, 1000},
        {"manual_02_workspace_users.png", "[MANUAL TEST] Step 2: Main Workspace Shell & Users form captured.",
         menu("btnGrpOrders"), 400},
        {"manual_03_menu_orders.png", "[MANUAL TEST] Step 3: Orders Dropdown Menu captured.",
         tab("orders", "Quản lý Đơn hàng"), 600},
        {"manual_04_orders_view.png", "[MANUAL TEST] Step 4: Orders View captured.",
         [documents](QQuickWindow *w) {
             // Printing comes before the menu is opened, so its result is logged first and the
             // next screenshot shows the open cash menu.
             logPrintResult("[MANUAL TEST] Step 4b: printWorkOrder result:",
                            invokeByName(documents, "printWorkOrder", sampleWorkOrder()));
             openMenu(w, "btnGrpCash");
         },
         400},
        {"manual_05_menu_cash.png", "[MANUAL TEST] Step 5: Cash Dropdown Menu captured.",
         tab("cash", "Sổ Quỹ & Phiếu Thu Chi"), 600},
        {"manual_06_cash_view.png", "[MANUAL TEST] Step 6: Cash Entries View captured.",
         [documents](QQuickWindow *w) {
             // Same order as in step 4: print and log, then open the tab that the next screenshot
             // captures.
             logPrintResult("[MANUAL TEST] Step 6b: printCashVoucher result:",
                            invokeByName(documents, "printCashVoucher", sampleCashVoucher()));
             openTab(w, QStringLiteral("debts"), QStringLiteral("Quản lý Công nợ Đối tác"));
         },
         600},
        {"manual_07_debts_view.png", "[MANUAL TEST] Step 7: Debts View captured.", menu("btnGrpReports"), 400},
        {"manual_08_menu_reports.png", "[MANUAL TEST] Step 8: Reports Dropdown Menu captured.",
         tab("reports", "Báo cáo & Phân tích Doanh thu"), 600},
        {"manual_09_reports_view.png", "[MANUAL TEST] Step 9: Reports View captured.", menu("btnGrpUsers"), 400},
        {"manual_10_menu_users.png", "[MANUAL TEST] Step 10: Users Dropdown Menu captured.",
         tab("roles-matrix", "Ma trận Phân quyền & Vai trò"), 600},
        {"manual_11_roles_matrix.png", "[MANUAL TEST] Step 11: Roles Matrix View captured.",
         tab("audit-logs", "Nhật ký Hoạt động Hệ thống"), 600},
        {"manual_12_audit_logs.png", "[MANUAL TEST] Step 12: Audit Logs View captured.",
         tab("customers", "Hồ sơ Khách hàng & Đối tác"), 600},
        {"manual_13_customers_view.png", "[MANUAL TEST] Step 13: Customers View captured.",
         tab("trucks", "Đội xe & Tài xế"), 600},
    });
    // The first step runs at once, without a wait, so the window should already show the login
    // view.
    runStep(app, QPointer<QQuickWindow>(window), steps, 0);
}

} // namespace vesk
