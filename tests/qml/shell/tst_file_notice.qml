import QtQuick
import QtTest
import "qrc:/VeskVaroravudERP/qml/components/shell"

// Every file the program writes is announced with its name and a way to
// open its folder: CSV exports and PDF prints alike, in both languages.
Item {
    id: top
    width: 900
    height: 300

    FileNotice {
        id: notice
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }

    TestCase {
        name: "FileNotice"
        when: windowShown

        function init() {
            i18n.language = "vi"
            notice.filePath = ""
            notice.refusal = ""
        }

        function fileName(path) {
            return path.substring(path.lastIndexOf("/") + 1)
        }

        function test_csv_export_is_announced() {
            compare(notice.visible, false)
            const r = dataExchangeService.exportToCsv("Thong bao", [{ key: "a", title: "A" }], [{ a: "1" }])
            verify(r.success)
            verify(notice.visible)
            compare(findChild(notice, "fileNoticeText").text, "Đã lưu tệp: " + fileName(r.filePath))
            compare(findChild(notice, "fileNoticeText").textFormat, Text.PlainText)
            verify(findChild(notice, "btnOpenFileFolder").visible)
            i18n.language = "en"
            compare(findChild(notice, "fileNoticeText").text, "Saved: " + fileName(r.filePath))
            compare(findChild(notice, "btnOpenFileFolder").text, "Open folder")
            mouseClick(findChild(notice, "btnCloseFileNotice"))
            compare(notice.visible, false)
        }

        function test_pdf_print_is_announced() {
            const r = dataExchangeService.printCashVoucher({ voucherNo: "PT-1", type: "RECEIPT", amount: "1,000" })
            verify(r.success, JSON.stringify(r))
            verify(notice.visible)
            compare(findChild(notice, "fileNoticeText").text, "Đã lưu tệp: " + fileName(r.filePath))
        }

        // An export refused (its figures failed to load) names no file.
        function test_refused_export_is_told() {
            const r = dataExchangeService.refuseExport("Không xuất tệp: lỗi")
            compare(r.success, false)
            verify(notice.visible)
            compare(findChild(notice, "fileNoticeText").text, "Không xuất tệp: lỗi")
            verify(!findChild(notice, "btnOpenFileFolder").visible)
            const w = dataExchangeService.exportToCsv("Thong bao", [{ key: "a", title: "A" }], [{ a: "1" }])
            compare(findChild(notice, "fileNoticeText").text, "Đã lưu tệp: " + fileName(w.filePath))
            verify(findChild(notice, "btnOpenFileFolder").visible)
        }

        function test_nothing_written_nothing_said() {
            dataExchangeService.importCsv("")
            compare(notice.visible, false)
        }
    }
}
