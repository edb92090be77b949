pragma ComponentBehavior: Bound
import QtQuick
import VeskVaroravudERP
import "userslogic.js" as Users

// The four role cards of the account form; a click chooses the card's code.
Column {
    id: cards

    required property string heading
    required property string selectedRole

    signal roleChosen(string code)

    spacing: 6

    Row {
        spacing: 2
        Text {
            text: cards.heading
            font.pixelSize: Theme.fontLabel
            font.weight: Font.DemiBold
            color: Theme.text
        }
        Text {
            text: "*"
            font.pixelSize: Theme.fontLabel
            color: Theme.dangerBright
        }
    }

    Repeater {
        model: Users.roleCards
        delegate: Rectangle {
            id: card
            required property var modelData
            readonly property bool selected: card.modelData.code === cards.selectedRole
            objectName: "roleCard_" + card.modelData.code
            width: cards.width
            height: 44
            radius: 4
            color: card.selected ? Theme.selection : cardMouse.containsMouse ? Theme.surfaceAlt : Theme.surface
            border.width: 1
            border.color: card.selected ? Theme.primaryBright : Theme.borderLight

            Row {
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8

                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 16
                    height: 16
                    radius: 3
                    color: card.selected ? Theme.primary : Theme.surface
                    border.width: 1
                    border.color: card.selected ? Theme.primary : Theme.border
                    VeskVectorIcon {
                        anchors.centerIn: parent
                        visible: card.selected
                        name: "check"
                        size: 10
                        color: Theme.surface
                    }
                }

                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    Row {
                        spacing: 6
                        Text {
                            text: card.modelData.code
                            font.pixelSize: Theme.fontSmall
                            font.bold: true
                            color: card.selected ? Theme.primaryDeep : Theme.textDark
                        }
                        Text {
                            text: card.modelData.title
                            font.pixelSize: Theme.fontSmall
                            color: Theme.textSubtle
                        }
                    }
                    Text {
                        text: card.modelData.description
                        font.pixelSize: Theme.fontCaption
                        color: Theme.textFaint
                    }
                }
            }

            MouseArea {
                id: cardMouse
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: cards.roleChosen(card.modelData.code)
            }
        }
    }
}
