import QtQuick
import VeskVaroravudERP
import "drawer"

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
        let path = pathRow.path.trim()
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
        return previewBox.lineText(row)
    }

    function close() {
        drawer.isOpen = false
    }

    height: drawer.isOpen ? 260 : 0
    visible: drawer.height > 0
    z: 20
    clip: true
    color: Theme.surfaceAlt
    border.width: 1
    border.color: Theme.border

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
                textFormat: Text.PlainText
                font.pixelSize: Theme.fontBody
                font.bold: true
                color: Theme.textStrong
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
                    color: closeMouseArea.containsMouse ? Theme.dangerSoft : "transparent"
                    VeskVectorIcon {
                        anchors.centerIn: parent
                        name: "close"
                        size: 10
                        color: Theme.textSubtle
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

        DrawerPathRow {
            id: pathRow
            width: content.width
            onReadRequested: drawer.readFile()
        }

        DrawerPreview {
            id: previewBox
            width: content.width
            height: Math.max(0, content.height - headerRow.height - pathRow.height - actionRow.height
                             - 3 * content.spacing)
            rows: drawer.importedRows
            maskedKeys: drawer.maskedKeys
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
                font.pixelSize: Theme.fontSmall
                font.bold: true
                color: Theme.successBright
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
