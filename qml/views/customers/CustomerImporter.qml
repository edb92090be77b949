import QtQuick
import VeskVaroravudERP.Core
import "customerlogic.js" as Logic

// Creates one customer per usable row of an imported CSV file and reports
// the count of created and failed rows when every reply is in.
Item {
    id: importer

    property int pending: 0
    property int createdCount: 0
    property int failedCount: 0
    property int skippedCount: 0

    // A notice for the form's notice line.
    signal report(string text)
    // Every create has been answered (the list is worth reloading).
    signal finished()

    // False when nothing could be sent.
    function start(rows, customers) {
        const plan = Logic.planImport(rows, customers)
        importer.skippedCount = plan.skipped
        importer.createdCount = 0
        importer.failedCount = plan.refused
        importer.pending = plan.payloads.length
        if (plan.payloads.length === 0) {
            importer.report(Logic.importNotice(0, plan.refused, plan.skipped))
            return false
        }
        importer.report(Logic.importProgressNotice(plan.payloads.length))
        for (let i = 0; i < plan.payloads.length; ++i)
            api.call("createCustomer", [plan.payloads[i]])
        return true
    }

    function replied(success) {
        if (success)
            importer.createdCount += 1
        else
            importer.failedCount += 1
        importer.pending -= 1
        if (importer.pending > 0)
            return
        importer.report(Logic.importNotice(importer.createdCount, importer.failedCount, importer.skippedCount))
        importer.finished()
    }

    ApiScope {
        id: api
        handlers: ({
            createCustomer: r => importer.replied(r.success)
        })
    }
}
