.pragma library
.import "../../common/value.js" as Value
.import "userslogic.js" as Users

// Staff accounts to and from CSV: the export's columns and rows, the import
// template, the create request built from an imported row, and the report of
// an import's replies.

const entityName = "NhanVien"

const exportColumns = [
    { key: "username", title: "Tên đăng nhập" },
    { key: "fullName", title: "Họ và tên" },
    { key: "role", title: "Vai trò chính" },
    { key: "email", title: "Email công ty" },
    { key: "phone", title: "Số điện thoại" },
    { key: "status", title: "Trạng thái" }
]

function exportRow(u) {
    return {
        username: Users.field(u, "username"),
        fullName: Users.field(u, "fullName"),
        role: Users.primaryRole(u),
        email: Users.field(u, "email"),
        phone: Users.field(u, "phone"),
        status: Users.statusOf(u)
    }
}

function exportRows(users) {
    return Users.asList(users).map(exportRow)
}

const templateHeaders = ["username", "password", "fullName", "role", "email", "phone"].map(
          k => ({ key: k, title: k }))

const templateSampleRows = [
    { username: "nguyen.van.an", password: "DoiMatKhau@01", fullName: "Nguyễn Văn An",
      role: "STAFF", email: "an.nguyen@veskvaroravud.example", phone: "0901234567" },
    { username: "tran.thi.binh", password: "DoiMatKhau@01", fullName: "Trần Thị Bình",
      role: "ACCOUNTANT", email: "binh.tran@veskvaroravud.example", phone: "0912345678" }
]

// Header names each member is read from, first non-empty wins. The export's
// own titles are among them, so an exported file imports back as it was.
const headerAliases = {
    username: ["username", "Tên đăng nhập"],
    fullName: ["fullName", "Họ và tên"],
    email: ["email", "Email", "Email công ty"],
    phone: ["phone", "Số điện thoại"],
    role: ["role", "Vai trò", "Vai trò chính"],
    status: ["status", "Trạng thái"],
    password: ["password", "Mật khẩu"]
}

// Columns whose cells the import preview never shows.
const secretHeaders = headerAliases.password

function firstOf(row, names) {
    for (const n of names) {
        const v = row[n]
        if (v !== undefined && v !== null && String(v) !== "")
            return String(v)
    }
    return ""
}

// The create request of one imported row, or null when the row lacks a user
// name or a full name. initialPassword fills a row without a password; with
// neither, no password member is sent.
function importPayload(row, initialPassword) {
    if (!Value.isObject(row))
        return null
    const p = {
        username: firstOf(row, headerAliases.username).trim(),
        fullName: firstOf(row, headerAliases.fullName).trim(),
        email: firstOf(row, headerAliases.email).trim(),
        phone: firstOf(row, headerAliases.phone).trim()
    }
    if (p.username === "" || p.fullName === "")
        return null
    p.roleCodes = [firstOf(row, headerAliases.role) || "STAFF"]
    p.status = firstOf(row, headerAliases.status) || "ACTIVE"
    const pw = firstOf(row, headerAliases.password) || String(initialPassword || "")
    if (pw !== "")
        p.password = pw
    return p
}

// The requests of a whole file, in file order, and how many rows were left out.
function importPlan(rows, initialPassword) {
    const payloads = []
    let skipped = 0
    for (const row of Users.asList(rows)) {
        const p = importPayload(row, initialPassword)
        if (p)
            payloads.push(p)
        else
            ++skipped
    }
    return { payloads: payloads, skipped: skipped }
}

// What the banner says once every reply of an import is in.
function importReport(created, refused, firstRefusal, isEn) {
    let text = isEn ? "CSV import: " + created + " account(s) created, " + refused + " refused"
                    : "Nhập CSV: đã tạo " + created + " tài khoản, bị từ chối " + refused
    if (refused > 0 && Value.isSet(firstRefusal))
        text += isEn ? " (first refusal: " + firstRefusal + ")" : " (lỗi đầu tiên: " + firstRefusal + ")"
    return text + "."
}

// ---- Counting an import's replies ------------------------------------------

function importStart(batch, expected) {
    return { batch: batch, expected: expected, created: 0, refused: 0, firstIndex: -1, firstMessage: "" }
}

// The count after one reply (index: the request's place in the file order);
// the first refusal in file order is the one reported.
function importCounted(state, success, index, message) {
    const s = Object.assign({}, state)
    if (success) {
        s.created += 1
    } else {
        s.refused += 1
        if (s.firstIndex < 0 || index < s.firstIndex) {
            s.firstIndex = index
            s.firstMessage = String(message || "")
        }
    }
    s.done = s.created + s.refused >= s.expected
    return s
}
