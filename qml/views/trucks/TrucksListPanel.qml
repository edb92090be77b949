import QtQuick
import VeskVaroravudERP
import "trucklogic.js" as Logic
import "../../common/text.js" as Texts

// The truck list: title with the count of loaded trucks and the table.
Item {
    id: panel

    required property bool isEn
    required property var rows
    required property int totalCount
    readonly property alias table: trucksTable

    signal rowPicked(int index)

    Row {
        id: titleRow
        x: 10
        y: 10
        height: 22
        spacing: 8

        Text {
            objectName: "trucksTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: Texts.translate(i18n, "tabs.trucks")
            font.pixelSize: 13
            font.bold: true
            color: Theme.textStrong
        }
        Text {
            objectName: "trucksCount"
            anchors.verticalCenter: parent.verticalCenter
            text: "(" + panel.totalCount + Texts.tr(panel.isEn, " phương tiện)", " trucks)")
            font.pixelSize: 11
            color: Theme.textSubtle
        }
    }

    VeskTable {
        id: trucksTable
        objectName: "trucksTable"
        x: 10
        y: titleRow.y + titleRow.height + 8
        width: Math.max(0, panel.width - 20)
        height: Math.max(0, panel.height - y - 10)
        columns: Logic.columns(panel.isEn)
        model: panel.rows
        loading: typeof apiClient !== "undefined" && apiClient !== null && apiClient.isLoading
        emptyText: Texts.tr(panel.isEn, "Chưa có phương tiện nào trong danh mục.", "No trucks found.")
        externalFilterHost: true
        onRowClicked: (index, rowData) => panel.rowPicked(index)
    }
}
