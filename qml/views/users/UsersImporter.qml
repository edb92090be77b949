import QtQuick
import VeskVaroravudERP
import "usersexchange.js" as Exchange

// Creates one staff account per usable row of an imported CSV file, a few
// at a time; the drawer shows what the file grants before it is sent, the
// progress and the report of every row.
Item {
    id: importer

    property bool isEn: false
    property string initialPassword: ""
    readonly property alias runner: runner
    // Role codes that can manage accounts, as far as the roles list tells.
    property var privileged: ({ ADMIN: true })

    // The banner text once every reply is in.
    signal report(string text, bool isError)
    // Every create has been answered; some accounts were created.
    signal finished()

    function makeBuild() {
        const password = importer.initialPassword
        const en = importer.isEn
        // The staff form's user-name rule: what the form would make of it.
        const clean = typeof authService !== "undefined" && authService !== null
                ? text => authService.sanitizeUsername(text) : null
        return (row, index) => Exchange.importRowPlan(row, password, en, clean)
    }

    function groupOf(payload) {
        return Exchange.grantOf(payload, importer.privileged)
    }

    // The roles list, to know which roles reach the users module.
    function refreshRoles() {
        api.call("fetchRoles", [])
    }

    function start(rows) {
        return runner.start(rows, importer.makeBuild())
    }

    function firstRefusal() {
        const refused = runner.problems().find(e => e.outcome === "refused")
        return refused ? refused.message : ""
    }

    VeskImportRunner {
        id: runner
        operation: "createUser"
        isEn: importer.isEn
        onFinished: {
            importer.report(Exchange.importReport(runner.created, runner.refused, importer.firstRefusal(),
                                                  importer.isEn, runner.skipped, runner.notSent),
                            runner.refused > 0)
            if (runner.created > 0)
                importer.finished()
        }
    }

    ApiScope {
        id: api
        handlers: ({
            fetchRoles: r => { if (r.success) importer.privileged = Exchange.privilegedRoles(r.data) }
        })
    }
}
