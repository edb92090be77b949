import QtQuick
import VeskVaroravudERP

// The filter panel's title row: the funnel, "Filter: <column>", the column
// type badge and the close box.
Item {
    id: header

    required property string title
    required property string typeText

    signal closeRequested()

    height: 28

    Row {
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        VeskVectorIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "filter"
            size: 14
            color: Theme.primary
            filled: true
        }
        Text {
            objectName: "panelTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: header.title
            textFormat: Text.PlainText
            font.pixelSize: Theme.fontBody
            font.bold: true
            color: Theme.textStrong
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            height: 18
            width: typeBadge.implicitWidth + 10
            radius: 3
            color: Theme.selection
            border.width: 1
            border.color: Theme.primarySoft
            Text {
                id: typeBadge
                objectName: "typeBadge"
                anchors.centerIn: parent
                text: header.typeText
                font.pixelSize: Theme.fontMicro
                font.bold: true
                color: Theme.primaryHover
            }
        }
    }

    MouseArea {
        id: closeArea
        objectName: "panelClose"
        width: 24
        height: 24
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: header.closeRequested()
        VeskVectorIcon {
            anchors.centerIn: parent
            name: "close"
            size: 13
            color: closeArea.containsMouse ? Theme.textStrong : Theme.textSubtle
        }
    }
}
