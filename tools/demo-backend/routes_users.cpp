// Demo backend: sign-in, password change, staff accounts, roles and the audit log.

#include "demo_backend_p.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QRegularExpression>

#include <cmath>

namespace {

// How far a role reaches: nobody hands out a role that reaches further than
// their own.
int roleRank(const QString &code)
{
    // Ranks form three steps, 3, 2 and 1, and they are compared only with each other.
    if (code == QLatin1String("ADMIN"))
        return 3;
    // Both roles share rank 2, so neither counts as above the other: by rank alone a DISPATCHER
    // may hand out ACCOUNTANT and the reverse.
    if (code == QLatin1String("DISPATCHER") || code == QLatin1String("ACCOUNTANT"))
        return 2;
    // Every other code lands here, STAFF and codes this function does not know included, so a new
    // role ranks lowest until it gets a line of its own.
    return 1;
}

// Takes the maximum over all codes, so their order does not matter: STAFF with ACCOUNTANT gives
// max(1, 2) = 2.
int highestRank(const QJsonArray &codes)
{
    // An empty list counts as STAFF, rank 1. A filled one can start from 0 because each code
    // raises it to at least 1.
    int rank = codes.isEmpty() ? roleRank(QStringLiteral("STAFF")) : 0;
    for (const QJsonValue &c : codes)
        rank = std::max(rank, roleRank(c.toString()));
    return rank;
}

// Looks at the stored roleCodes, at any position in the list. An object that went through
// publicUser() has lost that key and would read as no administrator.
bool holdsAdmin(const QJsonObject &u)
{
    return u.value(QStringLiteral("roleCodes")).toArray().contains(QJsonValue(QStringLiteral("ADMIN")));
}

// Both marks must agree. A missing status counts as ACTIVE and a missing isActive is not equal to
// false, so a record that carries neither is active.
bool accountActive(const QJsonObject &u)
{
    return u.value(QStringLiteral("status")).toString(QStringLiteral("ACTIVE")) == QLatin1String("ACTIVE")
        && u.value(QStringLiteral("isActive")) != QJsonValue(false);
}

// The flags a permission entry grants.
const QStringList kFlags{QStringLiteral("canView"), QStringLiteral("canCreate"), QStringLiteral("canEdit"),
                         QStringLiteral("canDelete"), QStringLiteral("canExport")};

// The refusal when the account as it stands already holds more than the actor, before an edit or a
// deletion.
const QString kBeyondOwnRights =
    QStringLiteral("Tài khoản này có quyền vượt quá quyền của bạn: bạn không thể thay đổi hoặc xóa nó. / "
                   "This account holds rights beyond your own: you cannot change or delete it.");
// The refusal when the edit itself would lift the account beyond the actor.
const QString kGrantBeyondOwnRights = QStringLiteral("Không thể gán vai trò có quyền vượt quá quyền của chính mình. / "
                                                     "You cannot give an account a role with rights beyond your own.");
const QString kCreateBeyondOwnRights =
    QStringLiteral("Không thể tạo tài khoản có quyền vượt quá quyền của chính mình. / "
                   "You cannot create an account with rights beyond your own.");
const QString kLastAdmin =
    QStringLiteral("Đây là tài khoản quản trị viên (ADMIN) hoạt động cuối cùng: không thể hạ vai trò, khóa hoặc xóa. / "
                   "This is the last active administrator (ADMIN) account: it cannot be demoted, locked or deleted.");
const QString kAccountDeleted = QStringLiteral("Tài khoản đã bị xóa. / This account has been deleted.");

// Handed to revokeTokensOf() along with the user id when roles, or the permissions behind them,
// have changed.
const QString kRightsChanged =
    QStringLiteral("Quyền của tài khoản vừa được quản trị viên thay đổi: vui lòng đăng nhập lại. / "
                   "This account's rights were changed by an administrator: please sign in again.");
const QString kAccountLocked = QStringLiteral("Tài khoản đã bị khóa. Vui lòng liên hệ quản trị viên. / "
                                              "This account has been locked. Please contact an administrator.");

} // namespace

// Turns a stored record into the form that leaves the backend: the password goes, and the bare
// role codes become role objects plus the permissions those roles carry. mayDo() and
// grantsWithin() read this same form, so what the client is told and what is enforced come from
// one place.
QJsonObject DemoBackend::Private::publicUser(const QJsonObject &u) const
{
    // Works on a copy; the stored record keeps its password and roleCodes.
    QJsonObject out = u;
    out.remove(QStringLiteral("password"));
    out.remove(QStringLiteral("roleCodes"));
    QJsonArray roleRefs;
    QJsonArray permissions;
    // Role order is kept, which matters to mayDo(): it looks at the first entry of the resulting
    // list.
    for (const QJsonValue &code : u.value(QStringLiteral("roleCodes")).toArray()) {
        const int i = indexOfId(roles, code.toString(), QStringLiteral("code"));
        // A code with no matching role is dropped without an error, so roles can come out shorter
        // than roleCodes, or empty.
        if (i < 0)
            continue;
        const QJsonObject role = roles.at(i).toObject();
        roleRefs.append(QJsonObject{{QStringLiteral("id"), role.value(QStringLiteral("id"))},
                                    {QStringLiteral("code"), role.value(QStringLiteral("code"))},
                                    {QStringLiteral("name"), role.value(QStringLiteral("name"))}});
        // Entries are strung together, not merged. Two roles that both name a module leave two
        // entries for it, and mayDo() accepts a flag set in either, so the roles add up.
        for (const QJsonValue &p : role.value(QStringLiteral("permissions")).toArray())
            permissions.append(p);
    }
    out.insert(QStringLiteral("roles"), roleRefs);
    // A user's own list, when the seed gives one, replaces what the roles grant.
    if (!u.contains(QStringLiteral("permissions")))
        out.insert(QStringLiteral("permissions"), permissions);
    return out;
}

// Checks run from the request to the account: missing fields give 400, wrong credentials 401, a
// locked account 403. A token is made only after all three.
Reply DemoBackend::Private::login(const QJsonObject &body)
{
    // Trimmed and lowercased as users_() does before storing a name, so " Lan " finds "lan". The
    // password is compared exactly as sent.
    const QString username = body.value(QStringLiteral("username")).toString().trimmed().toLower();
    const QString password = body.value(QStringLiteral("password")).toString();
    // Both fields are checked before refusing, so one reply can name both problems.
    QStringList missing;
    if (username.isEmpty())
        missing << QStringLiteral("Tên đăng nhập không được để trống / username should not be empty");
    if (password.isEmpty())
        missing << QStringLiteral("Mật khẩu không được để trống / password should not be empty");
    if (!missing.isEmpty())
        return refuse(400, missing);
    const int i = indexOfId(users, username, QStringLiteral("username"));
    // An unknown name and a wrong password get the same answer, so the reply does not tell which
    // names exist.
    if (i < 0 || users.at(i).toObject().value(QStringLiteral("password")).toString() != password)
        return refuse(401, QStringLiteral("Sai tên đăng nhập hoặc mật khẩu / Wrong user name or password"));
    const QJsonObject user = users.at(i).toObject();
    // Tested after the password, so only someone who knows it learns that the account is locked.
    if (user.value(QStringLiteral("status")).toString() == QLatin1String("LOCKED")
        || user.value(QStringLiteral("isActive")) == QJsonValue(false)) {
        return refuse(403, kAccountLocked);
    }
    const QString access = randomToken();
    // The token maps to the user's id and not to a copy of the record, so later edits of the
    // account do not leave an old copy behind in this table.
    tokens.insert(access, text(user, QStringLiteral("id")));
    lastToken = access;
    return ok(QJsonObject{{QStringLiteral("accessToken"), access},
                          {QStringLiteral("refreshToken"), randomToken()},
                          {QStringLiteral("user"), publicUser(user)}});
}

// Reads the account again from users by id and compares the old password with that stored record,
// not with the object passed in.
Reply DemoBackend::Private::changePassword(const QJsonObject &body, const QJsonObject &user)
{
    const int i = indexOfId(users, text(user, QStringLiteral("id")));
    if (i < 0)
        return refuse(404, QStringLiteral("Không tìm thấy tài khoản / Account not found"));
    QJsonObject u = users.at(i).toObject();
    if (body.value(QStringLiteral("oldPassword")).toString() != u.value(QStringLiteral("password")).toString())
        return refuse(400, QStringLiteral("Mật khẩu hiện tại không đúng / The current password is wrong"));
    const QString next = body.value(QStringLiteral("newPassword")).toString();
    // size() counts UTF-16 units: five are refused, six are accepted. The password is not trimmed,
    // so spaces count too.
    if (next.size() < 6)
        return refuse(
            400,
            QStringLiteral("Mật khẩu mới phải có ít nhất 6 ký tự / The new password must have at least 6 characters"));
    u.insert(QStringLiteral("password"), next);
    // QJsonArray::at() gave a copy, so without this line the new password would be lost when the
    // function returns.
    users.replace(i, u);
    return ok(QJsonObject{{QStringLiteral("message"), QStringLiteral("Đổi mật khẩu thành công")}});
}

// Answers whether the user holds one flag on one module. It builds the public view on each call,
// so a change to roles or to the user's own permission list counts at once, without a cache to
// refresh.
bool DemoBackend::Private::mayDo(const QJsonObject &user, const QString &module, const QString &flag) const
{
    const QJsonObject view = publicUser(user);
    const QJsonArray roleRefs = view.value(QStringLiteral("roles")).toArray();
    // The shortcut looks at the first role that resolved. With ADMIN further back, the permission
    // entries below decide instead.
    if (!roleRefs.isEmpty()
        && roleRefs.first().toObject().value(QStringLiteral("code")).toString() == QLatin1String("ADMIN"))
        return true;
    for (const QJsonValue &p : view.value(QStringLiteral("permissions")).toArray()) {
        const QJsonObject entry = p.toObject();
        // The module name matches in any letter case, but the flag key must match exactly and hold
        // a JSON true: a 1 or the text "true" reads as false through toBool().
        if (entry.value(QStringLiteral("module")).toString().compare(module, Qt::CaseInsensitive) == 0
            && entry.value(flag).toBool()) {
            return true;
        }
    }
    // No entry for the module means no right; nothing is granted by default.
    return false;
}

// Tells whether everything the target may do is also open to the actor. The order of the arguments
// matters: if the target can view and delete in a module where the actor can only view, the answer
// is false, while with the two swapped that module would pass.
bool DemoBackend::Private::grantsWithin(const QJsonObject &target, const QJsonObject &actor) const
{
    if (isAdmin(actor))
        return true;
    // ADMIN grants everything, wherever it stands among the account's roles.
    if (holdsAdmin(target))
        return false;
    // What the account may do: its own list where it has one, else what its
    // roles grant (as the sign-in hands it out).
    for (const QJsonValue &p : publicUser(target).value(QStringLiteral("permissions")).toArray()) {
        // Only flags that are true are compared, so an entry with all flags false asks nothing of
        // the actor.
        const QJsonObject entry = p.toObject();
        for (const QString &flag : kFlags) {
            if (entry.value(flag).toBool() && !mayDo(actor, text(entry, QStringLiteral("module")), flag))
                return false;
        }
    }
    // Also reached by a target with no permission entries at all, which is within anybody's
    // rights.
    return true;
}

// True when taking this account away would leave no active administrator. Pass the account as it
// was before the change: a copy already demoted or locked fails the first test and gets false.
bool DemoBackend::Private::lastActiveAdmin(const QJsonObject &target) const
{
    // An account that is not an active administrator can be changed or removed without lowering
    // the number of active ones.
    if (!holdsAdmin(target) || !accountActive(target))
        return false;
    const QString id = text(target, QStringLiteral("id"));
    for (const QJsonValue &v : users) {
        const QJsonObject u = v.toObject();
        // The target is itself in users, so it is skipped by id. With one active and one locked
        // administrator, the locked one does not count and the active one is the last.
        if (text(u, QStringLiteral("id")) != id && holdsAdmin(u) && accountActive(u))
            return false;
    }
    return true;
}

// seg of size 1 addresses the whole list and size 2 one account, with its id in seg.at(1). user
// must be the stored form of the signed-in account, because its roleCodes are read for the rank
// checks and publicUser() removes them.
Reply DemoBackend::Private::users_(const QString &method, const QStringList &seg, const QUrlQuery &query,
                                   const QJsonObject &body, const QJsonObject &user)
{
    // Writes need the right on staff accounts; the client's gates are only a convenience.
    if (method == QLatin1String("POST") && !mayDo(user, QStringLiteral("USERS"), QStringLiteral("canCreate")))
        return refuse(403,
                      QStringLiteral("Bạn không có quyền tạo tài khoản nhân viên / You may not create staff accounts"));
    if (method == QLatin1String("PATCH") && !mayDo(user, QStringLiteral("USERS"), QStringLiteral("canEdit")))
        return refuse(403,
                      QStringLiteral("Bạn không có quyền sửa tài khoản nhân viên / You may not edit staff accounts"));

    // Keys handed to mergeInto() apart from the body, since a client does not set them directly.
    // password and roleCodes are among them because applyCommon() writes those two under its own
    // rules.
    static const QStringList owned{QStringLiteral("id"),          QStringLiteral("roles"),
                                   QStringLiteral("permissions"), QStringLiteral("createdAt"),
                                   QStringLiteral("password"),    QStringLiteral("roleCodes")};
    // Shared by create and edit. It changes u in place and returns an error text, empty on
    // success. Callers pass a working copy and drop it on an error, so a refusal stores nothing.
    const auto applyCommon = [this](QJsonObject &u, const QJsonObject &payload) -> QString {
        if (payload.contains(QStringLiteral("roleCodes"))) {
            // Codes are gathered first and stored only once all are known, so one bad code leaves
            // the old list in u. An empty array is accepted and stored as no roles.
            QJsonArray codes;
            for (const QJsonValue &c : payload.value(QStringLiteral("roleCodes")).toArray()) {
                if (indexOfId(roles, c.toString(), QStringLiteral("code")) < 0)
                    return QStringLiteral("Vai trò không hợp lệ: %1 / Invalid role: %1").arg(c.toString());
                codes.append(c);
            }
            u.insert(QStringLiteral("roleCodes"), codes);
        }
        // A missing or empty password keeps the present one, so an edit form can leave the field
        // blank.
        const QString password = payload.value(QStringLiteral("password")).toString();
        if (!password.isEmpty())
            u.insert(QStringLiteral("password"), password);
        // Keep the flag and the status in step whichever of them was sent.
        if (payload.contains(QStringLiteral("status")))
            u.insert(QStringLiteral("isActive"),
                     payload.value(QStringLiteral("status")).toString() == QLatin1String("ACTIVE"));
        else if (payload.contains(QStringLiteral("isActive")))
            u.insert(QStringLiteral("status"),
                     payload.value(QStringLiteral("isActive")).toBool() ? QStringLiteral("ACTIVE")
                                                                        : QStringLiteral("LOCKED"));
        // When both status and isActive are sent, status wins: LOCKED with isActive true ends as
        // isActive false.
        return QString();
    };

    if (seg.size() == 1 && method == QLatin1String("GET")) {
        // Fully decoded, so a search with spaces or accented letters is compared as typed and not
        // in its percent-encoded form.
        const QString search = query.queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded);
        QJsonArray out;
        for (const QJsonValue &v : users) {
            const QJsonObject u = v.toObject();
            // The search runs on the stored record, but the public form is what goes into the
            // reply.
            if (matches(u,
                        {QStringLiteral("username"), QStringLiteral("fullName"), QStringLiteral("email"),
                         QStringLiteral("phone")},
                        search))
                out.append(publicUser(u));
        }
        return ok(listReply(out, query));
    }
    if (seg.size() == 1 && method == QLatin1String("POST")) {
        // The same normal form that login() looks up. It also makes "Lan" and "lan" collide in the
        // duplicate check below.
        const QString username = body.value(QStringLiteral("username")).toString().trimmed().toLower();
        QStringList missing;
        if (username.isEmpty())
            missing << QStringLiteral("Tên đăng nhập không được để trống / username should not be empty");
        if (body.value(QStringLiteral("fullName")).toString().trimmed().isEmpty())
            missing << QStringLiteral("Họ và tên không được để trống / fullName should not be empty");
        if (body.value(QStringLiteral("password")).toString().isEmpty())
            missing << QStringLiteral("Mật khẩu không được để trống / password should not be empty");
        if (!missing.isEmpty())
            return refuse(400, missing);
        // 409 is kept for a name already taken, apart from the 400 for a field left empty.
        if (indexOfId(users, username, QStringLiteral("username")) >= 0)
            return refuse(
                409, QStringLiteral("Tên đăng nhập '%1' đã tồn tại / User name '%1' already exists").arg(username));
        // The rank check runs only when roles are sent; without them the account becomes STAFF,
        // rank 1, which is above nobody. A DISPATCHER at rank 2 can pass here with ACCOUNTANT but
        // not with ADMIN at 3.
        if (!isAdmin(user) && body.contains(QStringLiteral("roleCodes"))
            && highestRank(body.value(QStringLiteral("roleCodes")).toArray())
                > highestRank(user.value(QStringLiteral("roleCodes")).toArray()))
            return refuse(403,
                          QStringLiteral("Không thể cấp vai trò cao hơn vai trò của chính mình. / "
                                         "You cannot grant a role above your own."));
        // Defaults go in first so that the merge and applyCommon() can replace them. A body
        // without roleCodes keeps STAFF, and one without status or isActive starts active.
        QJsonObject u{{QStringLiteral("id"), nextId(QStringLiteral("usr"))},
                      {QStringLiteral("roleCodes"), QJsonArray{QStringLiteral("STAFF")}},
                      {QStringLiteral("status"), QStringLiteral("ACTIVE")},
                      {QStringLiteral("isActive"), true},
                      {QStringLiteral("createdAt"), nowIso()}};
        mergeInto(u, body, owned);
        // Written again after the merge, which worked from the raw body, so that the trimmed
        // lowercase name is the one stored.
        u.insert(QStringLiteral("username"), username);
        const QString problem = applyCommon(u, body);
        if (!problem.isEmpty())
            return refuse(400, problem);
        // The account as it would be stored, with the roles given or the
        // default one: whoever creates it could sign in as it.
        if (!grantsWithin(u, user))
            return refuse(403, kCreateBeyondOwnRights);
        // The first change to users in this branch; every refusal above leaves the list as it was.
        users.append(u);
        return created(publicUser(u));
    }
    if (seg.size() == 2 && method == QLatin1String("PATCH")) {
        const int i = indexOfId(users, seg.at(1));
        if (i < 0)
            return refuse(404, QStringLiteral("Không tìm thấy tài khoản %1 / Account %1 not found").arg(seg.at(1)));
        // A working copy. Nothing reaches users until the replace near the end, so each refusal on
        // the way leaves the account untouched.
        QJsonObject u = users.at(i).toObject();
        // Kept for the two questions that need the old state: whether this was the last active
        // administrator, and what changed enough to end sessions.
        const QJsonObject before = u;
        const bool self = text(u, QStringLiteral("id")) == text(user, QStringLiteral("id"));
        // Sending back the same codes is no role change, so a form that posts every field still
        // works. The arrays are compared in order, so the same codes rearranged do count as a
        // change.
        const bool touchesRole = body.contains(QStringLiteral("roleCodes"))
            && body.value(QStringLiteral("roleCodes")).toArray() != u.value(QStringLiteral("roleCodes")).toArray();
        if (!isAdmin(user)) {
            // An empty password does not count, in line with applyCommon(), which ignores it.
            // status and isActive count by being present, even with their old value.
            const bool touchesAccess = touchesRole || !body.value(QStringLiteral("password")).toString().isEmpty()
                || body.contains(QStringLiteral("status")) || body.contains(QStringLiteral("isActive"));
            // Name or phone edits are not stopped here, but the grantsWithin() check below covers
            // every kind of edit.
            if (holdsAdmin(u) && touchesAccess)
                return refuse(403,
                              QStringLiteral("Chỉ quản trị viên được đổi mật khẩu, vai trò hoặc trạng thái của "
                                             "tài khoản quản trị. / Only an administrator changes an "
                                             "administrator's password, role or status."));
            // Applies to any change of one's own roles, a step down included.
            if (self && touchesRole)
                return refuse(403,
                              QStringLiteral("Không thể tự đổi vai trò của chính mình. / "
                                             "You cannot change your own role."));
            // A coarse check on rank alone. Two roles of equal rank can still carry different
            // permissions, which the second grantsWithin() call catches.
            if (touchesRole
                && highestRank(body.value(QStringLiteral("roleCodes")).toArray())
                    > highestRank(user.value(QStringLiteral("roleCodes")).toArray()))
                return refuse(403,
                              QStringLiteral("Không thể cấp vai trò cao hơn vai trò của chính mình. / "
                                             "You cannot grant a role above your own."));
        }
        // Whoever may change an account could sign in as it: only one whose
        // rights do not reach beyond the actor's own.
        if (!grantsWithin(u, user))
            return refuse(403, kBeyondOwnRights);
        if (body.contains(QStringLiteral("username"))) {
            const QString username = body.value(QStringLiteral("username")).toString().trimmed().toLower();
            const int other = indexOfId(users, username, QStringLiteral("username"));
            if (username.isEmpty())
                return refuse(400, QStringLiteral("Tên đăng nhập không được để trống / username should not be empty"));
            // The account's own index is allowed, so sending the unchanged name back is not a
            // conflict.
            if (other >= 0 && other != i)
                return refuse(
                    409, QStringLiteral("Tên đăng nhập '%1' đã tồn tại / User name '%1' already exists").arg(username));
        }
        // Merge first, then the normalised name, then applyCommon(): the later steps replace what
        // came raw from the body.
        mergeInto(u, body, owned);
        if (body.contains(QStringLiteral("username")))
            u.insert(QStringLiteral("username"), body.value(QStringLiteral("username")).toString().trimmed().toLower());
        const QString problem = applyCommon(u, body);
        if (!problem.isEmpty())
            return refuse(400, problem);
        // The earlier call judged the account as it stood, this one judges it as it would be. A
        // STAFF account can pass the first and fail here when its new role carries a right the
        // actor lacks.
        if (!grantsWithin(u, user))
            return refuse(403, kGrantBeyondOwnRights);
        // Somebody must stay able to administer the accounts.
        if (lastActiveAdmin(before) && !(holdsAdmin(u) && accountActive(u)))
            return refuse(409, kLastAdmin);
        // Stored before sessions are ended. Below, locking is tested first, so an edit that both
        // locks the account and changes its roles reports the lock. An edit of the name or phone
        // ends no session.
        users.replace(i, u);
        // Rights change through the session: the user's running sessions end,
        // and the next sign-in brings what they hold now.
        if (accountActive(before) && !accountActive(u))
            revokeTokensOf(text(u, QStringLiteral("id")), kAccountLocked);
        else if (u.value(QStringLiteral("roleCodes")) != before.value(QStringLiteral("roleCodes")))
            revokeTokensOf(text(u, QStringLiteral("id")), kRightsChanged);
        return ok(publicUser(u));
    }
    if (seg.size() == 2 && method == QLatin1String("DELETE")) {
        const int i = indexOfId(users, seg.at(1));
        if (i < 0)
            return refuse(404, QStringLiteral("Không tìm thấy tài khoản %1 / Account %1 not found").arg(seg.at(1)));
        // Copied before the removal, because the id is still needed afterwards to end the
        // sessions.
        const QJsonObject u = users.at(i).toObject();
        if (!grantsWithin(u, user))
            return refuse(403, kBeyondOwnRights);
        // Applies to administrators too, also when they delete their own account.
        if (lastActiveAdmin(u))
            return refuse(409, kLastAdmin);
        // Later accounts move down one place, so i must not be used after this.
        users.removeAt(i);
        revokeTokensOf(text(u, QStringLiteral("id")), kAccountDeleted);
        return ok(QJsonObject{{QStringLiteral("id"), seg.at(1)}});
    }
    // Any other mix of method and path ends here; a POST or PATCH without the right was already
    // answered with 403.
    return refuse(404, QStringLiteral("Không tìm thấy tài nguyên / Not found"));
}

// Lists the roles, or replaces one role's permissions through a PUT on its permissions path. All
// checks come before the first write, so a refused request changes neither roles nor sessions.
Reply DemoBackend::Private::roles_(const QString &method, const QStringList &seg, const QJsonObject &body,
                                   const QJsonObject &user)
{
    if (seg.size() == 1 && method == QLatin1String("GET"))
        return ok(roles);
    if (seg.size() == 3 && seg.at(2) == QLatin1String("permissions") && method == QLatin1String("PUT")) {
        // The path may name the role by id or by code. The id is tried first and wins if a value
        // could be both.
        int i = indexOfId(roles, seg.at(1));
        if (i < 0)
            i = indexOfId(roles, seg.at(1), QStringLiteral("code"));
        if (i < 0)
            return refuse(404, QStringLiteral("Không tìm thấy vai trò %1 / Role %1 not found").arg(seg.at(1)));
        if (!mayDo(user, QStringLiteral("USERS"), QStringLiteral("canEdit")))
            return refuse(
                403, QStringLiteral("Bạn không có quyền sửa phân quyền vai trò / You may not edit role permissions"));
        // A missing key is refused as well; clearing a role takes an explicit empty array.
        if (!body.value(QStringLiteral("permissions")).isArray())
            return refuse(400, QStringLiteral("Danh sách quyền phải là một mảng / permissions must be an array"));
        // mayDo() finds rights by module name, so an entry without one could not be matched to
        // anything. An element that is not an object reads as an empty object and is refused too.
        for (const QJsonValue &p : body.value(QStringLiteral("permissions")).toArray()) {
            if (text(p.toObject(), QStringLiteral("module")).isEmpty())
                return refuse(400, QStringLiteral("Mỗi quyền phải nêu phân hệ / each permission needs a module"));
        }
        QJsonObject role = roles.at(i).toObject();
        const QString code = text(role, QStringLiteral("code"));
        // The per-right checks are for non-administrators. They run while roles still holds the
        // old list, so actors who edit their own role are measured by what they had before.
        if (!isAdmin(user)) {
            if (code == QLatin1String("ADMIN"))
                return refuse(403,
                              QStringLiteral("Chỉ quản trị viên được sửa quyền của vai trò ADMIN. / "
                                             "Only an administrator changes the ADMIN role's rights."));
            // Nobody hands out a right they do not hold themselves.
            for (const QJsonValue &p : body.value(QStringLiteral("permissions")).toArray()) {
                const QJsonObject entry = p.toObject();
                // Only flags set to true are tested; leaving a flag out or sending false needs no
                // matching right.
                for (const QString &flag : kFlags) {
                    if (entry.value(flag).toBool() && !mayDo(user, text(entry, QStringLiteral("module")), flag))
                        return refuse(403,
                                      QStringLiteral("Không thể cấp quyền mà chính mình không có (%1, %2). / "
                                                     "You cannot grant a right you do not hold (%1, %2).")
                                          .arg(text(entry, QStringLiteral("module")), flag));
                }
            }
        }
        // Compared before the overwrite; afterwards both sides would be equal. Saving an identical
        // list ends no session.
        const bool changed = role.value(QStringLiteral("permissions")) != body.value(QStringLiteral("permissions"));
        // The list is replaced whole, so modules absent from the body lose their entry.
        role.insert(QStringLiteral("permissions"), body.value(QStringLiteral("permissions")));
        roles.replace(i, role);
        // Users who take their rights from this role sign in again (an
        // administrator's rights do not come from the matrix).
        if (changed && code != QLatin1String("ADMIN")) {
            // Users with a permissions list of their own are passed over: publicUser() ignores
            // role permissions for them, so this edit changes nothing they may do.
            for (const QJsonValue &v : users) {
                const QJsonObject u = v.toObject();
                if (!u.contains(QStringLiteral("permissions"))
                    && u.value(QStringLiteral("roleCodes")).toArray().contains(QJsonValue(code)))
                    revokeTokensOf(text(u, QStringLiteral("id")), kRightsChanged);
            }
        }
        // The reply is the full role list with the new permissions in it, not just the role that
        // was edited.
        return ok(roles);
    }
    return refuse(404, QStringLiteral("Không tìm thấy tài nguyên / Not found"));
}

// Read-only, hence const: a single GET on the list, with any other method or a longer path
// answered as not found.
Reply DemoBackend::Private::auditLogs_(const QString &method, const QStringList &seg, const QUrlQuery &query) const
{
    if (seg.size() != 1 || method != QLatin1String("GET"))
        return refuse(404, QStringLiteral("Không tìm thấy tài nguyên / Not found"));
    const QString search = query.queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded);
    QJsonArray out;
    // Matching entries go out whole and in stored order; listReply() then gets them together with
    // the query.
    for (const QJsonValue &v : auditLogs) {
        if (matches(v.toObject(),
                    {QStringLiteral("user"), QStringLiteral("action"), QStringLiteral("module"), QStringLiteral("ip"),
                     QStringLiteral("detail")},
                    search))
            out.append(v);
    }
    return ok(listReply(out, query));
}
