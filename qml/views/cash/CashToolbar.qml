import QtQuick
import VeskVaroravudERP
import "../../common/rights.js" as Rights

// The strip above both sub-tabs: the sub-tab switcher and the search box on
// the left, the action buttons on the right. It only reports clicks.
VeskViewToolbar {
    id: root

    required property int activeSubTab
    required property bool canDelete
    // The actions the user's role grants on the cash module; a write it
    // does not grant is not offered.
    required property var granted
    required property bool isNew
    required property bool deleting

    signal subTabChosen(int index)
    signal exportClicked()
    signal newClicked()
    signal printClicked()
    signal saveClicked()
    signal deleteClicked()
    signal refreshClicked()

    // Dictionary texts; reading the language makes them follow a switch.
    readonly property bool hasI18n: typeof i18n !== "undefined" && i18n !== null
    readonly property string saveText: hasI18n && i18n.language !== "" ? i18n.t("common.save") : "Save (F2)"
    readonly property string refreshText: hasI18n && i18n.language !== "" ? i18n.t("common.refresh") : "Refresh"

    readonly property bool onVouchers: root.activeSubTab === 0

    height: 40
    hasSearch: root.onVouchers
    searchName: "cashSearchBox"
    searchInputName: "cashSearchInput"
    searchHint: ["Tìm mã phiếu, đối tác, số tiền...", "Search voucher no, partner, amount..."]
    searchMaxWidth: 240
    commands: [
        { name: "btnCashExport", vi: "Xuất Excel (F4)", en: "Export Excel (F4)", key: "F4",
          visible: root.granted.export, run: () => root.exportClicked() },
        { name: "btnCashNew", vi: "Lập phiếu mới (F1)", en: "New Voucher (F1)", key: "F1", variant: "outline",
          visible: root.onVouchers && root.granted.create, run: () => root.newClicked() },
        { name: "btnCashPrint", vi: "In phiếu (PDF)", en: "Print PDF", variant: "outline",
          visible: root.onVouchers && root.granted.export, run: () => root.printClicked() },
        // A second press while a save is out goes to the form session, which
        // queues it or says it is already saving.
        { name: "btnCashSave", vi: root.saveText, en: root.saveText, key: "F2", variant: "primary",
          visible: root.onVouchers && Rights.maySave(root.granted, root.isNew), run: () => root.saveClicked() },
        { name: "btnCashDelete", vi: "Xóa phiếu", en: "Delete Voucher", variant: "danger",
          visible: root.onVouchers && root.granted.delete, enabled: root.canDelete && !root.deleting,
          run: () => root.deleteClicked() },
        { name: "btnCashRefresh", vi: root.refreshText, en: root.refreshText, key: "F5",
          run: () => root.refreshClicked() }
    ]

    tabs: [
        { name: "subTabVouchers", vi: "1. Phiếu Thu - Chi", en: "1. Cash Vouchers" },
        { name: "subTabSummary", vi: "2. Tổng hợp Sổ quỹ", en: "2. Daily Cash Flow Summary" }
    ]
    currentTab: root.activeSubTab
    onTabChosen: index => root.subTabChosen(index)
}
