pragma Singleton
import QtQuick

// The CSV imports of the session, one per kind of record and signed-in
// user, held apart from the views that start and show them. A view goes
// when its tab closes; its import does not: it goes on, or ends where the
// user stopped it, and the view built when the tab opens again finds the run
// and its report here. Each run sends through its own scope (the runner's),
// never the view's, which goes with the view.
// A sign-out stops every run, so that no row goes out under the next
// session; a report is found only by the user who started the run.
// An Item, as the runners it holds are.
Item {
    id: runs

    // The run of `kind` ("customers") for the user signed in, made the first
    // time it is asked for; `operation` creates one record ("createCustomer").
    function runner(kind, operation) {
        const key = runs._user() + "\n" + kind
        if (!runs._runners[key]) {
            const made = runs._runnerType().createObject(runs, { operation: operation })
            made.isEn = Qt.binding(() => typeof i18n !== "undefined" && i18n !== null && i18n.language === "en")
            runs._runners[key] = made
        }
        return runs._runners[key]
    }

    // No run sends another row; the creates already out are still answered.
    function stopAll() {
        for (const key in runs._runners)
            runs._runners[key].stop()
    }

    property var _runners: ({})

    function _user() {
        return typeof authService !== "undefined" && authService !== null ? authService.currentUsername : ""
    }

    // The runner's type, loaded when the first run is asked for: every file
    // that imports the module loads this singleton, the sign-in screen first,
    // and none of them needs the runner before an import starts.
    // Kept inside an object that never changes: views ask for runs from
    // bindings, which must not see a property of theirs change under them.
    readonly property var _loaded: ({ runnerType: null })
    function _runnerType() {
        if (!runs._loaded.runnerType)
            runs._loaded.runnerType = Qt.createComponent("VeskImportRunner.qml")
        return runs._loaded.runnerType
    }

    Connections {
        target: typeof authService !== "undefined" ? authService : null
        function onAuthStateChanged(isAuthenticated) {
            if (!isAuthenticated)
                runs.stopAll()
        }
    }
}
