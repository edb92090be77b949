import QtQuick
import VeskVaroravudERP
import "../../common/text.js" as Texts

// The saved customer's active state with the button that flips it.
Rectangle {
    id: box

    required property bool isEn
    required property bool inactive

    signal toggleClicked()

    height: 36
    radius: 4
    border.width: 1
    color: box.inactive ? Theme.dangerTint : Theme.successWash
    border.color: box.inactive ? Theme.dangerEdge : Theme.successEdge

    Text {
        objectName: "statusBoxText"
        anchors.left: parent.left
        anchors.leftMargin: 10
        anchors.right: toggleButton.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: box.inactive ? Texts.tr(box.isEn, "Trạng thái: Đã ngưng dùng (INACTIVE)", "Status: INACTIVE")
                           : Texts.tr(box.isEn, "Trạng thái: Đang hoạt động (ACTIVE)", "Status: ACTIVE")
        font.pixelSize: Theme.fontSmall
        font.bold: true
        color: box.inactive ? Theme.dangerDeep : Theme.success
        elide: Text.ElideRight
    }

    VeskButton {
        id: toggleButton
        objectName: "statusBoxButton"
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        buttonHeight: 24
        variant: box.inactive ? "outline" : "danger"
        text: box.inactive ? Texts.tr(box.isEn, "Kích hoạt lại (Active)", "Activate")
                           : Texts.tr(box.isEn, "Ngưng dùng (Inactive)", "Deactivate")
        onClicked: box.toggleClicked()
    }
}
