import QtQuick
import VeskVaroravudERP
import "../../common/text.js" as Texts

// The bar above both sub-tabs: the sub-tabs at the left and, for the
// statement, the month field and its three commands at the right.
VeskViewToolbar {
    id: bar

    required property string month
    // Whether the user's role may export cash figures.
    required property bool mayExport
    // The month field has the focus: a click elsewhere in the view leaves it.
    readonly property bool editingMonth: monthInput.activeFocus

    // Takes the focus off the month field, which applies what it holds.
    function leaveMonth() {
        monthInput.focus = false
    }

    signal monthEdited(string text)
    signal allMonthsRequested()
    signal exportRequested()
    signal refreshRequested()

    height: 40
    hasSearch: false
    // Switching sub-tab applies what the month field holds.
    onCurrentTabChanged: bar.monthEdited(monthInput.text)
    tabs: [
        { name: "subTab0", vi: "1. Báo cáo Kết quả Kinh doanh", en: "1. Income Statement (P&L)" },
        { name: "subTab1", vi: "2. Sổ quỹ tiền mặt", en: "2. Cash & Ledger" }
    ]
    commands: [
        { name: "allMonthsButton", vi: "Tất cả kỳ", en: "All Months", variant: "outline",
          visible: bar.currentTab === 0,
          run: () => {
              bar.allMonthsRequested()
              // The field shows the month again even when it was already empty.
              monthInput.text = Qt.binding(() => bar.month)
          } },
        // F4 leaves the focus in the month field: what it shows is what is
        // exported.
        { name: "exportButton", vi: "Xuất Excel (F4)", en: "Export Excel (F4)", key: "F4",
          visible: bar.currentTab === 0 && bar.mayExport,
          run: () => {
              bar.monthEdited(monthInput.text)
              bar.exportRequested()
          } },
        { name: "refreshButton", vi: "Tải lại", en: "Refresh (F5)", key: "F5", variant: "primary",
          visible: bar.currentTab === 0, run: () => bar.refreshRequested() }
    ]

    trailing: Row {
        objectName: "monthRow"
        spacing: 8
        visible: bar.currentTab === 0

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: Texts.tr(bar.isEn, "Kỳ (YYYY-MM):", "Month (YYYY-MM):")
            font.pixelSize: Theme.fontSmall
            color: Theme.textMuted
        }

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 90
            height: 26
            radius: 3
            color: Theme.surface
            border.width: 1
            border.color: monthInput.activeFocus ? Theme.primary : Theme.border

            TextInput {
                id: monthInput
                objectName: "monthInput"
                anchors.fill: parent
                anchors.margins: 5
                verticalAlignment: TextInput.AlignVCenter
                clip: true
                text: bar.month
                font.pixelSize: Theme.fontSmall
                font.bold: true
                color: Theme.textStrong
                selectByMouse: true
                activeFocusOnTab: true
                onEditingFinished: bar.monthEdited(text)
                // Tab applies the month even where nothing else takes the focus.
                Keys.onTabPressed: event => {
                    bar.monthEdited(text)
                    event.accepted = false
                }
                Keys.onBacktabPressed: event => {
                    bar.monthEdited(text)
                    event.accepted = false
                }
                // Leaving the field applies the month as Enter does.
                onActiveFocusChanged: if (!activeFocus) bar.monthEdited(text)
            }

            Text {
                anchors.fill: monthInput
                verticalAlignment: Text.AlignVCenter
                visible: monthInput.text.length === 0
                text: Texts.tr(bar.isEn, "Tất cả", "All")
                font.pixelSize: Theme.fontCaption
                color: Theme.textFaint
            }
        }
    }
}
