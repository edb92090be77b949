import QtQuick
import VeskVaroravudERP

// A bold title on the left and, on the right, what the caller puts there
// (its content: a badge, buttons). The head of forms and drawers.
Item {
    id: bar

    required property string title
    property string titleName: ""
    readonly property real titleHeight: titleText.implicitHeight
    default property alias trailing: trail.data

    Text {
        id: titleText
        objectName: bar.titleName
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        text: bar.title
        textFormat: Text.PlainText
        font.pixelSize: Theme.fontBody
        font.bold: true
        color: Theme.textStrong
    }

    Row {
        id: trail
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
    }
}
