import QtQuick
import VeskVaroravudERP
import "../../common/text.js" as Texts

// Search box and the five commands above the staff table.
Rectangle {
    id: bar

    required property bool isEn
    required property string language
    required property bool busy
    readonly property alias searchInput: searchField

    signal searchEdited()
    signal importClicked()
    signal exportClicked()
    signal newClicked()
    signal saveClicked()
    signal refreshClicked()

    height: 40
    color: Theme.surface

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Theme.borderLight
    }

    Rectangle {
        id: searchBox
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 320
        height: 28
        radius: 4
        color: Theme.surface
        border.width: 1
        border.color: searchField.activeFocus ? Theme.primary : Theme.border

        VeskVectorIcon {
            id: searchIcon
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            name: "search"
            size: 12
            color: Theme.textSubtle
        }

        TextInput {
            id: searchField
            objectName: "searchInput"
            anchors.left: searchIcon.right
            anchors.leftMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            width: searchBox.width - 24
            font.pixelSize: 11
            color: Theme.textStrong
            selectByMouse: true
            clip: true
            onTextEdited: bar.searchEdited()

            Text {
                anchors.fill: parent
                visible: searchField.text === "" && !searchField.inputMethodComposing
                text: Texts.translate(i18n, "users.searchPlaceholder")
                font.pixelSize: 11
                color: Theme.textFaint
                elide: Text.ElideRight
            }
        }
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        VeskButton {
            objectName: "btnImport"
            text: "Nhập Excel (F3)"
            variant: "secondary"
            shortcut: "F3"
            buttonHeight: 28
            onClicked: bar.importClicked()
        }
        VeskButton {
            objectName: "btnExport"
            text: "Xuất Excel (F4)"
            variant: "secondary"
            shortcut: "F4"
            buttonHeight: 28
            onClicked: bar.exportClicked()
        }
        VeskButton {
            objectName: "btnNew"
            text: Texts.translate(i18n, "common.new")
            variant: "outline"
            shortcut: "F1"
            buttonHeight: 28
            onClicked: bar.newClicked()
        }
        VeskButton {
            objectName: "btnSaveToolbar"
            text: Texts.translate(i18n, "common.save")
            variant: "primary"
            shortcut: "F2"
            buttonHeight: 28
            loading: bar.busy
            onClicked: bar.saveClicked()
        }
        VeskButton {
            objectName: "btnRefresh"
            text: Texts.translate(i18n, "common.refresh")
            variant: "secondary"
            buttonHeight: 28
            onClicked: bar.refreshClicked()
        }
    }
}
