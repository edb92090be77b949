import QtQuick
import VeskVaroravudERP
import "auditlogs/auditlogic.js" as Audit
import "../common/text.js" as Texts

// Audit trail: the built-in records, searched, with the chosen one in a
// detail pane under the table, and exported to CSV.
Rectangle {
    id: root

    readonly property string language: typeof i18n !== "undefined" && i18n !== null ? i18n.language : "vi"
    readonly property bool isEn: language === "en"

    readonly property var logsList: Audit.builtInLogs()
    property var filteredLogs: logsList
    property var selectedLog: logsList[0]
    readonly property alias logSearchInput: searchField
    readonly property alias logsTable: table

    // A keystroke asks the row engine which records match (trimmed, any
    // case, accents as typed, in any searched member).
    function applyFilter() {
        filteredLogs = logSearch.matches(logsList, searchField.text)
    }
    VeskRowSearch { id: logSearch; keys: Audit.searchedKeys }

    function exportToExcel() {
        if (typeof dataExchangeService === "undefined" || dataExchangeService === null)
            return
        return dataExchangeService.exportToCsv(Audit.exportEntity, Audit.exportColumns, logsList)
    }

    color: Theme.surfaceAlt

    Rectangle {
        id: toolbar
        anchors.left: parent.left
        anchors.right: parent.right
        height: 40
        color: Theme.surface

        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 1
            color: Theme.borderLight
        }

        Rectangle {
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 320
            height: 28
            radius: 4
            color: Theme.surface
            border.width: 1
            border.color: Theme.border

            VeskVectorIcon {
                id: searchIcon
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                name: "search"
                size: 12
                color: Theme.textSubtle
            }
            TextInput {
                id: searchField
                objectName: "logSearchInput"
                anchors.left: searchIcon.right
                anchors.leftMargin: 6
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                font.pixelSize: 11
                color: Theme.textStrong
                selectByMouse: true
                clip: true
                onTextEdited: root.applyFilter()

                Text {
                    anchors.fill: parent
                    visible: searchField.text === "" && !searchField.inputMethodComposing
                    text: root.isEn ? "Search logs by user, action..." : "Tìm nhật ký theo người dùng, thao tác..."
                    font.pixelSize: 11
                    color: Theme.textFaint
                }
            }
        }

        Row {
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            VeskButton {
                objectName: "btnExportLogs"
                text: root.isEn ? "Export Excel (F4)" : "Xuất Excel (F4)"
                variant: "secondary"
                shortcut: "F4"
                buttonHeight: 28
                onClicked: root.exportToExcel()
            }
            VeskButton {
                objectName: "btnRefreshLogs"
                text: Texts.translate(i18n, "common.refresh")
                variant: "secondary"
                shortcut: "F5"
                buttonHeight: 28
                onClicked: root.applyFilter()
            }
        }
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
                font.pixelSize: 13
                font.bold: true
                color: Theme.textStrong
            }
            Text {
                objectName: "logCountText"
                anchors.verticalCenter: parent.verticalCenter
                text: "(" + root.logsList.length + (root.isEn ? " security audit logs)" : " bản ghi kiểm toán bảo mật)")
                font.pixelSize: 11
                color: Theme.textSubtle
            }
        }

        VeskTable {
            id: table
            objectName: "logsTable"
            width: body.width
            height: Math.max(0, body.height - 140)
            loading: false
            model: root.filteredLogs
            columns: Audit.tableColumns(root.isEn)
            onRowClicked: (index, rowData) => {
                if (index >= 0 && index < root.filteredLogs.length)
                    root.selectedLog = root.filteredLogs[index]
            }
        }

        Rectangle {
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
                        text: "Chi tiết bản ghi nhật ký:"
                        font.pixelSize: 11
                        font.bold: true
                        color: Theme.textStrong
                    }
                    Text {
                        objectName: "detailTimestamp"
                        text: root.selectedLog ? root.selectedLog.timestamp : ""
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        font.family: "Consolas"
                        color: Theme.textSubtle
                    }
                    Text {
                        objectName: "detailAction"
                        text: root.selectedLog ? "[" + root.selectedLog.action + "]" : ""
                        textFormat: Text.PlainText
                        font.pixelSize: 11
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
                    font.pixelSize: 11
                    font.family: "Consolas"
                    color: Theme.text
                }
            }
        }
    }
}
