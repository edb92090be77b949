import QtQuick
import VeskVaroravudERP
import "../../common/text.js" as Texts

// The four-point route, in the order the truck drives it: empty pickup
// depot, loading place, unloading place, empty return depot.
Column {
    id: section

    required property OrderForm form
    required property bool isEn

    readonly property alias depotPickupBox: depotPickupField.box
    readonly property alias loadingBox: loadingField.box
    readonly property alias unloadingBox: unloadingField.box
    readonly property alias depotDropBox: depotDropField.box

    // Two fields side by side share a row less its 10 px gap.
    readonly property int halfWidth: Math.floor((width - 10) / 2)

    spacing: 8

    FormSectionHeader {
        width: section.width
        title: "LỘ TRÌNH VẬN TẢI 4 ĐIỂM (CẤP RỖNG ➔ BỐC HÀNG ➔ HẠ BÃI / GIAO ➔ TRẢ RỖNG)"
    }

    Row {
        width: section.width
        spacing: 10
        LabeledField {
            id: depotPickupField
            width: section.halfWidth
            caption: Texts.tr(section.isEn, "1. Điểm lấy vỏ / Cấp rỗng (Depot)", "1. Empty Pickup (Depot)")
            box.inputName: "ordDepotPickupInput"
            box.value: section.form.formDepotPickup
            onEdited: text => section.form.set("formDepotPickup", text)
        }
        LabeledField {
            id: loadingField
            width: section.halfWidth
            caption: Texts.tr(section.isEn, "2. Điểm đóng hàng / Nơi bốc (Shipper) *", "2. Loading / Shipper *")
            box.inputName: "ordLoadingInput"
            box.marked: section.form.isMarked("formPickupLocation", section.form.formPickupLocation)
            box.value: section.form.formPickupLocation
            onEdited: text => section.form.set("formPickupLocation", text)
        }
    }

    Row {
        width: section.width
        spacing: 10
        LabeledField {
            id: unloadingField
            width: section.halfWidth
            caption: Texts.tr(section.isEn, "3. Điểm hạ hàng / Nơi giao (Consignee/Port) *",
                              "3. Unloading / Consignee / Port *")
            box.inputName: "ordUnloadingInput"
            box.marked: section.form.isMarked("formDeliveryLocation", section.form.formDeliveryLocation)
            box.value: section.form.formDeliveryLocation
            onEdited: text => section.form.set("formDeliveryLocation", text)
        }
        LabeledField {
            id: depotDropField
            width: section.halfWidth
            caption: Texts.tr(section.isEn, "4. Điểm hạ vỏ rỗng (Depot trả cont)", "4. Empty Return (Depot)")
            box.inputName: "ordDepotDropInput"
            box.value: section.form.formDepotDrop
            onEdited: text => section.form.set("formDepotDrop", text)
        }
    }
}
