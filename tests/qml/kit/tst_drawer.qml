import QtQuick
import QtTest
import VeskVaroravudERP

// The CSV import drawer against the real data-exchange service: files are
// written with the service's own export into the test's Downloads folder.
Item {
    id: root
    width: 900
    height: 400

    Component {
        id: drawerComponent
        VeskDataExchangeDrawer {
            width: 900
            entityName: "KhachHang"
            templateHeaders: [{ key: "code", title: "Mã" }, { key: "name", title: "Tên" }]
            templateSampleRows: [{ code: "KH01", name: "Công ty A" }]
        }
    }

    TextInput {
        id: otherField
        y: 300
        width: 100
        height: 20
    }

    SignalSpy { id: confirmSpy; signalName: "importConfirmed" }
    SignalSpy { id: exportSpy; target: dataExchangeService; signalName: "exportFinished" }

    TestCase {
        id: tc
        name: "ImportDrawer"
        when: windowShown

        function make() {
            const d = createTemporaryObject(drawerComponent, root)
            verify(d, "drawer created")
            confirmSpy.target = d
            confirmSpy.clear()
            d.isOpen = true
            tryCompare(d, "height", 260)
            return d
        }

        function writeCsv(entity, rows) {
            const r = dataExchangeService.exportToCsv(entity, ["code", "name"], rows)
            verify(r.success, r.message)
            return r.filePath
        }

        function read(d, text) {
            const input = findChild(d, "txtCsvPath")
            input.text = text
            mouseClick(findChild(d, "readButton"))
        }

        function test_readPreviewConfirm() {
            const d = make()
            const path = writeCsv("DrawerA", [{ code: "A1", name: "Một" }, { code: "A2", name: "Hai" }])
            read(d, "  \"" + path + "\"  ")
            compare(d.importedRows.length, 2)
            compare(d.importedRows[0].code, "A1")
            verify(findChild(d, "readyCount").visible)
            compare(findChild(d, "readyCount").text, "Đã sẵn sàng nạp: 2 bản ghi")
            verify(!findChild(d, "previewEmpty").visible)
            const confirm = findChild(d, "confirmButton")
            verify(confirm.enabled)
            mouseClick(confirm)
            compare(confirmSpy.count, 1)
            compare(confirmSpy.signalArguments[0][0].length, 2)
            compare(confirmSpy.signalArguments[0][0][1].name, "Hai")
            verify(!d.isOpen, "the drawer closes after confirming")
            // The confirmed rows are gone: reopening cannot confirm them again.
            d.isOpen = true
            tryCompare(d, "height", 260)
            compare(d.importedRows.length, 0)
            verify(!findChild(d, "confirmButton").enabled)
            mouseClick(findChild(d, "confirmButton"))
            compare(confirmSpy.count, 1)
            compare(findChild(d, "txtCsvPath").text, "  \"" + path + "\"  ", "the path stays")
        }

        function test_failedReadClearsPreview() {
            const d = make()
            const path = writeCsv("DrawerB", [{ code: "B1", name: "x" }])
            read(d, path)
            compare(d.importedRows.length, 1)
            read(d, path + ".missing")
            compare(d.importedRows.length, 0, "no rows of the earlier file stay behind")
            verify(findChild(d, "previewEmpty").visible)
            verify(!findChild(d, "confirmButton").enabled)
        }

        function test_pathsThatDoNothing_data() {
            return [{ tag: "blanks", text: "    " }, { tag: "two quotes", text: "\"\"" }, { tag: "empty", text: "" }]
        }

        function test_pathsThatDoNothing(data) {
            const d = make()
            const path = writeCsv("DrawerC", [{ code: "C1", name: "x" }])
            read(d, path)
            read(d, data.text)
            compare(d.importedRows.length, 1, "nothing is read, the preview stays")
        }

        // A file read without a data row says so, and only that: the
        // preview's hint to load a file is for a drawer with none read.
        function test_headerOnlyFile() {
            const d = make()
            verify(findChild(d, "previewEmpty").visible, "the hint before any file")
            const path = writeCsv("DrawerD", [])
            read(d, path)
            compare(d.importedRows.length, 0)
            compare(findChild(d, "drawerInfo").text,
                    "File không có dòng dữ liệu nào dưới dòng tiêu đề: không có gì để nhập.")
            verify(!findChild(d, "previewEmpty").visible)
            verify(!findChild(d, "readyCount").visible)
            verify(!findChild(d, "confirmButton").enabled)
            // A path that opens nothing: no file is read, the hint is back.
            read(d, path + ".missing")
            verify(findChild(d, "previewEmpty").visible)
        }

        function test_templateAndTexts() {
            const d = make()
            exportSpy.clear()
            mouseClick(findChild(d, "templateButton"))
            compare(exportSpy.count, 1)
            verify(exportSpy.signalArguments[0][1].indexOf("Vesk_KhachHang_Template_") >= 0)
            const before = i18n.language
            i18n.setLanguage("en")
            compare(findChild(d, "drawerTitle").text, "Import KhachHang from CSV / Excel")
            compare(findChild(d, "templateButton").text, "Download Template")
            compare(findChild(d, "readButton").text, "Đọc dữ liệu")
            i18n.setLanguage("vi")
            compare(findChild(d, "drawerTitle").text, "Nhập dữ liệu KhachHang từ Excel / CSV")
            i18n.setLanguage(before)
        }

        function test_closing() {
            const d = make()
            otherField.forceActiveFocus()
            keyClick(Qt.Key_Escape)
            verify(!d.isOpen, "Esc closes from anywhere in the window")
            tryCompare(d, "visible", false)
            compare(d.height, 0)
            d.isOpen = true
            tryCompare(d, "height", 260)
            mouseClick(findChild(d, "cancelButton"))
            verify(!d.isOpen)
            d.isOpen = true
            tryCompare(d, "height", 260)
            mouseClick(findChild(d, "closeBox"))
            verify(!d.isOpen)
        }
    }
}
