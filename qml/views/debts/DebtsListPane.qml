pragma ComponentBehavior: Bound
import QtQuick
import VeskVaroravudERP
import "debtslogic.js" as Logic

// The debts list: title with the number of partners and the table.
Item {
    id: pane

    required property bool isEn
    required property string titleText
    required property int totalCount
    required property var rows
    // The row to highlight, as an index into rows (-1: none).
    required property int highlightIndex
    readonly property alias table: debtsTable

    signal rowChosen(int index)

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
            font.pixelSize: 13
            font.bold: true
            color: Theme.textStrong
        }
        Text {
            objectName: "debtsCounter"
            height: title.height
            verticalAlignment: Text.AlignVCenter
            text: "(" + pane.totalCount + (pane.isEn ? " partners)" : " đối tác ghi nhận nợ)")
            font.pixelSize: 11
            color: Theme.textSubtle
        }
    }

    VeskTable {
        id: debtsTable
        objectName: "debtsTable"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: titleRow.bottom
        anchors.bottom: parent.bottom
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        anchors.bottomMargin: 10
        anchors.topMargin: 8
        loading: false
        externalFilterHost: true
        model: pane.rows
        columns: Logic.tableColumns(pane.isEn)
        onRowClicked: (index, rowData) => pane.rowChosen(index)
        // After the table's own check of its selection against the new rows.
        onModelChanged: selectedIndex = pane.highlightIndex
        Component.onCompleted: selectedIndex = pane.highlightIndex
    }
}
