import QtQuick

import VeskVaroravudERP
// The red banner of the sign-in screen: an entry check's text or the
// backend's refusal, as plain text.
Rectangle {
    id: banner

    property string message: ""

    height: errorBannerLabel.implicitHeight + 14
    radius: 4
    color: Theme.dangerTint
    border.width: 1
    border.color: Theme.dangerLine

    Text {
        id: errorBannerLabel
        objectName: "errorBannerLabel"
        textFormat: Text.PlainText
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 7
        anchors.rightMargin: 7
        text: banner.message
        font.pixelSize: Theme.fontLabel
        color: Theme.dangerDeep
        wrapMode: Text.WordWrap
    }
}
