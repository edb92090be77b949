import QtQuick
import QtQuick.Controls
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "fares"
import "fares/farelogic.js" as Logic
import "../common/text.js" as Texts

// The fare catalogue: every user reads it, administrators create, edit and
// delete fare codes. The catalogue keeps the list it asked for itself; the
// lists other views ask for do not replace it.
Item {
    id: root

    readonly property bool isEn: typeof i18n !== "undefined" && i18n !== null && i18n.language === "en"
    readonly property bool isAdmin: typeof authService !== "undefined" && authService !== null
                                    && Logic.isAdminRole(authService.currentRoleCode)

    property var allFares: []
    property var filteredFares: []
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
            return
        }
        if (form.save() === "queued")
            root.setBanner(Texts.tr(root.isEn, "Đang lưu: lần lưu này sẽ gửi ngay khi lần trước xong.",
                                    "Saving: this save goes as soon as the previous one is done."), false)
    }

    // The fare a save of `id` is built on.
    function fareOf(id) {
        if (id === "")
            return null
        const listed = root.allFares.find(f => f && String(f.id) === id)
        return listed ? listed : { id: id }
    }

    // Sends one save of the form session (a queued one with what the form
    // holds when its turn comes).
    function sendSave(ticket, id, fields) {
        const built = Logic.buildSave(fields, root.isAdmin, id === "", root.fareOf(id), root.isEn)
        if (!built.ok) {
            root.setBanner(built.message, true)
            return false
        }
        return built.create ? api.call("createFare", [built.payload], ticket) > 0
                            : api.call("updateFare", [built.id, built.payload], ticket) > 0
    }

    function deleteCurrentFare() {
        if (!root.canDelete || api.isPending("deleteFare"))
            return
        api.call("deleteFare", [String(root.selectedFare.id)], { generation: form.generation })
    }

    function onFaresFetched(fares) {
        const code = root.selectedFare ? root.selectedFare.code : undefined
        root.allFares = fares ? Array.from(fares) : []
        root._rowSet = { source: Logic.rowsFrom(root.allFares), copies: null }
        root.applyFilter()
        if (root.filteredFares.length === 0 || form.holdsInput)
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
        if (r.tag && r.tag.generation === form.generation)
            afterOk()
        root.setBanner(okText, false)
        root.loadData()
    }

    FormSession {
        id: form
        sender: (ticket, id, fields) => root.sendSave(ticket, id, fields)
        onStored: (record, shown, created) => {
            if (shown)
                root.selectedFare = record
            root.setBanner(created ? Texts.tr(root.isEn, "Đã lưu mã Fare thành công.", "Fare saved successfully.")
                                   : Texts.tr(root.isEn, "Đã cập nhật mã Fare thành công.", "Fare updated successfully."),
                           false)
            root.loadData()
        }
        onRefused: (errorMsg, shown) => {
            if (errorMsg !== "")
                root.setBanner(Logic.failureMessage(errorMsg, root.isEn), true)
        }
    }

    ApiScope {
        id: api
        handlers: ({
            fetchFares: r => {
                if (r.success)
                    root.onFaresFetched(r.data)
            },
            createFare: r => form.answer(r.tag, r.success, r.data, r.errorMsg),
            updateFare: r => form.answer(r.tag, r.success, r.data, r.errorMsg),
            deleteFare: r => root.writeReplied(r, root.isEn ? "Fare deleted." : "Đã xóa mã Fare.", () => {
                root.selectedFare = null
                form.clear()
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
            onFieldEdited: (field, value) => form.setField(field, value)
        }
    }
}
