.pragma library
.import "../../common/month.js" as Month
.import "../../common/text.js" as Texts

// Month-end lock: table rows, the month check and the banner texts. Pure
// functions.

function present(v) {
    return v !== undefined && v !== null && String(v) !== "";
}

// One table row per FiscalPeriod, in the order of the reply.
function rowsFrom(periods) {
    var list = Array.isArray(periods) ? periods : [];
    var out = [];
    for (var i = 0; i < list.length; ++i) {
        var p = list[i] && typeof list[i] === "object" ? list[i] : {};
        var closed = !!p.isClosed;
        out.push({
            period: present(p.period) ? String(p.period) : "",
            isClosed: closed,
            statusLabel: closed ? "LOCKED" : "OPEN",
            closedAtStr: present(p.closedAt) ? String(p.closedAt).substring(0, 19).replace("T", " ") : "-",
            closerName: present(p.closerName) ? String(p.closerName) : "-"
        });
    }
    return out;
}

// The lock state of the first row of that month (exact text); false when none.
function isPeriodLocked(rows, pStr) {
    for (var i = 0; i < rows.length; ++i) {
        if (rows[i].period === pStr)
            return rows[i].isClosed;
    }
    return false;
}

// The month to send for the typed text, or "" when it is no valid month.
function monthToSend(text) {
    var t = text === undefined || text === null ? "" : String(text).trim();
    return Month.isValidMonth(t) ? t : "";
}

// What a lock does, shown above the month field.
function lockMeaning(isEn) {
    return Texts.tr(isEn,
                    "Khi một tháng (YYYY-MM) bị KHÓA SỔ, toàn bộ Đơn hàng, Phiếu Thu/Chi và Thanh toán công nợ"
                    + " thuộc tháng đó sẽ bị khóa cứng — không một ai có thể thêm, sửa hoặc xóa"
                    + " cho đến khi Admin mở khóa lại.",
                    "When a month (YYYY-MM) is LOCKED, all Work Orders, Cash Vouchers (Income/Expense),"
                    + " and Debt Payments in that month are strictly frozen — no one can create, edit,"
                    + " or delete them until an Admin unlocks the month.");
}

function formatError(isEn) {
    return isEn ? "Please enter a valid month format YYYY-MM (e.g. 2026-12)."
                : "Vui lòng nhập đúng định dạng tháng YYYY-MM (VD: 2026-12).";
}

// Worded after the state in the reply, not after the button pressed. A reply
// without its month names the month that was sent.
function successMessage(res, sentMonth, isEn) {
    var r = res && typeof res === "object" ? res : {};
    var month = present(r.period) ? String(r.period) : (sentMonth || "");
    if (r.isClosed)
        return isEn ? "Month " + month + " has been LOCKED." : "Đã KHÓA SỔ tháng " + month + " thành công.";
    return isEn ? "Month " + month + " has been UNLOCKED." : "Đã MỞ KHÓA tháng " + month + ".";
}

function failureMessage(errorMsg, isEn) {
    if (present(errorMsg))
        return String(errorMsg);
    return isEn ? "Action failed." : "Thao tác thất bại.";
}

function tableColumns(isEn) {
    return [
        { key: "period", title: isEn ? "Month (YYYY-MM)" : "Kỳ / Tháng", width: 140 },
        { key: "statusLabel", title: isEn ? "Status" : "Trạng thái", width: 160 },
        { key: "closedAtStr", title: isEn ? "Locked At" : "Thời điểm khóa", width: 200 },
        { key: "closerName", title: isEn ? "Locked By" : "Người thực hiện", width: 220 }
    ];
}
