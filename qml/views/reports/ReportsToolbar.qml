import QtQuick
import VeskVaroravudERP
import "../../common/text.js" as Texts

// The period label and the three report commands.
VeskViewToolbar {
    id: toolbar

    required property string refreshText
    // Whether the user's role may write the report out (PDF, CSV).
    required property bool mayExport

    signal printRequested()
    signal exportRequested()
    signal refreshRequested()

    height: 40
    hasSearch: false
    commands: [
        { name: "btnPrintReport", vi: "In Báo cáo (PDF)", en: "Print Report (PDF)", variant: "outline",
          visible: toolbar.mayExport, run: () => toolbar.printRequested() },
        { name: "btnExportReport", vi: "Xuất Excel (F4)", en: "Export Excel (F4)", key: "F4",
          visible: toolbar.mayExport, run: () => toolbar.exportRequested() },
        { name: "btnRefreshReport", vi: toolbar.refreshText, en: toolbar.refreshText, key: "F5",
          run: () => toolbar.refreshRequested() }
    ]

    leading: Text {
        objectName: "reportPeriodLabel"
        text: Texts.tr(toolbar.isEn, "Kỳ báo cáo: Tháng 11/2026", "Period: Nov 2026")
        font.pixelSize: Theme.fontLabel
        font.bold: true
        color: Theme.textDark
    }
}
