.pragma library
.import "../../common/value.js" as Value
.import "userslogic.js" as Users
.import "../../common/text.js" as Texts
.import "../../common/listlimit.js" as ListLimit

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

// Where an export went, or why it failed.
// The listed accounts written to CSV through `service`, the limit line last
// when the list is cut; null without the service.
function exportList(service, users, count, total) {
    if (service === undefined || service === null)
        return null
    return service.exportToCsv(entityName, exportColumns, exportRows(users), ListLimit.fileNotice(count, total))
}

function exportNotice(result, isEn) {
    if (result && result.success)
        return Texts.tr(isEn, "Đã xuất " + result.count + " tài khoản vào " + result.filePath,
                        "Exported " + result.count + " account(s) to " + result.filePath)
    const why = result ? String(result.message || "") : ""
    return Texts.tr(isEn, "Xuất Excel thất bại: " + why, "Export failed: " + why)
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

// Why the staff form would refuse the account an imported row creates, or
// "": a user name the form would have normalised (cleanName is the form's
// normalisation, authService.sanitizeUsername) can never sign in, and a new
// account's password has the form's minimum length.
function importProblem(p, isEn, cleanName) {
    const clean = typeof cleanName === "function" ? String(cleanName(p.username)) : p.username
    if (clean !== p.username)
        return Texts.tr(isEn, "Tên đăng nhập \"" + p.username + "\" không hợp lệ: chỉ dùng chữ thường không dấu (a-z), "
                              + "số (0-9) và . _ -" + (clean !== "" ? " (ví dụ: " + clean + ")" : ""),
                        "User name \"" + p.username + "\" is not valid: only lower-case a-z, digits 0-9 and . _ -"
                        + (clean !== "" ? " (e.g. " + clean + ")" : ""))
    const password = p.password === undefined ? "" : String(p.password)
    if (password === "")
        return Texts.tr(isEn, "Thiếu mật khẩu: ô mật khẩu trống và chưa đặt mật khẩu ban đầu cho tài khoản nhập.",
                        "No password: the password cell is empty and no initial password for imported accounts is set.")
    if (password.length < Users.MIN_PASSWORD)
        return Texts.tr(isEn, Users.FORM_MESSAGES.password[0], Users.FORM_MESSAGES.password[1])
    return ""
}

// What one imported row becomes for the import: {payload, label},
// {skip: why, label} for a row without a user name or a full name, or
// {refuse: why, label} for an account the staff form would refuse.
function importRowPlan(row, initialPassword, isEn, cleanName) {
    const p = importPayload(row, initialPassword)
    if (p) {
        const problem = importProblem(p, isEn, cleanName)
        return problem !== "" ? { refuse: problem, label: p.username } : { payload: p, label: p.username }
    }
    const label = Value.isObject(row) ? firstOf(row, headerAliases.username).trim() : ""
    return { skip: Texts.tr(isEn, "thiếu tên đăng nhập hoặc họ và tên", "no user name or no full name"), label: label }
}

// The import's check of every row, with the staff form's user-name rule
// (`names`: the auth service, or null). Made here, not in the view, as the
// run it serves outlives the view when its tab closes.
function importBuild(initialPassword, isEn, names) {
    const clean = names ? text => names.sanitizeUsername(text) : null
    return (row, index) => importRowPlan(row, initialPassword, isEn, clean)
}

// Members a file must have columns for.
const requiredColumns = ["username", "fullName"]

// Role codes whose accounts can manage accounts: ADMIN, and every role of
// the list given whose permissions hold any right on the USERS module.
function privilegedRoles(roles) {
    const set = { ADMIN: true }
    for (const r of Users.asList(roles)) {
        if (!Value.isObject(r))
            continue
        const perms = Array.isArray(r.permissions) ? r.permissions : []
        const users = perms.some(p => Value.isObject(p) && String(p.module || "").toUpperCase() === "USERS"
                                 && (p.canView || p.canCreate || p.canEdit || p.canDelete || p.canExport))
        if (users && Value.text(r.code) !== "")
            set[Value.text(r.code).toUpperCase()] = true
    }
    return set
}

// The role an import payload grants, and whether it is one to confirm twice.
function grantOf(payload, privileged) {
    const role = String(payload.roleCodes && payload.roleCodes.length > 0 ? payload.roleCodes[0] : "STAFF")
    return { group: role, flagged: (privileged || { ADMIN: true })[role.toUpperCase()] === true }
}

function flaggedWarning(isEn) {
    return Texts.tr(isEn, "Các dòng sau tạo tài khoản có quyền quản trị tài khoản (ADMIN hoặc mô-đun người dùng):",
                    "These rows create accounts that can manage accounts (ADMIN or the users module):")
}

// What the banner says once every reply of an import is in.
function importReport(created, refused, firstRefusal, isEn, skipped, notSent) {
    let text = Texts.tr(isEn, "Nhập CSV: đã tạo " + created + " tài khoản, bị từ chối " + refused,
                        "CSV import: " + created + " account(s) created, " + refused + " refused")
    if (skipped > 0)
        text += Texts.tr(isEn, ", bỏ qua " + skipped, ", " + skipped + " skipped")
    if (notSent > 0)
        text += Texts.tr(isEn, ", chưa gửi " + notSent + " (đã dừng)", ", " + notSent + " not sent (stopped)")
    if (refused > 0 && Value.isSet(firstRefusal))
        text += Texts.tr(isEn, " (lỗi đầu tiên: " + firstRefusal + ")", " (first refusal: " + firstRefusal + ")")
    return text + "."
}
