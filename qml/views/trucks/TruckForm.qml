pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import VeskVaroravudERP
import "../../common/text.js" as Texts

// The picked truck in a form that can be typed into but is never sent: its
// bottom button carries F2 and does nothing.
Flickable {
    id: form

    required property bool isEn
    required property bool isNew
    required property var values
    required property string selectedStatus

    signal statusChosen(string status)
    signal resetClicked()

    readonly property var fields: [
        { name: "txtPlate", vi: "Biển kiểm soát (Plate Number):", en: "Plate Number:", req: true,
          phVi: "VD: 51C-123.45", phEn: "e.g. 51C-123.45" },
        { name: "txtCapacity", vi: "Tải trọng đăng kiểm (Tấn):", en: "Capacity (Tons):", req: true,
          phVi: "VD: 15", phEn: "e.g. 15" },
        { name: "txtDriver", vi: "Họ tên tài xế phụ trách:", en: "Assigned Driver:", req: false,
          phVi: "VD: Nguyễn Văn An", phEn: "e.g. Nguyen Van An" },
        { name: "txtPhone", vi: "Số điện thoại tài xế:", en: "Driver Phone:", req: false,
          phVi: "VD: 0988765432", phEn: "e.g. 0988765432" },
        { name: "txtNotes", vi: "Ghi chú phương tiện / lộ trình quen thuộc:", en: "Truck Notes / Usual Route:", req: false,
          phVi: "Tuyến cố định Hà Nội - Hải Phòng...", phEn: "Hanoi - Haiphong route..." }
    ]

    contentWidth: width
    contentHeight: column.implicitHeight + 28
    clip: true
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    Column {
        id: column
        x: 14
        y: 14
        width: Math.max(0, form.width - 28)
        spacing: 12

        Item {
            width: column.width
            height: 24

            Text {
                objectName: "truckFormTitle"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: form.isNew ? "Thêm mới phương tiện" : "Hồ sơ chi tiết phương tiện"
                font.pixelSize: 13
                font.bold: true
                color: Theme.textStrong
            }

            Rectangle {
                objectName: "truckModeBadge"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: badgeText.implicitWidth + 12
                height: 20
                radius: 3
                color: form.isNew ? Theme.textStrong : Theme.primary

                Text {
                    id: badgeText
                    anchors.centerIn: parent
                    text: form.isNew ? "TẠO MỚI" : "CHỈNH SỬA"
                    font.pixelSize: 10
                    font.bold: true
                    color: Theme.surface
                }
            }
        }

        Rectangle {
            width: column.width
            height: 1
            color: Theme.borderLight
        }

        Repeater {
            model: form.fields

            VeskInput {
                required property var modelData
                objectName: modelData.name
                width: column.width
                label: form.isEn ? modelData.en : modelData.vi
                placeholder: form.isEn ? modelData.phEn : modelData.phVi
                required: modelData.req
                text: form.values[modelData.name] !== undefined ? form.values[modelData.name] : ""
            }
        }

        Column {
            width: column.width
            spacing: 8

            Text {
                text: Texts.tr(form.isEn, "Trạng thái xe:", "Truck Status:")
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: Theme.textDark
            }

            Row {
                spacing: 20

                TruckStatusChoice {
                    objectName: "choiceActive"
                    label: Texts.tr(form.isEn, "Hoạt động (Active)", "Active")
                    chosen: form.selectedStatus === "ACTIVE"
                    markColor: Theme.primary
                    onClicked: form.statusChosen("ACTIVE")
                }
                TruckStatusChoice {
                    objectName: "choiceMaintenance"
                    label: Texts.tr(form.isEn, "Đang bảo dưỡng (Maintenance)", "Maintenance")
                    chosen: form.selectedStatus === "MAINTENANCE"
                    markColor: Theme.warningBright
                    onClicked: form.statusChosen("MAINTENANCE")
                }
            }
        }

        Item {
            width: column.width
            height: 32

            VeskButton {
                objectName: "btnTruckReset"
                anchors.left: parent.left
                text: Texts.tr(form.isEn, "Hủy / Làm mới", "Cancel / Reset")
                variant: "secondary"
                onClicked: form.resetClicked()
            }
            VeskButton {
                objectName: "btnTruckFormSave"
                anchors.right: parent.right
                text: form.isNew ? "Thêm xe (F2)" : "Lưu thay đổi (F2)"
                shortcut: "F2"
                // The toolbar's Save carries the key; neither acts.
                shortcutEnabled: false
                variant: "dark"
            }
        }

        Item {
            width: 1
            height: 16
        }
    }
}
