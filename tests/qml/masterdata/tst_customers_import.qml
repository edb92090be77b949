import QtQuick
import QtTest
import VeskVaroravudERP
import "qrc:/VeskVaroravudERP/qml/views"
import "qrc:/VeskVaroravudERP/qml/views/customers/customerexchange.js" as Exchange
import "../common"

// The customers CSV import end to end against the demo backend, through the
// drawer as a user drives it: a large file all created with at most four
// creates out, refusals reported row by row, stop, the files office PCs
// write, wrong columns, the row limit and the program's own export.
Item {
    id: top
    width: 1366
    height: 768

    Component {
        id: viewComponent
        CustomersView {
            width: 1366
            height: 768
        }
    }

    ViewHost { id: host; testCase: tc; component: viewComponent }

    TestCase {
        id: tc
        name: "CustomersImport"
        when: windowShown

        property var view: null
        property var drawer: null

        function child(name) { return findChild(view, name) }

        function posts() {
            return demoBackend.requestLog().filter(r => r.method === "POST" && r.path === "/api/v1/customers")
        }

        function customersFile(name, count, rowOf) {
            const lines = ["code,englishName,taxCode,phone,email"]
            for (let i = 0; i < count; ++i)
                lines.push(rowOf(i))
            const path = testSupport.tempPath(name)
            verify(testSupport.writeFile(path, lines.join("\r\n") + "\r\n"))
            return path
        }

        // Reads the file in the drawer as a user does.
        function readInDrawer(path) {
            if (!drawer.isOpen)
                keyClick(Qt.Key_F3)
            tryCompare(drawer, "height", 260)
            const input = findChild(drawer, "txtCsvPath")
            input.text = path
            mouseClick(findChild(drawer, "readButton"))
        }

        function confirm() {
            const button = findChild(drawer, "confirmButton")
            verify(button.enabled)
            mouseClick(button)
        }

        function runner() { return drawer.runner }

        function init() {
            i18n.language = "vi"
            // An import's report is kept for the session: each case starts without an earlier one's.
            const run = ImportRuns.runner("customers", "createCustomer")
            tryVerify(() => !run.running, 30000)
            run.clearReport()
            host.startFresh("admin")
            view = host.open(v => v.customersList.length > 0)
            drawer = child("importDrawer")
            demoBackend.clearRequestLog()
            demoBackend.clearMaxInFlight()
        }

        function test_ten_thousand_rows_all_created_four_at_a_time() {
            const before = demoBackend.snapshot().customers.length
            const path = customersFile("10k.csv", 10000, i => "BIG" + i + ",Big Customer " + i + ",03" + i + ",09,b@x")
            readInDrawer(path)
            compare(drawer.problem, "")
            compare(findChild(drawer, "readyCount").text, "Đã sẵn sàng nạp: 10000 bản ghi")
            compare(drawer.importedRows.length, 100, "the preview holds only what it shows")
            demoBackend.setLatency(1)
            confirm()
            verify(drawer.isOpen, "the drawer stays open on the progress")
            tryVerify(() => findChild(drawer, "importProgress").text.indexOf(" / 10000") > 0, 5000)
            tryVerify(() => !runner().running, 120000)
            compare(runner().created, 10000)
            compare(runner().refused, 0)
            compare(demoBackend.snapshot().customers.length, before + 10000)
            verify(demoBackend.maxInFlight() <= 4, "at most four creates out: " + demoBackend.maxInFlight())
            verify(demoBackend.maxInFlight() >= 2, "they do overlap: " + demoBackend.maxInFlight())
            compare(view.statusNotice, "Nhập Excel: đã tạo 10000 khách hàng, lỗi 0.")
        }

        function test_every_tenth_refused_is_reported_row_by_row() {
            demoBackend.refuseBodiesContaining("/customers", "#REFUSE#", 400, "Khách hàng bị chặn")
            const path = customersFile("tenth.csv", 100, i => "TEN" + i + ",Name " + i + ((i + 1) % 10 === 0 ? " #REFUSE#" : "") + ",,,")
            readInDrawer(path)
            confirm()
            tryVerify(() => !runner().running, 30000)
            compare([runner().created, runner().refused, runner().skipped], [90, 10, 0])
            const problems = runner().problems()
            compare(problems.map(e => e.row), [10, 20, 30, 40, 50, 60, 70, 80, 90, 100])
            verify(problems.every(e => e.outcome === "refused" && e.message === "Khách hàng bị chặn"))
            compare(findChild(drawer, "reportList").count, 10)

            // The report stays through a reload and a closed drawer.
            view.loadData()
            host.settle()
            keyClick(Qt.Key_Escape)
            tryCompare(drawer, "isOpen", false)
            keyClick(Qt.Key_F3)
            verify(runner().hasReport)
            verify(findChild(drawer, "reportList").visible)

            // Saved as CSV: every row.
            const saved = drawer.saveReport()
            verify(saved.success)
            compare(saved.count, 100)
            verify(findChild(drawer, "reportSaved").text.indexOf(saved.filePath) > 0)
            const back = dataExchangeService.importCsv(saved.filePath)
            compare(back.rows[9]["Dòng"], "10")
            compare(back.rows[9]["Kết quả"], "bị từ chối")
            compare(back.rows[9]["Thông báo"], "Khách hàng bị chặn")
            mouseClick(findChild(drawer, "closeReportButton"))
            verify(!runner().hasReport)
            verify(findChild(drawer, "previewEmpty").visible)
        }

        function test_stop_halfway() {
            const path = customersFile("stop.csv", 200, i => "STOP" + i + ",Stop " + i + ",,,")
            readInDrawer(path)
            demoBackend.setLatency(15)
            confirm()
            tryVerify(() => runner().done >= 60, 30000)
            mouseClick(findChild(drawer, "stopButton"))
            tryVerify(() => !runner().running, 10000)
            host.settle()
            const created = runner().created
            verify(created >= 60 && created < 200, created)
            compare(created + runner().notSent, 200)
            compare(posts().length, created, "no row sent after Stop beyond those already out")
            const notSent = runner().problems().filter(e => e.outcome === "not_sent")
            compare(notSent.length, runner().notSent)
            verify(runner().lineText(notSent[0]).indexOf("chưa gửi") > 0)
            // The headline says how many were sent and how many not, and the
            // bar stops where the import did.
            const headline = findChild(drawer, "importProgress").text
            const sent = posts().length
            compare(headline.split(" — ")[0], "Đã dừng nhập: đã gửi " + sent + " / 200 dòng, chưa gửi " + runner().notSent)
            verify(headline.indexOf("Đã nhập xong") < 0, headline)
            const bar = findChild(drawer, "importBar")
            compare(bar.children[0].width, bar.width * (200 - runner().notSent) / 200)
            i18n.language = "en"
            compare(findChild(drawer, "importProgress").text.split(" — ")[0],
                    "Import stopped: " + sent + " of 200 rows sent, " + runner().notSent + " not sent")
        }

        function test_windows_1258_file() {
            // "Công ty Nguyễn Hồ" with ễ and ồ written as a letter and a mark.
            const bytes = "code,englishName\r\nVN1258,C\u00F4ng ty Nguy\u00EA\u00DEn H\u00F4\u00CC\r\n"
            const path = testSupport.tempPath("cp1258.csv")
            verify(testSupport.writeFile(path, bytes, true))
            readInDrawer(path)
            compare(drawer.encoding, "Windows-1258")
            verify(findChild(drawer, "drawerInfo").text.indexOf("Windows-1258") >= 0)
            compare(drawer.importedRows[0].englishName, "Công ty Nguyễn Hồ")
            confirm()
            tryVerify(() => !runner().running, 10000)
            compare(posts()[0].body.name, "Công ty Nguyễn Hồ")
        }

        function test_files_refused_before_anything_is_sent_data() {
            return [
                { tag: "header only", bytes: "code,englishName\r\n", latin1: false,
              says: "File không có dòng dữ liệu nào dưới dòng tiêu đề: không có gì để nhập.",
              en: "The file has no data rows under its header line: nothing to import." },
                { tag: "header and blank lines", bytes: "code,englishName\r\n" + "\r\n".repeat(5000) + "  \n", latin1: false,
              says: "File không có dòng dữ liệu nào dưới dòng tiêu đề: không có gì để nhập.",
              en: "The file has no data rows under its header line: nothing to import." },
                { tag: "only blank lines", bytes: "\r\n".repeat(5000), latin1: false,
              says: "File CSV trống: không có dòng tiêu đề và dòng dữ liệu nào.",
              en: "CSV file is empty: it has no header line and no data rows." },
                { tag: "invalid bytes", bytes: "code,englishName\r\nX1,A\u0081\u008D\r\n", latin1: true,
                  says: "File không phải văn bản UTF-8 hay Windows-1258: không thể nhập." },
                { tag: "wrong columns", bytes: "foo,bar\r\n1,2\r\n", latin1: false,
                  says: "Không có cột nào khớp với foo, bar; cần có: code, englishName" },
                { tag: "no name column", bytes: "code,phone\r\nK1,09\r\n", latin1: false,
                  says: "Thiếu cột: englishName / Tên tiếng Anh / localName / name / Tên khách hàng; cần có: code, englishName" }
            ]
        }

        function test_files_refused_before_anything_is_sent(data) {
            const path = testSupport.tempPath("refused.csv")
            verify(testSupport.writeFile(path, data.bytes, data.latin1))
            readInDrawer(path)
            compare(drawer.problem, data.says)
            compare(findChild(drawer, "drawerInfo").text, data.says)
            // The file was read: the line says what it holds, with no hint
            // to load one under it.
            verify(!findChild(drawer, "previewEmpty").visible, "no placeholder under the problem")
            verify(!findChild(drawer, "confirmButton").enabled)
            drawer.confirmImport()
            host.settle()
            compare(posts().length, 0)
            if (data.en !== undefined) {
                i18n.language = "en"
                readInDrawer(path)
                compare(findChild(drawer, "drawerInfo").text, data.en)
            }
        }

        // A field longer than any column takes is refused with its row; the
        // other rows go out.
        function test_over_long_field_refused_by_row() {
            const longName = "N".repeat(1001)
            const path = customersFile("long.csv", 3, i => "LONG" + i + "," + (i === 1 ? longName : "Name " + i) + ",,,")
            readInDrawer(path)
            compare(drawer.problem, "")
            compare(drawer.plan.refused, 1)
            compare(findChild(drawer, "readyCount").text, "Đã sẵn sàng nạp: 2 bản ghi")
            confirm()
            tryVerify(() => !runner().running, 10000)
            compare(posts().map(p => p.body.customerCode || p.body.code), ["LONG0", "LONG2"])
            const refused = runner().problems()
            compare(refused.length, 1)
            compare([refused[0].row, refused[0].outcome, refused[0].message],
                    [2, "refused", "trường \"englishName\" dài quá 1000 ký tự"])
        }

        // Many tiny rows under the size limit are refused by the row limit,
        // and reading them costs little memory; the largest file allowed
        // stays under idle + 4x its size.
        function test_row_limit_and_memory() {
            let text = "code,englishName\n"
            const unit = "1,2\n".repeat(1024)
            while (text.length + unit.length < 8 * 1024 * 1024)
                text += unit
            const tiny = testSupport.tempPath("tiny.csv")
            verify(testSupport.writeFile(tiny, text))
            const size = text.length
            text = ""
            gc()
            const idle = testSupport.peakMemoryKb(true)
            readInDrawer(tiny)
            const peak = testSupport.peakMemoryKb(false)
            verify(drawer.problem.indexOf("quá nhiều dòng") > 0, drawer.problem)
            verify(!findChild(drawer, "confirmButton").enabled)
            if (idle > 0) {
                console.log("tiny rows, " + Math.round(size / 1024) + " KiB: peak " + (peak - idle) + " KiB over idle")
                verify(peak - idle < 4 * size / 1024)
            }

            // The largest file allowed: the size limit, in as many rows as allowed.
            const rows = 20000
            const width = Math.floor((8 * 1024 * 1024 - 40) / rows) - 2
            const lines = ["code,englishName,phone"]
            for (let i = 0; i < rows; ++i) {
                const head = "L" + i + ","
                lines.push(head + "x".repeat(width - head.length - 4) + ",09")
            }
            const largest = testSupport.tempPath("largest.csv")
            const content = lines.join("\r\n") + "\r\n"
            verify(content.length <= 8 * 1024 * 1024)
            verify(testSupport.writeFile(largest, content))
            lines.length = 0
            gc()
            const idle2 = testSupport.peakMemoryKb(true)
            readInDrawer(largest)
            const peak2 = testSupport.peakMemoryKb(false)
            compare(drawer.problem, "")
            compare(findChild(drawer, "readyCount").text, "Đã sẵn sàng nạp: 20000 bản ghi")
            if (idle2 > 0) {
                console.log("largest file, " + Math.round(content.length / 1024) + " KiB: peak "
                            + (peak2 - idle2) + " KiB over idle")
                verify(peak2 - idle2 < 4 * content.length / 1024, peak2 - idle2)
            }
            compare(posts().length, 0)
        }

        function test_own_export_reads_back() {
            const exported = view.exportToExcel()
            verify(exported.success)
            compare(view.statusNotice, "Đã xuất " + exported.count + " khách hàng vào " + exported.filePath)
            readInDrawer(exported.filePath)
            compare(drawer.problem, "")
            // Every customer is already loaded: each row is a duplicate, none is skipped.
            compare(drawer.plan.refused, view.customersList.length)
            compare(drawer.plan.skipped, 0)
            const plan = Exchange.importRowPlan(drawer.importedRows[0], {}, {})
            compare(plan.payload.customerCode, Exchange.exportRows(view.customersList)[0].code)
            compare(plan.payload.name, Exchange.exportRows(view.customersList)[0].englishName)
            compare(plan.payload.taxId, Exchange.exportRows(view.customersList)[0].taxCode)
        }
    }
}
