pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import VeskVaroravudERP
import "../../common/money.js" as Money
import "../../common/text.js" as Texts

// Opening, received, paid and ending balance per cash and bank account,
// with a totals row. The opening cell is the only one that can be edited.
// The header and the totals stay in place; past a few accounts the account
// rows scroll between them.
Rectangle {
    id: root

    required property bool isEn
    required property var summary

    signal openingCommitted(string code, string text)

    readonly property int rowHeight: 28
    readonly property int visibleAccounts: 5
    // The last column keeps clear of the right border and of the scroll bar.
    readonly property int endGap: 14
    readonly property real nameWidth: Math.max(0, width - 4 - 630)

    height: (Math.min(visibleAccounts, summary.accounts.length) + 2) * rowHeight + 4
    color: Theme.surface
    radius: 4
    border.width: 1
    border.color: Theme.border
    clip: true

    component Cell: Text {
        height: 28
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        font.pixelSize: Theme.fontLabel
        color: Theme.textDark
    }
    component AmountCell: Cell {
        width: 120
        horizontalAlignment: Text.AlignRight
    }
    component AmountHead: AmountCell {
        font.bold: true
        font.pixelSize: Theme.fontSmall
    }

    Rectangle {
        id: headerRow
        x: 2
        y: 2
        width: root.width - 4
        height: root.rowHeight
        color: Theme.surfaceMuted
        Row {
            Cell { width: 90; text: Texts.tr(root.isEn, "  MÃ TK", "  CODE"); font.bold: true; font.pixelSize: Theme.fontSmall }
            Cell {
                width: root.nameWidth
                text: Texts.tr(root.isEn, "TÊN TÀI KHOẢN", "ACCOUNT NAME")
                font.bold: true
                font.pixelSize: Theme.fontSmall
            }
            Cell { width: 60; text: "CURR"; horizontalAlignment: Text.AlignHCenter; font.bold: true; font.pixelSize: Theme.fontSmall }
            AmountHead { text: Texts.tr(root.isEn, "SỐ DƯ ĐẦU KỲ", "OPENING BAL") }
            AmountHead { text: Texts.tr(root.isEn, "THU TRONG KỲ", "RECEIVED"); color: Theme.success }
            AmountHead { text: Texts.tr(root.isEn, "CHI TRONG KỲ", "PAID"); color: Theme.danger }
            AmountHead { text: Texts.tr(root.isEn, "SỐ DƯ CUỐI KỲ", "ENDING BAL"); rightPadding: root.endGap; color: Theme.primaryHover }
        }
    }

    Flickable {
        id: accountRows
        objectName: "balanceRows"
        x: 2
        y: headerRow.y + headerRow.height
        width: root.width - 4
        height: Math.min(root.visibleAccounts, root.summary.accounts.length) * root.rowHeight
        contentHeight: rows.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {
            policy: rows.height > accountRows.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }

        Column {
            id: rows
            width: parent.width

            Repeater {
                model: root.summary.accounts
                delegate: Rectangle {
                    id: accountRow
                    required property var modelData
                    required property int index
                    objectName: "balanceRow_" + modelData.code
                    width: rows.width
                    height: root.rowHeight
                    color: index % 2 === 0 ? Theme.surface : Theme.surfaceAlt
                    Row {
                        Cell { width: 90; text: "  " + accountRow.modelData.code; font.bold: true }
                        Cell { width: root.nameWidth; text: accountRow.modelData.name; elide: Text.ElideRight }
                        Cell { width: 60; text: accountRow.modelData.curr; horizontalAlignment: Text.AlignHCenter }
                        Item {
                            width: 120
                            height: root.rowHeight
                            CommitTextBox {
                                objectName: "openingInput_" + accountRow.modelData.code
                                anchors.centerIn: parent
                                width: 120
                                height: 24
                                strong: true
                                alignment: TextInput.AlignRight
                                color: Theme.warningTint
                                border.color: Theme.warningBorder
                                value: Money.formatNum(accountRow.modelData.opening)
                                onCommitted: text => root.openingCommitted(accountRow.modelData.code, text)
                            }
                        }
                        AmountCell { text: Money.formatNum(accountRow.modelData.received); color: Theme.success }
                        AmountCell { text: Money.formatNum(accountRow.modelData.paid); color: Theme.danger }
                        AmountCell {
                            text: Money.formatNum(accountRow.modelData.ending)
                            rightPadding: root.endGap
                            font.bold: true
                            color: Theme.primaryHover
                        }
                    }
                }
            }
        }
    }

    Rectangle {
        objectName: "balanceTotals"
        x: 2
        y: accountRows.y + accountRows.height
        width: root.width - 4
        height: root.rowHeight
        color: Theme.selection
        Row {
            Cell { width: Math.max(0, root.width - 4 - 480); text: Texts.tr(root.isEn, "  TỔNG CỘNG", "  TOTAL"); font.bold: true }
            AmountCell { text: Money.formatNum(root.summary.totOpen); font.bold: true }
            AmountCell { text: Money.formatNum(root.summary.totIn); font.bold: true; color: Theme.success }
            AmountCell { text: Money.formatNum(root.summary.totOut); font.bold: true; color: Theme.danger }
            AmountCell { text: Money.formatNum(root.summary.totEnd); rightPadding: root.endGap; font.bold: true; color: Theme.primaryHover }
        }
    }
}
