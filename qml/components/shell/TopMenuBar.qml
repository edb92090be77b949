import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "../kit"

// The ribbon across the top of the workspace. It keeps no tab state: every
// choice leaves as a signal and the window's gate decides.
Rectangle {
    id: root

    signal openTabRequested(string tabId, string title)
    signal changePasswordRequested()
    signal logoutRequested()

    readonly property bool hasI18n: typeof i18n !== "undefined" && i18n !== null
    readonly property bool hasAuth: typeof authService !== "undefined" && authService !== null
    readonly property string language: hasI18n ? i18n.language : "vi"

    implicitHeight: 40
    implicitWidth: 1024
    color: "#ffffff"

    function tx(key) {
        if (!hasI18n)
            return key
        var lang = i18n.language // re-evaluate on language change
        return i18n.t(key)
    }

    // Visibility of a group; reads the sign-in state and the user so that it is
    // evaluated again whenever either changes.
    function canView(module) {
        if (!hasAuth)
            return false
        var user = authService.currentUser
        return authService.isAuthenticated && authService.hasPermission(module, "view")
    }

    function closeAllMenus() {
        if (menuRow && typeof menuRow.closeAllMenus === "function")
            menuRow.closeAllMenus()
    }

    component GroupMenuBtn: Item {
        id: grp
        property string title: ""
        property Menu menuComponent: null
        readonly property bool menuOpen: menuComponent !== null && menuComponent.visible

        implicitWidth: grpContent.implicitWidth + 16
        implicitHeight: 28
        width: visible ? implicitWidth : 0
        height: visible ? implicitHeight : 0

        // Asks the ribbon to close every open group menu.
        signal closeAllRequested()

        function openMenu() {
            closeAllRequested()
            showMenu()
        }

        function showMenu() {
            if (!menuComponent)
                return
            menuComponent.parent = grp
            menuComponent.x = 0
            menuComponent.y = grp.height + 4
            menuComponent.open()
        }

        Rectangle {
            anchors.fill: parent
            radius: 4
            color: grp.menuOpen ? "#0f172a" : (grpMouse.containsMouse ? "#f1f5f9" : "transparent")
        }

        Row {
            id: grpContent
            anchors.centerIn: parent
            spacing: 5
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: grp.title
                font.pixelSize: 11
                font.weight: Font.Medium
                color: grp.menuOpen ? "#ffffff" : "#1e293b"
            }
            VeskVectorIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "chevron-down"
                size: 8
                color: grp.menuOpen ? "#ffffff" : "#64748b"
            }
        }

        MouseArea {
            id: grpMouse
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: grp.showMenu()
        }
    }

    component VeskMenu: Menu {
        topPadding: 5
        bottomPadding: 5
        leftPadding: 4
        rightPadding: 4
        background: Rectangle {
            implicitWidth: 240
            color: "#ffffff"
            radius: 6
            border.width: 1
            border.color: "#cbd5e1"
        }
    }

    component VeskMenuItem: MenuItem {
        id: entry
        implicitHeight: 32
        implicitWidth: 232
        contentItem: Text {
            leftPadding: 12
            rightPadding: 12
            text: entry.text
            font.pixelSize: 12
            font.weight: Font.Normal
            color: entry.highlighted ? "#2563eb" : "#1e293b"
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
        background: Item {
            implicitWidth: 232
            implicitHeight: 32
            Rectangle {
                anchors.fill: parent
                anchors.leftMargin: 2
                anchors.rightMargin: 2
                radius: 4
                color: entry.highlighted ? "#eff6ff" : "transparent"
            }
        }
    }

    component VeskMenuSeparator: MenuSeparator {
        topPadding: 4
        bottomPadding: 4
        leftPadding: 6
        rightPadding: 6
        contentItem: Rectangle {
            implicitWidth: 220
            implicitHeight: 1
            color: "#f1f5f9"
        }
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: "#e2e8f0"
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 10

        Row {
            Layout.alignment: Qt.AlignVCenter
            spacing: 8
            Image {
                anchors.verticalCenter: parent.verticalCenter
                source: "qrc:/VeskVaroravudERP/resources/favicon.png"
                width: 22
                height: 22
                sourceSize.width: 44
                sourceSize.height: 44
                fillMode: Image.PreserveAspectFit
                smooth: true
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "Vesk Varoravud ERP"
                font.pixelSize: 13
                font.bold: true
                color: "#0f172a"
            }
        }

        Rectangle {
            Layout.alignment: Qt.AlignVCenter
            Layout.preferredWidth: 1
            Layout.preferredHeight: 18
            color: "#cbd5e1"
        }

        Row {
            id: menuRow
            objectName: "menuRow"
            Layout.alignment: Qt.AlignVCenter
            spacing: 4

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
                title: root.tx("menu.orders")
                visible: root.canView("ORDERS")
                menuComponent: menuOrders
                onCloseAllRequested: menuRow.closeAllMenus()
            }
            GroupMenuBtn {
                id: btnGrpCash
                objectName: "btnGrpCash"
                anchors.verticalCenter: parent.verticalCenter
                title: root.tx("menu.cash")
                visible: root.canView("CASH")
                menuComponent: menuCash
                onCloseAllRequested: menuRow.closeAllMenus()
            }
            GroupMenuBtn {
                id: btnGrpReports
                objectName: "btnGrpReports"
                anchors.verticalCenter: parent.verticalCenter
                title: root.tx("menu.reports")
                visible: root.canView("REPORTS")
                menuComponent: menuReports
                onCloseAllRequested: menuRow.closeAllMenus()
            }
            GroupMenuBtn {
                id: btnGrpUsers
                objectName: "btnGrpUsers"
                anchors.verticalCenter: parent.verticalCenter
                title: root.tx("menu.users")
                visible: root.canView("USERS")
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
                color: helpMouse.containsMouse ? "#f1f5f9" : "transparent"
                Text {
                    id: helpLabel
                    objectName: "helpLabel"
                    anchors.centerIn: parent
                    text: root.tx("menu.help")
                    font.pixelSize: 11
                    font.weight: Font.Medium
                    color: "#334155"
                }
                MouseArea {
                    id: helpMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.openTabRequested("help", "Hướng dẫn & Trợ giúp")
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
        }

        Row {
            Layout.alignment: Qt.AlignVCenter
            spacing: 8

            Rectangle {
                id: langPill
                objectName: "langPill"
                anchors.verticalCenter: parent.verticalCenter
                width: 68
                height: 26
                radius: 13
                color: langMouse.containsMouse ? "#e2e8f0" : "#f1f5f9"
                border.width: 1
                border.color: "#cbd5e1"
                Text {
                    id: langLabel
                    objectName: "langLabel"
                    anchors.centerIn: parent
                    text: root.language.toUpperCase()
                    font.pixelSize: 11
                    font.bold: true
                    color: "#1e293b"
                }
                MouseArea {
                    id: langMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: {
                        if (root.hasI18n)
                            i18n.toggleLanguage()
                    }
                }
            }

            Text {
                id: userNameLabel
                objectName: "userNameLabel"
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: {
                    if (!root.hasAuth)
                        return ""
                    var full = authService.currentFullName
                    return full !== "" ? full : authService.currentUsername
                }
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: "#334155"
            }

            Rectangle {
                id: btnChangePassword
                objectName: "btnChangePassword"
                anchors.verticalCenter: parent.verticalCenter
                width: 26
                height: 26
                radius: 4
                color: keyMouse.containsMouse ? "#e2e8f0" : "transparent"
                VeskVectorIcon {
                    anchors.centerIn: parent
                    name: "key"
                    size: 13
                    color: "#475569"
                }
                MouseArea {
                    id: keyMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    ToolTip.visible: containsMouse
                    ToolTip.text: root.tx("auth.changePassword")
                    onClicked: root.changePasswordRequested()
                }
            }

            Rectangle {
                id: btnUpdate
                objectName: "btnUpdate"
                anchors.verticalCenter: parent.verticalCenter
                width: 26
                height: 26
                radius: 4
                color: updMouse.containsMouse ? "#e2e8f0" : "transparent"
                VeskVectorIcon {
                    anchors.centerIn: parent
                    name: "update"
                    size: 13
                    color: "#475569"
                }
                MouseArea {
                    id: updMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    ToolTip.visible: containsMouse
                    ToolTip.text: "Cập nhật phiên bản"
                    onClicked: root.openTabRequested("update", "Quản lý Cập nhật")
                }
            }

            Rectangle {
                id: btnLogout
                objectName: "btnLogout"
                anchors.verticalCenter: parent.verticalCenter
                width: 26
                height: 26
                radius: 4
                color: logoutMouse.containsMouse ? "#fee2e2" : "transparent"
                VeskVectorIcon {
                    anchors.centerIn: parent
                    name: "logout"
                    size: 13
                    color: "#dc2626"
                }
                MouseArea {
                    id: logoutMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    ToolTip.visible: containsMouse
                    ToolTip.text: root.tx("auth.logout")
                    onClicked: root.logoutRequested()
                }
            }
        }
    }

    VeskMenu {
        id: menuOrders
        objectName: "menuOrders"
        VeskMenuItem {
            text: root.tx("tabs.orders")
            onTriggered: root.openTabRequested("orders", text)
        }
        VeskMenuSeparator {}
        VeskMenuItem {
            text: root.tx("tabs.customers")
            onTriggered: root.openTabRequested("customers", text)
        }
        VeskMenuItem {
            text: root.tx("tabs.fares")
            onTriggered: root.openTabRequested("fares", text)
        }
        VeskMenuItem {
            text: root.tx("tabs.trucks")
            onTriggered: root.openTabRequested("trucks", text)
        }
    }

    VeskMenu {
        id: menuCash
        objectName: "menuCash"
        VeskMenuItem {
            text: root.tx("tabs.cash-entries")
            onTriggered: root.openTabRequested("cash", text)
        }
        VeskMenuItem {
            text: root.tx("tabs.accounting")
            onTriggered: root.openTabRequested("accounting", text)
        }
        VeskMenuItem {
            text: root.tx("tabs.debts")
            onTriggered: root.openTabRequested("debts", text)
        }
        VeskMenuSeparator {}
        VeskMenuItem {
            text: root.tx("tabs.period-lock")
            onTriggered: root.openTabRequested("period-lock", text)
        }
    }

    VeskMenu {
        id: menuReports
        objectName: "menuReports"
        VeskMenuItem {
            text: root.tx("tabs.reports")
            onTriggered: root.openTabRequested("reports", text)
        }
    }

    VeskMenu {
        id: menuUsers
        objectName: "menuUsers"
        VeskMenuItem {
            text: root.tx("tabs.users")
            onTriggered: root.openTabRequested("users", text)
        }
        VeskMenuItem {
            text: root.tx("tabs.roles-matrix")
            onTriggered: root.openTabRequested("roles-matrix", text)
        }
        VeskMenuItem {
            text: root.tx("tabs.audit-logs")
            onTriggered: root.openTabRequested("audit-logs", text)
        }
    }
}
