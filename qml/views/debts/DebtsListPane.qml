pragma ComponentBehavior: Bound
import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "debtslogic.js" as Logic
import "../../common/text.js" as Texts

// The debts list: title with the number of partners and the table.
Item {
    id: pane

    required property bool isEn
    required property string titleText
    required property int totalCount
    // The rows the search leaves (the view's proxy).
    required property RecordFilterProxy rows
    // The row to highlight, as a position in the whole list (-1: none).
    required property int highlightIndex
    readonly property alias table: debtsTable
    // The rows are the built-in sample, not the firm's debts.
    property bool showingSample: false
    // Why the list could not be loaded. With the sample shown it goes into
    // the sample's label, and the sample rows stay readable.
    property string loadError: ""
    // That the list stopped at the backend's limit; "" when it did not.
    property string limitNotice: ""

    signal rowChosen(int index)
    signal retryRequested()

    onHighlightIndexChanged: debtsTable.selectedIndex = pane.highlightIndex

    Row {
        id: titleRow
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: 10
        spacing: 8

        Text {
            id: title
            objectName: "debtsTitle"
            text: pane.titleText
            font.pixelSize: Theme.fontBody
            font.bold: true
            color: Theme.textStrong
        }
        Text {
            objectName: "debtsCounter"
            visible: pane.loadError === "" || pane.showingSample
            height: title.height
            verticalAlignment: Text.AlignVCenter
            text: "(" + pane.totalCount + (Texts.tr(pane.isEn, " đối tác ghi nhận nợ)", " partners)"))
            font.pixelSize: Theme.fontSmall
            color: Theme.textSubtle
        }
        Text {
            objectName: "sampleDataLabel"
            visible: pane.showingSample
            height: title.height
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            text: (Texts.tr(pane.isEn, "DỮ LIỆU MẪU, không phải từ máy chủ", "SAMPLE DATA, not from the server"))
                  + (pane.loadError !== "" ? " (" + pane.loadError + ")" : "")
            font.pixelSize: Theme.fontSmall
            font.bold: true
            color: Theme.warning
            elide: Text.ElideRight
            width: Math.min(implicitWidth, Math.max(0, pane.width - x - 20))
        }
    }

    VeskLimitNotice {
        id: limitLine
        objectName: "debtsLimitNotice"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: titleRow.bottom
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        anchors.topMargin: visible ? 4 : 0
        text: pane.limitNotice
    }

    VeskTable {
        id: debtsTable
        objectName: "debtsTable"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: limitLine.visible ? limitLine.bottom : titleRow.bottom
        anchors.bottom: parent.bottom
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        anchors.bottomMargin: 10
        anchors.topMargin: 8
        loading: false
        externalFilterHost: true
        model: pane.rows
        loadError: pane.showingSample ? "" : pane.loadError
        onRetryRequested: pane.retryRequested()
        columns: Logic.tableColumns(pane.isEn)
        onRowClicked: (index, rowData) => pane.rowChosen(index)
        Component.onCompleted: selectedIndex = pane.highlightIndex
    }
}
