import QtQuick
import VeskVaroravudERP

// The head of a page or card: an icon in a tinted box (or an image), a bold
// title and a muted subtitle. The two texts carry the object names the
// caller gives, so pages keep their own names for them.
Row {
    id: header

    property string iconName: ""
    // An image in place of the icon box (the update overlay shows the logo).
    property string imageSource: ""
    property int boxSize: 36
    property int iconSize: 18
    property string title: ""
    property string subtitle: ""
    property int titleSize: Theme.fontTitle
    property string titleObjectName: ""
    property string subtitleObjectName: ""

    spacing: 10

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        visible: header.imageSource === ""
        width: header.boxSize
        height: header.boxSize
        radius: 6
        color: Theme.selection
        border.width: 1
        border.color: Theme.primarySoft
        VeskVectorIcon {
            anchors.centerIn: parent
            name: header.iconName
            size: header.iconSize
            color: Theme.primary
        }
    }

    Image {
        anchors.verticalCenter: parent.verticalCenter
        visible: header.imageSource !== ""
        source: header.imageSource
        width: header.boxSize
        height: header.boxSize
        fillMode: Image.PreserveAspectFit
        smooth: true
    }

    Column {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Text {
            objectName: header.titleObjectName
            text: header.title
            textFormat: Text.PlainText
            font.pixelSize: header.titleSize
            font.bold: true
            color: Theme.textStrong
        }
        Text {
            objectName: header.subtitleObjectName
            text: header.subtitle
            textFormat: Text.PlainText
            font.pixelSize: Theme.fontSmall
            color: Theme.textSubtle
        }
    }
}
