import QtQuick
import VeskVaroravudERP
import "customerexchange.js" as Exchange

// Creates one customer per usable row of an imported CSV file, a few at a
// time, and reports the counts of created, failed and skipped rows when
// every reply is in; the drawer shows the progress and the report of every
// row. The run itself is the session's (ImportRuns): it outlives this view.
Item {
    id: importer

    // The loaded customers: a code among them is refused without a request.
    // Read when a file is imported, not at every reply.
    required property RecordListModel customersModel
    property bool isEn: false
    readonly property VeskImportRunner runner: ImportRuns.runner("customers", "createCustomer")

    // A notice ([Vietnamese, English]) for the form's notice line.
    signal report(var notice)
    // Every create has been answered (the list is worth reloading).
    signal finished()

    // A fresh check of rows, one file's worth.
    function makeBuild() {
        return Exchange.importBuild(importer.customersModel.records, importer.isEn)
    }

    // False when nothing could be sent.
    function start(rows) {
        const plan = importer.makeBuild()
        if (!importer.runner.start(rows, plan))
            return false
        if (importer.runner.running)
            importer.report(Exchange.importProgressNotice(importer.runner.total))
        return true
    }

    Connections {
        target: importer.runner
        function onFinished() {
            const run = importer.runner
            importer.report(Exchange.importNotice(run.created, run.refused, run.skipped))
            if (run.created > 0)
                importer.finished()
        }
    }
}
