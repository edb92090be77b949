pragma ComponentBehavior: Bound
import QtQuick
import VeskVaroravudERP
import "../../../common/text.js" as Texts

// An import's progress while it runs ("n / N", a bar), then its report: the
// counts and every row that was not created, with why.
Rectangle {
    id: report

    required property var runner
    required property bool isEn
    // Where a saved report went, once saved.
    property string savedText: ""

    readonly property bool _running: report.runner !== null && report.runner.running
    readonly property int _total: report.runner !== null ? report.runner.total : 0
    readonly property int _handled: report.runner !== null ? report.runner.handled : 0
    // Recomputed when the runner says its report changed.
    readonly property var _problems: report.runner !== null && report.runner.revision >= 0 && !report._running
                                     ? report.runner.problems() : []

    // The report as a CSV file named after `entityName` in the Downloads
    // folder; savedText says where it went.
    function save(entityName) {
        const r = dataExchangeService.exportToCsv(entityName + "_BaoCaoNhap", report.runner.reportColumns(),
                                                  report.runner.reportRows())
        report.savedText = r && r.success ? Texts.tr(report.isEn, "Đã lưu báo cáo vào ", "Report saved to ") + r.filePath
                                          : (r ? r.message : "")
        return r
    }

    radius: 4
    color: Theme.surface
    border.width: 1
    border.color: Theme.borderLight

    Column {
        id: head
        x: 8
        y: 6
        width: report.width - 16
        spacing: 4

        Text {
            objectName: "importProgress"
            width: parent.width
            text: report.runner !== null && report.runner.revision >= 0
                  ? report.runner.headline() + " — " + report.runner.summary() : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: Theme.fontSmall
            font.bold: true
            color: Theme.textStrong
        }

        Rectangle {
            objectName: "importBar"
            width: parent.width
            height: 6
            radius: 3
            color: Theme.surfaceMuted
            Rectangle {
                width: report._total > 0 ? parent.width * report._handled / report._total : 0
                height: parent.height
                radius: 3
                color: Theme.primary
            }
        }

        Text {
            objectName: "reportSaved"
            width: parent.width
            visible: report.savedText !== ""
            text: report.savedText
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            font.pixelSize: Theme.fontSmall
            color: Theme.textMuted
        }
    }

    ListView {
        id: problemList
        objectName: "reportList"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: head.bottom
        anchors.bottom: parent.bottom
        anchors.margins: 4
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: report._problems
        delegate: Text {
            required property var modelData
            required property int index
            width: problemList.width
            height: 18
            leftPadding: 4
            verticalAlignment: Text.AlignVCenter
            text: report.runner !== null ? report.runner.lineText(modelData) : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: Theme.fontSmall
            color: Theme.danger
        }
    }
}
