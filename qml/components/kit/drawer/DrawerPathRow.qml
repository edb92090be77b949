import QtQuick
import VeskVaroravudERP

// The import drawer's path line: a caption, the pasted file path and the
// button that reads the file.
Row {
    id: row

    // The path as typed or pasted, quotes and blanks included.
    readonly property alias path: txtCsvPath.text

    signal readRequested()

    spacing: 8

    Text {
        id: pathCaption
        anchors.verticalCenter: parent.verticalCenter
        text: "Đường dẫn file CSV:"
        font.pixelSize: Theme.fontSmall
        color: Theme.textMuted
    }

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, row.width - pathCaption.width - readButton.width - 2 * row.spacing)
        height: 28
        radius: 4
        color: Theme.surface
        border.width: 1
        border.color: txtCsvPath.activeFocus ? Theme.primary : Theme.border

        TextInput {
            id: txtCsvPath
            objectName: "txtCsvPath"
            anchors.fill: parent
            anchors.margins: 4
            verticalAlignment: TextInput.AlignVCenter
            font.pixelSize: Theme.fontSmall
            color: Theme.textStrong
            clip: true
            selectByMouse: true
        }

        Text {
            anchors.left: txtCsvPath.left
            anchors.verticalCenter: txtCsvPath.verticalCenter
            text: "Dán đường dẫn file CSV (VD: C:/Users/.../Downloads/Vesk_Users.csv)..."
            font.pixelSize: Theme.fontSmall
            color: Theme.textFaint
            visible: txtCsvPath.text.length === 0 && txtCsvPath.preeditText.length === 0
        }
    }

    VeskButton {
        id: readButton
        objectName: "readButton"
        anchors.verticalCenter: parent.verticalCenter
        variant: "secondary"
        buttonHeight: 28
        text: "Đọc dữ liệu"
        onClicked: row.readRequested()
    }
}
