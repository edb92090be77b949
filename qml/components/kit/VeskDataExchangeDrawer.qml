import QtQuick
import QtQuick.Controls

// The CSV import panel a list view slides open under its toolbar: template
// download, a pasted file path, a preview of the rows read, and confirmation.
Rectangle {
    id: drawer

    property string entityName: "Dữ liệu"
    property var templateHeaders: []
    property var templateSampleRows: []
    property var importedRows: []
    property bool isOpen: false
    // Columns whose non-empty cells the preview shows masked (passwords).
    property var maskedKeys: []

    signal importConfirmed(var rows)

    readonly property bool _isEn: typeof i18n !== "undefined" && i18n !== null && i18n.language === "en"
    readonly property int _rowCount: drawer.importedRows ? (drawer.importedRows.length || 0) : 0
    readonly property bool _hasService: typeof dataExchangeService !== "undefined" && dataExchangeService !== null

    function downloadTemplate() {
        if (!drawer._hasService)
            return
        dataExchangeService.generateTemplateCsv(drawer.entityName, drawer.templateHeaders, drawer.templateSampleRows)
    }

    function readFile() {
        let path = txtCsvPath.text.trim()
        if (path.startsWith("\""))
            path = path.substring(1)
        if (path.endsWith("\""))
            path = path.substring(0, path.length - 1)
        if (path === "" || !drawer._hasService)
            return
        const result = dataExchangeService.importCsv(path)
        // A failed read must not leave an earlier file's rows ready to confirm.
        if (result && result.success && result.rows)
            drawer.importedRows = result.rows
        else
            drawer.importedRows = []
    }

    function confirmImport() {
        if (drawer._rowCount === 0)
            return
        const rows = drawer.importedRows
        drawer.importConfirmed(rows)
        // Confirmed rows are handed over once: the preview empties.
        drawer.importedRows = []
        drawer.isOpen = false
    }

    function previewText(row) {
        const keys = drawer.maskedKeys || []
        const shown = {}
        for (const k in row)
            shown[k] = keys.indexOf(k) >= 0 && row[k] !== "" ? "••••••" : row[k]
        return JSON.stringify(shown)
    }

    function close() {
        drawer.isOpen = false
    }

    height: drawer.isOpen ? 260 : 0
    visible: drawer.height > 0
    z: 20
    clip: true
    color: "#f8fafc"
    border.width: 1
    border.color: "#cbd5e1"

    Behavior on height {
        NumberAnimation {
            duration: 200
            easing.type: Easing.OutQuad
        }
    }

    Shortcut {
        sequence: "Esc"
        enabled: drawer.isOpen
        onActivated: drawer.close()
    }

    Column {
        id: content
        x: 12
        y: 12
        width: Math.max(0, drawer.width - 24)
        height: 260 - 24
        spacing: 8

        Item {
            id: headerRow
            width: content.width
            height: Math.max(titleText.implicitHeight, templateButton.height, 24)

            Text {
                id: titleText
                objectName: "drawerTitle"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: drawer._isEn ? "Import " + drawer.entityName + " from CSV / Excel"
                                   : "Nhập dữ liệu " + drawer.entityName + " từ Excel / CSV"
                font.pixelSize: 13
                font.bold: true
                color: "#0f172a"
            }

            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8

                VeskButton {
                    id: templateButton
                    objectName: "templateButton"
                    anchors.verticalCenter: parent.verticalCenter
                    variant: "outline"
                    buttonHeight: 26
                    text: drawer._isEn ? "Download Template" : "Tải File Mẫu (Template)"
                    onClicked: drawer.downloadTemplate()
                }

                Rectangle {
                    objectName: "closeBox"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 24
                    height: 24
                    radius: 4
                    color: closeMouseArea.containsMouse ? "#fee2e2" : "transparent"
                    VeskVectorIcon {
                        anchors.centerIn: parent
                        name: "close"
                        size: 10
                        color: "#64748b"
                    }
                    MouseArea {
                        id: closeMouseArea
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: drawer.close()
                    }
                }
            }
        }

        Row {
            id: pathRow
            width: content.width
            spacing: 8

            Text {
                id: pathCaption
                anchors.verticalCenter: parent.verticalCenter
                text: "Đường dẫn file CSV:"
                font.pixelSize: 11
                color: "#475569"
            }

            Rectangle {
                id: pathBox
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, pathRow.width - pathCaption.width - readButton.width - 2 * pathRow.spacing)
                height: 28
                radius: 4
                color: "#ffffff"
                border.width: 1
                border.color: txtCsvPath.activeFocus ? "#2563eb" : "#cbd5e1"

                TextInput {
                    id: txtCsvPath
                    objectName: "txtCsvPath"
                    anchors.fill: parent
                    anchors.margins: 4
                    verticalAlignment: TextInput.AlignVCenter
                    font.pixelSize: 11
                    color: "#0f172a"
                    clip: true
                    selectByMouse: true
                }

                Text {
                    anchors.left: txtCsvPath.left
                    anchors.verticalCenter: txtCsvPath.verticalCenter
                    text: "Dán đường dẫn file CSV (VD: C:/Users/.../Downloads/Vesk_Users.csv)..."
                    font.pixelSize: 11
                    color: "#94a3b8"
                    visible: txtCsvPath.text.length === 0 && txtCsvPath.preeditText.length === 0
                }
            }

            VeskButton {
                id: readButton
                objectName: "readButton"
                anchors.verticalCenter: parent.verticalCenter
                variant: "secondary"
                buttonHeight: 28
                text: "Đọc dữ liệu"
                onClicked: drawer.readFile()
            }
        }

        Rectangle {
            id: previewBox
            width: content.width
            height: Math.max(0, content.height - headerRow.height - pathRow.height - actionRow.height
                             - 3 * content.spacing)
            radius: 4
            color: "#ffffff"
            border.width: 1
            border.color: "#e2e8f0"

            ListView {
                id: previewList
                objectName: "previewList"
                anchors.fill: parent
                anchors.margins: 4
                clip: true
                model: drawer.importedRows
                boundsBehavior: Flickable.StopAtBounds

                header: Rectangle {
                    width: previewList.width
                    height: drawer._rowCount > 0 ? 22 : 0
                    visible: drawer._rowCount > 0
                    color: "#f1f5f9"
                    Text {
                        objectName: "previewHeader"
                        x: 8
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Dữ liệu xem trước (" + drawer._rowCount + " bản ghi):"
                        font.pixelSize: 10
                        font.bold: true
                        color: "#475569"
                    }
                }

                delegate: Rectangle {
                    required property var modelData
                    required property int index
                    width: previewList.width
                    height: 22
                    color: index % 2 === 0 ? "#ffffff" : "#f8fafc"
                    Text {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.leftMargin: 8
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        text: "#" + (index + 1) + ": " + drawer.previewText(modelData)
                        font.family: "Consolas"
                        font.pixelSize: 10
                        color: "#334155"
                        elide: Text.ElideRight
                    }
                }

                Text {
                    objectName: "previewEmpty"
                    anchors.centerIn: parent
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    visible: drawer._rowCount === 0
                    text: "Chưa nạp file. Hãy tải file mẫu, nhập dữ liệu và dán đường dẫn file vào ô trên để xem trước."
                    font.pixelSize: 11
                    color: "#94a3b8"
                }
            }
        }

        Row {
            id: actionRow
            anchors.right: parent.right
            spacing: 8

            Text {
                objectName: "readyCount"
                anchors.verticalCenter: parent.verticalCenter
                visible: drawer._rowCount > 0
                text: "Đã sẵn sàng nạp: " + drawer._rowCount + " bản ghi"
                font.pixelSize: 11
                font.bold: true
                color: "#16a34a"
            }

            VeskButton {
                objectName: "cancelButton"
                anchors.verticalCenter: parent.verticalCenter
                variant: "outline"
                buttonHeight: 26
                text: "Hủy bỏ"
                onClicked: drawer.close()
            }

            VeskButton {
                objectName: "confirmButton"
                anchors.verticalCenter: parent.verticalCenter
                variant: "primary"
                buttonHeight: 26
                text: "Xác nhận nạp vào hệ thống"
                enabled: drawer._rowCount > 0
                onClicked: drawer.confirmImport()
            }
        }
    }
}
