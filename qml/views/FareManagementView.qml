import QtQuick
import QtQuick.Controls
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "fares"
import "fares/farelogic.js" as Logic
import "../common/formrule.js" as FormRule
import "../common/loadfailure.js" as LoadFailure

// The fare catalogue: every user reads it, administrators create, edit and
// delete fare codes. The catalogue keeps the list it asked for itself; the
// lists other views ask for do not replace it.
Item {
    id: root

    readonly property bool isEn: typeof i18n !== "undefined" && i18n !== null && i18n.language === "en"
    readonly property bool isAdmin: typeof authService !== "undefined" && authService !== null
                                    && Logic.isAdminRole(authService.currentRoleCode)

    property var allFares: []
    // Why the catalogue could not be loaded; empty once a list arrives.
    property string listLoadError: ""
    property var filteredFares: []
    property var selectedFare: null
    property bool isNew: false
    property string activityFilter: "ACTIVE"
    property string statusMsg: ""
    property bool statusIsError: false

    // What the form shows, replaced whole on a selection or a reset; typing
    // writes into it. `savedValues` is what it held when last filled.
    property var formValues: Logic.startForm()
    property var savedValues: Logic.startForm()
    // Counts the form's changes of record: a write reply for an earlier one
    // leaves the form alone.
    property int formGeneration: 0

    readonly property bool canDelete: Logic.canDelete(root.isAdmin, root.isNew, root.selectedFare)

    function setBanner(text, isError) {
        root.statusIsError = isError
        root.statusMsg = text
    }

    function loadData() {
        api.call("fetchFares", ["", true])
    }

    // Rows are made once per list; the activity filter and a keystroke in
    // either query only ask the row engine which rows pass.
    property var _rowSet: ({ source: [], copies: null })

    function applyFilter() {
        const c = Logic.criteria(root.activityFilter, toolbar.codeQuery, toolbar.nameQuery)
        const at = fareEngine.displayOrder(root._rowSet, null, c.filters, "", "", c.criteria)
        root.filteredFares = Logic.numbered(root._rowSet.source, at)
    }
    VeskTableEngine { id: fareEngine }

    function fill(fare) {
        root.selectedFare = fare
        root.isNew = false
        root.formGeneration += 1
        root.formValues = Logic.formFromFare(fare)
        root.savedValues = Logic.formFromFare(fare)
    }

    function selectFare(fare) {
        if (!fare)
            return
        root.fill(fare)
        root.statusMsg = ""
    }

    function resetNew() {
        if (!root.isAdmin)
            return
        root.selectedFare = null
        root.isNew = true
        root.statusMsg = ""
        root.formGeneration += 1
        root.formValues = Logic.newForm()
        root.savedValues = Logic.newForm()
        listPane.table.selectedIndex = -1
        fareForm.focusCode()
    }

    function saveFare() {
        if (api.isPending("createFare") || api.isPending("updateFare"))
            return
        const built = Logic.buildSave(root.formValues, root.isAdmin, root.isNew, root.selectedFare, root.isEn)
        if (!built.ok) {
            root.setBanner(built.message, true)
            return
        }
        const tag = { generation: root.formGeneration }
        if (built.create)
            api.call("createFare", [built.payload], tag)
        else
            api.call("updateFare", [built.id, built.payload], tag)
    }

    function deleteCurrentFare() {
        if (!root.canDelete || api.isPending("deleteFare"))
            return
        api.call("deleteFare", [String(root.selectedFare.id)], { generation: root.formGeneration })
    }

    function onFaresFetched(fares) {
        const code = root.selectedFare ? root.selectedFare.code : undefined
        root.allFares = fares ? Array.from(fares) : []
        root._rowSet = { source: Logic.rowsFrom(root.allFares), copies: null }
        root.applyFilter()
        const dirty = FormRule.isDirty(root.formValues, root.savedValues)
        if (root.filteredFares.length === 0 || FormRule.holdsForm(root.isNew, dirty))
            return
        const i = Logic.reselectIndex(root.filteredFares, code)
        root.fill(root.filteredFares[i])
        listPane.table.selectedIndex = i
    }

    // A write's reply: the banner always; the form's record only when the
    // form still holds the one the request was sent for.
    function writeReplied(r, okText, afterOk) {
        if (!r.success) {
            root.setBanner(Logic.failureMessage(r.errorMsg, root.isEn), true)
            return
        }
        if (r.tag && r.tag.generation === root.formGeneration)
            afterOk()
        root.setBanner(okText, false)
        root.loadData()
    }

    ApiScope {
        id: api
        handlers: ({
            fetchFares: r => {
                root.listLoadError = r.success ? "" : LoadFailure.reason(r.errorMsg, root.isEn)
                if (r.success)
                    root.onFaresFetched(r.data)
                else if (LoadFailure.dropsRows(r.statusCode)) {
                    root.onFaresFetched([])
                    // Nothing of the refused list stays on screen; typing does.
                    if (!root.isNew && !FormRule.isDirty(root.formValues, root.savedValues))
                        root.resetNew()
                }
            },
            createFare: r => root.writeReplied(r, root.isEn ? "Fare saved successfully." : "Đã lưu mã Fare thành công.", () => {
                root.isNew = false
                root.selectedFare = r.data
                root.savedValues = Object.assign({}, root.formValues)
            }),
            updateFare: r => root.writeReplied(r, root.isEn ? "Fare updated successfully." : "Đã cập nhật mã Fare thành công.", () => {
                root.selectedFare = r.data
                root.savedValues = Object.assign({}, root.formValues)
            }),
            deleteFare: r => root.writeReplied(r, root.isEn ? "Fare deleted." : "Đã xóa mã Fare.", () => {
                root.selectedFare = null
                root.isNew = false
            })
        })
    }

    Component.onCompleted: loadData()

    FareToolbar {
        id: toolbar
        objectName: "fareToolbar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 46
        isEn: root.isEn
        isAdmin: root.isAdmin
        canDelete: root.canDelete
        activityFilter: root.activityFilter
        onQueryEdited: root.applyFilter()
        onActivityChosen: key => {
            root.activityFilter = key
            root.applyFilter()
        }
        onNewClicked: root.resetNew()
        onSaveClicked: root.saveFare()
        onDeleteClicked: root.deleteCurrentFare()
        onRefreshClicked: root.loadData()
    }

    SplitView {
        id: split
        objectName: "fareSplit"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: toolbar.bottom
        anchors.bottom: parent.bottom
        orientation: Qt.Horizontal

        FareListPane {
            id: listPane
            objectName: "fareListPane"
            SplitView.preferredWidth: Math.round(root.width * 0.56)
            SplitView.minimumWidth: 420
            isEn: root.isEn
            rows: root.filteredFares
            loadError: root.listLoadError
            onRetryRequested: root.loadData()
            onRowPicked: index => root.selectFare(root.filteredFares[index])
        }

        FareForm {
            id: fareForm
            objectName: "fareForm"
            SplitView.fillWidth: true
            SplitView.minimumWidth: 360
            isEn: root.isEn
            isAdmin: root.isAdmin
            isNew: root.isNew
            hasRecord: !root.isNew && root.selectedFare !== null
            record: root.selectedFare
            values: root.formValues
            statusMsg: root.statusMsg
            statusIsError: root.statusIsError
            onFieldEdited: (field, value) => root.formValues[field] = value
        }
    }
}
