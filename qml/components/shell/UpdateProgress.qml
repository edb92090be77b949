import QtQuick
import QtQuick.Controls
import VeskVaroravudERP

// How far an update's download has come: a bar and a line under it.
Column {
    id: block

    required property real progress
    required property string caption
    // objectNames the tests know.
    property string barName: ""
    property string captionName: ""

    spacing: 6

    ProgressBar {
        objectName: block.barName
        width: block.width
        from: 0.0
        to: 1.0
        value: block.progress
    }
    Text {
        objectName: block.captionName
        text: block.caption
        font.pixelSize: Theme.fontSmall
        color: Theme.textMuted
    }
}
