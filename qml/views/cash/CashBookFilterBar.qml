import QtQuick
import VeskVaroravudERP
import "../../common/money.js" as Money
import "../../common/text.js" as Texts

// The cash book's date window and its three period counters.
Rectangle {
    id: root

    required property bool isEn
    required property string dateFrom
    required property string dateTo
    required property var summary

    signal fromCommitted(string text)
    signal toCommitted(string text)
    signal todayClicked()
    signal allDatesClicked()

    height: 38
    radius: 4
    color: Theme.surfaceAlt
    border.width: 1
    border.color: Theme.border

    Row {
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: Texts.tr(root.isEn, "Từ ngày:", "From:")
            font.pixelSize: Theme.fontLabel
            font.bold: true
            color: Theme.textDark
        }
        CommitTextBox {
            objectName: "summaryFromInput"
            width: 110
            value: root.dateFrom
            onCommitted: text => root.fromCommitted(text)
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: Texts.tr(root.isEn, "Tới ngày:", "To:")
            font.pixelSize: Theme.fontLabel
            font.bold: true
            color: Theme.textDark
        }
        CommitTextBox {
            objectName: "summaryToInput"
            width: 110
            value: root.dateTo
            onCommitted: text => root.toCommitted(text)
        }
        VeskButton {
            objectName: "btnSummaryToday"
            anchors.verticalCenter: parent.verticalCenter
            variant: "outline"
            buttonHeight: 26
            text: Texts.tr(root.isEn, "Hôm nay", "Today")
            onClicked: root.todayClicked()
        }
        VeskButton {
            objectName: "btnSummaryAll"
            anchors.verticalCenter: parent.verticalCenter
            variant: "secondary"
            buttonHeight: 26
            text: Texts.tr(root.isEn, "Tất cả ngày", "All Dates")
            onClicked: root.allDatesClicked()
        }
        Item { width: 0; height: 1 }  // with the spacing: a 20 px gap
        Text {
            objectName: "counterIn"
            anchors.verticalCenter: parent.verticalCenter
            text: (Texts.tr(root.isEn, "Tổng Thu: ", "Period In: ")) + Money.formatNum(root.summary.totIn)
            font.pixelSize: Theme.fontLabel
            font.bold: true
            color: Theme.success
        }
        Text {
            objectName: "counterOut"
            anchors.verticalCenter: parent.verticalCenter
            text: (Texts.tr(root.isEn, "Tổng Chi: ", "Period Out: ")) + Money.formatNum(root.summary.totOut)
            font.pixelSize: Theme.fontLabel
            font.bold: true
            color: Theme.danger
        }
        Text {
            objectName: "counterEnd"
            anchors.verticalCenter: parent.verticalCenter
            text: (Texts.tr(root.isEn, "Còn lại cuối kỳ: ", "Ending Balance: ")) + Money.formatNum(root.summary.totEnd)
            font.pixelSize: Theme.fontLabel
            font.bold: true
            color: Theme.primaryHover
        }
    }
}
