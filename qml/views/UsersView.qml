import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "users"
import "users/userslogic.js" as Users
import "users/usersexchange.js" as Exchange
import "../common/formrule.js" as FormRule
import "../common/loadfailure.js" as LoadFailure
import "../common/text.js" as Texts

// Staff accounts: the staff table beside the account form, split by a
// draggable bar, with CSV export and import. The root holds the state and the
// operations; the parts under users/ draw them.
Item {
    id: root

    readonly property string language: typeof i18n !== "undefined" && i18n !== null ? i18n.language : "vi"
    readonly property bool isEn: language === "en"
    // The creates of a running import do not make the view busy.
    readonly property bool busy: typeof apiClient !== "undefined" && apiClient !== null
                                 && apiClient.activeRequests > importer.runner.inFlight

    // The accounts of the last list (held in C++), those the search leaves
    // and their rows, in list order: made when read.
    property alias allUsers: usersModel.records
    property alias filteredUsers: usersProxy.records
    property alias tableRows: usersProxy.rows
    // Why the list could not be loaded; empty once a list arrives.
    property string listLoadError: ""
    property var currentEditingUser: null
    property bool isCreatingNew: true
    property string selectedRole: "STAFF"
    property string selectedStatus: "ACTIVE"
    property real splitRatio: 0.58
    property bool formCollapsed: false
    property string formErrorBannerText: ""
    property bool bannerIsError: true
    // The form as it was last loaded, to tell typed changes apart.
    property var savedValues: Users.emptyForm()

    readonly property alias searchInput: toolbar.searchInput
    readonly property alias usersTable: listPanel.table
    readonly property alias txtUsername: userForm.txtUsername
    readonly property alias txtPassword: userForm.txtPassword
    readonly property alias txtFullName: userForm.txtFullName
    readonly property alias txtEmail: userForm.txtEmail
    readonly property alias txtPhone: userForm.txtPhone
    readonly property alias userContextMenu: listPanel.contextMenu
    readonly property alias importDrawer: drawer

    readonly property int activeCount: Users.activeCount(allUsers)
    readonly property var counts: ({ count: usersModel.count, active: root.activeCount, showing: usersProxy.count,
                                     total: usersModel.count })

    // ---- Form ----------------------------------------------------------
    function formValues() {
        return { username: txtUsername.text, password: txtPassword.text, fullName: txtFullName.text,
                 email: txtEmail.text, phone: txtPhone.text, role: selectedRole, status: selectedStatus }
    }

    function fillForm(values) {
        txtUsername.text = values.username
        txtPassword.text = values.password
        txtFullName.text = values.fullName
        txtEmail.text = values.email
        txtPhone.text = values.phone
        selectedRole = values.role
        selectedStatus = values.status
        savedValues = values
    }

    function showBanner(text, isError) {
        formErrorBannerText = text
        bannerIsError = isError
    }

    // ---- Operations ------------------------------------------------------
    function loadData() { api.call("fetchUsers", []) }

    // The list: records and rows in C++, once per reply; the search box is
    // a criterion of the proxy the table shows, so nothing is left to do here.
    function applyFilter() {
    }
    RecordListModel {
        id: usersModel
        rule: "users"
    }
    RecordFilterProxy {
        id: usersProxy
        source: usersModel
        searchText: root.searchInput.text
        searchKeys: Users.SEARCH_KEYS
    }

    function applyUsers() {
        // An untouched new form holds nothing typed: the first account fills it.
        const typed = FormRule.isDirty(formValues(), savedValues)
        if (usersModel.count > 0 && currentEditingUser === null && !FormRule.holdsForm(isCreatingNew && typed, typed))
            selectUser(0, usersModel.recordAt(0))
    }

    function selectUser(idx, u) {
        currentEditingUser = u
        isCreatingNew = false
        showBanner("", true)
        fillForm(Users.formFromUser(u))
    }

    function resetToNew() {
        currentEditingUser = null
        isCreatingNew = true
        showBanner("", true)
        fillForm(Users.emptyForm())
        usersTable.selectedIndex = -1
    }

    function chooseRow(index, expand) {
        const u = usersModel.recordAt(index)
        if (!u)
            return
        selectUser(index, u)
        if (expand)
            formCollapsed = false
    }

    function saveUser() {
        const values = formValues()
        const check = Users.checkForm(values, isCreatingNew, isEn)
        const fields = { username: txtUsername, password: txtPassword, fullName: txtFullName }
        for (const [name, message] of check.errors)
            fields[name].errorText = message
        if (!check.ok)
            return
        const payload = Users.userPayload(values)
        if (isCreatingNew)
            api.call("createUser", [payload], { source: "form" })
        else
            api.call("updateUser", [String(currentEditingUser.id), payload], { source: "form" })
    }

    function toggleUserStatus(index) {
        const u = usersModel.recordAt(index)
        if (!u)
            return
        const body = Users.toggleBody(u)
        api.call("patch", [["users", u.id], body, "updateUser"], { source: "status", id: u.id, body: body })
    }

    // The new status shows at once, so a later save of the form sends it.
    function applyStatus(id, body) {
        const current = Users.findById(allUsers, id)
        if (current) {
            usersModel.setRecords(Users.replaceById(allUsers, Users.withStatus(current, body)))
        }
        if (currentEditingUser && Users.sameId(currentEditingUser.id, id)) {
            currentEditingUser = Users.withStatus(currentEditingUser, body)
            selectedStatus = body.status
            savedValues = Object.assign({}, savedValues, { status: body.status })
        }
    }

    function exportToExcel() {
        if (typeof dataExchangeService === "undefined" || dataExchangeService === null)
            return
        const result = dataExchangeService.exportToCsv(Exchange.entityName, Exchange.exportColumns,
                                                       Exchange.exportRows(filteredUsers))
        showBanner(Exchange.exportNotice(result, isEn), !(result && result.success))
        return result
    }

    function handleImportConfirmed(rows) {
        importer.start(rows)
    }

    function onSaveReply(r) {
        const source = r.tag ? r.tag.source : "form"
        showBanner(r.success ? "" : r.errorMsg, true)
        if (!r.success)
            return
        if (source === "status")
            return applyStatus(r.tag.id, r.tag.body)
        // A password is sent once: a second save must not send it again.
        txtPassword.text = ""
        savedValues = Object.assign({}, savedValues, { password: "" })
        if (r.name === "createUser" && Users.field(r.data, "id") !== "")
            selectUser(-1, r.data)
        loadData()
    }

    // Replies to this view's own requests with their tags (lock/activate too, as "updateUser").
    ApiScope {
        id: api
        models: ({ fetchUsers: usersModel })
        handlers: ({
            fetchUsers: r => {
                root.listLoadError = r.success ? "" : LoadFailure.reason(r.errorMsg, root.isEn)
                if (r.success)
                    root.applyUsers()
                else if (LoadFailure.dropsRows(r.statusCode)) {
                    usersModel.setRecords([])
                    root.applyUsers()
                    // Nothing of the refused list stays on screen; typing does.
                    if (!root.isCreatingNew && !FormRule.isDirty(root.formValues(), root.savedValues))
                        root.resetToNew()
                }
            },
            createUser: r => root.onSaveReply(r),
            updateUser: r => root.onSaveReply(r)
        })
    }

    Component.onCompleted: loadData()

    UsersImporter {
        id: importer
        isEn: root.isEn
        initialPassword: AppSettings.value("VESK_IMPORT_INITIAL_PASSWORD")
        onReport: (text, isError) => root.showBanner(text, isError)
        onFinished: root.loadData()
    }

    UsersToolbar {
        id: toolbar
        anchors.left: parent.left
        anchors.right: parent.right
        isEn: root.isEn
        language: root.language
        busy: root.busy
        onSearchEdited: root.applyFilter()
        onImportClicked: drawer.isOpen = !drawer.isOpen
        onExportClicked: root.exportToExcel()
        onNewClicked: { root.formCollapsed = false; root.resetToNew() }
        onSaveClicked: root.saveUser()
        onRefreshClicked: root.loadData()
    }

    VeskDataExchangeDrawer {
        id: drawer
        objectName: "importDrawer"
        anchors.top: toolbar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        entityName: Exchange.entityName
        templateHeaders: Exchange.templateHeaders
        templateSampleRows: Exchange.templateSampleRows
        maskedKeys: Exchange.secretHeaders
        runner: importer.runner
        makeBuild: importer.makeBuild
        columnAliases: Exchange.headerAliases
        requiredColumns: Exchange.requiredColumns
        groupOf: importer.groupOf
        flaggedWarning: Exchange.flaggedWarning(root.isEn)
        onIsOpenChanged: if (isOpen) importer.refreshRoles()
        onImportConfirmed: rows => root.handleImportConfirmed(rows)
    }

    Item {
        id: workspace
        anchors.top: drawer.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        UsersListPanel {
            id: listPanel
            width: Users.leftPanelWidth(workspace.width, root.splitRatio, root.formCollapsed)
            height: workspace.height
            language: root.language
            rows: usersProxy
            busy: root.busy
            formCollapsed: root.formCollapsed
            countText: Texts.translate(i18n, "users.totalCount", { count: root.counts.count, active: root.counts.active })
            footerText: Texts.translate(i18n, "users.paginationInfo", { showing: root.counts.showing, total: root.counts.total })
            isEn: root.isEn
            onRowChosen: (index, expand) => root.chooseRow(index, expand)
            onCopyRequested: text => dataExchangeService.copyToClipboard(text)
            onStatusToggleRequested: index => root.toggleUserStatus(index)
            onFilterOpened: root.formCollapsed = false
            onRefreshRequested: root.loadData()
            loadError: root.listLoadError
            onExpandClicked: root.formCollapsed = false
        }

        UsersSplitter {
            x: listPanel.width
            height: workspace.height
            visible: !root.formCollapsed
            leftWidth: listPanel.width
            totalWidth: workspace.width
            onRatioChosen: ratio => root.splitRatio = ratio
        }

        Item {
            x: listPanel.width + 5
            width: Math.max(0, workspace.width - x)
            height: workspace.height
            visible: !root.formCollapsed

            UserForm {
                id: userForm
                anchors.fill: parent
                visible: !root.usersTable.filterOpen
                language: root.language
                isCreatingNew: root.isCreatingNew
                selectedRole: root.selectedRole
                selectedStatus: root.selectedStatus
                bannerText: root.formErrorBannerText
                bannerIsError: root.bannerIsError
                busy: root.busy
                onRoleChosen: code => root.selectedRole = code
                onStatusChosen: code => root.selectedStatus = code
                onResetClicked: root.resetToNew()
                onSaveClicked: root.saveUser()
                onCollapseClicked: root.formCollapsed = true
            }

            VeskFilterPanel {
                anchors.fill: parent
                visible: root.usersTable.filterOpen
                targetTable: root.usersTable
            }
        }
    }
}
