import QtQuick
import QtTest
import "qrc:/VeskVaroravudERP/qml/components/kit/drawer/importrun.js" as Run

// The course of an import without a screen: never more than MAX_IN_FLIGHT
// creates out, rows a check refuses or skips reported at once, stop, the
// report of every row, and the column check.
TestCase {
    name: "ImportRun"

    // Rows: "ok", "skip" or "refuse"; build answers as the row says.
    function build(rows) {
        return i => rows[i] === "ok" ? { payload: { n: i }, label: "r" + i }
                  : rows[i] === "skip" ? { skip: "no code", label: "" }
                  : { refuse: "taken", label: "r" + i }
    }

    function test_at_most_four_out_and_the_next_when_one_answers() {
        const rows = ["ok", "skip", "ok", "refuse", "ok", "ok", "ok", "ok"]
        const run = Run.create(rows.length)
        const first = Run.pull(run, build(rows))
        compare(first.map(x => x.index), [0, 2, 4, 5], "four sent, the skipped and refused rows passed over")
        compare(Run.pull(run, build(rows)).length, 0, "nothing more while four are out")
        Run.answered(run, 2, "r2", false, "Mã đã tồn tại")
        compare(Run.pull(run, build(rows)).map(x => x.index), [6])
        Run.answered(run, 0, "r0", true, "")
        Run.answered(run, 4, "r4", true, "")
        compare(Run.pull(run, build(rows)).map(x => x.index), [7])
        verify(!Run.finished(run))
        for (const i of [5, 6, 7])
            Run.answered(run, i, "r" + i, true, "")
        verify(Run.finished(run))
        compare([run.created, run.refused, run.skipped, Run.done(run)], [5, 2, 1, 8])
        compare(Run.problems(run).map(e => [e.row, e.outcome, e.message]),
                [[2, "skipped", "no code"], [3, "refused", "Mã đã tồn tại"], [4, "refused", "taken"]])
        compare(Run.summary(run, false), "Đã tạo 5, bị từ chối 2, bỏ qua 1.")
        const lines = Run.reportText(run, true).split("\n")
        compare(lines.length, 9, "the summary and every row")
        compare(lines[3], "Row 3: refused (r2) – Mã đã tồn tại")
        compare(Run.reportRows(run, false).length, 8)
    }

    function test_stop_sends_no_more_and_reports_the_rest() {
        const rows = new Array(10).fill("ok")
        const run = Run.create(rows.length)
        Run.pull(run, build(rows))
        Run.answered(run, 0, "r0", true, "")
        Run.stop(run, "đã dừng nhập")
        compare(Run.pull(run, build(rows)).length, 0)
        verify(!Run.finished(run), "the creates still out are awaited")
        for (const i of [1, 2, 3])
            Run.answered(run, i, "r" + i, i !== 2, "no")
        verify(Run.finished(run))
        compare([run.created, run.refused, run.notSent, Run.done(run)], [3, 1, 6, 10])
        compare(Run.problems(run).filter(e => e.outcome === "not_sent").map(e => e.row), [5, 6, 7, 8, 9, 10])
        verify(Run.summary(run, true).indexOf("6 not sent (stopped)") > 0)
        // The headline counts what was sent, not every row as done.
        compare(Run.headline(run, false, false), "Đã dừng nhập: đã gửi 4 / 10 dòng, chưa gửi 6")
        compare(Run.headline(run, false, true), "Import stopped: 4 of 10 rows sent, 6 not sent")
        compare(Run.handled(run), 4)
    }

    function test_headline_while_running_and_when_through() {
        const rows = ["ok", "skip"]
        const run = Run.create(rows.length)
        Run.pull(run, build(rows))
        compare(Run.headline(run, true, false), "Đang nhập: 1 / 2")
        Run.answered(run, 0, "r0", true, "")
        compare(Run.headline(run, false, false), "Đã nhập xong: 2 / 2")
        compare(Run.headline(run, false, true), "Import finished: 2 / 2")
    }

    // A row with a field over the bound (the file reader keeps one character
    // more of it) is refused whatever the owner's build makes of it, whether
    // the rows come as the file or as script rows.
    function test_over_long_field_refuses_the_row() {
        const rows = [{ code: "K0", name: "x".repeat(1000) }, { code: "K1", name: "x".repeat(1001) }]
        const file = { rowCount: 2, maxFieldChars: 1000, row: i => rows[i] }
        const b = (row, i) => ({ payload: { n: i }, label: "K" + i })
        for (const source of [file, rows]) {
            compare(Run.buildRow(source, 0, b, false), { payload: { n: 0 }, label: "K0" })
            compare(Run.buildRow(source, 1, b, false), { refuse: "trường \"name\" dài quá 1000 ký tự", label: "K1" })
            compare(Run.buildRow(source, 1, b, true).refuse, "the field \"name\" is longer than 1000 characters")
        }
    }

    function test_rows_from_a_file_object() {
        const file = { rowCount: 2, row: i => ({ code: "K" + i }) }
        compare(Run.rowCount(file), 2)
        compare(Run.rowAt(file, 1).code, "K1")
        compare(Run.rowCount([{}, {}, {}]), 3)
        compare(Run.rowCount(null), 0)
    }

    function test_column_problem_data() {
        return [
            { tag: "template keys", headers: ["code", "englishName"], expect: "" },
            { tag: "export titles", headers: ["Mã khách hàng", "Tên tiếng Anh", "Email"], expect: "" },
            { tag: "nothing matches", headers: ["foo", "bar"],
              expect: "No column matches foo, bar; expected: code, englishName" },
            { tag: "name missing", headers: ["code", "phone"],
              expect: "Missing column: englishName / Tên tiếng Anh; expected: code, englishName" }
        ]
    }

    function test_column_problem(data) {
        const aliases = { code: ["code", "Mã khách hàng"], name: ["englishName", "Tên tiếng Anh"], phone: ["phone"] }
        compare(Run.columnProblem(data.headers, aliases, ["code", "name"], true), data.expect)
    }
}
