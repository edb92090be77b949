import QtQuick
import QtQuick.Controls
import VeskVaroravudERP

// The strip above both sub-tabs: the sub-tab switcher and the search box on
// the left, the action buttons on the right. It only reports clicks.
Rectangle {
    id: root

    required property bool isEn
    required property int activeSubTab
    required property bool canDelete
    required property bool saving
    required property bool deleting

    signal subTabChosen(int index)
    signal searchEdited(string text)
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

    height: 40
    color: Theme.surface

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Theme.borderLight
    }

    Row {
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10

        Row {
            spacing: 4
            SubTabButton {
                objectName: "subTabVouchers"
                text: root.isEn ? "1. Cash Vouchers" : "1. Phiếu Thu - Chi"
                active: root.activeSubTab === 0
                onClicked: root.subTabChosen(0)
            }
            SubTabButton {
                objectName: "subTabSummary"
                text: root.isEn ? "2. Daily Cash Flow Summary" : "2. Tổng hợp Sổ quỹ"
                active: root.activeSubTab === 1
                onClicked: root.subTabChosen(1)
            }
        }

        Rectangle {
            visible: root.activeSubTab === 0
            width: 240
            height: 28
            radius: Theme.radius
            border.width: 1
            border.color: searchField.activeFocus ? Theme.primary : Theme.border

            VeskVectorIcon {
                id: magnifier
                anchors.left: parent.left
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                name: "search"
                size: 13
                color: Theme.textSubtle
            }
            TextField {
                id: searchField
                objectName: "cashSearchInput"
                anchors.left: magnifier.right
                anchors.leftMargin: 4
                anchors.right: parent.right
                anchors.rightMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                background: null
                padding: 0
                font.pixelSize: 11
                selectByMouse: true
                placeholderText: root.isEn ? "Search voucher no, partner, amount..." : "Tìm mã phiếu, đối tác, số tiền..."
                onTextEdited: root.searchEdited(text)
            }
        }
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        VeskButton {
            objectName: "btnCashExport"
            text: root.isEn ? "Export Excel (F4)" : "Xuất Excel (F4)"
            shortcut: "F4"
            variant: "secondary"
            buttonHeight: 28
            onClicked: root.exportClicked()
        }
        VeskButton {
            objectName: "btnCashNew"
            visible: root.activeSubTab === 0
            text: root.isEn ? "New Voucher (F1)" : "Lập phiếu mới (F1)"
            shortcut: "F1"
            variant: "outline"
            buttonHeight: 28
            onClicked: root.newClicked()
        }
        VeskButton {
            objectName: "btnCashPrint"
            visible: root.activeSubTab === 0
            text: root.isEn ? "Print PDF" : "In phiếu (PDF)"
            variant: "outline"
            buttonHeight: 28
            onClicked: root.printClicked()
        }
        VeskButton {
            objectName: "btnCashSave"
            visible: root.activeSubTab === 0
            text: root.saveText
            shortcut: "F2"
            buttonHeight: 28
            // A save in flight takes no second press.
            enabled: !root.saving
            onClicked: root.saveClicked()
        }
        VeskButton {
            objectName: "btnCashDelete"
            visible: root.activeSubTab === 0
            text: root.isEn ? "Delete Voucher" : "Xóa phiếu"
            variant: "danger"
            buttonHeight: 28
            enabled: root.canDelete && !root.deleting
            onClicked: root.deleteClicked()
        }
        VeskButton {
            objectName: "btnCashRefresh"
            text: root.refreshText
            shortcut: "F5"
            variant: "secondary"
            buttonHeight: 28
            onClicked: root.refreshClicked()
        }
    }
}
