.pragma library
.import "text.js" as Texts

// What the window offers the signed-in user: a write command shows only when
// the user's role grants its action on its module. Read from authService's
// permission checks, the data the tab gate reads; the backend still decides
// every request.

var ACTIONS = ["view", "create", "edit", "delete", "export"];

// The actions granted on `module`: { view, create, edit, delete, export },
// all false while nobody is signed in. Reading currentUser makes a binding
// that calls this follow every sign-in and sign-out.
function on(auth, module) {
    var out = {};
    var user = auth ? auth.currentUser : undefined;
    for (var i = 0; i < ACTIONS.length; ++i)
        out[ACTIONS[i]] = user !== undefined && auth.isAuthenticated && auth.hasPermission(module, ACTIONS[i]);
    return out;
}

// Whether a form's save may go: a new record needs "create", a record that
// exists "edit".
function maySave(granted, isNew) {
    return isNew ? granted.create === true : granted.edit === true;
}

// The flags of a permission entry, by the action each grants.
var FLAGS = { canView: "view", canCreate: "create", canEdit: "edit", canDelete: "delete", canExport: "export" };

function holdsAdmin(account) {
    var roles = account && Array.isArray(account.roles) ? account.roles : [];
    for (var i = 0; i < roles.length; ++i) {
        if (roles[i] && roles[i].code === "ADMIN")
            return true;
    }
    return false;
}

// Whoever changes an account could sign in as it: the modules where
// `account` (a listed account: its roles, and the rights it holds as the
// backend lists them) holds a right the signed-in user lacks, "ADMIN" for an
// administrator's account unless the user is one. ADMIN covers everything;
// an account listed without rights is left to the backend.
function beyond(auth, account) {
    if (!auth || !auth.isAuthenticated || account === null || typeof account !== "object")
        return [];
    var mine = auth.currentUser; // a binding that calls this follows each sign-in
    if (mine !== undefined && auth.currentRoleCode === "ADMIN")
        return [];
    if (holdsAdmin(account))
        return ["ADMIN"];
    var out = [];
    var entries = Array.isArray(account.permissions) ? account.permissions : [];
    for (var i = 0; i < entries.length; ++i) {
        var entry = entries[i] || {};
        var module = String(entry.module || "").toUpperCase();
        for (var flag in FLAGS) {
            if (entry[flag] === true && out.indexOf(module) < 0 && !auth.hasPermission(module, FLAGS[flag]))
                out.push(module);
        }
    }
    return out;
}

// Why the commands that change `account` are not offered, "" when its
// rights are within the signed-in user's; `brief`: without the list of
// commands, for a menu entry.
function withheldReason(auth, account, isEn, brief) {
    var modules = beyond(auth, account);
    if (modules.length === 0)
        return "";
    var held = Texts.tr(isEn, "Tài khoản này có quyền vượt quá quyền của bạn (" + modules.join(", ") + ")",
                        "This account holds rights beyond your own (" + modules.join(", ") + ")");
    if (brief === true)
        return held;
    return held + Texts.tr(isEn, ": bạn chỉ xem được, không thể đặt lại mật khẩu, khóa/mở khóa, đổi vai trò "
                                 + "hay sửa thông tin.",
                           ": you may view it, but not reset its password, lock or unlock it, change its role "
                           + "or edit its details.");
}
