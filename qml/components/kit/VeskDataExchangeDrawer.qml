import QtQuick
import VeskVaroravudERP
import "drawer"
import "drawer/importrun.js" as Run
import "drawer/importplan.js" as Plan
import "drawer/importfile.js" as File

// The CSV import panel a list view slides open under its toolbar: template
// download, a pasted file path, a preview of the rows read with what they
// will become, confirmation, then the import's progress and its report.
Rectangle {
    id: drawer

    property string entityName: "Dữ liệu"
    property var templateHeaders: []
    property var templateSampleRows: []
    // The first rows of the file read (or rows an owner sets itself): what
    // the preview shows.
    property var importedRows: []
    property bool isOpen: false
    // Columns whose non-empty cells the preview shows masked (passwords).
    property var maskedKeys: []

    // What the owner tells about its records, all optional:
    // the import that sends them and keeps the report (VeskImportRunner);
    property VeskImportRunner runner: null
    // makeBuild() -> build(row, index): {payload, label} | {skip: why, label} | {refuse: why, label};
    property var makeBuild: null
    // member -> header texts it is read from, and the members a row needs;
    property var columnAliases: null
    property var requiredColumns: []
    // groupOf(payload) -> {group, flagged}: records counted per group, and
    // flagged ones listed and confirmed a second time (rights they grant).
    property var groupOf: null
    property string flaggedWarning: ""

    // The rows a confirmation hands over: the file read, or importedRows
    // when the owner set those.
    property var rowSource: []
    readonly property int previewLimit: 100
    property string encoding: ""
    // Why the last read failed or what stops the rows, else "".
    property string problem: ""
    // The check of every row: counts, per group, flagged rows.
    property var plan: ({ importable: -1, skipped: 0, refused: 0, groups: [], flagged: [] })
    property bool grantArmed: false

    // rows: a script array of row objects, or (for a file larger than the
    // preview) the file read, with rowCount and row(i).
    signal importConfirmed(var rows)

    readonly property bool _isEn: typeof i18n !== "undefined" && i18n !== null && i18n.language === "en"
    readonly property int _rowCount: Run.rowCount(drawer.rowSource)
    readonly property int _importable: drawer.plan.importable >= 0 ? drawer.plan.importable : drawer._rowCount
    readonly property bool _hasService: typeof dataExchangeService !== "undefined" && dataExchangeService !== null
    readonly property bool _reporting: drawer.runner !== null && drawer.runner.hasReport
    property bool _fromFile: false
    // A file was read (with rows or without): the preview no longer asks for one.
    property bool _fileRead: false
    property bool _complete: false

    Component.onCompleted: {
        drawer._complete = true
        drawer.rowSource = drawer.importedRows
        // A run outlives the view that showed it: a drawer built anew opens
        // on its progress or its report.
        if (drawer._reporting)
            drawer.isOpen = true
    }

    onImportedRowsChanged: {
        if (drawer._fromFile || !drawer._complete)
            return
        // Rows set by the owner: they are the import, checked as the file's are.
        drawer.rowSource = drawer.importedRows
        drawer._fileRead = false
        drawer.encoding = ""
        drawer.problem = ""
        drawer.checkRows([])
    }

    function downloadTemplate() {
        if (!drawer._hasService)
            return
        dataExchangeService.generateTemplateCsv(drawer.entityName, drawer.templateHeaders, drawer.templateSampleRows)
    }

    // The drawer's words for a file the service refused.
    function readProblem(file) {
        return Run.readProblem(file, drawer._isEn)
    }

    function readFile() {
        const path = File.pathOf(pathRow.path)
        if (path === "" || !drawer._hasService)
            return
        if (drawer.runner !== null && drawer.runner.running)
            return
        const file = dataExchangeService.openCsv(path)
        drawer._fromFile = true
        drawer.grantArmed = false
        drawer._fileRead = File.wasRead(file)
        // A failed read must not leave an earlier file's rows ready to confirm.
        if (!file || !file.success) {
            drawer.rowSource = []
            drawer.importedRows = []
            drawer.encoding = ""
            drawer.problem = file ? drawer.readProblem(file) : ""
            drawer.plan = { importable: 0, skipped: 0, refused: 0, groups: [], flagged: [] }
        } else {
            drawer.rowSource = file
            drawer.importedRows = file.rows(0, drawer.previewLimit)
            drawer.encoding = file.encoding
            drawer.problem = file.rowCount === 0 ? Run.noRowsProblem(drawer._isEn)
                    : drawer.columnAliases
                    ? Run.columnProblem(file.headers, drawer.columnAliases, drawer.requiredColumns, drawer._isEn) : ""
            drawer.checkRows(file.headers)
        }
        drawer._fromFile = false
    }

    // Runs the owner's checks over every row, without sending anything.
    function checkRows(headers) {
        drawer.grantArmed = false
        if (typeof drawer.makeBuild !== "function") {
            drawer.plan = Plan.none()
            return
        }
        const make = drawer.makeBuild
        drawer.plan = Plan.check(drawer.rowSource, make(), drawer.groupOf, drawer._isEn)
    }

    function confirmImport() {
        if (drawer._importable <= 0 || drawer.problem !== "" || drawer._reporting)
            return
        if (drawer.plan.flagged.length > 0 && !drawer.grantArmed) {
            drawer.grantArmed = true
            return
        }
        // A file the preview holds whole goes over as its rows; a larger one
        // as the file, whose rows are taken one at a time.
        const rows = Run.rowCount(drawer.rowSource) === drawer.importedRows.length ? drawer.importedRows
                                                                                  : drawer.rowSource
        drawer.grantArmed = false
        drawer.importConfirmed(rows)
        // Confirmed rows are handed over once: the preview empties.
        drawer._fromFile = true
        drawer.rowSource = []
        drawer.importedRows = []
        drawer._fileRead = false
        drawer.encoding = ""
        drawer.plan = Plan.none()
        drawer._fromFile = false
        // With a runner the drawer stays open on the progress and the report.
        if (drawer.runner === null)
            drawer.isOpen = false
    }

    function previewText(row) {
        return previewBox.lineText(row)
    }

    function close() {
        drawer.isOpen = false
    }

    // What the preview says about the rows beside the list itself.
    function infoText() {
        return Plan.infoText(drawer.encoding, drawer.plan, drawer._rowCount, drawer._isEn)
    }

    function flaggedText() {
        return Plan.flaggedText(drawer.plan, drawer.flaggedWarning)
    }

    // The report as a CSV file in the Downloads folder; says where it went.
    function saveReport() {
        return drawer._hasService && drawer.runner !== null ? reportPanel.save(drawer.entityName) : null
    }

    function copyReport() {
        if (drawer._hasService && drawer.runner !== null)
            dataExchangeService.copyToClipboard(drawer.runner.reportText())
    }

    function closeReport() {
        if (drawer.runner === null || drawer.runner.running)
            return
        drawer.runner.clearReport()
        reportPanel.savedText = ""
    }

    Connections {
        target: drawer.runner
        // The report must be seen: a drawer closed meanwhile opens on it.
        function onFinished() { drawer.isOpen = true }
    }

    height: drawer.isOpen ? 260 : 0
    visible: drawer.height > 0
    z: 20
    clip: true
    color: Theme.surfaceAlt
    border.width: 1
    border.color: Theme.border

    Behavior on height {
        NumberAnimation {
            duration: 200
            easing.type: Easing.OutQuad
        }
    }

    Shortcut {
        sequence: "Esc"
        enabled: drawer.isOpen
        onActivated: drawer.close()
    }

    Column {
        id: content
        x: 12
        y: 12
        width: Math.max(0, drawer.width - 24)
        height: 260 - 24
        spacing: 8

        DrawerHeader {
            id: headerRow
            width: content.width
            isEn: drawer._isEn
            entityName: drawer.entityName
            onTemplateClicked: drawer.downloadTemplate()
            onCloseClicked: drawer.close()
        }

        DrawerPathRow {
            id: pathRow
            width: content.width
            enabled: !drawer._reporting
            onReadRequested: drawer.readFile()
        }

        DrawerInfoLine {
            id: infoLine
            objectName: "drawerInfo"
            width: content.width
            visible: !drawer._reporting && text !== ""
            text: drawer.problem !== "" ? drawer.problem
                  : drawer.grantArmed ? drawer.flaggedText() : drawer.infoText()
            warning: drawer.problem !== "" || drawer.grantArmed
        }

        DrawerPreview {
            id: previewBox
            width: content.width
            visible: !drawer._reporting
            height: Math.max(0, content.height - headerRow.height - pathRow.height - actionRow.height
                             - 3 * content.spacing - (infoLine.visible ? infoLine.height + content.spacing : 0))
            rows: drawer.importedRows
            totalCount: drawer._rowCount
            maskedKeys: drawer.maskedKeys
            fileRead: drawer._fileRead
        }

        DrawerReport {
            id: reportPanel
            width: content.width
            visible: drawer._reporting
            height: Math.max(0, content.height - headerRow.height - pathRow.height - actionRow.height
                             - 3 * content.spacing)
            runner: drawer.runner
            isEn: drawer._isEn
        }

        DrawerActions {
            id: actionRow
            anchors.right: parent.right
            isEn: drawer._isEn
            reporting: drawer._reporting
            running: drawer.runner !== null && drawer.runner.running
            importable: drawer._importable
            problem: drawer.problem
            grantArmed: drawer.grantArmed
            onCancelClicked: drawer.close()
            onConfirmClicked: drawer.confirmImport()
            onStopClicked: drawer.runner.stop()
            onCopyReportClicked: drawer.copyReport()
            onSaveReportClicked: drawer.saveReport()
            onCloseReportClicked: drawer.closeReport()
        }
    }
}
