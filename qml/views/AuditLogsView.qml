import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "auditlogs/auditlogic.js" as Audit
import "../common/text.js" as Texts
import "../common/rights.js" as Rights

// Audit trail: the built-in records, searched, with the chosen one in a
// detail pane under the table, and exported to CSV.
Rectangle {
    id: root

    readonly property string language: typeof i18n !== "undefined" && i18n !== null ? i18n.language : "vi"
    readonly property bool isEn: language === "en"

    readonly property var logsList: Audit.builtInLogs()
    // The records the search leaves, in list order: made when read.
    property alias filteredLogs: logsProxy.records
    property var selectedLog: logsList[0]
    readonly property Item logSearchInput: toolbar.searchInput
    readonly property alias logsTable: table

    // The search box is a criterion of the proxy the table shows (trimmed,
    // any case, accents as typed, in any searched member): nothing is left
    // to do here.
    function applyFilter() {
    }
    RecordListModel {
        id: logsModel
        Component.onCompleted: logsModel.setList(root.logsList)
    }
    RecordFilterProxy {
        id: logsProxy
        source: logsModel
        searchText: toolbar.searchText
        searchKeys: Audit.searchedKeys
    }

    function exportToExcel() {
        if (typeof dataExchangeService === "undefined" || dataExchangeService === null)
            return
        return dataExchangeService.exportToCsv(Audit.exportEntity, Audit.exportColumns, logsList, Audit.SAMPLE_NOTE)
    }

    color: Theme.surfaceAlt

    VeskViewToolbar {
        id: toolbar
        rowsTable: table
        objectName: "logsToolbar"
        anchors.left: parent.left
        anchors.right: parent.right
        height: 40
        isEn: root.isEn
        searchName: "logSearchBox"
        searchInputName: "logSearchInput"
        searchMaxWidth: 320
        searchHint: ["Tìm nhật ký theo người dùng, thao tác...", "Search logs by user, action..."]
        commands: [
            { name: "btnExportLogs", vi: "Xuất Excel (F4)", en: "Export Excel (F4)", key: "F4",
              visible: Rights.on(typeof authService !== "undefined" ? authService : null, "USERS").export,
              run: () => root.exportToExcel() },
            { name: "btnRefreshLogs", vi: Texts.translate(i18n, "common.refresh"),
              en: Texts.translate(i18n, "common.refresh"), key: "F5", run: () => root.applyFilter() }
        ]
        onSearchEdited: root.applyFilter()
    }

    Column {
        id: body
        anchors.top: toolbar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        spacing: 8

        Row {
            spacing: 8
            Text {
                text: Texts.translate(i18n, "tabs.audit-logs")
                font.pixelSize: Theme.fontBody
                font.bold: true
                color: Theme.textStrong
            }
            Text {
                objectName: "logCountText"
                anchors.verticalCenter: parent.verticalCenter
                text: "(" + root.logsList.length + (Texts.tr(root.isEn, " bản ghi kiểm toán bảo mật)", " security audit logs)"))
                font.pixelSize: Theme.fontSmall
                color: Theme.textSubtle
            }
            Text {
                objectName: "sampleDataLabel"
                anchors.verticalCenter: parent.verticalCenter
                text: Texts.tr(root.isEn, Audit.SAMPLE_LABEL[0], Audit.SAMPLE_LABEL[1])
                textFormat: Text.PlainText
                font.pixelSize: Theme.fontSmall
                font.bold: true
                color: Theme.warning
            }
        }

        VeskTable {
            id: table
            objectName: "logsTable"
            width: body.width
            // An open column filter takes the detail pane's room: the panel
            // beside the table gets the body's height for its sections.
            height: Math.max(0, body.height - (table.filterOpen ? 32 : 140))
            loading: false
            model: logsProxy
            columns: Audit.tableColumns(root.isEn)
            onRowClicked: (index, rowData) => {
                const log = logsModel.recordAt(index)
                if (log)
                    root.selectedLog = log
            }
        }

        Rectangle {
            objectName: "logDetailPane"
            visible: !table.filterOpen
            width: body.width
            height: 100
            radius: 4
            color: Theme.surface
            border.width: 1
            border.color: Theme.border

            Column {
                anchors.fill: parent
                anchors.margins: 10
                spacing: 4
                Row {
                    spacing: 8
                    Text {
                        objectName: "logDetailTitle"
                        text: Texts.tr(root.isEn, "Chi tiết bản ghi nhật ký:", "Log entry details:")
                        font.pixelSize: Theme.fontSmall
                        font.bold: true
                        color: Theme.textStrong
                    }
                    Text {
                        objectName: "detailTimestamp"
                        text: root.selectedLog ? root.selectedLog.timestamp : ""
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.fontSmall
                        font.family: "Consolas"
                        color: Theme.textSubtle
                    }
                    Text {
                        objectName: "detailAction"
                        text: root.selectedLog ? "[" + root.selectedLog.action + "]" : ""
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.fontSmall
                        font.bold: true
                        color: Theme.primaryDeep
                    }
                }
                Rectangle { width: parent.width; height: 1; color: Theme.surfaceMuted }
                Text {
                    objectName: "detailText"
                    width: parent.width
                    text: root.selectedLog ? root.selectedLog.detail : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font.pixelSize: Theme.fontSmall
                    font.family: "Consolas"
                    color: Theme.text
                }
            }
        }
    }
}
