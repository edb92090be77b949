pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import VeskVaroravudERP
import "partnerlogic.js" as Partner
import "../../common/text.js" as Texts

// Partner code and payer/receiver with the customer suggestions under them.
// The fields show the form session's texts and write edits into it; an exact
// code or a picked suggestion ties the payer to a customer (`customerId`),
// a payer typed unties it. The list opens only on the user's own edits; a
// code that names a customer, Esc in either field, a pick, a load and a save
// close it.
Column {
    id: root

    required property bool isEn
    required property VoucherFields form
    required property var customers
    required property var customerIndex   // code (trimmed, upper case) to customer

    // The suggestion list's own state.
    property bool open: false
    readonly property var matches: Partner.matches(open, form.partnerCode, form.partner, customers)

    spacing: 4

    Connections {
        target: root.form
        function onClosePopups() { root.open = false }
    }

    Row {
        width: root.width
        spacing: 8

        VeskInput {
            objectName: "txtPartnerCode"
            width: 130
            label: Texts.tr(root.isEn, "Mã đối tác (Code):", "Partner Code:")
            placeholder: (Texts.tr(root.isEn, "VD: ", "e.g. ")) + "VNM"
            text: root.form.partnerCode
            popupOpen: custSuggestBox.visible
            onEscaped: root.open = false
            onTextEdited: newText => {
                const r = Partner.afterCodeEdit(root.customerIndex, newText)
                const changes = { partnerCode: newText, customerId: r.customerId }
                if (r.partner !== null)
                    changes.partner = r.partner
                root.form.setMany(changes)
                root.open = r.open
            }
        }
        VeskInput {
            objectName: "txtPartner"
            width: Math.max(0, root.width - 138)
            label: Texts.tr(root.isEn, "Người nộp / nhận tiền (Tên đầy đủ):", "Payer / Receiver (Full Name):")
            placeholder: Texts.tr(root.isEn, "Gõ mã hoặc tên đối tác...", "Type code or full name to search...")
            required: true
            text: root.form.partner
            popupOpen: custSuggestBox.visible
            onEscaped: root.open = false
            onTextEdited: newText => {
                root.form.setMany({ partner: newText, customerId: "" })
                root.open = Partner.openAfterPayerEdit(newText)
            }
        }
    }

    Rectangle {
        id: custSuggestBox
        objectName: "custSuggestBox"
        visible: root.open && root.matches.length > 0
        width: root.width
        height: Math.min(140, root.matches.length * 24 + 4)
        color: Theme.surface
        border.width: 1
        border.color: Theme.primarySoft
        radius: 3

        ListView {
            anchors.fill: parent
            anchors.margins: 2
            clip: true
            model: root.matches
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            delegate: Rectangle {
                id: suggestion
                required property var modelData
                required property int index
                objectName: "suggestion_" + index
                width: ListView.view.width
                height: 24
                color: hover.containsMouse ? Theme.selection : "transparent"
                Text {
                    anchors.fill: parent
                    anchors.leftMargin: 8
                    anchors.rightMargin: 8
                    verticalAlignment: Text.AlignVCenter
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: Theme.fontLabel
                    color: Theme.textDark
                    text: Partner.suggestionText(suggestion.modelData)
                }
                MouseArea {
                    id: hover
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: {
                        const c = suggestion.modelData
                        root.open = false
                        root.form.setMany({
                            partnerCode: Partner.customerCode(c),
                            partner: c.name === undefined || c.name === null ? "" : String(c.name),
                            customerId: c.id === undefined || c.id === null ? "" : String(c.id)
                        })
                    }
                }
            }
        }
    }
}
