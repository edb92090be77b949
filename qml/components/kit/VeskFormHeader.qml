import QtQuick
import VeskVaroravudERP

// The head of a record form: its title, the badge that says whether a new
// record is being typed or one is edited, and the button that folds the
// form away.
VeskTitleBar {
    id: header

    required property bool isNew
    required property string badgeText
    // objectNames the views' tests and the walkthrough know.
    property string badgeName: "modeBadge"
    property string collapseName: "collapseButton"
    property bool showCollapse: true
    // The fold button's colours: its fill, under the mouse, and its icon.
    property color collapseFill: Theme.surface
    property color collapseHover: Theme.surfaceMuted
    property color collapseInk: Theme.textMuted

    signal collapseClicked()

    titleName: "formTitle"
    height: 24

    Rectangle {
        objectName: header.badgeName
        anchors.verticalCenter: parent.verticalCenter
        width: badge.implicitWidth + 12
        height: 20
        radius: 3
        color: header.isNew ? Theme.textStrong : Theme.primary

        Text {
            id: badge
            anchors.centerIn: parent
            text: header.badgeText
            font.pixelSize: Theme.fontCaption
            font.bold: true
            color: Theme.surface
        }
    }

    VeskIconBox {
        objectName: header.collapseName
        visible: header.showCollapse
        anchors.verticalCenter: parent.verticalCenter
        iconName: "chevron-right"
        border.width: 1
        border.color: Theme.border
        fill: header.collapseFill
        hoverFill: header.collapseHover
        ink: header.collapseInk
        onClicked: header.collapseClicked()
    }
}
