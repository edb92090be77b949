pragma ComponentBehavior: Bound
import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "../../common/text.js" as Texts

// The roles column: heading and one card per role; a click selects it.
Item {
    id: panel

    required property bool isEn
    required property RecordListModel roles
    required property string selectedCode

    signal roleClicked(int index)

    Column {
        anchors.fill: parent
        anchors.margins: 10
        spacing: 6

        Text {
            text: Texts.tr(panel.isEn, "DANH SÁCH VAI TRÒ HỆ THỐNG", "SYSTEM ROLES")
            font.pixelSize: Theme.fontSmall
            font.bold: true
            color: Theme.textSubtle
        }

        Repeater {
            model: panel.roles
            delegate: Rectangle {
                id: card
                required property string code
                required property string name
                required property string description
                required property int index
                readonly property bool selected: card.code === panel.selectedCode
                objectName: "roleCard_" + card.index
                width: parent.width
                height: 48
                radius: 4
                border.width: 1
                color: card.selected ? Theme.selection : cardMouse.containsMouse ? Theme.surfaceAlt : Theme.surface
                border.color: card.selected ? Theme.primaryBright : Theme.border

                Column {
                    x: 10
                    width: card.width - 20
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    Row {
                        spacing: 6
                        Text {
                            text: card.code
                            textFormat: Text.PlainText
                            font.pixelSize: Theme.fontSmall
                            font.bold: true
                            color: card.selected ? Theme.primaryHover : Theme.textStrong
                        }
                        Text {
                            anchors.baseline: parent.children[0].baseline
                            text: card.name
                            textFormat: Text.PlainText
                            font.pixelSize: Theme.fontCaption
                            color: Theme.textSubtle
                        }
                    }
                    Text {
                        width: parent.width
                        text: card.description
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.fontMicro
                        color: Theme.textFaint
                        elide: Text.ElideRight
                    }
                }

                MouseArea {
                    id: cardMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: panel.roleClicked(card.index)
                }
            }
        }
    }
}
