import QtQuick

// The red banner of the sign-in screen: an entry check's text or the
// backend's refusal, as plain text.
Rectangle {
    id: banner

    property string message: ""

    height: errorBannerLabel.implicitHeight + 14
    radius: 4
    color: "#fef2f2"
    border.width: 1
    border.color: "#fca5a5"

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
        font.pixelSize: 12
        color: "#b91c1c"
        wrapMode: Text.WordWrap
    }
}
