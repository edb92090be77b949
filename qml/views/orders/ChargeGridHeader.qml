import QtQuick
import VeskVaroravudERP
import "../../common/text.js" as Texts

// Title band of a charge grid: the side's caption with its line count and
// the button that adds a line of that side.
Rectangle {
    id: header

    required property bool isEn
    required property string side
    required property string sectionTitle
    required property int lineCount
    required property color accentBg
    required property color accentBorder
    required property color accentText

    signal addClicked()

    height: 28
    color: header.accentBg
    border.width: 1
    border.color: header.accentBorder

    Row {
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10

        Text {
            objectName: "chargeSectionCaption"
            anchors.verticalCenter: parent.verticalCenter
            text: header.sectionTitle + " (" + header.lineCount + ")"
            font.pixelSize: Theme.fontCaption
            font.bold: true
            color: header.accentText
        }

        VeskButton {
            objectName: "addChargeButton"
            anchors.verticalCenter: parent.verticalCenter
            variant: "outline"
            buttonHeight: 22
            text: header.side === "SELLING"
                  ? Texts.tr(header.isEn, "+ Thêm Selling", "+ Add Selling")
                  : Texts.tr(header.isEn, "+ Thêm Buying", "+ Add Buying")
            onClicked: header.addClicked()
        }
    }
}
