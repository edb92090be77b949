import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "roles"
import "roles/roleslogic.js" as Roles
import "../common/text.js" as Texts
import "../common/rights.js" as Rights
import "../common/loadfailure.js" as LoadFailure
import "../common/savestate.js" as SaveState

// Roles and permissions: the roles on the left, the selected role's grid of
// four modules by five actions on the right, saved in one request.
Item {
    id: root

    readonly property string language: typeof i18n !== "undefined" && i18n !== null ? i18n.language : "vi"
    readonly property bool isEn: language === "en"
    readonly property bool busy: typeof apiClient !== "undefined" && apiClient !== null && apiClient.isLoading

    property var rolesList: Roles.builtInRoles()
    // The role cards' texts are made in C++, once per list.
    onRolesListChanged: rolesModel.setList(rolesList)
    property var selectedRole: rolesList[0]
    // The built-in roles shown until the backend's list arrives: never
    // saved, so no draft is kept of them.
    readonly property bool sampleRoles: rolesList.length > 0 && rolesList[0].builtIn === true
    // The grid shows what the form session holds: ticks typed, restored or
    // thrown away alike.
    readonly property var permissionsMatrix: Roles.matrixFor(form.fields, isEn)
    // Why the roles could not be loaded: shown with a retry in place of the
    // grid, so no right shows that the backend did not send.
    property string listLoadError: ""
    property string saveFeedback: ""
    // The feedback is a refusal (shown red) rather than progress or success.
    property bool saveFailed: false
    // The feedback is the progress text of a save waiting for its answer.
    property bool saveInProgress: false
    readonly property FormSession formSession: form

    function setFeedback(text, failed, inProgress) {
        saveFeedback = text
        saveFailed = failed
        saveInProgress = inProgress === true
    }

    function defaultPermForRole(roleCode, mod) { return Roles.defaultPermForRole(roleCode, mod) }

    // The grid of a role, as the form session shows it: a tick is form
    // state from the click on.
    function loadPermissionsForRole(role) {
        if (!role)
            return
        form.show(role, { permissions: Roles.saveBody(Roles.matrixFor(role, isEn)) })
    }

    function togglePermission(rowIdx, field) {
        const next = Roles.toggled(permissionsMatrix, rowIdx, field)
        if (next === null)
            return
        form.setField("permissions", Roles.saveBody(next))
        setFeedback("", false)
    }

    function selectRole(index) {
        if (index < 0 || index >= rolesList.length)
            return
        selectedRole = rolesList[index]
        setFeedback("", false)
        loadPermissionsForRole(selectedRole)
    }

    function saveCurrentRolePermissions() {
        if (!selectedRole || String(selectedRole.id ?? "") === "")
            return ""
        if (!Roles.canSave(selectedRole)) {
            setFeedback(Roles.sampleNotSavedText(isEn), true)
            return ""
        }
        const went = form.save()
        if (went === "sent")
            setFeedback(Roles.progressText(selectedRole.code, isEn), false, true)
        else if (went !== "")
            setFeedback(SaveState.ownText(form.status, isEn), false, true)
        return went
    }

    // The role as listed now under the ticks the user typed over it: ticks
    // the backend changed since are marked.
    function showHeld(listed) {
        if (listed)
            form.compareWith(listed, { permissions: Roles.saveBody(Roles.matrixFor(listed, isEn)) })
    }

    function refresh() {
        setFeedback("", false)
        api.call("fetchRoles", [])
    }

    // A role list: the grid shows the fresh copy of its role only while it
    // holds no ticks of the user's.
    function applyRoles(list) {
        const next = Roles.afterFetch(selectedRole ? selectedRole.code : "", list)
        if (next === null)
            return
        const first = sampleRoles
        rolesList = next.roles
        // The first list from the backend offers back the ticks typed before.
        if (first && form.restoreDraft()) {
            const listed = next.roles.find(role => role && String(role.id) === form.recordId)
            selectedRole = listed ?? form.record
            showHeld(listed)
            return
        }
        if (form.holdsInput && selectedRole && next.selected && String(next.selected.id) === String(selectedRole.id)) {
            showHeld(next.selected)
            return
        }
        selectedRole = next.selected
        loadPermissionsForRole(selectedRole)
    }

    // A write stored: the role keeps what was saved, whatever the reply carries.
    function permissionsWritten(reply, roleId, fields) {
        const saved = Roles.withSavedPermissions(rolesList, roleId, fields.permissions)
        rolesList = saved
        if (selectedRole && String(selectedRole.id) === String(roleId))
            selectedRole = saved.find(role => role && String(role.id) === String(roleId))
        applyRoles(reply)
    }

    RecordListModel {
        id: rolesModel
        rule: "roles"
        Component.onCompleted: setList(root.rolesList)
    }

    FormSession {
        id: form
        scope: api
        updateOperation: "updateRolePermissions"
        draftKey: root.sampleRoles ? "" : "roles-matrix/form"
        payload: (fields, id) => [id, fields.permissions]
        nameOf: (fields, role) => String(role.code ?? "")
        onWritten: (reply, id, fields) => root.permissionsWritten(reply, id, fields)
        onStored: (record, shown, created) => {
            // Another role is shown: told by the name of the one stored.
            if (shown || !form.saving)
                root.setFeedback(Roles.savedText(shown ? root.selectedRole.code : SaveState.earlierName(form), root.isEn), false)
        }
        onRefused: (errorMsg, shown) => {
            if (shown)
                root.setFeedback(Roles.saveFailedText(errorMsg, root.isEn), true)
            else if (!form.saving)
                root.setFeedback(SaveState.earlierText(form.earlier, root.isEn), true)
        }
    }

    // Replies to this view's own requests, each handed back with its tag.
    ApiScope {
        id: api
        handlers: ({
            fetchRoles: r => {
                root.listLoadError = r.success ? "" : LoadFailure.reason(r.errorMsg, root.isEn)
                if (r.success)
                    root.applyRoles(r.data)
            }
        })
    }

    Component.onCompleted: {
        loadPermissionsForRole(selectedRole)
        api.call("fetchRoles", [])
    }

    VeskViewToolbar {
        id: toolbar
        objectName: "rolesToolbar"
        anchors.left: parent.left
        anchors.right: parent.right
        height: 40
        isEn: root.isEn
        hasSearch: false
        commands: [
            { name: "btnSavePermissions", vi: "Lưu phân quyền (F2)", en: "Save Permissions (F2)", key: "F2",
              variant: "primary",
              visible: Rights.on(typeof authService !== "undefined" ? authService : null, "USERS").edit,
              run: () => root.saveCurrentRolePermissions() },
            { name: "btnRefreshRoles", vi: Texts.translate(i18n, "common.refresh"),
              en: Texts.translate(i18n, "common.refresh"), run: () => root.refresh() }
        ]
        leading: Text {
            text: Texts.translate(i18n, "tabs.roles-matrix")
            font.pixelSize: Theme.fontBody
            font.bold: true
            color: Theme.textStrong
        }
    }

    RolesListPanel {
        id: rolesPanel
        anchors.top: toolbar.bottom
        anchors.bottom: parent.bottom
        width: root.width * 0.28
        isEn: root.isEn
        roles: rolesModel
        selectedCode: root.selectedRole ? String(root.selectedRole.code ?? "") : ""
        onRoleClicked: index => ask.pick(root.rolesList[index], () => root.selectRole(index))
    }

    Rectangle {
        id: divider
        anchors.top: toolbar.bottom
        anchors.bottom: parent.bottom
        anchors.left: rolesPanel.right
        width: 1
        color: Theme.borderLight
    }

    Rectangle {
        anchors.top: toolbar.bottom
        anchors.bottom: parent.bottom
        anchors.left: divider.right
        anchors.right: parent.right
        color: Theme.surface

        Column {
            anchors.fill: parent
            anchors.margins: 14
            spacing: 12

            RoleGridTitle {
                width: parent.width
                isEn: root.isEn
                role: root.selectedRole
                feedback: root.saveFeedback
                failed: root.saveFailed
            }

            Rectangle { width: parent.width; height: 1; color: Theme.surfaceMuted }

            VeskDraftLine {
                width: parent.width
                isEn: root.isEn
                session: form
                labels: ({ permissions: ["Phân quyền", "Permissions"] })
                onSaveClicked: root.saveCurrentRolePermissions()
            }

            TableLoadError {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.listLoadError !== ""
                isEn: root.isEn
                title: Roles.loadFailedTitle(root.isEn)
                reason: root.listLoadError
                onRetryRequested: root.refresh()
            }

            PermissionGrid {
                objectName: "permissionGrid"
                visible: root.listLoadError === ""
                width: parent.width
                isEn: root.isEn
                matrix: root.permissionsMatrix
                onToggleRequested: (rowIdx, field) => root.togglePermission(rowIdx, field)
            }
        }
    }

    // Asks before another role replaces ticks not yet stored.
    VeskFormGuard {
        id: ask
        objectName: "discardAsk"
        isEn: root.isEn
        session: form
        save: root.saveCurrentRolePermissions
    }
}
