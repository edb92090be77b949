import QtQuick
import VeskVaroravudERP
import "../masterdata"
import "../../common/text.js" as Texts

// Search box and the directory's commands above the list.
Rectangle {
    id: toolbar

    required property bool isEn
    // The current customer is inactive: the toggle reads Activate.
    required property bool currentInactive
    // Edit mode with a saved customer: the toggle takes clicks.
    required property bool canToggle

    signal searchEdited(string text)
    signal importClicked()
    signal exportClicked()
    signal newClicked()
    signal saveClicked()
    signal toggleClicked()
    signal refreshClicked()

    color: Theme.surface

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Theme.borderLight
    }

    ToolbarSearchBox {
        objectName: "customerSearchBox"
        inputName: "customerSearchInput"
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        placeholder: Texts.tr(toolbar.isEn, "Tìm mã, tên khách hàng, mã số thuế...", "Search code, customer name, tax ID...")
        onEdited: text => toolbar.searchEdited(text)
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        VeskButton {
            objectName: "btnImport"
            text: Texts.tr(toolbar.isEn, "Nhập Excel (F3)", "Import Excel (F3)")
            shortcut: "F3"
            buttonHeight: 28
            variant: "secondary"
            onClicked: toolbar.importClicked()
        }
        VeskButton {
            objectName: "btnExport"
            text: Texts.tr(toolbar.isEn, "Xuất Excel (F4)", "Export Excel (F4)")
            shortcut: "F4"
            buttonHeight: 28
            variant: "secondary"
            onClicked: toolbar.exportClicked()
        }
        VeskButton {
            objectName: "btnNew"
            text: Texts.translate(i18n, "common.new")
            shortcut: "F1"
            buttonHeight: 28
            variant: "outline"
            onClicked: toolbar.newClicked()
        }
        VeskButton {
            objectName: "btnSave"
            text: Texts.translate(i18n, "common.save")
            shortcut: "F2"
            buttonHeight: 28
            variant: "primary"
            onClicked: toolbar.saveClicked()
        }
        VeskButton {
            objectName: "btnToggle"
            text: toolbar.currentInactive ? Texts.tr(toolbar.isEn, "Kích hoạt (Active)", "Activate (Active)")
                                          : Texts.tr(toolbar.isEn, "Ngưng dùng (Inactive)", "Deactivate (Inactive)")
            buttonHeight: 28
            variant: toolbar.currentInactive ? "outline" : "danger"
            enabled: toolbar.canToggle
            onClicked: toolbar.toggleClicked()
        }
        VeskButton {
            objectName: "btnRefresh"
            text: Texts.translate(i18n, "common.refresh")
            shortcut: "F5"
            buttonHeight: 28
            variant: "secondary"
            onClicked: toolbar.refreshClicked()
        }
    }
}
