import QtQuick
import VeskVaroravudERP
import QtQuick.Controls

// First tab of the order form: order and customer, the four-point route, the
// container and the dispatch vehicle, in one scrolling column. Every field
// writes its form field on each edit by the user; loads and new orders only
// refill the fields.
Item {
    id: generalTab

    required property OrderForm form
    required property bool isEn
    required property var customers
    required property var customerByCode
    required property var trucks

    readonly property alias custPopup: orderSection.custPopup
    readonly property alias scroller: scroller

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

    // F1: the caret goes into the first field typed in (the order number is
    // the program's own and is passed by).
    function focusFirst() {
        scroller.contentY = 0
        orderSection.dateBox.takeFocus()
    }

    FormFocusChain {
        boxes: [orderSection.dateBox, orderSection.custCodeBox, orderSection.custNameBox,
                routeSection.depotPickupBox, routeSection.loadingBox, routeSection.unloadingBox,
                routeSection.depotDropBox,
                containerSection.contTypeBox, containerSection.contNoBox, containerSection.sealBox,
                containerSection.lineBox, containerSection.weightBox,
                vehicleSection.truckBox, vehicleSection.driverBox, vehicleSection.phoneBox,
                vehicleSection.notesBox]
        onFocused: box => generalTab.reveal(box)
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

            OrderCustomerSection {
                id: orderSection
                // Its suggestion list floats over the sections below.
                z: 1
                width: content.width
                form: generalTab.form
                isEn: generalTab.isEn
                customers: generalTab.customers
                customerByCode: generalTab.customerByCode
            }

            OrderRouteSection {
                id: routeSection
                width: content.width
                form: generalTab.form
                isEn: generalTab.isEn
            }

            OrderContainerSection {
                id: containerSection
                width: content.width
                form: generalTab.form
                isEn: generalTab.isEn
            }

            OrderVehicleSection {
                id: vehicleSection
                width: content.width
                form: generalTab.form
                trucks: generalTab.trucks
            }
        }
    }
}
