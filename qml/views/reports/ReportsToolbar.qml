import QtQuick
import VeskVaroravudERP

// The period label and the three report commands.
Rectangle {
    id: toolbar

    required property bool isEn
    required property string refreshText

    signal printRequested()
    signal exportRequested()
    signal refreshRequested()

    height: 40
    color: Theme.surface

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Theme.borderLight
    }

    Text {
        objectName: "reportPeriodLabel"
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: toolbar.isEn ? "Period: Nov 2026" : "Kỳ báo cáo: Tháng 11/2026"
        font.pixelSize: 12
        font.bold: true
        color: Theme.textDark
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        VeskButton {
            objectName: "btnPrintReport"
            text: toolbar.isEn ? "Print Report (PDF)" : "In Báo cáo (PDF)"
            variant: "outline"
            buttonHeight: 28
            onClicked: toolbar.printRequested()
        }
        VeskButton {
            objectName: "btnExportReport"
            text: toolbar.isEn ? "Export Excel (F4)" : "Xuất Excel (F4)"
            variant: "secondary"
            shortcut: "F4"
            buttonHeight: 28
            onClicked: toolbar.exportRequested()
        }
        VeskButton {
            objectName: "btnRefreshReport"
            text: toolbar.refreshText
            variant: "secondary"
            shortcut: "F5"
            buttonHeight: 28
            onClicked: toolbar.refreshRequested()
        }
    }
}
