pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import VeskVaroravudERP
import "../../common/text.js" as Texts

// The customer detail form: mode header, notice line, the eight inputs, the
// status box of a saved customer and the reset and save buttons. It holds no
// data beyond what its inputs show; edits are reported field by field.
Flickable {
    id: form

    required property bool isEn
    required property bool isNew
    // Edit mode with a saved customer (one with an id): the status box shows.
    required property bool hasRecord
    required property bool inactive
    required property string notice
    // The values the inputs show, keyed by input name.
    required property var values

    signal fieldEdited(string field, string text)
    signal collapseClicked()
    signal resetClicked()
    signal saveClicked()
    signal toggleClicked()

    readonly property var fields: [
        { name: "txtCode", vi: "Mã khách hàng:", en: "Customer Code:", req: true,
          phVi: "VD: CUST001", phEn: "e.g. CUST001" },
        { name: "txtShortName", vi: "Tên viết tắt:", en: "Short Name:", req: false,
          phVi: "VD: VINAMILK", phEn: "e.g. VINAMILK" },
        { name: "txtEnglishName", vi: "Tên tiếng Anh (English Name):", en: "English Name:", req: true,
          phVi: "VD: Vietnam Dairy Products Joint Stock Company", phEn: "e.g. Vietnam Dairy Products Joint Stock Company" },
        { name: "txtLocalName", vi: "Tên tiếng Việt:", en: "Local / Vietnamese Name:", req: false,
          phVi: "VD: Công ty Cổ phần Sữa Việt Nam", phEn: "e.g. Công ty Cổ phần Sữa Việt Nam" },
        { name: "txtAddress", vi: "Địa chỉ trụ sở:", en: "Address:", req: false,
          phVi: "Lô A1, KCN VSIP 1, Thuận An, tỉnh Bình Dương", phEn: "Lot A1, VSIP 1 Industrial Park, Thuan An, Binh Duong Province" },
        { name: "txtTaxCode", vi: "Mã số thuế:", en: "Tax Code:", req: false,
          phVi: "VD: 0300588569", phEn: "e.g. 0300588569" },
        { name: "txtPhone", vi: "Số điện thoại:", en: "Phone:", req: false,
          phVi: "028 3822 4567", phEn: "028 3822 4567" },
        { name: "txtEmail", vi: "Email kế toán / đối soát:", en: "Accounting / Billing Email:", req: false,
          phVi: "ketoan@congty.example", phEn: "ketoan@congty.example" }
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
                objectName: "formTitle"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: form.isNew ? Texts.tr(form.isEn, "Thêm mới đối tác khách hàng", "Add New Customer / Partner")
                                 : Texts.tr(form.isEn, "Hồ sơ chi tiết khách hàng", "Customer / Partner Details")
                font.pixelSize: 13
                font.bold: true
                color: Theme.textStrong
            }

            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8

                Rectangle {
                    objectName: "modeBadge"
                    anchors.verticalCenter: parent.verticalCenter
                    width: badgeText.implicitWidth + 12
                    height: 20
                    radius: 3
                    color: form.isNew ? Theme.textStrong : Theme.primary

                    Text {
                        id: badgeText
                        anchors.centerIn: parent
                        text: form.isNew ? Texts.tr(form.isEn, "TẠO MỚI", "CREATE NEW") : Texts.tr(form.isEn, "CHỈNH SỬA", "EDIT MODE")
                        font.pixelSize: 10
                        font.bold: true
                        color: Theme.surface
                    }
                }

                Rectangle {
                    objectName: "collapseButton"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 20
                    height: 20
                    radius: 3
                    border.width: 1
                    border.color: Theme.border
                    color: collapseMouse.containsMouse ? Theme.surfaceMuted : Theme.surface

                    VeskVectorIcon {
                        anchors.centerIn: parent
                        name: "chevron-right"
                        size: 10
                        color: Theme.textMuted
                    }

                    MouseArea {
                        id: collapseMouse
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: form.collapseClicked()
                    }
                }
            }
        }

        Rectangle {
            width: column.width
            height: 1
            color: Theme.borderLight
        }

        Text {
            objectName: "noticeLine"
            width: column.width
            visible: form.notice !== ""
            text: form.notice
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 11
            font.bold: true
            color: form.notice.indexOf("Lỗi") === 0 || form.notice.indexOf("Vui lòng") === 0
                   || form.notice.indexOf("Mã khách hàng '") === 0 ? Theme.dangerDeep : Theme.primaryDeep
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
                onTextEdited: newText => form.fieldEdited(modelData.name, newText)
            }
        }

        CustomerStatusBox {
            objectName: "statusBox"
            width: column.width
            visible: form.hasRecord
            isEn: form.isEn
            inactive: form.inactive
            onToggleClicked: form.toggleClicked()
        }

        Item {
            width: column.width
            height: 32

            VeskButton {
                objectName: "btnFormReset"
                anchors.left: parent.left
                text: Texts.tr(form.isEn, "Hủy / Làm mới", "Cancel / Reset")
                variant: "secondary"
                buttonHeight: 32
                onClicked: form.resetClicked()
            }
            VeskButton {
                objectName: "btnFormSave"
                anchors.right: parent.right
                text: form.isNew ? Texts.tr(form.isEn, "Tạo đối tác (F2)", "Create Partner (F2)")
                                 : Texts.tr(form.isEn, "Lưu thay đổi (F2)", "Save Changes (F2)")
                shortcut: "F2"
                // The toolbar's Save carries the key: one press, one save.
                shortcutEnabled: false
                variant: "dark"
                buttonHeight: 32
                onClicked: form.saveClicked()
            }
        }

        Item {
            width: 1
            height: 16
        }
    }
}
