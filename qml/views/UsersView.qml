import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "users"
import "users/userslogic.js" as Users
import "users/usersexchange.js" as Exchange
import "../common/text.js" as Texts
import "../common/rights.js" as Rights
import "../common/savestate.js" as SaveState

// Staff accounts: the staff table beside the account form, split by a
// draggable bar, with CSV export and import. The root holds the state and the
// operations; the parts under users/ draw them.
// Before its tab closes, the window reads `importRunning` (its CSV import runs) and may call
// `stopImport()` (no further row goes); a run left going goes on, and the next build shows its report.
Item {
    id: root

    readonly property string language: typeof i18n !== "undefined" && i18n !== null ? i18n.language : "vi"
    readonly property bool isEn: language === "en"
    // The creates of a running import do not make the view busy.
    readonly property bool busy: typeof apiClient !== "undefined" && apiClient !== null
                                 && apiClient.activeRequests > importer.runner.inFlight

    // The accounts of the last list (held in C++), those the search leaves
    // and their rows, in list order: made when read.
    readonly property var allUsers: list.accounts.records
    readonly property var filteredUsers: list.shown.records
    readonly property var tableRows: list.shown.rows
    // Why the list could not be loaded; empty once a list arrives.
    readonly property string listLoadError: list.loadError
    // How many accounts the server holds, when its last list told.
    readonly property var serverTotal: list.serverTotal
    property var currentEditingUser: null
    // Nothing shown yet, or a new account being typed.
    readonly property bool isCreatingNew: form.isNew || form.recordId === ""
    property string selectedRole: "STAFF"
    property string selectedStatus: "ACTIVE"
    property alias splitRatio: frame.splitRatio
    property alias formCollapsed: frame.formCollapsed
    property string formErrorBannerText: ""
    property bool bannerIsError: true
    // The form as it was last loaded or saved, to tell typed changes apart.
    readonly property var savedValues: form.savedFields
    readonly property FormSession formSession: form
    // What the user's role grants on the users module: no other write is offered.
    readonly property var granted: Rights.on(typeof authService !== "undefined" ? authService : null, "USERS")

    readonly property alias searchInput: frame.searchInput
    readonly property alias usersTable: frame.table
    readonly property alias txtUsername: frame.txtUsername
    readonly property alias txtPassword: frame.txtPassword
    readonly property alias txtFullName: frame.txtFullName
    readonly property alias txtEmail: frame.txtEmail
    readonly property alias txtPhone: frame.txtPhone
    readonly property alias userContextMenu: frame.contextMenu
    readonly property alias importDrawer: frame.drawer
    readonly property int activeCount: list.activeCount
    readonly property var counts: list.counts

    // ---- Form ----------------------------------------------------------
    // The inputs show what the session was just given (frame.fill).
    onSelectedRoleChanged: form.setField("role", selectedRole)
    onSelectedStatusChanged: form.setField("status", selectedStatus)

    function showBanner(text, isError) {
        formErrorBannerText = text
        bannerIsError = isError
    }

    // ---- Operations ------------------------------------------------------
    function loadData() { list.load() }

    // The list: records and rows in C++, once per reply; the search box is
    // a criterion of the proxy the table shows, so nothing is left to do here.
    function applyFilter() {
    }

    function applyUsers() {
        if (list.accounts.count > 0 && currentEditingUser === null)
            selectUser(0, list.accounts.recordAt(0))
    }

    function selectUser(idx, u) {
        currentEditingUser = u
        showBanner("", true)
        const values = Users.formFromUser(u)
        form.show(u, values)
        frame.fill(values)
    }

    function resetToNew() {
        currentEditingUser = null
        showBanner("", true)
        form.startNew(Users.emptyForm())
        frame.fill(Users.emptyForm())
        usersTable.selectedIndex = -1
    }

    function chooseRow(index, expand) {
        const u = list.accounts.recordAt(index)
        if (!u)
            return
        selectUser(index, u)
        if (expand)
            formCollapsed = false
    }

    function saveUser(confirmed) {
        const values = form.fields
        const check = Users.checkForm(values, isCreatingNew, isEn)
        const fields = { username: txtUsername, password: txtPassword, fullName: txtFullName }
        for (const [name, message] of check.errors)
            fields[name].errorText = message
        if (!check.ok)
            return ""
        if (confirmed !== true && !isCreatingNew && frame.selfConfirm.asks(currentEditingUser, values, () => saveUser(true)))
            return ""
        const went = form.save()
        if (went !== "")
            showBanner(SaveState.ownText(form.status, isEn), false)
        return went
    }

    function toggleUserStatus(index, confirmed) {
        statusToggle.request(index, confirmed)
    }

    // A stored status shows at once in the form, so a later save sends it.
    function applyStatus(id, body) {
        if (currentEditingUser && Users.sameId(currentEditingUser.id, id)) {
            currentEditingUser = Users.withStatus(currentEditingUser, body)
            const typed = form.dirty
            selectedStatus = body.status
            // The lock is stored: it is no change of the user's.
            if (!typed)
                form.show(currentEditingUser, form.fields)
        }
    }

    function exportToExcel() {
        const result = Exchange.exportList(typeof dataExchangeService === "undefined" ? null : dataExchangeService,
                                           filteredUsers, list.accounts.count, serverTotal)
        if (result !== null)
            showBanner(Exchange.exportNotice(result, isEn), !(result && result.success))
        return result
    }

    readonly property bool importRunning: importer.runner.running
    function stopImport() {
        importer.runner.stop()
    }
    function handleImportConfirmed(rows) {
        importer.start(rows)
    }

    // The lock or activation of a listed account.
    function onStatusReply(r) {
        showBanner(r.success ? "" : r.errorMsg, true)
        statusToggle.replied(r)
    }

    FormSession {
        id: form
        scope: api
        createOperation: "createUser"
        updateOperation: "updateUser"
        draftKey: "users/form"
        draftSkip: ["password"]
        payload: values => Users.userPayload(values)
        nameOf: values => Texts.trimmed(values.username)
        onStored: (record, shown, created) => {
            const said = SaveState.text(form, root.isEn)
            // Nothing typed since it was sent: show the account as stored
            // (its password is not kept).
            if (shown && !form.dirty && Users.field(record, "id") !== "")
                root.selectUser(-1, record)
            // A password is sent once: a second save must not send it again.
            if (shown)
                root.txtPassword.text = ""
            root.showBanner(shown || !form.saving ? said : root.formErrorBannerText, false)
            root.loadData()
        }
        onRefused: (errorMsg, shown) => {
            if (shown)
                root.showBanner(errorMsg, true)
            else if (!form.saving)
                root.showBanner(SaveState.earlierText(form.earlier, root.isEn), true)
        }
    }

    UsersList {
        id: list
        isEn: root.isEn
        searchText: root.searchInput.text
        session: form
        onArrived: root.applyUsers()
        onArrivedWhileHeld: {
            frame.fill(form.fields)   // fields the user left may show the stored values
            ask.markShownRow()
        }
        onDropped: if (!root.isCreatingNew) root.resetToNew()   // typing stays
    }

    // Replies to this view's own requests with their tags (lock/activate
    // too, as "updateUser"); the list comes through UsersList.
    ApiScope {
        id: api
        handlers: ({ updateUser: r => root.onStatusReply(r) })
    }

    Component.onCompleted: {
        loadData()
        // The list, when it comes, leaves a restored draft alone.
        if (form.restoreDraft()) {
            currentEditingUser = form.isNew ? null : form.record
            frame.fill(form.fields)
        }
    }

    UserStatusToggle {
        id: statusToggle
        model: list.accounts
        scope: api
        selfConfirm: frame.selfConfirm
        onStored: (id, body) => root.applyStatus(id, body)
    }

    UsersImporter {
        id: importer
        isEn: root.isEn
        initialPassword: AppSettings.value("VESK_IMPORT_INITIAL_PASSWORD")
        onReport: (text, isError) => root.showBanner(text, isError)
        onFinished: root.loadData()
    }

    UsersFrame {
        id: frame
        anchors.fill: parent
        language: root.language
        isEn: root.isEn
        granted: root.granted
        isCreatingNew: root.isCreatingNew
        currentAccount: root.currentEditingUser
        busy: root.busy
        rows: list.shown
        counts: root.counts
        serverTotal: root.serverTotal
        loadError: root.listLoadError
        runner: importer.runner
        makeBuild: importer.makeBuild
        groupOf: importer.groupOf
        selectedRole: root.selectedRole
        selectedStatus: root.selectedStatus
        bannerText: root.formErrorBannerText
        bannerIsError: root.bannerIsError
        onSearchEdited: root.applyFilter()
        onExportClicked: root.exportToExcel()
        session: form
        onNewClicked: ask.ask(() => {
            root.resetToNew()
            root.txtUsername.forceActiveFocus()
        })
        onSaveClicked: root.saveUser()
        onRefreshClicked: root.loadData()
        onImportConfirmed: rows => root.handleImportConfirmed(rows)
        onImportOpened: importer.refreshRoles()
        onRowChosen: (index, expand) => ask.pick(list.accounts.recordAt(index), () => root.chooseRow(index, expand))
        onStatusToggleRequested: index => root.toggleUserStatus(index)
        onRoleChosen: code => root.selectedRole = code
        onStatusChosen: code => root.selectedStatus = code
        onResetClicked: ask.ask(() => root.resetToNew())
        onFieldChanged: (field, value) => form.setField(field, value)
    }

    // Asks before a row, New or Reset replaces typing not yet stored.
    VeskFormGuard {
        id: ask
        objectName: "discardAsk"
        isEn: root.isEn
        session: form
        save: root.saveUser
        model: list.accounts
        table: frame.table
    }
}
