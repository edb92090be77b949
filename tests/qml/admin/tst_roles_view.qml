import QtQuick
import QtTest
import "qrc:/VeskVaroravudERP/qml/views"
import "../common"

// The roles matrix against the demo backend: built-in roles until the list
// arrives, selection, the save body, a failed save, a reply that is not a
// list, and the built-in roles never saved.
Item {
    id: top
    width: 1366
    height: 768

    Component {
        id: viewComponent
        RolesMatrixView { width: 1366; height: 768 }
    }

    ViewHost { id: host; testCase: tc; component: viewComponent }

    TestCase {
        id: tc
        name: "RolesMatrixView"
        when: windowShown
        property var view: null

        function init() {
            i18n.language = "vi"
            host.startFresh("admin")
        }

        // The view as it first shows, its lists still on their way.
        function open() {
            view = host.make(viewComponent)
        }

        function flagCount(matrix) {
            let n = 0
            for (const r of matrix)
                for (const f of ["canView", "canCreate", "canEdit", "canDelete", "canExport"])
                    if (r[f]) ++n
            return n
        }

        function puts() {
            return demoBackend.requestLog().filter(r => r.method === "PUT")
        }

        function test_built_in_roles_until_the_backend_roles_arrive() {
            demoBackend.delayNext("/roles", 300)
            open()
            compare(view.rolesList.map(r => r.code), ["ADMIN", "DISPATCHER", "ACCOUNTANT", "STAFF"])
            compare(view.selectedRole.code, "ADMIN")
            // The built-in roles carry no right the backend did not send.
            compare(flagCount(view.permissionsMatrix), 0)
            host.settle()
            compare(view.rolesList[0].id, "role-admin")
            compare(view.selectedRole.id, "role-admin")
        }

        function test_toggle_and_save_sends_the_matrix() {
            open()
            host.settle()
            view.selectRole(3)
            compare(view.selectedRole.code, "STAFF")
            view.togglePermission(1, "canView")
            verify(view.permissionsMatrix[1].canView)
            demoBackend.clearRequestLog()
            keyClick(Qt.Key_F2)
            compare(view.saveFeedback, "Đang lưu phân quyền cho STAFF...")
            host.settle()
            const put = puts()
            compare(put.length, 1)
            compare(put[0].path, "/api/v1/roles/role-staff/permissions")
            compare(put[0].body.permissions.map(p => p.module), ["ORDERS", "CASH", "REPORTS", "USERS"])
            compare(put[0].body.permissions[1], { module: "CASH", canView: true, canCreate: false, canEdit: false, canDelete: false, canExport: false })
            compare(view.saveFeedback, "Đã lưu phân quyền cho STAFF!")
            verify(view.permissionsMatrix[1].canView)
        }

        function test_failed_save_shows_message() {
            open()
            host.settle()
            view.selectRole(1)
            view.togglePermission(0, "canDelete")
            demoBackend.failNext("/roles/", 500, "Máy chủ đang bảo trì")
            view.saveCurrentRolePermissions()
            host.settle()
            compare(view.saveFeedback, "Lưu phân quyền thất bại: Máy chủ đang bảo trì")
            verify(view.saveFailed)
            verify(view.permissionsMatrix[0].canDelete, "unsaved values stay")
        }

        function test_saved_role_shows_what_was_saved() {
            open()
            host.settle()
            view.selectRole(2)
            view.togglePermission(3, "canView")
            demoBackend.replyNext("/roles/", 200, "{\"ok\":true}")
            view.saveCurrentRolePermissions()
            host.settle()
            compare(view.saveFeedback, "Đã lưu phân quyền cho ACCOUNTANT!")
            view.selectRole(0)
            view.selectRole(2)
            verify(view.permissionsMatrix[3].canView, "the stored role carries the saved flags")
        }

        // Every message the view writes itself is in the interface language.
        function test_messages_in_english() {
            i18n.language = "en"
            open()
            view.saveCurrentRolePermissions()
            compare(view.saveFeedback, "The roles have not been loaded from the server: a sample role is not saved. Press Refresh.")
            host.settle()
            view.selectRole(3)
            view.saveCurrentRolePermissions()
            compare(view.saveFeedback, "Saving permissions for STAFF...")
            host.settle()
            compare(view.saveFeedback, "Permissions saved for STAFF!")
            demoBackend.failNext("/roles/", 500, "down")
            view.saveCurrentRolePermissions()
            host.settle()
            compare(view.saveFeedback, "Saving permissions failed: down")
            i18n.language = "vi"
        }

        function test_case_of_module_names_ignored() {
            open()
            host.settle()
            view.rolesList = [{ id: "r9", code: "STAFF", name: "X", permissions: [{ module: "cash", canEdit: true }] }]
            view.selectRole(0)
            compare(view.permissionsMatrix[1].canEdit, true)
            compare(view.permissionsMatrix[1].canView, false)
        }

        function test_built_in_roles_never_saved() {
            demoBackend.failNext("/roles", 500, "down")
            open()
            host.settle()
            compare(view.selectedRole.id, "1")
            demoBackend.clearRequestLog()
            view.saveCurrentRolePermissions()
            host.settle()
            compare(puts().length, 0)
            verify(view.saveFailed)
        }

        // A refused or unreadable roles list: the reason and a retry in place
        // of the grid, and never a tick; the retry brings the backend's rights.
        function test_failed_list_shows_no_rights_data() {
            return [
                { tag: "403", status: 403, body: "{\"message\": \"Forbidden resource\"}", reason: "Forbidden resource" },
                { tag: "500", status: 500, body: "{\"message\": \"down\"}", reason: "down" },
                { tag: "not JSON", status: 200, body: "<html>proxy</html>", reason: "" }
            ]
        }
        function test_failed_list_shows_no_rights(data) {
            demoBackend.replyNext("/roles", data.status, data.body)
            open()
            host.settle()
            compare(flagCount(view.permissionsMatrix), 0)
            verify(!findChild(view, "permissionGrid").visible)
            const error = findChild(view, "loadErrorState")
            verify(error && error.visible)
            compare(findChild(error, "loadErrorTitle").text, "Không tải được vai trò và quyền của chúng.")
            verify(view.listLoadError !== "")
            if (data.reason !== "")
                compare(findChild(error, "loadErrorReason").text, data.reason)
            mouseClick(findChild(error, "btnRetryLoad"))
            host.settle()
            verify(findChild(view, "permissionGrid").visible)
            compare(view.selectedRole.code, "ADMIN")
            compare(flagCount(view.permissionsMatrix), 20)
        }
    }
}
