.pragma library
.import "../../common/value.js" as Value
.import "../../common/text.js" as Texts

// Staff accounts as the staff view reads and sends them: the record's
// readings, table rows, search, counts, the form's checks and payloads, and
// the lock/activate body.

// The four codes the form offers, in card order.
const roleCards = [
    { code: "ACCOUNTANT", title: "Kế toán viên",
      description: "Quản lý thu chi, công nợ, sổ quỹ và hóa đơn tài chính" },
    { code: "ADMIN", title: "Quản trị viên Hệ thống",
      description: "Toàn quyền quản trị nhân sự, thiết lập và phân quyền hệ thống" },
    { code: "DISPATCHER", title: "Điều vận",
      description: "Điều phối xe tải, quản lý đơn vận tải và theo dõi hành trình" },
    { code: "STAFF", title: "Nhân viên tác nghiệp",
      description: "Xem và nhập liệu đơn hàng cơ bản" }
]

function field(u, key) {
    return Value.isObject(u) ? Value.text(u[key]) : ""
}

// First roles entry's code, else the plain role, else STAFF.
function primaryRole(u) {
    if (!Value.isObject(u))
        return "STAFF"
    const roles = u.roles
    if (roles && roles.length > 0) {
        const first = roles[0]
        return Value.isObject(first) ? Value.text(first.code) : ""
    }
    return Value.isSet(u.role) ? String(u.role) : "STAFF"
}

function statusOf(u) {
    const s = field(u, "status")
    return s === "" ? "ACTIVE" : s
}

function asList(list) {
    if (Array.isArray(list))
        return list
    return list && list.length !== undefined ? Array.from(list) : []
}

// The row members the search box looks in (the view's proxy matches them).
const SEARCH_KEYS = ["username", "fullName", "email", "phone"]

function activeCount(users) {
    return asList(users).filter(isActiveNow).length
}

function countParams(all, filtered) {
    const a = asList(all)
    return { count: a.length, active: activeCount(a), showing: asList(filtered).length, total: a.length }
}

// ---- The form ----------------------------------------------------------

// The form's fields by their labels, for the line naming those the backend
// changed since a draft was typed.
const FIELD_LABELS = {
    username: ["Tên đăng nhập", "Username"], fullName: ["Họ và tên", "Full name"], email: ["Email", "Email"],
    phone: ["Số điện thoại", "Phone"], role: ["Vai trò", "Role"], status: ["Trạng thái", "Status"]
}

function emptyForm() {
    return { username: "", password: "", fullName: "", email: "", phone: "", role: "STAFF", status: "ACTIVE" }
}

function formFromUser(u) {
    return {
        username: field(u, "username"), password: "", fullName: field(u, "fullName"),
        email: field(u, "email"), phone: field(u, "phone"),
        role: primaryRole(u), status: statusOf(u)
    }
}

const MIN_PASSWORD = 6

const FORM_MESSAGES = {
    username: ["Vui lòng nhập tên đăng nhập.", "Please enter username."],
    password: ["Mật khẩu phải có ít nhất 6 ký tự.", "Password must be at least 6 characters."],
    fullName: ["Vui lòng nhập họ và tên.", "Please enter full name."]
}

// The checks in order. Each passed check clears its field's message; the
// first failing one sets its message and ends the list. A password typed in
// edit mode (a reissued one) meets the same minimum as a new account's.
function checkForm(form, creating, isEn) {
    const out = []
    const say = key => FORM_MESSAGES[key][Texts.tr(isEn, 0, 1)]
    if (String(form.username || "").trim() === "")
        return { ok: false, errors: out.concat([["username", say("username")]]) }
    out.push(["username", ""])
    const pw = String(form.password || "")
    if ((creating || pw !== "") && pw.length < MIN_PASSWORD)
        return { ok: false, errors: out.concat([["password", say("password")]]) }
    out.push(["password", ""])
    if (String(form.fullName || "").trim() === "")
        return { ok: false, errors: out.concat([["fullName", say("fullName")]]) }
    out.push(["fullName", ""])
    return { ok: true, errors: out }
}

function userPayload(form) {
    const p = {
        username: String(form.username || "").trim(),
        fullName: String(form.fullName || "").trim(),
        email: String(form.email || "").trim(),
        phone: String(form.phone || "").trim(),
        roleCodes: [form.role],
        isActive: form.status === "ACTIVE",
        status: form.status
    }
    const pw = String(form.password || "")
    if (pw !== "")
        p.password = pw
    return p
}

// ---- Lock and activate ---------------------------------------------------

// One rule for the offer and the body: an account is active only when its
// status is ACTIVE (a missing one counts as ACTIVE) and isActive is not
// false, so a leaver marked inactive by either field is never reactivated
// by a "Lock".
function isActiveNow(u) {
    return Value.isObject(u) && statusOf(u) === "ACTIVE" && u.isActive !== false
}

function statusBody(active) {
    return { isActive: active, status: active ? "ACTIVE" : "LOCKED" }
}

function toggleBody(u) {
    return statusBody(!isActiveNow(u))
}

// A copy of the account carrying the status just applied.
function withStatus(u, body) {
    const copy = Object.assign({}, u)
    copy.isActive = body.isActive
    copy.status = body.status
    return copy
}

function sameId(a, b) {
    return Value.isSet(a) && Value.isSet(b) && String(a) === String(b)
}

// The list with the account of that id replaced by the given record.
function replaceById(list, record) {
    return asList(list).map(u => Value.isObject(u) && sameId(u.id, record.id) ? record : u)
}

function findById(list, id) {
    for (const u of asList(list))
        if (Value.isObject(u) && sameId(u.id, id))
            return u
    return null
}

// ---- A change of one's own access -----------------------------------------

// Whether the account is the signed-in user's own: by id (an account
// without one is nobody's), by user name only when the sign-in has no id.
function isSelf(me, account) {
    if (!Value.isObject(me) || !Value.isObject(account))
        return false
    if (Value.isSet(me.id))
        return sameId(me.id, account.id)
    return field(me, "username") !== "" && field(me, "username") === field(account, "username")
}

// What a save of `values` ({role, status}) would do to the signed-in user's
// own access, to be confirmed before it goes: "" when it changes neither the
// account's role nor its status, or when the account is somebody else's.
function selfAccessWarning(me, account, values, isEn) {
    if (!isSelf(me, account))
        return ""
    const parts = []
    const role = primaryRole(account)
    const status = statusOf(account)
    if (Value.isSet(values.role) && values.role !== role)
        parts.push(Texts.tr(isEn, "đổi vai trò từ " + role + " sang " + values.role + ", có thể làm bạn mất quyền",
                            "change its role from " + role + " to " + values.role + ", which may take away your rights"))
    if (Value.isSet(values.status) && values.status !== status)
        parts.push(values.status === "ACTIVE"
                   ? Texts.tr(isEn, "đặt trạng thái ACTIVE", "set its status to ACTIVE")
                   : Texts.tr(isEn, "khóa tài khoản, bạn sẽ không đăng nhập lại được",
                              "lock it, so that you can no longer sign in"))
    if (parts.length === 0)
        return ""
    return Texts.tr(isEn, "Đây là tài khoản bạn đang đăng nhập. Lưu sẽ " + parts.join(" và ")
                          + "; phiên làm việc sẽ kết thúc. Vẫn lưu?",
                    "This is the account you are signed in with. Saving will " + parts.join(" and ")
                    + "; your session then ends. Save anyway?")
}

// ---- Split of the workspace ----------------------------------------------

// Whole pixels: a form at a fractional place loses the right border of its
// inputs where its scrolling area clips them.
function leftPanelWidth(total, ratio, collapsed) {
    return collapsed ? total : Math.round(Math.max(350, Math.min(total - 360, total * ratio)))
}
