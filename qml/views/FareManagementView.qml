import QtQuick
import QtQuick.Controls
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "fares"
import "fares/farelogic.js" as Logic
import "../common/text.js" as Texts
import "../common/savestate.js" as SaveState

// The fare catalogue: every user reads it, administrators create, edit and
// delete fare codes. The catalogue keeps the list it asked for itself; the
// lists other views ask for do not replace it.
Item {
    id: root

    readonly property bool isEn: typeof i18n !== "undefined" && i18n !== null && i18n.language === "en"
    readonly property bool isAdmin: typeof authService !== "undefined" && authService !== null
                                    && Logic.isAdminRole(authService.currentRoleCode)

    // The fares of the last list this view asked for (held in C++), and the
    // rows the filter leaves, numbered, in list order: made when read.
    property alias allFares: faresModel.records
    property alias filteredFares: faresListed.rows
    // Why the catalogue could not be loaded; empty once a list arrives.
    readonly property alias listLoadError: feed.loadError
    property var selectedFare: null
    readonly property bool isNew: form.isNew
    property string activityFilter: "ACTIVE"
    property string statusMsg: ""
    property bool statusIsError: false

    // What the form shows (typing writes into the session) and what it held
    // when last filled or saved.
    readonly property var formValues: form.fields
    readonly property FormSession formSession: form
    readonly property var savedValues: form.savedFields

    readonly property bool canDelete: Logic.canDelete(root.isAdmin, root.isNew, root.selectedFare)

    function setBanner(text, isError) {
        root.statusIsError = isError
        root.statusMsg = text
    }

    function loadData() {
        feed.load()
    }

    // The activity filter and the two queries are criteria of the proxy the
    // table shows: a change filters again in C++, nothing is left to do here.
    function applyFilter() {
    }

    readonly property var listCriteria: Logic.criteria(root.activityFilter, toolbar.codeQuery, toolbar.nameQuery)

    RecordListModel {
        id: faresModel
        rule: "fares"
    }

    // The fares the view's criteria leave, numbered in list order: the list
    // and its count. The table shows the same criteria on a proxy of its
    // own, whose column filters and sort act on what the table shows only.
    FaresOnCriteria {
        id: faresListed
        source: faresModel
        listCriteria: root.listCriteria
    }
    FaresOnCriteria {
        id: faresProxy
        source: faresModel
        listCriteria: root.listCriteria
    }

    function fill(fare) {
        root.selectedFare = fare
        form.show(fare, Logic.formFromFare(fare))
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
        root.statusMsg = ""
        form.startNew(Logic.newForm())
        listPane.table.selectedIndex = -1
        fareForm.focusCode()
    }

    function saveFare() {
        const built = Logic.buildSave(form.fields, root.isAdmin, root.isNew, root.selectedFare, root.isEn)
        if (!built.ok) {
            root.setBanner(built.message, true)
            return ""
        }
        const went = form.save()
        if (went !== "")
            root.setBanner(SaveState.ownText(form.status, root.isEn), false)
        return went
    }


    // The fare a save of `id` is built on.
    function fareOf(id) {
        if (id === "")
            return null
        const at = faresModel.indexOfId(id)
        return at >= 0 ? faresModel.recordAt(at) : { id: id }
    }

    // The request of one save of the form session (a queued one with what
    // the form holds when its turn comes).
    function savePayload(fields, id) {
        const built = Logic.buildSave(fields, root.isAdmin, id === "", root.fareOf(id), root.isEn)
        if (!built.ok) {
            root.setBanner(built.message, true)
            return null
        }
        return built.payload
    }

    function deleteCurrentFare() {
        if (!root.canDelete || api.isPending("deleteFare"))
            return
        api.call("deleteFare", [String(root.selectedFare.id)], { generation: form.generation })
    }

    // A list is in the model and the form holds nothing of the user's: the
    // fare shown before, else the first row.
    function faresArrived(code) {
        if (faresListed.count === 0)
            return
        const at = faresListed.recordSourceRow(Logic.reselectIndex(faresListed.count, code,
                                                                   c => faresListed.recordPositionOf("code", c)))
        root.fill(faresModel.recordAt(at))
        listPane.table.selectedIndex = at
    }

    // A write's reply: the banner always; the form's record only when the
    // form still holds the one the request was sent for.
    function writeReplied(r, okText, afterOk) {
        if (!r.success) {
            root.setBanner(Logic.failureMessage(r.errorMsg, root.isEn), true)
            return
        }
        if (r.tag && r.tag.generation === form.generation)
            afterOk()
        root.setBanner(okText, false)
        root.loadData()
    }

    FormSession {
        id: form
        scope: api
        createOperation: "createFare"
        updateOperation: "updateFare"
        draftKey: "fares/form"
        payload: (fields, id) => root.savePayload(fields, id)
        nameOf: fields => Texts.trimmed(fields.txtFareCode).toUpperCase()
        onStored: (record, shown, created) => {
            if (shown) {
                root.selectedFare = record
                root.setBanner(created ? Texts.tr(root.isEn, "Đã lưu mã Fare thành công.", "Fare saved successfully.")
                                       : Texts.tr(root.isEn, "Đã cập nhật mã Fare thành công.", "Fare updated successfully."),
                               false)
            } else if (!form.saving) {
                // Another fare is shown: told by the name of the one stored.
                root.setBanner(SaveState.earlierText(form.earlier, root.isEn), false)
            }
            root.loadData()
        }
        onRefused: (errorMsg, shown) => {
            if (!shown && !form.saving)
                root.setBanner(SaveState.earlierText(form.earlier, root.isEn), true)
            else if (shown && errorMsg !== "")
                root.setBanner(Logic.failureMessage(errorMsg, root.isEn), true)
        }
    }

    // The catalogue's own lists (inactive fares too) go into the model;
    // other views' do not.
    VeskListFeed {
        id: feed
        operation: "fetchFares"
        args: ["", true]
        ownOnly: true
        model: faresModel
        isEn: root.isEn
        session: form
        fieldsOf: fare => Logic.formFromFare(fare)
        onArrived: root.faresArrived(root.selectedFare ? root.selectedFare.code : undefined)
        onArrivedWhileHeld: ask.markShownRow()
        // Nothing of the refused list stays on screen; typing does.
        onDropped: {
            if (!root.isNew)
                root.resetNew()
        }
    }

    ApiScope {
        id: api
        handlers: ({
            deleteFare: r => root.writeReplied(r, Texts.tr(root.isEn, "Đã xóa mã Fare.", "Fare deleted."), () => {
                root.selectedFare = null
                form.clear()
            })
        })
    }

    Component.onCompleted: {
        loadData()
        // The list, when it comes, leaves a restored draft alone.
        if (form.restoreDraft())
            root.selectedFare = form.isNew ? null : form.record
    }

    FareToolbar {
        id: toolbar
        rowsTable: listPane.table
        objectName: "fareToolbar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 46
        isEn: root.isEn
        isAdmin: root.isAdmin
        canDelete: root.canDelete
        activityFilter: root.activityFilter
        onActivityChosen: key => root.activityFilter = key
        onNewClicked: ask.ask(() => root.resetNew())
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
            rows: faresProxy
            listedCount: faresListed.count
            loadError: root.listLoadError
            onRetryRequested: root.loadData()
            onRowPicked: index => ask.pick(faresModel.recordAt(index), () => root.selectFare(faresModel.recordAt(index)))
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
            session: form
            onFieldEdited: (field, value) => form.setField(field, value)
            onSaveClicked: root.saveFare()
        }
    }

    // Asks before a row or New replaces typing not yet stored.
    VeskFormGuard {
        id: ask
        objectName: "discardAsk"
        isEn: root.isEn
        session: form
        save: root.saveFare
        model: faresModel
        table: listPane.table
    }
}
