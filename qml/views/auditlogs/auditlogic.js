.pragma library
.import "../../common/text.js" as Texts

// The audit-log view's records, search and CSV columns.

function builtInLogs() {
    return [
        { id: "1", timestamp: "2026-11-18 07:15:22", user: "admin", action: "LOGIN", module: "AUTH",
          ip: "192.168.1.20", status: "SUCCESS",
          detail: "Đăng nhập thành công từ thiết bị Windows Client" },
        { id: "2", timestamp: "2026-11-18 06:40:11", user: "admin", action: "CREATE_USER", module: "USERS",
          ip: "192.168.1.20", status: "SUCCESS",
          detail: "Tạo tài khoản nhân viên mới: tran.van.hung (vai trò STAFF)" },
        { id: "3", timestamp: "2026-11-17 21:10:05", user: "admin", action: "UPDATE_ORDER", module: "ORDERS",
          ip: "192.168.1.20", status: "SUCCESS",
          detail: "Điều xe 51C-123.45 cho đơn ORD-1002" },
        { id: "4", timestamp: "2026-11-17 19:05:43", user: "accountant", action: "CREATE_SLIP", module: "CASH",
          ip: "192.168.1.42", status: "SUCCESS",
          detail: "Lập phiếu thu PT-202611-001 số tiền 15,000,000 VND" }
    ]
}

// The built-in records are examples, not the server's log: said beside
// their count and under them in the CSV.
var SAMPLE_LABEL = ["DỮ LIỆU MẪU: bản ghi minh họa, không phải nhật ký từ máy chủ",
                    "SAMPLE DATA: built-in example records, not the server's log"];
var SAMPLE_NOTE = SAMPLE_LABEL[0] + " / " + SAMPLE_LABEL[1];

// The members the search box looks into.
const searchedKeys = ["user", "action", "module", "ip", "detail"]

function tableColumns(isEn) {
    return [
        { key: "timestamp", title: Texts.tr(isEn, "THỜI GIAN", "TIMESTAMP"), width: 150, fillWidth: false },
        { key: "user", title: Texts.tr(isEn, "NGƯỜI DÙNG", "USER"), width: 110, fillWidth: false },
        { key: "action", title: Texts.tr(isEn, "THAO TÁC", "ACTION"), width: 130, fillWidth: false },
        { key: "module", title: Texts.tr(isEn, "PHÂN HỆ", "MODULE"), width: 90, fillWidth: false },
        { key: "ip", title: Texts.tr(isEn, "ĐỊA CHỈ IP", "IP ADDRESS"), width: 120, fillWidth: false },
        { key: "detail", title: Texts.tr(isEn, "CHI TIẾT HOẠT ĐỘNG", "DETAILS"), width: 220, fillWidth: true }
    ]
}

const exportEntity = "NhatKy_HeThong"

const exportColumns = [
    { key: "timestamp", title: "Thời gian" },
    { key: "user", title: "Tài khoản" },
    { key: "action", title: "Hành động" },
    { key: "module", title: "Phân hệ" },
    { key: "ip", title: "Địa chỉ IP" },
    { key: "detail", title: "Chi tiết" }
]
