import QtQuick
import VeskVaroravudERP

// The partner search and the list commands.
Rectangle {
    id: toolbar

    required property bool isEn
    required property string refreshText
    readonly property alias searchInput: debtSearchInput

    signal searchEdited(string text)
    signal exportRequested()
    signal refreshRequested()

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
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 300
        height: 28
        radius: Theme.radius
        color: Theme.surface
        border.width: 1
        border.color: Theme.border

        Row {
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6

            VeskVectorIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "search"
                size: 12
                color: Theme.textSubtle
            }
            TextInput {
                id: debtSearchInput
                objectName: "debtSearchInput"
                anchors.verticalCenter: parent.verticalCenter
                width: searchBox.width - 8 - 24
                font.pixelSize: 11
                color: Theme.textStrong
                selectByMouse: true
                clip: true
                onTextEdited: toolbar.searchEdited(text)

                Text {
                    anchors.fill: parent
                    verticalAlignment: Text.AlignVCenter
                    visible: debtSearchInput.text === "" && debtSearchInput.preeditText === ""
                    text: toolbar.isEn ? "Search partner..." : "Tìm đối tác công nợ..."
                    font.pixelSize: 11
                    color: Theme.textFaint
                }
            }
        }
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        VeskButton {
            objectName: "btnExportDebts"
            text: toolbar.isEn ? "Export Excel (F4)" : "Xuất Excel (F4)"
            variant: "secondary"
            shortcut: "F4"
            buttonHeight: 28
            onClicked: toolbar.exportRequested()
        }
        // Reconciliation is not offered yet: the button stays without action.
        VeskButton {
            objectName: "btnReconcile"
            text: toolbar.isEn ? "Reconcile" : "Đối soát công nợ"
            variant: "secondary"
            buttonHeight: 28
        }
        VeskButton {
            objectName: "btnRefreshDebts"
            text: toolbar.refreshText
            variant: "secondary"
            shortcut: "F5"
            buttonHeight: 28
            onClicked: toolbar.refreshRequested()
        }
    }
}
