import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "farelogic.js" as Logic
import "../../common/text.js" as Texts

// The catalogue list: a header strip with the count of listed fares, and
// the table with the kit's own filter panel, empty text and row menu.
Rectangle {
    id: pane

    required property bool isEn
    // The rows the table shows (the view's proxy), and how many the view's
    // filter leaves.
    required property RecordFilterProxy rows
    required property int listedCount
    // Why the catalogue could not be loaded, shown in place of the rows.
    property string loadError: ""
    readonly property alias table: fareTable

    signal rowPicked(int index)
    signal retryRequested()

    color: Theme.surface

    Rectangle {
        id: header
        width: parent.width
        height: 32
        color: Theme.surfaceAlt
        border.width: 1
        border.color: Theme.borderLight

        Text {
            objectName: "fareCount"
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            // No count beside a list that could not be loaded.
            text: Texts.tr(pane.isEn, "Danh mục Mã phí", "Fare Information")
                  + (pane.loadError === "" ? " (" + pane.listedCount + ")" : "")
            font.pixelSize: Theme.fontLabel
            font.bold: true
            color: Theme.textStrong
        }
        Text {
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: Texts.tr(pane.isEn, "Nhấp vào dòng để xem chi tiết", "Click a row to view details")
            font.pixelSize: Theme.fontCaption
            color: Theme.textSubtle
        }
    }

    VeskTable {
        id: fareTable
        objectName: "fareTable"
        y: header.height
        width: parent.width
        height: Math.max(0, parent.height - header.height)
        columns: Logic.COLUMNS
        model: pane.rows
        loadError: pane.loadError
        onRetryRequested: pane.retryRequested()
        onRowClicked: (index, rowData) => pane.rowPicked(index)
    }
}
