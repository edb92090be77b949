import QtQuick
import VeskVaroravudERP
import "../../common/money.js" as Money
import "../../common/text.js" as Texts

// Bar above the charge grids: the USD rate for lines without their own, and
// the order's gross profit in VND and in USD at that rate.
Rectangle {
    id: bar

    required property bool isEn
    required property real defaultUsdRate
    required property real grossProfit

    readonly property alias rateInput: rateInput
    readonly property real effectiveUsdRate: {
        const r = Number(bar.defaultUsdRate)
        return (r && isFinite(r)) ? r : 25000
    }

    // The rate the field's text names; the view takes it as its USD rate.
    signal usdRateEntered(real rate)

    // The rate the field's text names, read by the money reader; empty,
    // refused or zero text gives the standard 25000.
    function readUsdRate(text) {
        const r = Money.readAmount(String(text))
        return r.ok && r.value !== 0 ? r.value : 25000
    }

    function applyUsdRate(text) {
        usdRateEntered(readUsdRate(text))
        // Show the rate in effect, also when it did not change.
        rateInput.text = Qt.binding(function() { return bar.rateText() })
    }

    function rateText() {
        return String(bar.defaultUsdRate)
    }

    function profitUsdText() {
        return (grossProfit / effectiveUsdRate).toFixed(2) + " $"
    }

    objectName: "chargesBar"
    height: 34
    radius: 4
    color: Theme.surfaceAlt
    border.width: 1
    border.color: Theme.border

    Row {
        x: 10
        width: parent.width - 20
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        clip: true

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "USD Ex-Rate:"
            font.pixelSize: Theme.fontCaption
            font.bold: true
            color: Theme.text
        }

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 78
            height: 24
            radius: 3
            color: Theme.surface
            border.width: 1
            border.color: Theme.border

            TextInput {
                id: rateInput
                objectName: "usdRateInput"
                anchors.fill: parent
                anchors.margins: 4
                verticalAlignment: TextInput.AlignVCenter
                horizontalAlignment: TextInput.AlignRight
                clip: true
                selectByMouse: true
                font.pixelSize: Theme.fontSmall
                font.bold: true
                color: Theme.textStrong
                text: bar.rateText()
                onEditingFinished: bar.applyUsdRate(text)
            }
        }

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 1
            height: 18
            color: Theme.border
        }

        Text {
            objectName: "profitVndText"
            anchors.verticalCenter: parent.verticalCenter
            text: Texts.tr(bar.isEn, "Lợi nhuận (VND): ", "Profit (VND): ") + Money.formatVND(bar.grossProfit)
            font.pixelSize: Theme.fontCaption
            font.bold: true
            color: bar.grossProfit >= 0 ? Theme.success : Theme.dangerDeep
        }

        Text {
            objectName: "profitUsdText"
            anchors.verticalCenter: parent.verticalCenter
            text: "Profit (USD): " + bar.profitUsdText()
            font.pixelSize: Theme.fontCaption
            font.bold: true
            color: Theme.primaryDeep
        }
    }
}
