pragma ComponentBehavior: Bound
import QtQuick
import VeskVaroravudERP
import "../../common/money.js" as Money
import "../../common/text.js" as Texts

// Totals row under a charge grid: the caption across the columns up to the
// quantity, then the sums of the rate, foreign, local, VAT and total columns.
// Rates and foreign amounts are in each line's currency: their sums come per
// currency (one line each when the lines use more than one).
Rectangle {
    id: footer

    required property bool isEn
    required property var colWidths
    required property color totalColor
    required property string rateText
    required property string foreignText
    required property real sumLocal
    required property real sumVat
    required property real sumTotal

    // The columns the caption spans, after the 22 px delete column.
    readonly property var captionKeys: ["custCode", "custName", "fare", "fareName", "taxType", "curr",
        "exRate", "unit", "qty"]

    function colWidth(key) {
        const v = colWidths ? colWidths[key] : undefined
        return (v === undefined || v === null) ? 60 : v
    }

    function captionWidth() {
        let w = 22
        for (let i = 0; i < captionKeys.length; ++i)
            w += colWidth(captionKeys[i])
        return w
    }

    objectName: "chargeFooter"
    height: 24
    color: Theme.surfaceAlt
    border.width: 1
    border.color: Theme.border

    Row {
        anchors.fill: parent

        Text {
            width: footer.captionWidth()
            height: 24
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            text: Texts.tr(footer.isEn, "  TỔNG CỘNG", "  TOTAL")
            font.pixelSize: Theme.fontMicro
            font.bold: true
            color: Theme.primaryNavy
        }

        Repeater {
            model: [
                { name: "footerRate", key: "rate", text: footer.rateText, color: Theme.textStrong },
                { name: "footerForeign", key: "foreign", text: footer.foreignText, color: Theme.primaryHover },
                { name: "footerLocal", key: "local", text: Money.formatNum(footer.sumLocal), color: Theme.text },
                { name: "footerVat", key: "vat", text: Money.formatNum(footer.sumVat), color: Theme.textSubtle },
                { name: "footerTotal", key: "total", text: Money.formatNum(footer.sumTotal) + "  ",
                  color: footer.totalColor, last: true }
            ]
            delegate: Text {
                required property var modelData
                objectName: modelData.name
                width: footer.colWidth(modelData.key)
                height: 24
                rightPadding: modelData.last ? 0 : 4
                horizontalAlignment: Text.AlignRight
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                text: modelData.text
                // Several currencies share the row's height.
                fontSizeMode: Text.VerticalFit
                minimumPixelSize: Theme.fontSmallest
                lineHeight: 0.9
                font.pixelSize: modelData.last ? Theme.fontCaption : Theme.fontMicro
                font.bold: true
                color: modelData.color
            }
        }
    }
}
