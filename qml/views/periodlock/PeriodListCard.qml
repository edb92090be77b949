import QtQuick
import VeskVaroravudERP
import "periodlocklogic.js" as Logic
import "../../common/text.js" as Texts

// The months the backend knows, in the order of its reply.
Rectangle {
    id: card

    required property bool isEn
    required property var periodsList
    // Why the months could not be loaded, shown with a retry in place of them.
    property string loadError: ""

    signal periodPicked(string period)
    signal retryRequested()

    color: Theme.surface
    radius: 6
    border.width: 1
    border.color: Theme.border

    Rectangle {
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 34
        color: Theme.surfaceAlt
        border.width: 1
        border.color: Theme.borderLight
        Text {
            objectName: "listHeaderText"
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: (Texts.tr(card.isEn, "Danh sách các tháng đã thiết lập khóa sổ", "Fiscal Periods History"))
                  + (card.loadError !== "" ? "" : " (" + card.periodsList.length + ")")
            font.pixelSize: Theme.fontLabel
            font.bold: true
            color: Theme.textStrong
        }
    }

    VeskTable {
        objectName: "periodsTable"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        anchors.margins: 1
        columns: Logic.tableColumns(card.isEn)
        model: card.periodsList
        loadError: card.loadError
        onRetryRequested: card.retryRequested()
        onRowClicked: (index, rowData) => {
            if (rowData && rowData.period !== undefined && rowData.period !== null && String(rowData.period) !== "")
                card.periodPicked(String(rowData.period))
        }
    }
}
