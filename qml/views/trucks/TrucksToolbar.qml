import QtQuick
import VeskVaroravudERP
import "../masterdata"
import "../../common/text.js" as Texts

// Search box and the fleet commands. Save carries F2 and does nothing: the
// fleet is kept by the backend.
Rectangle {
    id: toolbar

    required property bool isEn

    signal searchEdited(string text)
    signal exportClicked()
    signal newClicked()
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
        objectName: "truckSearchBox"
        inputName: "truckSearchInput"
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        placeholder: Texts.tr(toolbar.isEn, "Tìm biển số, tài xế, SĐT...", "Search plate, driver, phone...")
        onEdited: text => toolbar.searchEdited(text)
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        VeskButton {
            objectName: "btnExportTrucks"
            text: Texts.tr(toolbar.isEn, "Xuất Excel (F4)", "Export Excel (F4)")
            shortcut: "F4"
            buttonHeight: 28
            variant: "secondary"
            onClicked: toolbar.exportClicked()
        }
        VeskButton {
            objectName: "btnNewTruck"
            text: Texts.tr(toolbar.isEn, "Thêm xe (F1)", "Add Truck (F1)")
            shortcut: "F1"
            buttonHeight: 28
            variant: "outline"
            onClicked: toolbar.newClicked()
        }
        VeskButton {
            objectName: "btnSaveTruck"
            text: Texts.translate(i18n, "common.save")
            shortcut: "F2"
            buttonHeight: 28
            variant: "primary"
        }
        VeskButton {
            objectName: "btnRefreshTrucks"
            text: Texts.translate(i18n, "common.refresh")
            shortcut: "F5"
            buttonHeight: 28
            variant: "secondary"
            onClicked: toolbar.refreshClicked()
        }
    }
}
