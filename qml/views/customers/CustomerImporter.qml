import QtQuick
import VeskVaroravudERP
import "customerlogic.js" as Logic

// Creates one customer per usable row of an imported CSV file, a few at a
// time, and reports the counts of created, failed and skipped rows when
// every reply is in; the drawer shows the progress and the report of every
// row.
Item {
    id: importer

    // The loaded customers: a code among them is refused without a request.
    // Read when a file is imported, not at every reply.
    required property RecordListModel customersModel
    property bool isEn: false
    readonly property alias runner: runner

    // A notice ([Vietnamese, English]) for the form's notice line.
    signal report(var notice)
    // Every create has been answered (the list is worth reloading).
    signal finished()

    // A fresh check of rows, one file's worth: duplicates within the file
    // are told from the rows seen before.
    function makeBuild() {
        const taken = Logic.codeSet(importer.customersModel.records)
        const seen = {}
        const isEn = importer.isEn
        return (row, index) => Logic.importRowPlan(row, taken, seen, isEn)
    }

    // False when nothing could be sent.
    function start(rows) {
        const plan = importer.makeBuild()
        if (!runner.start(rows, plan))
            return false
        if (runner.running)
            importer.report(Logic.importProgressNotice(runner.total))
        return true
    }

    VeskImportRunner {
        id: runner
        operation: "createCustomer"
        isEn: importer.isEn
        onFinished: {
            importer.report(Logic.importNotice(runner.created, runner.refused, runner.skipped))
            if (runner.created > 0)
                importer.finished()
        }
    }
}
