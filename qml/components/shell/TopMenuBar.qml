import QtQuick
import QtQuick.Layouts
import VeskVaroravudERP

// The ribbon across the top of the workspace: the brand, the menu groups with
// the Help button, and the user's controls on the right. It keeps no tab
// state: every choice leaves as a signal and the window's gate decides.
Rectangle {
    id: root

    signal openTabRequested(string tabId, string title)
    signal changePasswordRequested()
    signal logoutRequested()

    implicitHeight: 40
    implicitWidth: 1024
    color: Theme.surface

    function closeAllMenus() {
        menuRow.closeAllMenus()
    }

    VeskBottomRule {}

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 10

        Row {
            id: brandRow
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
            // The name gives way first when the window is too narrow for
            // everything, so the commands on the right stay reachable.
            Text {
                id: brandName
                objectName: "brandName"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.width - 24 - 40 - 1 - 22 - menuRow.width - rightGroup.width >= implicitWidth + 8
                text: "Vesk Varoravud ERP"
                font.pixelSize: Theme.fontBody
                font.bold: true
                color: Theme.textStrong
            }
        }

        Rectangle {
            Layout.alignment: Qt.AlignVCenter
            Layout.preferredWidth: 1
            Layout.preferredHeight: 18
            color: Theme.border
        }

        RibbonGroups {
            id: menuRow
            objectName: "menuRow"
            Layout.alignment: Qt.AlignVCenter
            onOpenTabRequested: (tabId, title) => root.openTabRequested(tabId, title)
        }

        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
        }

        RibbonUserBox {
            id: rightGroup
            Layout.alignment: Qt.AlignVCenter
            onOpenTabRequested: (tabId, title) => root.openTabRequested(tabId, title)
            onChangePasswordRequested: root.changePasswordRequested()
            onLogoutRequested: root.logoutRequested()
        }
    }
}
