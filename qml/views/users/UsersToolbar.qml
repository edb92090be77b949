import QtQuick
import VeskVaroravudERP
import "../../common/text.js" as Texts
import "../../common/rights.js" as Rights

// Search box and the five commands above the staff table.
VeskViewToolbar {
    id: bar

    // What the user's role grants on the users module, and whether the form
    // holds a new account; a write not granted is not offered.
    required property var granted
    required property bool isNew
    // False: the account shown holds rights beyond the user's own, so it is
    // not saved from here.
    property bool accountCovered: true

    signal importClicked()
    signal exportClicked()
    signal newClicked()
    signal saveClicked()
    signal refreshClicked()

    // Dictionary texts; reading the language makes them follow a switch.
    function said(key) {
        return Texts.translate(i18n, key)
    }

    height: 40
    searchName: "usersSearchBox"
    searchInputName: "searchInput"
    searchMaxWidth: 320
    searchHint: [bar.said("users.searchPlaceholder"), bar.said("users.searchPlaceholder")]
    commands: [
        { name: "btnImport", vi: "Nhập Excel (F3)", en: "Import Excel (F3)", key: "F3",
          visible: bar.granted.create, run: () => bar.importClicked() },
        { name: "btnExport", vi: "Xuất Excel (F4)", en: "Export Excel (F4)", key: "F4",
          visible: bar.granted.export, run: () => bar.exportClicked() },
        { name: "btnNew", vi: bar.said("common.new"), en: bar.said("common.new"), key: "F1", variant: "outline",
          visible: bar.granted.create, run: () => bar.newClicked() },
        { name: "btnSaveToolbar", vi: bar.said("common.save"), en: bar.said("common.save"), key: "F2",
          variant: "primary", visible: Rights.maySave(bar.granted, bar.isNew) && bar.accountCovered,
          run: () => bar.saveClicked() },
        { name: "btnRefresh", vi: bar.said("common.refresh"), en: bar.said("common.refresh"), key: "F5",
          run: () => bar.refreshClicked() }
    ]
}
