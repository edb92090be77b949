.pragma library
.import "../../common/value.js" as Value
.import "../../common/text.js" as Texts

// The roles matrix: built-in roles, default permissions, the grid built from
// a role, toggles and the body a save sends.

const flags = ["canView", "canCreate", "canEdit", "canDelete", "canExport"]
const modules = ["ORDERS", "CASH", "REPORTS", "USERS"]

// Shown until the backend's list arrives; never saved (see canSave).
function builtInRoles() {
    return [
        { id: "1", code: "ADMIN", name: "Quản trị viên Hệ thống", desc: "Toàn quyền quản trị", builtIn: true },
        { id: "2", code: "DISPATCHER", name: "Điều vận", desc: "Điều phối xe tải, quản lý đơn vận tải", builtIn: true },
        { id: "3", code: "ACCOUNTANT", name: "Kế toán viên", desc: "Quản lý thu chi, công nợ, sổ quỹ", builtIn: true },
        { id: "4", code: "STAFF", name: "Nhân viên tác nghiệp", desc: "Xem và nhập liệu đơn hàng cơ bản", builtIn: true }
    ]
}

function moduleDefs(isEn) {
    return Texts.tr(isEn, [
        { module: "ORDERS", name: "1. Quản lý Đơn vận chuyển & Đội xe (ORDERS)" },
        { module: "CASH", name: "2. Sổ quỹ Thu - Chi & Tiền mặt (CASH)" },
        { module: "REPORTS", name: "3. Báo cáo & Phân tích Tài chính (REPORTS)" },
        { module: "USERS", name: "4. Phân quyền & Quản trị Nhân sự (USERS)" }
    ], [
        { module: "ORDERS", name: "1. Work Orders & Fleet Management (ORDERS)" },
        { module: "CASH", name: "2. Cash Vouchers & Ledger (CASH)" },
        { module: "REPORTS", name: "3. Financial Reports & Analytics (REPORTS)" },
        { module: "USERS", name: "4. Staff & Role Permissions (USERS)" }
    ])
}

function permSet(list) {
    const p = {}
    for (const f of flags)
        p[f] = list.indexOf(f) >= 0
    return p
}

function defaultPermForRole(roleCode, mod) {
    if (roleCode === "ADMIN")
        return permSet(flags)
    if (roleCode === "DISPATCHER")
        return permSet(mod === "ORDERS" ? ["canView", "canCreate", "canEdit", "canExport"]
                       : mod === "REPORTS" ? ["canView"] : [])
    if (roleCode === "ACCOUNTANT")
        return permSet(mod === "ORDERS" || mod === "REPORTS" ? ["canView", "canExport"]
                       : mod === "CASH" ? ["canView", "canCreate", "canEdit", "canExport"] : [])
    return permSet(mod === "ORDERS" ? ["canView", "canCreate"] : [])
}

function roleDescription(role) {
    if (!Value.isObject(role))
        return ""
    return Value.isSet(role.description) ? String(role.description) : Value.text(role.desc)
}

// The four grid rows of a role: its own entry per module (module names
// compared without regard to case, the last entry of a module counting);
// a module the role has no entry for has nothing ticked. A tick is a right
// the backend sent, never one assumed from the role's code.
function matrixFor(role, isEn) {
    const byModule = {}
    const perms = role && role.permissions ? role.permissions : []
    for (let i = 0; i < perms.length; ++i) {
        const e = perms[i]
        if (!Value.isObject(e) || !Value.isSet(e.module))
            continue
        byModule[String(e.module).toUpperCase()] = e
    }
    return moduleDefs(isEn).map(def => {
        const src = byModule[def.module] || {}
        const row = { module: def.module, name: def.name }
        for (const f of flags)
            row[f] = !!src[f]
        return row
    })
}

// A new grid with one flag of one row inverted; null for a row out of range.
function toggled(matrix, rowIdx, field) {
    if (rowIdx < 0 || rowIdx >= matrix.length || flags.indexOf(field) < 0)
        return null
    return matrix.map((row, i) => {
        const copy = Object.assign({}, row)
        if (i === rowIdx)
            copy[field] = !copy[field]
        return copy
    })
}

function saveBody(matrix) {
    return matrix.map(row => {
        const p = { module: row.module }
        for (const f of flags)
            p[f] = row[f] === true
        return p
    })
}

// Only a role the backend gave, with an id, is saved.
function canSave(role) {
    return Value.isObject(role) && !role.builtIn && Value.isSet(role.id)
}

// The role list after the roles reply: the reply's list (when non-empty),
// and the role to select (same code as before, else the first).
function afterFetch(selectedCode, received) {
    const list = Array.isArray(received) ? received
               : (received && received.length !== undefined ? Array.from(received) : [])
    if (list.length === 0)
        return null
    let selected = list[0]
    for (const r of list) {
        if (Value.isObject(r) && r.code === selectedCode) {
            selected = r
            break
        }
    }
    return { roles: list, selected: selected }
}

// The role list with the saved permissions stored on the role of that id.
function withSavedPermissions(roles, roleId, permissions) {
    return roles.map(r => Value.isObject(r) && String(r.id) === String(roleId)
                     ? Object.assign({}, r, { permissions: permissions }) : r)
}

function progressText(code, isEn) {
    return Texts.tr(isEn, "Đang lưu phân quyền cho " + code + "...", "Saving permissions for " + code + "...")
}
function savedText(code, isEn) {
    return Texts.tr(isEn, "Đã lưu phân quyền cho " + code + "!", "Permissions saved for " + code + "!")
}
function sampleNotSavedText(isEn) {
    return Texts.tr(isEn, "Chưa tải được vai trò từ máy chủ: vai trò mẫu không được lưu. Hãy bấm Tải lại.",
                    "The roles have not been loaded from the server: a sample role is not saved. Press Refresh.")
}
function loadFailedTitle(isEn) {
    return Texts.tr(isEn, "Không tải được vai trò và quyền của chúng.", "The roles and their rights could not be loaded.")
}
function saveFailedText(errorMsg, isEn) {
    return (Texts.tr(isEn, "Lưu phân quyền thất bại: ", "Saving permissions failed: ")) + errorMsg
}
