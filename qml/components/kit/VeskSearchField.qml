import QtQuick
import VeskVaroravudERP

// The search box of the view toolbars: an icon (unless it is a small box
// beside another) and a one-line input whose hint shows while it is empty
// and nothing is being composed.
Rectangle {
    id: box

    required property string placeholder
    property string inputName: "searchInput"
    readonly property alias text: input.text
    // The input itself, for a view that sets or reads its text.
    readonly property alias input: input
    property bool showsIcon: true

    // Every edit by the user (never an assignment).
    signal edited(string text)
    // Down, Return or Enter: the user goes on to the rows found.
    signal rowsWanted()

    width: 300
    height: 28
    radius: 4
    color: Theme.surface
    border.width: 1
    border.color: input.activeFocus ? Theme.primary : Theme.border

    VeskVectorIcon {
        id: icon
        name: "search"
        size: 12
        color: Theme.textSubtle
        visible: box.showsIcon
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
    }

    TextInput {
        id: input
        objectName: box.inputName
        anchors.left: box.showsIcon ? icon.right : parent.left
        anchors.leftMargin: box.showsIcon ? 6 : 8
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        font.pixelSize: Theme.fontSmall
        color: Theme.textStrong
        selectByMouse: true
        clip: true
        onTextEdited: box.edited(text)

        // Esc clears what is typed (an open popup has taken Esc before).
        Keys.onEscapePressed: event => {
            event.accepted = input.text !== ""
            if (event.accepted) {
                input.clear()
                box.edited("")
            }
        }
        Keys.onPressed: event => {
            if (event.key === Qt.Key_Down || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                box.rowsWanted()
                event.accepted = true
            }
        }

        Text {
            anchors.fill: parent
            verticalAlignment: Text.AlignVCenter
            visible: input.text === "" && input.preeditText === ""
            text: box.placeholder
            font.pixelSize: Theme.fontSmall
            color: Theme.textFaint
            elide: Text.ElideRight
        }
    }
}
