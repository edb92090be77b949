import QtQuick
import VeskVaroravudERP.Core
import "drawer/importrun.js" as Run
import "../../common/text.js" as Texts

// Sends the creates of one confirmed CSV import through its own scope, at
// most Run.MAX_IN_FLIGHT at a time, and keeps the report of every row until
// it is cleared. The owner says which operation creates a record and how a
// row becomes its payload.
Item {
    id: runner

    // The client operation that creates one record ("createCustomer").
    required property string operation
    property bool isEn: false

    readonly property int total: runner._total
    readonly property int done: runner._done
    // Rows dealt with but those a stop left unsent (the bar's length).
    readonly property int handled: runner._handled
    readonly property bool running: runner._running
    // A report is held (the import ran, or is running) until clearReport().
    readonly property bool hasReport: runner._run !== null
    readonly property int created: runner._created
    readonly property int refused: runner._refused
    readonly property int skipped: runner._skipped
    readonly property int notSent: runner._notSent
    // Creates sent and not yet answered: views leave them out of their own
    // busy state, so that the list and the form stay usable during an import.
    readonly property int inFlight: runner._inFlight
    // Bumped whenever the report changes.
    readonly property int revision: runner._revision

    // Every row has been dealt with (or the import was stopped and every
    // create that was out is answered).
    signal finished()

    property var _run: null
    property var _source: null
    property var _build: null
    property int _total: 0
    property int _done: 0
    property int _handled: 0
    property bool _running: false
    property int _created: 0
    property int _refused: 0
    property int _skipped: 0
    property int _notSent: 0
    property int _inFlight: 0
    property int _revision: 0

    // Starts an import of `source` (a script array of rows, or the file
    // object the data-exchange service read); build(row, index) gives
    // {payload, label}, {skip: why, label} or {refuse: why, label}. False
    // while one runs.
    function start(source, build) {
        if (runner._running)
            return false
        runner._source = source
        runner._build = build
        runner._run = Run.create(Run.rowCount(source))
        runner._running = true
        runner._sync()
        runner._pump()
        return true
    }

    // Rows not yet sent are not sent; the report says so.
    function stop() {
        if (!runner._running)
            return
        Run.stop(runner._run, Texts.tr(runner.isEn, "đã dừng nhập", "the import was stopped"))
        runner._sync()
        runner._finishIfDone()
    }

    function clearReport() {
        if (runner._running)
            return
        runner._run = null
        runner._source = null
        runner._sync()
    }

    function headline() { return runner._run ? Run.headline(runner._run, runner._running, runner.isEn) : "" }
    function summary() { return runner._run ? Run.summary(runner._run, runner.isEn) : "" }
    function problems() { return runner._run ? Run.problems(runner._run) : [] }
    function lineText(e) { return Run.lineText(e, runner.isEn) }
    function reportText() { return runner._run ? Run.reportText(runner._run, runner.isEn) : "" }
    function reportColumns() { return Run.reportColumns(runner.isEn) }
    function reportRows() { return runner._run ? Run.reportRows(runner._run, runner.isEn) : [] }

    function _pump() {
        const run = runner._run
        const source = runner._source
        const build = runner._build
        const out = Run.pull(run, i => Run.buildRow(source, i, build, runner.isEn))
        for (const item of out) {
            if (api.call(runner.operation, [item.payload], { index: item.index, label: item.label }) === 0)
                Run.answered(run, item.index, item.label, false, "not sent")
        }
        runner._sync()
        runner._finishIfDone()
    }

    function _answered(r) {
        if (!runner._running || !r.tag)
            return
        Run.answered(runner._run, r.tag.index, r.tag.label, r.success, r.errorMsg)
        runner._pump()
    }

    function _finishIfDone() {
        if (!runner._running || !Run.finished(runner._run))
            return
        runner._source = null
        runner._build = null
        runner._running = false
        runner.finished()
    }

    function _sync() {
        const run = runner._run
        runner._total = run ? run.total : 0
        runner._done = run ? Run.done(run) : 0
        runner._handled = run ? Run.handled(run) : 0
        runner._created = run ? run.created : 0
        runner._refused = run ? run.refused : 0
        runner._skipped = run ? run.skipped : 0
        runner._notSent = run ? run.notSent : 0
        runner._inFlight = run ? run.inFlight : 0
        runner._revision += 1
    }

    ApiScope {
        id: api
        handlers: {
            const h = {}
            h[runner.operation] = r => runner._answered(r)
            return h
        }
    }
}
