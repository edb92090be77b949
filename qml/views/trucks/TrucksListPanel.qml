import QtQuick
import VeskVaroravudERP
import "trucklogic.js" as Logic
import "../../common/text.js" as Texts

// The truck list: title with the count of loaded trucks and the table.
VeskListPanel {
    id: panel

    required property var rows
    required property int totalCount
    // Why the list could not be loaded, shown in place of the rows.
    property string loadError: ""
    readonly property alias table: trucksTable

    signal rowPicked(int index)
    signal retryRequested()

    title: Texts.translate(i18n, "tabs.trucks")
    countLabel: panel.totalCount + Texts.tr(panel.isEn, " phương tiện", " trucks")
    countShown: panel.loadError === ""
    titleName: "trucksTitle"
    countName: "trucksCount"

    VeskTable {
        id: trucksTable
        objectName: "trucksTable"
        anchors.fill: parent
        columns: Logic.columns(panel.isEn)
        model: panel.rows
        loading: typeof apiClient !== "undefined" && apiClient !== null && apiClient.isLoading
        emptyText: Texts.tr(panel.isEn, "Chưa có phương tiện nào trong danh mục.", "No trucks found.")
        externalFilterHost: true
        loadError: panel.loadError
        onRetryRequested: panel.retryRequested()
        onRowClicked: (index, rowData) => panel.rowPicked(index)
    }
}
