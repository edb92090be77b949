import QtQuick
import VeskVaroravudERP
import "../../../common/text.js" as Texts

// The ribbon's four menu groups, each shown only to users who may view its
// area, then the Help button, with the entries of every group's menu. Every
// choice leaves as openTabRequested; the window's gate decides.
Row {
    id: menuRow

    signal openTabRequested(string tabId, string title)

    // Inside this file these take precedence over the kit's types of the
    // same name.
    component GroupMenuBtn: RibbonGroupButton {}
    component VeskMenu: RibbonMenu {}
    component VeskMenuItem: RibbonMenuItem {}
    component VeskMenuSeparator: RibbonMenuSeparator {}

    readonly property bool hasI18n: typeof i18n !== "undefined" && i18n !== null
    readonly property bool hasAuth: typeof authService !== "undefined" && authService !== null

    spacing: 4

    // Visibility of a group; reads the sign-in state and the user so that it is
    // evaluated again whenever either changes.
    function canView(module) {
        if (!hasAuth)
            return false
        var user = authService.currentUser
        return authService.isAuthenticated && authService.hasPermission(module, "view")
    }

    function closeAllMenus() {
        var menus = [menuOrders, menuCash, menuReports, menuUsers]
        for (var i = 0; i < menus.length; ++i) {
            if (menus[i].visible)
                menus[i].close()
        }
    }

    GroupMenuBtn {
        id: btnGrpOrders
        objectName: "btnGrpOrders"
        anchors.verticalCenter: parent.verticalCenter
        title: Texts.translate(i18n, "menu.orders")
        visible: menuRow.canView("ORDERS")
        menuComponent: menuOrders
        onCloseAllRequested: menuRow.closeAllMenus()
    }
    GroupMenuBtn {
        id: btnGrpCash
        objectName: "btnGrpCash"
        anchors.verticalCenter: parent.verticalCenter
        title: Texts.translate(i18n, "menu.cash")
        visible: menuRow.canView("CASH")
        menuComponent: menuCash
        onCloseAllRequested: menuRow.closeAllMenus()
    }
    GroupMenuBtn {
        id: btnGrpReports
        objectName: "btnGrpReports"
        anchors.verticalCenter: parent.verticalCenter
        title: Texts.translate(i18n, "menu.reports")
        visible: menuRow.canView("REPORTS")
        menuComponent: menuReports
        onCloseAllRequested: menuRow.closeAllMenus()
    }
    GroupMenuBtn {
        id: btnGrpUsers
        objectName: "btnGrpUsers"
        anchors.verticalCenter: parent.verticalCenter
        title: Texts.translate(i18n, "menu.users")
        visible: menuRow.canView("USERS")
        menuComponent: menuUsers
        onCloseAllRequested: menuRow.closeAllMenus()
    }

    Rectangle {
        id: btnHelp
        objectName: "btnHelp"
        anchors.verticalCenter: parent.verticalCenter
        width: helpLabel.implicitWidth + 14
        height: 28
        radius: 4
        color: helpMouse.containsMouse ? Theme.surfaceMuted : "transparent"
        Text {
            id: helpLabel
            objectName: "helpLabel"
            anchors.centerIn: parent
            text: Texts.translate(i18n, "menu.help")
            font.pixelSize: Theme.fontSmall
            font.weight: Font.Medium
            color: Theme.text
        }
        MouseArea {
            id: helpMouse
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: menuRow.openTabRequested("help", "Hướng dẫn & Trợ giúp")
        }
    }

    VeskMenu {
        id: menuOrders
        objectName: "menuOrders"
        VeskMenuItem {
            text: Texts.translate(i18n, "tabs.orders")
            onTriggered: menuRow.openTabRequested("orders", text)
        }
        VeskMenuSeparator {}
        VeskMenuItem {
            text: Texts.translate(i18n, "tabs.customers")
            onTriggered: menuRow.openTabRequested("customers", text)
        }
        VeskMenuItem {
            text: Texts.translate(i18n, "tabs.fares")
            onTriggered: menuRow.openTabRequested("fares", text)
        }
        VeskMenuItem {
            text: Texts.translate(i18n, "tabs.trucks")
            onTriggered: menuRow.openTabRequested("trucks", text)
        }
    }

    VeskMenu {
        id: menuCash
        objectName: "menuCash"
        VeskMenuItem {
            text: Texts.translate(i18n, "tabs.cash-entries")
            onTriggered: menuRow.openTabRequested("cash", text)
        }
        VeskMenuItem {
            text: Texts.translate(i18n, "tabs.accounting")
            onTriggered: menuRow.openTabRequested("accounting", text)
        }
        VeskMenuItem {
            text: Texts.translate(i18n, "tabs.debts")
            onTriggered: menuRow.openTabRequested("debts", text)
        }
        VeskMenuSeparator {}
        VeskMenuItem {
            text: Texts.translate(i18n, "tabs.period-lock")
            onTriggered: menuRow.openTabRequested("period-lock", text)
        }
    }

    VeskMenu {
        id: menuReports
        objectName: "menuReports"
        VeskMenuItem {
            text: Texts.translate(i18n, "tabs.reports")
            onTriggered: menuRow.openTabRequested("reports", text)
        }
    }

    VeskMenu {
        id: menuUsers
        objectName: "menuUsers"
        VeskMenuItem {
            text: Texts.translate(i18n, "tabs.users")
            onTriggered: menuRow.openTabRequested("users", text)
        }
        VeskMenuItem {
            text: Texts.translate(i18n, "tabs.roles-matrix")
            onTriggered: menuRow.openTabRequested("roles-matrix", text)
        }
        VeskMenuItem {
            text: Texts.translate(i18n, "tabs.audit-logs")
            onTriggered: menuRow.openTabRequested("audit-logs", text)
        }
    }
}
