pragma ComponentBehavior: Bound
import QtQuick
import VeskVaroravudERP
import "../../common/text.js" as Texts

// The two round marks that choose between a receipt and a payment. They
// take the keys too: Left, Right or Space switch the type, Enter goes on to
// the next field.
Row {
    id: root

    required property bool isEn
    required property string voucherType
    signal typeChosen(string voucherType)

    spacing: 24
    height: 22
    activeFocusOnTab: true

    Keys.onPressed: event => {
        const switching = [Qt.Key_Left, Qt.Key_Right, Qt.Key_Up, Qt.Key_Down, Qt.Key_Space].indexOf(event.key) >= 0
        if (switching) {
            root.typeChosen(root.voucherType === "RECEIPT" ? "PAYMENT" : "RECEIPT")
            event.accepted = true
        } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            const next = root.nextItemInFocusChain(true)
            if (next && next !== root)
                next.forceActiveFocus(Qt.TabFocusReason)
            event.accepted = true
        }
    }

    Repeater {
        model: [
            { type: "RECEIPT", en: "Receipt", vi: "Phiếu Thu", label: Theme.success, mark: Theme.successBright },
            { type: "PAYMENT", en: "Payment", vi: "Phiếu Chi", label: Theme.dangerDeep, mark: Theme.danger }
        ]
        delegate: Item {
            id: choice
            required property var modelData
            readonly property bool current: root.voucherType === modelData.type
            objectName: "typeMark_" + modelData.type
            width: choiceRow.implicitWidth
            height: 22

            Row {
                id: choiceRow
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                Rectangle {
                    width: 16
                    height: 16
                    radius: 8
                    anchors.verticalCenter: parent.verticalCenter
                    color: Theme.surface
                    border.width: choice.current ? 2 : 1
                    border.color: choice.current ? choice.modelData.mark : Theme.textFaint
                    Rectangle {
                        anchors.centerIn: parent
                        width: 8
                        height: 8
                        radius: 4
                        visible: choice.current
                        color: choice.modelData.mark
                    }
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: Texts.tr(root.isEn, choice.modelData.vi, choice.modelData.en)
                    font.pixelSize: Theme.fontLabel
                    font.bold: choice.current
                    font.underline: choice.current && root.activeFocus
                    color: choice.modelData.label
                }
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.typeChosen(choice.modelData.type)
            }
        }
    }

    Text {
        objectName: "typeKeysHint"
        anchors.verticalCenter: parent.verticalCenter
        visible: root.activeFocus
        text: Texts.tr(root.isEn, "← → đổi loại phiếu, Enter: tiếp", "← → switch type, Enter: next")
        textFormat: Text.PlainText
        font.pixelSize: Theme.fontSmall
        color: Theme.textSubtle
    }
}
