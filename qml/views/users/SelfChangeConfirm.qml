import QtQuick
import VeskVaroravudERP
import "../../common/text.js" as Texts
import "userslogic.js" as Users

// Asks before a save changes the role or the status of the account the user
// is signed in with. Covers the view and takes every click under it.
Rectangle {
    id: root

    required property bool isEn
    // What the save would do; the veil shows while it is not empty.
    property string message: ""
    // The save to run once confirmed.
    property var pending: null

    // True when the change ({role, status}) of `account` touches the
    // signed-in user's own access: it then waits here, and `run` goes once
    // the user confirms.
    function asks(account, values, run) {
        const me = typeof authService !== "undefined" && authService !== null ? authService.currentUser : null
        root.message = Users.selfAccessWarning(me, account, values, root.isEn)
        root.pending = root.message !== "" ? run : null
        return root.message !== ""
    }

    function answer(confirmed) {
        const run = root.pending
        root.message = ""
        root.pending = null
        if (confirmed && typeof run === "function")
            run()
    }

    visible: root.message !== ""
    color: Theme.veil

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }

    Rectangle {
        anchors.centerIn: parent
        width: 420
        height: card.implicitHeight + 32
        radius: 6
        color: Theme.surface
        border.width: 1
        border.color: Theme.border

        Column {
            id: card
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 12

            Text {
                text: Texts.tr(root.isEn, "Xác nhận đổi quyền của chính mình", "Confirm a change to your own access")
                font.pixelSize: Theme.fontHeading
                font.bold: true
                color: Theme.textStrong
            }
            Text {
                objectName: "selfChangeMessage"
                width: parent.width
                wrapMode: Text.WordWrap
                textFormat: Text.PlainText
                text: root.message
                font.pixelSize: Theme.fontLabel
                color: Theme.text
            }
            Row {
                anchors.right: parent.right
                spacing: 10
                VeskButton {
                    objectName: "btnSelfChangeCancel"
                    variant: "secondary"
                    buttonHeight: 28
                    text: Texts.tr(root.isEn, "Hủy", "Cancel")
                    onClicked: root.answer(false)
                }
                VeskButton {
                    objectName: "btnSelfChangeConfirm"
                    variant: "danger"
                    buttonHeight: 28
                    text: Texts.tr(root.isEn, "Vẫn lưu", "Save anyway")
                    onClicked: root.answer(true)
                }
            }
        }
    }
}
