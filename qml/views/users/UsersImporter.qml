import QtQuick
import VeskVaroravudERP
import "usersexchange.js" as Exchange

// Creates one staff account per usable row of an imported CSV file, a few
// at a time; the drawer shows what the file grants before it is sent, the
// progress and the report of every row. The run itself is the session's
// (ImportRuns): it outlives this view.
Item {
    id: importer

    property bool isEn: false
    property string initialPassword: ""
    readonly property VeskImportRunner runner: ImportRuns.runner("users", "createUser")
    // Role codes that can manage accounts, as far as the roles list tells.
    property var privileged: ({ ADMIN: true })

    // The banner text once every reply is in.
    signal report(string text, bool isError)
    // Every create has been answered; some accounts were created.
    signal finished()

    function makeBuild() {
        // The staff form's user-name rule: what the form would make of it.
        const names = typeof authService !== "undefined" ? authService : null
        return Exchange.importBuild(importer.initialPassword, importer.isEn, names)
    }

    function groupOf(payload) {
        return Exchange.grantOf(payload, importer.privileged)
    }

    // The roles list, to know which roles reach the users module.
    function refreshRoles() {
        api.call("fetchRoles", [])
    }

    function start(rows) {
        return importer.runner.start(rows, importer.makeBuild())
    }

    function firstRefusal() {
        const refused = importer.runner.problems().find(e => e.outcome === "refused")
        return refused ? refused.message : ""
    }

    Connections {
        target: importer.runner
        function onFinished() {
            const run = importer.runner
            importer.report(Exchange.importReport(run.created, run.refused, importer.firstRefusal(),
                                                  importer.isEn, run.skipped, run.notSent),
                            run.refused > 0)
            if (run.created > 0)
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
