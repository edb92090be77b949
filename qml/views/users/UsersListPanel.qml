import QtQuick
import VeskVaroravudERP
import "../../common/text.js" as Texts

// Left side of the staff screen: title with the account count, the staff
// table and its footer.
VeskListPanel {
    id: panel

    required property string language
    required property var rows
    required property bool busy
    required property string countText
    required property string footerText
    // Why the list could not be loaded, shown in place of the rows.
    property string loadError: ""
    // Whether the user's role may lock or activate an account.
    property bool mayEdit: true
    // Why a listed account may not be changed by the user, "" when it may:
    // given the account's record.
    property var withheldOf: record => ""
    readonly property alias table: usersTable
    readonly property alias contextMenu: menu

    // A row chosen by click or keys; expand: double click, Return or Enter.
    signal rowChosen(int index, bool expand)
    signal filterOpened()
    signal refreshRequested()
    signal expandClicked()
    signal copyRequested(string text)
    signal statusToggleRequested(int index)

    title: Texts.translate(i18n, "users.title")
    countLabel: panel.countText
    countShown: panel.loadError === ""
    countName: "userCountText"
    canExpand: true
    expandGap: 10
    onExpandRequested: panel.expandClicked()

    VeskTable {
        id: usersTable
        objectName: "usersTable"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: footer.top
        anchors.bottomMargin: 6
        model: panel.rows
        loading: panel.busy
        emptyText: Texts.translate(i18n, "users.noRecords")
        customContextMenu: menu
        externalFilterHost: true
        // Narrow enough that every column, the phone the last, shows whole
        // beside the form at the default window size; narrower, it scrolls.
        columns: [
            { key: "status", title: Texts.translate(i18n, "users.colStatus"), width: 100, fillWidth: false },
            { key: "username", title: Texts.translate(i18n, "users.colUsername"), width: 125, fillWidth: false },
            { key: "fullName", title: Texts.translate(i18n, "users.colFullName"), width: 150, fillWidth: true },
            { key: "role", title: Texts.translate(i18n, "users.colPrimaryRole"), width: 110, fillWidth: false },
            { key: "email", title: Texts.translate(i18n, "users.colEmail"), width: 170, fillWidth: false },
            { key: "phone", title: Texts.translate(i18n, "users.colPhone"), width: 110, fillWidth: false }
        ]
        onRowClicked: (index, rowData) => panel.rowChosen(index, false)
        onRowDoubleClicked: (index, rowData) => panel.rowChosen(index, true)
        onFilterOpened: (columnKey, columnTitle, columnType) => panel.filterOpened()
        onRefreshRequested: panel.refreshRequested()
        loadError: panel.loadError
        onRetryRequested: panel.refreshRequested()
    }

    Item {
        id: footer
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 18

        Text {
            objectName: "userFooterText"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: panel.footerText
            font.pixelSize: Theme.fontCaption
            color: Theme.textSubtle
        }
        Text {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: "API: GET /api/v1/users"
            font.pixelSize: Theme.fontCaption
            font.family: "Consolas"
            color: Theme.textFaint
        }
    }

    UserContextMenu {
        id: menu
        objectName: "userContextMenu"
        isEn: panel.isEn
        mayEdit: panel.mayEdit
        // The record behind the right-clicked row, read again after each list.
        withheld: panel.rows.source && panel.rows.source.revision >= 0 && menu.selectedRowIndex >= 0
                  ? panel.withheldOf(panel.rows.source.recordAt(menu.selectedRowIndex)) : ""
        onEditRequested: index => panel.rowChosen(index, true)
        onCopyRequested: text => panel.copyRequested(text)
        onStatusToggleRequested: index => panel.statusToggleRequested(index)
        onRefreshRequested: panel.refreshRequested()
    }
}
