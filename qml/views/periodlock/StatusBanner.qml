import QtQuick
import VeskVaroravudERP

// The outcome of the last lock or unlock: green for success, red for error.
Rectangle {
    id: banner

    required property string message
    required property bool isError

    objectName: "statusBanner"
    height: 32
    radius: 4
    color: isError ? Theme.dangerSoft : Theme.successSoft
    border.width: 1
    border.color: isError ? Theme.dangerLine : Theme.successLine

    Text {
        objectName: "statusBannerText"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: banner.message
        font.pixelSize: Theme.fontSmall
        font.bold: true
        color: banner.isError ? Theme.dangerText : Theme.successText
    }
}
