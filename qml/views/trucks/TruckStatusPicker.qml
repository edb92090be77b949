import QtQuick
import VeskVaroravudERP
import "../../common/text.js" as Texts

// The truck's status in its form: active or in maintenance.
Column {
    id: picker

    required property bool isEn
    required property string selectedStatus

    signal statusChosen(string status)

    spacing: 8

    Text {
        text: Texts.tr(picker.isEn, "Trạng thái xe:", "Truck Status:")
        font.pixelSize: Theme.fontLabel
        font.weight: Font.DemiBold
        color: Theme.textDark
    }

    Row {
        spacing: 20

        VeskRadio {
            objectName: "choiceActive"
            label: Texts.tr(picker.isEn, "Hoạt động (Active)", "Active")
            chosen: picker.selectedStatus === "ACTIVE"
            markColor: Theme.primary
            onClicked: picker.statusChosen("ACTIVE")
        }
        VeskRadio {
            objectName: "choiceMaintenance"
            label: Texts.tr(picker.isEn, "Đang bảo dưỡng (Maintenance)", "Maintenance")
            chosen: picker.selectedStatus === "MAINTENANCE"
            markColor: Theme.warningBright
            onClicked: picker.statusChosen("MAINTENANCE")
        }
    }
}
