import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "userslogic.js" as Users
import "usersexchange.js" as Exchange
import "../../common/text.js" as Texts
import "../../common/rights.js" as Rights
import "../../common/listlimit.js" as ListLimit

// The users screen: the toolbar, the import drawer, then the staff table
// beside the account form, split by a draggable bar. It draws what the users
// view holds and hands every request back through its signals.
Item {
    id: frame

    required property string language
    required property bool isEn
    required property var granted
    required property bool isCreatingNew
    // The stored account the form shows (null while a new one is typed).
    required property var currentAccount
    required property bool busy
    required property RecordFilterProxy rows
    required property var counts
    required property var serverTotal
    required property string loadError
    // The import's runner and the checks the drawer runs over the rows.
    required property VeskImportRunner runner
    required property var makeBuild
    required property var groupOf
    required property string selectedRole
    required property string selectedStatus
    required property string bannerText
    required property bool bannerIsError
    required property FormSession session

    // The screen's own settings, shown by the users view under its names.
    property real splitRatio: 0.58
    property bool formCollapsed: false
    // Why the commands that change the account shown are not offered: its
    // rights reach beyond the user's own. Empty when they are offered.
    readonly property string withheld: frame.isCreatingNew ? ""
        : Rights.withheldReason(typeof authService !== "undefined" ? authService : null, frame.currentAccount, frame.isEn)

    readonly property alias searchInput: toolbar.searchInput
    readonly property alias table: listPanel.table
    readonly property alias contextMenu: listPanel.contextMenu
    readonly property alias drawer: drawer
    readonly property alias selfConfirm: selfConfirm
    readonly property alias txtUsername: userForm.txtUsername
    readonly property alias txtPassword: userForm.txtPassword
    readonly property alias txtFullName: userForm.txtFullName
    readonly property alias txtEmail: userForm.txtEmail
    readonly property alias txtPhone: userForm.txtPhone

    signal searchEdited()
    signal exportClicked()
    signal newClicked()
    signal saveClicked()
    signal refreshClicked()
    signal importConfirmed(var rows)
    signal importOpened()
    signal rowChosen(int index, bool expand)
    signal statusToggleRequested(int index)
    signal roleChosen(string code)
    signal statusChosen(string code)
    signal resetClicked()
    signal fieldChanged(string field, string value)

    // The inputs, role and status show these values.
    function fill(values) {
        userForm.fill(values)
    }

    UsersToolbar {
        id: toolbar
        rowsTable: listPanel.table
        anchors.left: parent.left
        anchors.right: parent.right
        isEn: frame.isEn
        granted: frame.granted
        isNew: frame.isCreatingNew
        accountCovered: frame.withheld === ""
        onSearchEdited: frame.searchEdited()
        onImportClicked: drawer.isOpen = !drawer.isOpen
        onExportClicked: frame.exportClicked()
        onNewClicked: {
            frame.formCollapsed = false
            frame.newClicked()
        }
        onSaveClicked: frame.saveClicked()
        onRefreshClicked: frame.refreshClicked()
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
        runner: frame.runner
        makeBuild: frame.makeBuild
        columnAliases: Exchange.headerAliases
        requiredColumns: Exchange.requiredColumns
        groupOf: frame.groupOf
        flaggedWarning: Exchange.flaggedWarning(frame.isEn)
        onIsOpenChanged: if (isOpen) frame.importOpened()
        onImportConfirmed: rows => frame.importConfirmed(rows)
    }

    Item {
        id: workspace
        anchors.top: drawer.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        UsersListPanel {
            id: listPanel
            width: Users.leftPanelWidth(workspace.width, frame.splitRatio, frame.formCollapsed)
            height: workspace.height
            language: frame.language
            rows: frame.rows
            busy: frame.busy
            formCollapsed: frame.formCollapsed
            countText: Texts.translate(i18n, "users.totalCount", { count: frame.counts.count, active: frame.counts.active })
            footerText: Texts.translate(i18n, "users.paginationInfo", { showing: frame.counts.showing, total: frame.counts.total })
            limitNotice: frame.loadError !== "" ? "" : ListLimit.notice(frame.counts.count, frame.serverTotal, frame.isEn)
            isEn: frame.isEn
            onRowChosen: (index, expand) => frame.rowChosen(index, expand)
            onCopyRequested: text => dataExchangeService.copyToClipboard(text)
            onStatusToggleRequested: index => frame.statusToggleRequested(index)
            mayEdit: frame.granted.edit
            withheldOf: record => Rights.withheldReason(typeof authService !== "undefined" ? authService : null,
                                                        record, frame.isEn, true)
            onFilterOpened: frame.formCollapsed = false
            onRefreshRequested: frame.refreshClicked()
            loadError: frame.loadError
            onExpandClicked: frame.formCollapsed = false
        }

        VeskSplitter {
            x: listPanel.width
            height: workspace.height
            z: 10
            hidden: frame.formCollapsed
            firstSize: listPanel.width
            totalSize: workspace.width
            firstMinimum: 350
            secondMinimum: 360
            onRatioProposed: ratio => frame.splitRatio = ratio
        }

        VeskDetailPane {
            x: listPanel.width + 5
            width: Math.max(0, workspace.width - x)
            height: workspace.height
            visible: !frame.formCollapsed
            table: listPanel.table

            UserForm {
                id: userForm
                anchors.fill: parent
                language: frame.language
                isCreatingNew: frame.isCreatingNew
                selectedRole: frame.selectedRole
                selectedStatus: frame.selectedStatus
                bannerText: frame.bannerText
                bannerIsError: frame.bannerIsError
                session: frame.session
                saveOffered: Rights.maySave(frame.granted, frame.isCreatingNew) && frame.withheld === ""
                withheld: frame.withheld
                onRoleChosen: code => frame.roleChosen(code)
                onStatusChosen: code => frame.statusChosen(code)
                onResetClicked: frame.resetClicked()
                onSaveClicked: frame.saveClicked()
                onCollapseClicked: frame.formCollapsed = true
                onFieldChanged: (field, value) => frame.fieldChanged(field, value)
            }
        }
    }

    SelfChangeConfirm {
        id: selfConfirm
        objectName: "selfChangeConfirm"
        anchors.fill: parent
        z: 20
        isEn: frame.isEn
    }
}
