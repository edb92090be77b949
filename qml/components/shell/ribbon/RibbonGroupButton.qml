import QtQuick
import QtQuick.Controls
import VeskVaroravudERP

// A group button of the ribbon: its title and a chevron; a click drops its
// menu 4 px below it. While hidden it takes no room.
Item {
    id: grp

    property string title: ""
    property Menu menuComponent: null
    readonly property bool menuOpen: menuComponent !== null && menuComponent.visible

    // Asks the ribbon to close every open group menu.
    signal closeAllRequested()

    implicitWidth: grpContent.implicitWidth + 16
    implicitHeight: 28
    width: visible ? implicitWidth : 0
    height: visible ? implicitHeight : 0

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
        color: grp.menuOpen ? Theme.textStrong : (grpMouse.containsMouse ? Theme.surfaceMuted : "transparent")
    }

    Row {
        id: grpContent
        anchors.centerIn: parent
        spacing: 5
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: grp.title
            font.pixelSize: Theme.fontSmall
            font.weight: Font.Medium
            color: grp.menuOpen ? Theme.surface : Theme.textDark
        }
        VeskVectorIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron-down"
            size: 8
            color: grp.menuOpen ? Theme.surface : Theme.textSubtle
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
