pragma ComponentBehavior: Bound
import QtQuick
import VeskVaroravudERP

// The rows read from the file, one line each, or a hint while there are none.
Rectangle {
    id: preview

    required property var rows
    // Rows of the whole file; the list shows only the first of them.
    property int totalCount: preview.rowCount
    // Columns whose non-empty cells show masked (passwords).
    property var maskedKeys: []
    // A file was read (or refused, the line above says why): the hint to load
    // one is over, even when the file holds no rows.
    property bool fileRead: false

    // The text a row's line shows after its number.
    function lineText(row) {
        const keys = preview.maskedKeys || []
        const shown = {}
        for (const k in row)
            shown[k] = keys.indexOf(k) >= 0 && row[k] !== "" ? "••••••" : row[k]
        return JSON.stringify(shown)
    }
    readonly property int rowCount: preview.rows ? (preview.rows.length || 0) : 0

    radius: 4
    color: Theme.surface
    border.width: 1
    border.color: Theme.borderLight

    // The heading stands above the list rather than as the list's header: a
    // header that grows once rows arrive is left scrolled out of sight.
    Rectangle {
        id: heading
        x: 4
        y: 4
        width: preview.width - 8
        height: preview.rowCount > 0 ? 22 : 0
        visible: preview.rowCount > 0
        color: Theme.surfaceMuted
        Text {
            objectName: "previewHeader"
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            text: "Dữ liệu xem trước (" + preview.totalCount + " bản ghi):"
                  + (preview.totalCount > preview.rowCount ? " – " + preview.rowCount + " dòng đầu" : "")
            textFormat: Text.PlainText
            font.pixelSize: Theme.fontCaption
            font.bold: true
            color: Theme.textMuted
        }
    }

    ListView {
        id: previewList
        objectName: "previewList"
        x: 4
        y: heading.y + heading.height
        width: preview.width - 8
        height: Math.max(0, preview.height - y - 4)
        clip: true
        model: preview.rows
        boundsBehavior: Flickable.StopAtBounds

        delegate: Rectangle {
            id: line
            required property var modelData
            required property int index
            width: previewList.width
            height: 22
            color: index % 2 === 0 ? Theme.surface : Theme.surfaceAlt
            Text {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: 8
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: "#" + (line.index + 1) + ": " + preview.lineText(line.modelData)
                textFormat: Text.PlainText
                font.family: "Consolas"
                font.pixelSize: Theme.fontCaption
                color: Theme.text
                elide: Text.ElideRight
            }
        }

        Text {
            objectName: "previewEmpty"
            anchors.centerIn: parent
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            visible: !preview.fileRead && preview.rowCount === 0 && preview.totalCount === 0
            text: "Chưa nạp file. Hãy tải file mẫu, nhập dữ liệu và dán đường dẫn file vào ô trên để xem trước."
            font.pixelSize: Theme.fontSmall
            color: Theme.textFaint
        }
    }
}
