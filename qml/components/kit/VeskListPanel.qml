import QtQuick
import VeskVaroravudERP
import "../../common/text.js" as Texts

// The list side of a record view: a title row (the list's name, its count
// and, where the form beside it folds away, the button that opens it again)
// over the body the view gives: its table, its menu, a footer.
Item {
    id: panel

    required property bool isEn
    required property string title
    // The count as shown, in brackets after the name.
    required property string countLabel
    // False while the list could not be loaded: no count stands beside a load error.
    property bool countShown: true
    property string titleName: ""
    property string countName: ""
    // Whether the view's form can fold away (then the expand button shows
    // while it is folded).
    property bool canExpand: false
    property bool formCollapsed: false
    property real expandGap: 2
    // That the list stopped at the backend's limit (common/listlimit.js);
    // shown under the title and count, nothing when empty.
    property string limitNotice: ""
    default property alias body: body.data

    signal expandRequested()

    Row {
        id: titleRow
        x: 10
        y: 10
        height: 22
        spacing: 8

        Text {
            objectName: panel.titleName
            anchors.verticalCenter: parent.verticalCenter
            text: panel.title
            font.pixelSize: Theme.fontBody
            font.bold: true
            color: Theme.textStrong
        }
        Text {
            objectName: panel.countName
            visible: panel.countShown
            anchors.verticalCenter: parent.verticalCenter
            text: "(" + panel.countLabel + ")"
            font.pixelSize: Theme.fontSmall
            color: Theme.textSubtle
        }
        Item {
            visible: panel.canExpand
            width: panel.expandGap
            height: 1
        }
        VeskButton {
            objectName: "btnExpandForm"
            anchors.verticalCenter: parent.verticalCenter
            visible: panel.canExpand && panel.formCollapsed
            text: Texts.tr(panel.isEn, "Mở rộng Form chi tiết", "Expand Details Form")
            variant: "outline"
            buttonHeight: 22
            onClicked: panel.expandRequested()
        }
    }

    VeskLimitNotice {
        id: limitLine
        objectName: "listLimitNotice"
        x: 10
        y: titleRow.y + titleRow.height + 4
        width: Math.max(0, panel.width - 20)
        text: panel.limitNotice
    }

    Item {
        id: body
        x: 10
        y: titleRow.y + titleRow.height + 8 + (limitLine.visible ? limitLine.height + 4 : 0)
        width: Math.max(0, panel.width - 20)
        height: Math.max(0, panel.height - y - 10)
    }
}
