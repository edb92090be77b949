import QtQuick
import QtQuick.Controls

// First tab of the order form: order and customer, the four-point route, the
// container and the dispatch vehicle. Every field writes its form property of
// the orders view on each edit by the user; loads and new orders only refill
// the fields.
Item {
    id: generalTab

    // The orders view whose form model these fields edit.
    property var view: null

    readonly property bool isEn: view ? view.isEn === true : false
    readonly property alias custPopup: custPopup
    readonly property alias scroller: scroller

    function str(v) {
        return (v === undefined || v === null) ? "" : String(v)
    }

    function setForm(name, value) {
        if (view)
            view[name] = value
    }

    function tr(vi, en) {
        return isEn ? en : vi
    }

    function onCustomerCodeEdited(text) {
        setForm("formCustomerCode", text.toUpperCase())
        const found = (view && view.lookupCustomerByCode) ? view.lookupCustomerByCode(text) : null
        // A code that matches no loaded customer must not leave the previous
        // customer linked under another code.
        setForm("formCustomerId", found ? str(found.id) : "")
        setForm("formCustomerName", found ? str(found.name) : "")
        custPopup.open = text.trim() !== ""
    }

    function onCustomerNameEdited(text) {
        setForm("formCustomerName", text)
        setForm("formCustomerId", "")
        custPopup.open = text.trim().length >= 2
    }

    function pickCustomer(c) {
        setForm("formCustomerId", str(c ? c.id : undefined))
        setForm("formCustomerCode", custPopup.customerCode(c))
        setForm("formCustomerName", str(c ? c.name : undefined))
        custPopup.open = false
    }

    // Keeps the field that has just taken the focus inside the visible part
    // of the scrolling area.
    function reveal(item) {
        const top = item.mapToItem(content, 0, 0).y
        const bottom = top + item.height
        if (top < scroller.contentY)
            scroller.contentY = Math.max(0, top - 4)
        else if (bottom > scroller.contentY + scroller.height)
            scroller.contentY = Math.min(Math.max(0, scroller.contentHeight - scroller.height),
                                         bottom - scroller.height + 4)
    }

    Component.onCompleted: {
        const chain = [noBox, dateBox, custCodeBox, custNameBox,
                       depotPickupBox, loadingBox, unloadingBox, depotDropBox,
                       contTypeBox, contNoBox, sealBox, lineBox, weightBox,
                       truckBox, driverBox, phoneBox, notesBox]
        for (let i = 0; i < chain.length; ++i) {
            const box = chain[i]
            box.prevBox = i > 0 ? chain[i - 1] : null
            box.nextBox = i + 1 < chain.length ? chain[i + 1] : null
            const input = box.input
            input.activeFocusChanged.connect(function() {
                if (input && input.activeFocus)
                    generalTab.reveal(box)
            })
        }
    }

    component Caption: Text {
        width: parent ? parent.width : 0
        font.pixelSize: 10
        font.bold: true
        color: "#334155"
        elide: Text.ElideRight
    }

    component SectionTitle: Text {
        width: parent ? parent.width : 0
        font.pixelSize: 10
        font.bold: true
        color: "#1e40af"
        elide: Text.ElideRight
    }

    component Divider: Rectangle {
        width: parent ? parent.width : 0
        height: 1
        color: "#e2e8f0"
    }

    Flickable {
        id: scroller
        objectName: "generalTabScroller"
        anchors.fill: parent
        anchors.margins: 10
        clip: true
        contentWidth: width
        contentHeight: content.height
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: content
            width: scroller.width
            spacing: 8

            // Order and customer.
            Row {
                id: orderRow
                width: parent.width
                spacing: 10

                Column {
                    width: Math.floor(orderRow.width * 0.22)
                    spacing: 3
                    Caption { text: generalTab.tr("Mã vận đơn (Order No) *", "Order No *") }
                    OrderFieldBox {
                        id: noBox
                        width: parent.width
                        inputName: "ordNoInput"
                        color: "#f8fafc"
                        boldText: true
                        upperCase: true
                        value: generalTab.str(generalTab.view ? generalTab.view.formOrderNo : "")
                        onEdited: function(text) { generalTab.setForm("formOrderNo", text) }
                    }
                }

                Column {
                    width: Math.floor(orderRow.width * 0.18)
                    spacing: 3
                    Caption { text: generalTab.tr("Ngày lập đơn *", "Order Date *") }
                    OrderFieldBox {
                        id: dateBox
                        width: parent.width
                        inputName: "ordDateInput"
                        value: generalTab.str(generalTab.view ? generalTab.view.formOrderDate : "")
                        onEdited: function(text) { generalTab.setForm("formOrderDate", text) }
                    }
                }

                Column {
                    id: customerColumn
                    width: Math.max(0, orderRow.width - 2 * Math.floor(orderRow.width * 0.18)
                                    - Math.floor(orderRow.width * 0.22) - 30)
                    spacing: 3
                    Caption {
                        text: generalTab.tr("Khách hàng & Đối tác vận chuyển (Mã & Tên) *",
                                            "Customer / Partner (Code & Name) *")
                    }
                    Item {
                        width: parent.width
                        height: 26
                        OrderFieldBox {
                            id: custCodeBox
                            width: 110
                            inputName: "ordCustCodeInput"
                            boldText: true
                            upperCase: true
                            textColor: "#1d4ed8"
                            placeholder: generalTab.tr("Mã KH...", "Code...")
                            value: generalTab.str(generalTab.view ? generalTab.view.formCustomerCode : "")
                            onEdited: function(text) { generalTab.onCustomerCodeEdited(text) }
                        }
                        OrderFieldBox {
                            id: custNameBox
                            x: 116
                            width: Math.max(0, parent.width - 116)
                            inputName: "ordCustNameInput"
                            placeholder: generalTab.tr("Nhập mã hoặc tên khách hàng...",
                                                       "Type code or customer name...")
                            value: generalTab.str(generalTab.view ? generalTab.view.formCustomerName : "")
                            onEdited: function(text) { generalTab.onCustomerNameEdited(text) }
                        }
                    }
                    OrderCustomerDropdown {
                        id: custPopup
                        objectName: "ordCustPopup"
                        width: parent.width
                        codeText: custCodeBox.input.text
                        nameText: custNameBox.input.text
                        customers: generalTab.view && generalTab.view.customersList
                                   ? generalTab.view.customersList : []
                        onPicked: function(customer) { generalTab.pickCustomer(customer) }
                    }
                }

                Column {
                    width: Math.floor(orderRow.width * 0.18)
                    spacing: 3
                    Caption { text: "Trạng thái vận đơn" }
                    Rectangle {
                        width: parent.width
                        height: 26
                        radius: 3
                        color: "#f8fafc"
                        border.width: 1
                        border.color: "#cbd5e1"
                        Text {
                            objectName: "ordStatusDisplay"
                            textFormat: Text.PlainText
                            anchors.fill: parent
                            anchors.margins: 4
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                            font.pixelSize: 11
                            font.bold: true
                            color: "#1e40af"
                            text: generalTab.str(generalTab.view ? generalTab.view.formStatus : "")
                        }
                    }
                }
            }

            // The route, in the order the truck drives it.
            Divider {}
            SectionTitle {
                text: "LỘ TRÌNH VẬN TẢI 4 ĐIỂM (CẤP RỖNG ➔ BỐC HÀNG ➔ HẠ BÃI / GIAO ➔ TRẢ RỖNG)"
            }
            Row {
                id: routeRow1
                width: parent.width
                spacing: 10
                Column {
                    width: Math.floor((routeRow1.width - 10) / 2)
                    spacing: 3
                    Caption { text: generalTab.tr("1. Điểm lấy vỏ / Cấp rỗng (Depot)", "1. Empty Pickup (Depot)") }
                    OrderFieldBox {
                        id: depotPickupBox
                        width: parent.width
                        inputName: "ordDepotPickupInput"
                        value: generalTab.str(generalTab.view ? generalTab.view.formDepotPickup : "")
                        onEdited: function(text) { generalTab.setForm("formDepotPickup", text) }
                    }
                }
                Column {
                    width: Math.floor((routeRow1.width - 10) / 2)
                    spacing: 3
                    Caption { text: generalTab.tr("2. Điểm đóng hàng / Nơi bốc (Shipper) *", "2. Loading / Shipper *") }
                    OrderFieldBox {
                        id: loadingBox
                        width: parent.width
                        inputName: "ordLoadingInput"
                        value: generalTab.str(generalTab.view ? generalTab.view.formPickupLocation : "")
                        onEdited: function(text) { generalTab.setForm("formPickupLocation", text) }
                    }
                }
            }
            Row {
                id: routeRow2
                width: parent.width
                spacing: 10
                Column {
                    width: Math.floor((routeRow2.width - 10) / 2)
                    spacing: 3
                    Caption {
                        text: generalTab.tr("3. Điểm hạ hàng / Nơi giao (Consignee/Port) *",
                                            "3. Unloading / Consignee / Port *")
                    }
                    OrderFieldBox {
                        id: unloadingBox
                        width: parent.width
                        inputName: "ordUnloadingInput"
                        value: generalTab.str(generalTab.view ? generalTab.view.formDeliveryLocation : "")
                        onEdited: function(text) { generalTab.setForm("formDeliveryLocation", text) }
                    }
                }
                Column {
                    width: Math.floor((routeRow2.width - 10) / 2)
                    spacing: 3
                    Caption { text: generalTab.tr("4. Điểm hạ vỏ rỗng (Depot trả cont)", "4. Empty Return (Depot)") }
                    OrderFieldBox {
                        id: depotDropBox
                        width: parent.width
                        inputName: "ordDepotDropInput"
                        value: generalTab.str(generalTab.view ? generalTab.view.formDepotDrop : "")
                        onEdited: function(text) { generalTab.setForm("formDepotDrop", text) }
                    }
                }
            }

            // The container; the vehicle row below shares its title.
            Divider {}
            SectionTitle {
                text: generalTab.tr("QUY CÁCH CONTAINER, NIÊM CHÌ & PHƯƠNG TIỆN ĐIỀU PHỐI",
                                    "CONTAINER, SEAL & DISPATCH VEHICLE SPECS")
            }
            Row {
                id: containerRow
                width: parent.width
                spacing: 10
                Column {
                    width: Math.floor(containerRow.width * 0.16)
                    spacing: 3
                    Caption { text: generalTab.tr("Loại Cont / Xe", "Cont / Truck Type") }
                    OrderFieldBox {
                        id: contTypeBox
                        width: parent.width
                        inputName: "ordContTypeInput"
                        value: generalTab.str(generalTab.view ? generalTab.view.formContainerType : "")
                        onEdited: function(text) { generalTab.setForm("formContainerType", text) }
                    }
                }
                Column {
                    width: Math.floor(containerRow.width * 0.20)
                    spacing: 3
                    Caption { text: "Số Container (Cont No.)" }
                    OrderFieldBox {
                        id: contNoBox
                        width: parent.width
                        inputName: "ordContNoInput"
                        upperCase: true
                        value: generalTab.str(generalTab.view ? generalTab.view.formContainerNo : "")
                        onEdited: function(text) { generalTab.setForm("formContainerNo", text) }
                    }
                }
                Column {
                    width: Math.floor(containerRow.width * 0.18)
                    spacing: 3
                    Caption { text: "Số Chì (Seal No.)" }
                    OrderFieldBox {
                        id: sealBox
                        width: parent.width
                        inputName: "ordSealNoInput"
                        upperCase: true
                        value: generalTab.str(generalTab.view ? generalTab.view.formSealNo : "")
                        onEdited: function(text) { generalTab.setForm("formSealNo", text) }
                    }
                }
                Column {
                    width: Math.floor(containerRow.width * 0.18)
                    spacing: 3
                    Caption { text: "Hãng tàu (Line)" }
                    OrderFieldBox {
                        id: lineBox
                        width: parent.width
                        inputName: "ordLineInput"
                        value: generalTab.str(generalTab.view ? generalTab.view.formShippingLine : "")
                        onEdited: function(text) { generalTab.setForm("formShippingLine", text) }
                    }
                }
                Column {
                    width: Math.max(0, containerRow.width - Math.floor(containerRow.width * 0.16)
                                    - Math.floor(containerRow.width * 0.20)
                                    - 2 * Math.floor(containerRow.width * 0.18) - 40)
                    spacing: 3
                    Caption { text: "Trọng lượng (Gross Wt)" }
                    OrderFieldBox {
                        id: weightBox
                        width: parent.width
                        inputName: "ordWeightInput"
                        value: generalTab.str(generalTab.view ? generalTab.view.formWeight : "")
                        onEdited: function(text) { generalTab.setForm("formWeight", text) }
                    }
                }
            }

            // Dispatch vehicle and notes.
            Row {
                id: vehicleRow
                width: parent.width
                spacing: 10
                Column {
                    width: Math.floor(vehicleRow.width * 0.22)
                    spacing: 3
                    Caption { text: "Xe vận tải phụ trách" }
                    OrderFieldBox {
                        id: truckBox
                        width: parent.width
                        inputName: "ordTruckInput"
                        value: generalTab.str(generalTab.view ? generalTab.view.formTruckPlate : "")
                        onEdited: function(text) { generalTab.setForm("formTruckPlate", text) }
                    }
                }
                Column {
                    width: Math.floor(vehicleRow.width * 0.20)
                    spacing: 3
                    Caption { text: "Tài xế phụ trách" }
                    OrderFieldBox {
                        id: driverBox
                        width: parent.width
                        inputName: "ordDriverInput"
                        value: generalTab.str(generalTab.view ? generalTab.view.formDriverName : "")
                        onEdited: function(text) { generalTab.setForm("formDriverName", text) }
                    }
                }
                Column {
                    width: Math.floor(vehicleRow.width * 0.18)
                    spacing: 3
                    Caption { text: "Số điện thoại" }
                    OrderFieldBox {
                        id: phoneBox
                        width: parent.width
                        inputName: "ordPhoneInput"
                        value: generalTab.str(generalTab.view ? generalTab.view.formDriverPhone : "")
                        onEdited: function(text) { generalTab.setForm("formDriverPhone", text) }
                    }
                }
                Column {
                    width: Math.max(0, vehicleRow.width - Math.floor(vehicleRow.width * 0.22)
                                    - Math.floor(vehicleRow.width * 0.20)
                                    - Math.floor(vehicleRow.width * 0.18) - 30)
                    spacing: 3
                    Caption { text: "Ghi chú điều vận / Tuyến đường" }
                    OrderFieldBox {
                        id: notesBox
                        width: parent.width
                        inputName: "ordNotesInput"
                        value: generalTab.str(generalTab.view ? generalTab.view.formNotes : "")
                        onEdited: function(text) { generalTab.setForm("formNotes", text) }
                    }
                }
            }
        }
    }
}
