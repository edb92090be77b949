import QtQuick
import VeskVaroravudERP

// The partner search and the list commands.
VeskViewToolbar {
    id: toolbar

    required property string refreshText
    // What the user's role grants on the cash module.
    required property var granted

    signal exportRequested()
    signal refreshRequested()

    height: 40
    searchName: "debtSearchBox"
    searchInputName: "debtSearchInput"
    searchHint: ["Tìm đối tác công nợ...", "Search partner..."]
    commands: [
        { name: "btnExportDebts", vi: "Xuất Excel (F4)", en: "Export Excel (F4)", key: "F4",
          visible: toolbar.granted.export, run: () => toolbar.exportRequested() },
        // Reconciliation is not offered yet: the button stays without action.
        { name: "btnReconcile", vi: "Đối soát công nợ", en: "Reconcile" },
        { name: "btnRefreshDebts", vi: toolbar.refreshText, en: toolbar.refreshText, key: "F5",
          run: () => toolbar.refreshRequested() }
    ]
}
