import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "customerlogic.js" as Logic
import "customerexchange.js" as Exchange
import "../../common/text.js" as Texts
import "../../common/rights.js" as Rights

// The customers screen: the toolbar, the import drawer, then the list and
// the detail form beside it, split by a draggable bar. It draws what the
// customers view holds and hands every request back through its signals.
Item {
    id: frame

    required property bool isEn
    required property var granted
    required property bool isNew
    required property bool currentInactive
    // A stored customer is shown: its status can be switched.
    required property bool canToggle
    required property RecordFilterProxy rows
    required property int totalCount
    required property string loadError
    // The import's runner and the checks the drawer runs over the rows.
    required property VeskImportRunner runner
    required property var makeBuild
    required property FormSession session
    required property string statusNotice
    required property bool noticeIsError

    // The screen's own layout, shown by the customers view under its names.
    property real splitRatio: 0.55
    property bool formCollapsed: false

    readonly property alias table: listPanel.table

    signal searchEdited(string text)
    signal exportClicked()
    signal newClicked()
    signal saveClicked()
    signal toggleClicked()
    signal refreshClicked()
    signal resetClicked()
    signal importConfirmed(var rows)
    // The customer at a position of the list goes into the form.
    signal rowPicked(int index)
    // The row menu asks to switch the status of the customer at `index`.
    signal menuToggle(int index)

    // The required fields left empty are marked.
    function markMissing() {
        detailForm.fieldForm.markMissing()
    }

    function focusFirst() {
        detailForm.fieldForm.focusFirst()
    }

    VeskViewToolbar {
        id: toolbar
        rowsTable: listPanel.table
        objectName: "customersToolbar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 40
        isEn: frame.isEn
        searchName: "customerSearchBox"
        searchInputName: "customerSearchInput"
        searchHint: ["Tìm mã, tên khách hàng, mã số thuế...", "Search code, customer name, tax ID..."]
        commands: [
            { name: "btnImport", vi: "Nhập Excel (F3)", en: "Import Excel (F3)", key: "F3",
              visible: frame.granted.create, run: () => drawer.isOpen = !drawer.isOpen },
            { name: "btnExport", vi: "Xuất Excel (F4)", en: "Export Excel (F4)", key: "F4",
              visible: frame.granted.export, run: () => frame.exportClicked() },
            { name: "btnNew", vi: Texts.translate(i18n, "common.new"), en: Texts.translate(i18n, "common.new"),
              key: "F1", variant: "outline", visible: frame.granted.create,
              run: () => {
                  frame.formCollapsed = false
                  frame.newClicked()
              } },
            { name: "btnSave", vi: Texts.translate(i18n, "common.save"), en: Texts.translate(i18n, "common.save"),
              key: "F2", variant: "primary", visible: Rights.maySave(frame.granted, frame.isNew),
              run: () => frame.saveClicked() },
            { name: "btnToggle", vi: frame.currentInactive ? "Kích hoạt (Active)" : "Ngưng dùng (Inactive)",
              en: frame.currentInactive ? "Activate (Active)" : "Deactivate (Inactive)",
              variant: frame.currentInactive ? "outline" : "danger", enabled: frame.canToggle,
              visible: frame.granted.edit,
              run: () => frame.toggleClicked() },
            { name: "btnRefresh", vi: Texts.translate(i18n, "common.refresh"), en: Texts.translate(i18n, "common.refresh"),
              key: "F5", run: () => frame.refreshClicked() }
        ]
        onSearchEdited: text => frame.searchEdited(text)
    }

    VeskDataExchangeDrawer {
        id: drawer
        objectName: "importDrawer"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: toolbar.bottom
        entityName: Exchange.ENTITY
        templateHeaders: Exchange.TEMPLATE_HEADERS
        templateSampleRows: Exchange.TEMPLATE_ROWS
        runner: frame.runner
        makeBuild: frame.makeBuild
        columnAliases: Exchange.IMPORT_COLUMNS
        requiredColumns: Exchange.IMPORT_REQUIRED
        onImportConfirmed: rows => frame.importConfirmed(rows)
    }

    Item {
        id: content
        objectName: "customersContent"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: drawer.bottom
        anchors.bottom: parent.bottom

        CustomersListPanel {
            id: listPanel
            objectName: "listPanel"
            x: 0
            width: Logic.listWidth(content.width, frame.splitRatio, frame.formCollapsed)
            height: content.height
            isEn: frame.isEn
            rows: frame.rows
            totalCount: frame.totalCount
            loadError: frame.loadError
            importInFlight: frame.runner.inFlight
            mayEdit: frame.granted.edit
            formCollapsed: frame.formCollapsed
            onRowPicked: (index, open) => {
                frame.rowPicked(index)
                if (open)
                    frame.formCollapsed = false
            }
            onExpandRequested: frame.formCollapsed = false
            onFilterShown: frame.formCollapsed = false
            onRefreshRequested: frame.refreshClicked()
            onMenuView: index => {
                frame.rowPicked(index)
                listPanel.table.filterOpen = false
                frame.formCollapsed = false
            }
            onMenuToggle: index => frame.menuToggle(index)
            onCopyRequested: text => {
                if (typeof dataExchangeService !== "undefined" && dataExchangeService !== null)
                    dataExchangeService.copyToClipboard(text === undefined || text === null ? "" : String(text))
            }
        }

        VeskSplitter {
            id: splitter
            objectName: "splitter"
            x: listPanel.width
            height: content.height
            hidden: frame.formCollapsed
            firstSize: listPanel.width
            totalSize: content.width
            firstMinimum: Logic.LIST_MIN
            secondMinimum: Logic.FORM_MIN
            onRatioProposed: ratio => frame.splitRatio = ratio
        }

        VeskDetailPane {
            id: rightPanel
            objectName: "rightPanel"
            x: listPanel.width + splitter.width
            width: Math.max(0, content.width - x)
            height: content.height
            visible: !frame.formCollapsed
            table: listPanel.table
            filterName: "customerFilterPanel"

            VeskRecordForm {
                id: detailForm
                objectName: "detailForm"
                anchors.fill: parent
                isEn: frame.isEn
                session: frame.session
                fields: Logic.FIELD_TABLE
                newTitle: ["Thêm mới đối tác khách hàng", "Add New Customer / Partner"]
                editTitle: ["Hồ sơ chi tiết khách hàng", "Customer / Partner Details"]
                createLabel: ["Tạo đối tác (F2)", "Create Partner (F2)"]
                saveLabel: ["Lưu thay đổi (F2)", "Save Changes (F2)"]
                notice: frame.statusNotice
                noticeIsError: frame.noticeIsError
                showCollapse: true
                saveOffered: Rights.maySave(frame.granted, frame.isNew)
                onCollapseClicked: frame.formCollapsed = true
                onResetClicked: frame.resetClicked()
                onSaveClicked: frame.saveClicked()

                CustomerStatusBox {
                    objectName: "statusBox"
                    width: parent.width
                    visible: frame.canToggle && frame.granted.edit
                    isEn: frame.isEn
                    inactive: frame.currentInactive
                    onToggleClicked: frame.toggleClicked()
                }
            }
        }
    }
}
