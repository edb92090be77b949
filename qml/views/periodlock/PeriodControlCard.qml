import QtQuick
import VeskVaroravudERP
import "periodlocklogic.js" as Logic
import "../../common/text.js" as Texts

// What the lock means, the month field with its state badge, the lock and
// unlock buttons (administrators only) and the status banner.
Rectangle {
    id: card

    required property bool isEn
    required property bool isAdmin
    required property var periodsList
    // Whether the months were loaded: no state is shown over a failed list.
    property bool periodsKnown: true
    required property string statusMsg
    required property bool statusIsError
    readonly property alias periodField: txtPeriod

    // A lock or unlock is waiting for its answer.
    required property bool busy

    signal lockRequested()
    signal unlockRequested()

    height: content.implicitHeight + 24
    radius: 6
    color: Theme.surface
    border.width: 1
    border.color: Theme.border

    Column {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        spacing: 12

        Rectangle {
            width: parent.width
            height: info.implicitHeight + 16
            radius: 4
            color: Theme.selection
            border.width: 1
            border.color: Theme.primarySoft
            Text {
                id: info
                objectName: "lockMeaning"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.margins: 8
                wrapMode: Text.WordWrap
                font.pixelSize: Theme.fontSmall
                color: Theme.primaryNavy
                text: Logic.lockMeaning(card.isEn)
            }
        }

        Row {
            spacing: 12

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: Texts.tr(card.isEn, "Chọn tháng cần khóa/mở (YYYY-MM):", "Target Month (YYYY-MM):")
                font.pixelSize: Theme.fontLabel
                font.bold: true
                color: Theme.text
            }

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 120
                height: 32
                radius: 4
                color: Theme.surface
                border.width: 1
                border.color: Theme.textFaint
                TextInput {
                    id: txtPeriod
                    objectName: "txtPeriod"
                    anchors.fill: parent
                    anchors.margins: 6
                    clip: true
                    horizontalAlignment: TextInput.AlignHCenter
                    verticalAlignment: TextInput.AlignVCenter
                    font.pixelSize: Theme.fontBody
                    font.bold: true
                    color: Theme.textStrong
                    selectByMouse: true
                }
            }

            PeriodStateBadge {
                anchors.verticalCenter: parent.verticalCenter
                locked: Logic.isPeriodLocked(card.periodsList, txtPeriod.text.trim())
                known: card.periodsKnown
            }

            VeskButton {
                objectName: "lockButton"
                anchors.verticalCenter: parent.verticalCenter
                visible: card.isAdmin
                text: Texts.tr(card.isEn, "Khóa sổ tháng này", "Lock Month")
                variant: "danger"
                buttonHeight: 32
                loading: card.busy
                onClicked: card.lockRequested()
            }

            VeskButton {
                objectName: "unlockButton"
                anchors.verticalCenter: parent.verticalCenter
                visible: card.isAdmin
                text: Texts.tr(card.isEn, "Mở khóa tháng", "Unlock Month")
                variant: "secondary"
                buttonHeight: 32
                loading: card.busy
                onClicked: card.unlockRequested()
            }
        }

        StatusBanner {
            width: parent.width
            visible: card.statusMsg !== ""
            message: card.statusMsg
            isError: card.statusIsError
        }
    }
}
