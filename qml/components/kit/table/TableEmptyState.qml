import QtQuick
import VeskVaroravudERP

// Shown over the rows area while no row is shown: a grid icon and the text.
Column {
    id: emptyState

    required property string text

    objectName: "emptyState"
    spacing: 8

    VeskVectorIcon {
        anchors.horizontalCenter: parent.horizontalCenter
        name: "excel"
        size: 24
        color: Theme.border
    }

    Text {
        textFormat: Text.PlainText
        anchors.horizontalCenter: parent.horizontalCenter
        text: emptyState.text
        font.pixelSize: Theme.fontLabel
        color: Theme.textFaint
    }
}
