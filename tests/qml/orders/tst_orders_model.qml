import QtQuick
import QtTest
import "qrc:/VeskVaroravudERP/qml/views/orders/orderlogic.js" as OrderLogic
import "qrc:/VeskVaroravudERP/qml/views/orders/orderpacking.js" as Packing
import "qrc:/VeskVaroravudERP/qml/views/orders/ordervehicle.js" as Vehicle
import "qrc:/VeskVaroravudERP/qml/views/orders/orderlistlogic.js" as ListLogic
import "orderrules.js" as RowRules

// The order record and form model, and the list side: rows, filter, maps,
// toolbar gates.
TestCase {
    name: "OrdersModel"

    function baseForm(extra) {
        const f = OrderLogic.newOrderForm(new Date(2025, 5, 14), 0)
        f.formPickupLocation = "P"
        f.formDeliveryLocation = "U"
        for (const k in extra)
            f[k] = extra[k]
        return f
    }

    // ---- Route tags ------------------------------------------------------

    function test_route_round_trip_data() {
        return [
            { tag: "both depots", depotP: "D", place: "P", unload: "U", depotR: "R",
              pickup: "[Lấy rỗng: D] P", delivery: "U [Trả rỗng: R]" },
            { tag: "depots trimmed", depotP: "  Depot A ", place: " Kho B ", unload: "Cảng C ", depotR: " Depot D",
              pickup: "[Lấy rỗng: Depot A] Kho B", delivery: "Cảng C [Trả rỗng: Depot D]" },
            { tag: "no depots no tags", depotP: " ", place: "P", unload: "U", depotR: "",
              pickup: "P", delivery: "U" }
        ]
    }
    function test_route_round_trip(data) {
        const pickup = Packing.composePickup(data.depotP, data.place)
        const delivery = Packing.composeDelivery(data.unload, data.depotR)
        compare(pickup, data.pickup)
        compare(delivery, data.delivery)
        const f = OrderLogic.formFromOrder({ pickupLocation: pickup, deliveryLocation: delivery }, "2025-06-14", 25000)
        compare([f.formDepotPickup, f.formPickupLocation, f.formDeliveryLocation, f.formDepotDrop],
                [data.depotP.trim(), data.place.trim(), data.unload.trim(), data.depotR.trim()])
    }

    function test_route_tag_reading_data() {
        return [
            { tag: "other case no blank", raw: "[LẤY RỖNG:D1]P1", depot: "D1", place: "P1" },
            { tag: "tag behind place", raw: "P1 [lấy rỗng: D1]", depot: "D1", place: "P1" },
            { tag: "two tags lose only the first", raw: "[Lấy rỗng: A] P [Lấy rỗng: B]", depot: "A", place: "P [Lấy rỗng: B]" },
            { tag: "no tag untrimmed", raw: "  P  ", depot: "", place: "  P  " }
        ]
    }
    function test_route_tag_reading(data) {
        const f = OrderLogic.formFromOrder({ pickupLocation: data.raw, deliveryLocation: "[trả RỖNG: R] U" }, "2025-06-14", 25000)
        compare(f.formDepotPickup, data.depot)
        compare(f.formPickupLocation, data.place)
        compare([f.formDepotDrop, f.formDeliveryLocation], ["R", "U"], "return tag at the start")
    }

    // ---- Packed cargo text -------------------------------------------------

    function test_cargo_round_trip() {
        const v = { containerType: "40'HC", containerNo: " ABCU1234567 ", sealNo: "S9", shippingLine: "MSC", weight: "22 tấn" }
        const text = Packing.composeCargo(v, "")
        compare(text, "40'HC | Cont: ABCU1234567 | Seal: S9 | Hãng tàu: MSC | TL: 22 tấn")
        const back = Packing.parseCargo(text)
        compare([back.containerType, back.containerNo, back.sealNo, back.shippingLine, back.weight],
                ["40'HC", "ABCU1234567", "S9", "MSC", "22 tấn"])
        compare(Packing.composeCargo({ containerType: "", containerNo: "N" }, ""), " | Cont: N")
        compare(Packing.composeCargo({ containerType: "", containerNo: " ", sealNo: "" }, ""), "")
    }

    function test_cargo_reading_data() {
        return [
            { tag: "type starting with Cont: is a number", raw: "Cont: X1", type: "", no: "X1" },
            { tag: "last type wins", raw: "40'HC | xe tải | CONT 20", type: "CONT 20", no: "" },
            { tag: "later label wins", raw: "20'DC | cont: A | Cont: B", type: "20'DC", no: "B" },
            { tag: "unknown pieces skipped", raw: "hello | | 45'RF", type: "45'RF", no: "" }
        ]
    }
    function test_cargo_reading(data) {
        const r = Packing.parseCargo(data.raw)
        compare(r.containerType, data.type)
        compare(r.containerNo, data.no)
    }

    function test_cargo_free_description_kept_but_never_grows_data() {
        return [
            { tag: "free text survives", stored: "Hàng khô", v: { containerType: "20'DC" }, expected: "20'DC | Hàng khô" },
            { tag: "free text alone", stored: "Hàng khô", v: {}, expected: "Hàng khô" },
            { tag: "composed text without number not repeated", stored: "40'HC | Seal: S1",
              v: { containerType: "40'HC", sealNo: "S1" }, expected: "40'HC | Seal: S1" },
            { tag: "text with Cont: never appended whole", stored: "20'DC | Cont: A | Gạo",
              v: { containerType: "20'DC", containerNo: "B" }, expected: "20'DC | Cont: B | Gạo" }
        ]
    }
    function test_cargo_free_description_kept_but_never_grows(data) {
        const once = Packing.composeCargo(data.v, data.stored)
        compare(once, data.expected)
        // Loading the saved text and saving unchanged gives the same text.
        const f = OrderLogic.formFromOrder({ cargoDescription: once }, "2025-06-14", 25000)
        const twice = Packing.composeCargo({ containerType: f.formContainerType, containerNo: f.formContainerNo,
                                                sealNo: f.formSealNo, shippingLine: f.formShippingLine,
                                                weight: f.formWeight }, f.formCargoDescription)
        compare(twice, once)
    }

    // ---- Order numbers and dates -------------------------------------------

    function test_order_numbers_data() {
        return [
            { tag: "none loaded", date: new Date(2025, 5, 30, 23, 59), count: 0, expected: "SWO2506001" },
            { tag: "seven loaded", date: new Date(2025, 5, 1), count: 7, expected: "SWO2506008" },
            { tag: "hundred loaded", date: new Date(2025, 5, 1), count: 100, expected: "SWO2506101" },
            { tag: "january", date: new Date(2030, 0, 1, 0, 0, 1), count: 9, expected: "SWO3001010" },
            // The list is capped: the highest number of the month goes on.
            { tag: "capped list", date: new Date(2025, 5, 1), count: 100,
              numbers: ["SWO2506150", "SWO2506149", "SWO2506051"], expected: "SWO2506151" },
            { tag: "four digits", date: new Date(2025, 5, 1), count: 2,
              numbers: ["swo25061203 ", "SWO2506007"], expected: "SWO25061204" },
            { tag: "count higher", date: new Date(2025, 5, 1), count: 100,
              numbers: ["SWO2506012"], expected: "SWO2506101" },
            { tag: "other months and forms", date: new Date(2025, 5, 1), count: 3,
              numbers: ["SWO2505900", "SWO250699", "SWO2506A12", "X-SWO2506500", "", null], expected: "SWO2506004" }
        ]
    }
    function test_order_numbers(data) {
        compare(OrderLogic.nextOrderNumber(data.date, data.count, data.numbers), data.expected)
    }

    function test_truck_for_plate_data() {
        const trucks = [{ id: "t1", plateNumber: "51C-123.45" }, { id: "t2", plateNumber: "29C 456.78" }, null]
        return [
            { tag: "exact", trucks: trucks, plate: "51C-123.45", expected: "t1" },
            { tag: "case and outer blanks", trucks: trucks, plate: "  51c-123.45 ", expected: "t1" },
            { tag: "blanks inside", trucks: trucks, plate: "29c456.78", expected: "t2" },
            { tag: "space for the dash", trucks: trucks, plate: "51C 123.45", expected: "t1" },
            { tag: "no separators", trucks: trucks, plate: "51c12345", expected: "t1" },
            { tag: "dots and dashes anywhere", trucks: trucks, plate: "29-C.456-78", expected: "t2" },
            { tag: "none", trucks: trucks, plate: "51C-123.46", expected: null },
            { tag: "blank", trucks: trucks, plate: "   ", expected: null },
            { tag: "no fleet", trucks: null, plate: "51C-123.45", expected: null }
        ]
    }
    function test_truck_for_plate(data) {
        const t = Vehicle.truckForPlate(data.trucks, data.plate)
        compare(t ? t.id : null, data.expected)
    }

    // A typed plate and the vehicle fields: a fleet truck brings its driver
    // and phone; no match drops the truck and what came from it, keeps what
    // the user typed, and is said.
    function test_after_plate_edit_data() {
        const trucks = [{ id: "t1", plateNumber: "51C-123.45", driverName: "Hùng", driverPhone: "0901" },
                        { id: "t2", plateNumber: "51D-678.90", driverName: "Tuấn", driverPhone: "0912" }]
        return [
            { tag: "match", plate: "51d 678.90", prev: "t1", driver: "Hùng", phone: "0901",
              expected: { truckId: "t2", driverName: "Tuấn", driverPhone: "0912", unmatched: false } },
            { tag: "no match clears the previous truck's driver and phone", plate: "99Z", prev: "t1", driver: "Hùng", phone: "0901",
              expected: { truckId: "", driverName: "", driverPhone: "", unmatched: true } },
            { tag: "no match keeps a typed driver", plate: "99Z", prev: "t1", driver: "Bình", phone: "0901",
              expected: { truckId: "", driverName: "Bình", driverPhone: "", unmatched: true } },
            { tag: "no previous truck keeps both", plate: "99Z", prev: "", driver: "Hùng", phone: "0901",
              expected: { truckId: "", driverName: "Hùng", driverPhone: "0901", unmatched: true } },
            { tag: "cleared plate says nothing", plate: " ", prev: "t2", driver: "Tuấn", phone: "0912",
              expected: { truckId: "", driverName: "", driverPhone: "", unmatched: false } }
        ].map(row => Object.assign({ trucks: trucks }, row))
    }
    function test_after_plate_edit(data) {
        compare(Vehicle.afterPlateEdit(data.trucks, data.plate, data.prev, data.driver, data.phone), data.expected)
    }

    function test_new_order_form() {
        const f = OrderLogic.newOrderForm(new Date(2025, 11, 31, 23, 59, 59), 3)
        compare([f.formOrderNo, f.formOrderDate, f.formStatus, f.formCurrency, f.formExchangeRate],
                ["SWO2512004", "2025-12-31", "PENDING", "VND", 1])
        compare([f.formCustomerId, f.formPickupLocation, f.formContainerNo, f.formCargoDescription, f.formNotes], ["", "", "", "", ""])
        compare(f.chargesList, [])
    }

    // ---- Loading an order ------------------------------------------------

    function test_form_from_nested_order() {
        const f = OrderLogic.formFromOrder({
            id: "o1", orderCode: "OC1", orderDate: "2025-03-04T10:00:00.000Z", customerId: "flat-c",
            customer: { id: "nest-c", code: "KH01", name: "Alpha" }, customerName: "Flat name",
            truck: { id: "t1", plateNumber: "51C-123", driverName: "Nested driver", driverPhone: "090" },
            plateNumber: "flat-plate", driverName: "Flat driver", status: "IN_TRANSIT", exchangeRate: 0,
            notes: "n", origin: "Origin only", destination: "Dest only",
            charges: [{ unitPrice: 100 }]
        }, "2025-06-14", 25000)
        compare([f.formOrderNo, f.formOrderDate, f.formCustomerId, f.formCustomerCode, f.formCustomerName],
                ["OC1", "2025-03-04", "flat-c", "KH01", "Alpha"])
        compare([f.formTruckId, f.formTruckPlate, f.formDriverName, f.formDriverPhone],
                ["t1", "51C-123", "Flat driver", "090"])
        compare([f.formStatus, f.formCurrency, f.formExchangeRate, f.formNotes], ["IN_TRANSIT", "VND", 1, "n"])
        compare([f.formPickupLocation, f.formDeliveryLocation], ["Origin only", "Dest only"])
        compare(f.chargesList.length, 1)
        compare([f.chargesList[0].customerId, f.chargesList[0].customerCode], ["flat-c", "KH01"])
    }

    function test_form_from_bare_order() {
        const f = OrderLogic.formFromOrder({ customerName: "Flat", plateNumber: "P1" }, "2025-06-14", 25000)
        compare([f.formOrderNo, f.formOrderDate, f.formCustomerCode, f.formCustomerName, f.formTruckPlate, f.formStatus],
                ["", "2025-06-14", "", "Flat", "P1", "PENDING"])
        compare(f.formPickupLocation, OrderLogic.DEFAULT_PICKUP_PLACE)
        verify(f.formPickupLocation !== "")
        compare(f.formDeliveryLocation, "")
        compare(f.chargesList, [])
    }

    // ---- Save payload --------------------------------------------------------

    function test_payload() {
        const f = baseForm({ formOrderNo: "  swo2506001 ", formDepotPickup: " D ", formDepotDrop: "R", formNotes: " note ",
                             formCustomerId: "cu-1", formTruckId: "", formContainerType: "20'DC", formContainerNo: "n1",
                             formExchangeRate: 0, formOrderDate: " 2025-06-14 " })
        const r = OrderLogic.buildOrderPayload(f, [])
        verify(r.ok)
        compare(r.payload, {
            orderNo: "SWO2506001", customerId: "cu-1", truckId: null, status: "PENDING", orderDate: "2025-06-14",
            pickupLocation: "[Lấy rỗng: D] P", deliveryLocation: "U [Trả rỗng: R]",
            cargoDescription: "20'DC | Cont: n1", currencyCode: "VND", exchangeRate: 1, notes: "note", charges: []
        })
    }

    function test_payload_refused_data() {
        return [
            { tag: "no order number", extra: { formOrderNo: "   " } },
            { tag: "blank loading place", extra: { formPickupLocation: "  " } },
            { tag: "blank unloading place", extra: { formDeliveryLocation: "" } }
        ]
    }
    function test_payload_refused(data) {
        verify(!OrderLogic.buildOrderPayload(baseForm(data.extra), []).ok)
    }

    // The order date goes out as yyyy-MM-dd whatever form it was typed in,
    // or the save is refused and says why (never "20/12/2026" as typed).
    function test_payload_order_date_data() {
        return [
            { tag: "dd/MM/yyyy", typed: "20/12/2026", sent: "2026-12-20" },
            { tag: "d/M/yyyy", typed: "5/1/2026", sent: "2026-01-05" },
            { tag: "yyyy-MM-dd", typed: "2026-12-20", sent: "2026-12-20" },
            { tag: "backend date-time", typed: "2026-12-20T00:00:00.000Z", sent: "2026-12-20" },
            { tag: "blanks around", typed: " 20/12/2026 ", sent: "2026-12-20" },
            { tag: "empty", typed: "", vi: "Vui lòng nhập ngày (dd/MM/yyyy hoặc yyyy-MM-dd).",
              en: "Please enter a date (dd/MM/yyyy or yyyy-MM-dd)." },
            { tag: "no such day", typed: "31/02/2026", vi: "Ngày \"31/02/2026\" không có trên lịch.",
              en: "\"31/02/2026\" is not a day of the calendar." },
            { tag: "two-digit year", typed: "20/12/26",
              vi: "\"20/12/26\" không phải là ngày: hãy nhập dd/MM/yyyy hoặc yyyy-MM-dd.",
              en: "\"20/12/26\" is not a date: type dd/MM/yyyy or yyyy-MM-dd." },
            { tag: "words", typed: "hôm nay",
              vi: "\"hôm nay\" không phải là ngày: hãy nhập dd/MM/yyyy hoặc yyyy-MM-dd.",
              en: "\"hôm nay\" is not a date: type dd/MM/yyyy or yyyy-MM-dd." }
        ]
    }
    function test_payload_order_date(data) {
        const f = baseForm({ formOrderNo: "SWO1", formOrderDate: data.typed })
        const vi = OrderLogic.buildOrderPayload(f, [], false)
        const en = OrderLogic.buildOrderPayload(f, [], true)
        if (data.sent !== undefined) {
            verify(vi.ok)
            compare(vi.payload.orderDate, data.sent)
        } else {
            verify(!vi.ok)
            compare(vi.field, "formOrderDate")
            compare(vi.message, data.vi)
            compare(en.message, data.en)
        }
    }

    // A stored order whose date was kept as typed shows it as a day.
    function test_form_reads_typed_stored_date() {
        compare(OrderLogic.formFromOrder({ orderDate: "20/12/2026" }, "2026-12-01", 25000).formOrderDate, "2026-12-20")
        compare(OrderLogic.formFromOrder({ orderDate: "2026-12-20T17:00:00.000Z" }, "", 25000).formOrderDate,
                "2026-12-20")
    }

    // ---- List rows and filter ------------------------------------------------

    readonly property var orders: [
        { id: "1", orderNo: "SWO2506001", status: "PENDING", orderDate: "2025-06-01T08:00:00Z",
          customer: { name: "Alpha Logistics" }, truck: { plateNumber: "51C-11111" },
          pickupLocation: "[Lấy rỗng: Depot Tân Cảng] Kho A", deliveryLocation: "Cảng B [Trả rỗng: ICD Phước Long]",
          totalSellingAmount: 1500000, totalBuyingAmount: 1200000, profitAmount: 0 },
        { id: "2", orderCode: "OC2", status: "IN_TRANSIT", customerName: "Beta", plateNumber: "29H-2",
          pickupLocation: "[lấy rỗng: x] Kho C", deliveryLocation: "Cảng D", totalSellingAmount: "100", profitAmount: 40 },
        { id: "3", origin: "Origin Z", destination: "Dest Z", customer: {}, truck: {} },
        { id: "4", status: "COMPLETED", code: "SWO1003" }
    ]

    function test_rows() {
        const rows = RowRules.filterOrders(orders, "", "").rows
        compare(rows.length, 4)
        compare(rows[0], { id: "1", status: "PENDING", orderNo: "SWO2506001", orderDate: "2025-06-01",
                           customerName: "Alpha Logistics", truckPlate: "51C-11111", route: "Kho A → Cảng B",
                           sellingText: "1,500,000 ₫", buyingText: "1,200,000 ₫", profitText: "300,000 ₫" })
        compare([rows[1].orderNo, rows[1].customerName, rows[1].truckPlate, rows[1].route, rows[1].profitText],
                ["OC2", "Beta", "29H-2", "[lấy rỗng: x] Kho C → Cảng D", "40 ₫"])
        compare([rows[2].orderNo, rows[2].status, rows[2].customerName, rows[2].truckPlate, rows[2].orderDate],
                ["SWO1002", "PENDING", "", "", ""])
        compare(rows[2].route, RowRules.DEFAULT_ROUTE_ORIGIN + " → " + RowRules.DEFAULT_ROUTE_DESTINATION)
        compare([rows[3].orderNo, rows[3].customerName, rows[3].truckPlate],
                ["SWO1003", RowRules.DEFAULT_CUSTOMER_NAME, RowRules.DEFAULT_TRUCK_PLATE])
    }

    function test_filter_data() {
        return [
            { tag: "all", q: "", s: "", ids: ["1", "2", "3", "4"] },
            { tag: "pending chip skips missing status", q: "", s: "PENDING", ids: ["1"] },
            { tag: "in transit", q: "", s: "IN_TRANSIT", ids: ["2"] },
            { tag: "depot name found", q: "  TÂN CẢNG ", s: "", ids: ["1"] },
            { tag: "origin searched", q: "origin z", s: "", ids: ["3"] },
            { tag: "plate", q: "29h", s: "", ids: ["2"] },
            { tag: "fallback code field", q: "swo1003", s: "", ids: ["4"] },
            { tag: "generated number not searched", q: "swo1002", s: "", ids: [] },
            { tag: "accents kept", q: "tan cang", s: "", ids: [] },
            { tag: "search and chip", q: "kho", s: "IN_TRANSIT", ids: ["2"] }
        ]
    }
    function test_filter(data) {
        const r = RowRules.filterOrders(orders, data.q, data.s)
        compare(r.filtered.map(o => o.id), data.ids)
        compare(r.rows.map(o => o.id), data.ids)
    }

    function test_generated_number_uses_whole_list_position() {
        const r = RowRules.filterOrders(orders, "", "")
        compare(RowRules.filterOrders(orders, "origin", "").rows[0].orderNo, r.rows[2].orderNo)
    }

    function test_maps_and_lookups() {
        const customers = ListLogic.buildCustomerMap([
            { id: "a", customerCode: " kh01 ", name: "First" },
            { id: "b", code: "KH01", name: "Second" },
            { id: "c", name: "No code" },
            { id: "d", customerCode: "", code: "kh02", name: "By code" }
        ])
        compare(ListLogic.lookupCustomer(customers, " Kh01").id, "b", "later wins")
        compare(ListLogic.lookupCustomer(customers, "KH02").id, "d")
        compare(ListLogic.lookupCustomer(customers, "KH0"), null, "no prefix match")
        compare(ListLogic.lookupCustomer(customers, ""), null)
        compare(ListLogic.lookupCustomer(customers, undefined), null)
        compare(ListLogic.lookupCustomer(customers, "constructor"), null)
        const fares = ListLogic.buildFareMap([{ code: "trg", name: "Trucking" }, { code: "", name: "x" },
                                              { code: "LON" }, { code: "TRG", name: "Trucking 2" }])
        compare(ListLogic.lookupFare(fares, " trg "), "Trucking 2")
        compare(ListLogic.lookupFare(fares, "LON"), "")
        compare(ListLogic.lookupFare(fares, "NOPE"), "")
    }

    // [New, Save, Export, status change]: only what the role grants.
    function test_toolbar_gates_data() {
        return [
            { tag: "admin", role: "ADMIN", perms: [], isNew: false, expected: [true, true, true, true] },
            { tag: "staff without permissions", role: "STAFF", perms: [], isNew: true,
              expected: [false, false, false, false] },
            { tag: "dispatcher without permissions", role: "DISPATCHER", perms: [], isNew: true,
              expected: [false, false, false, false] },
            { tag: "accountant may edit", role: "ACCOUNTANT", perms: ["edit"], isNew: false,
              expected: [false, true, false, true] },
            { tag: "edit right, new order", role: "ACCOUNTANT", perms: ["edit"], isNew: true,
              expected: [false, false, false, true] },
            { tag: "staff may create, new order", role: "STAFF", perms: ["create"], isNew: true,
              expected: [true, true, false, false] },
            { tag: "staff may create, order shown", role: "STAFF", perms: ["create"], isNew: false,
              expected: [true, false, false, false] },
            { tag: "dispatcher may export", role: "DISPATCHER", perms: ["export"], isNew: false,
              expected: [false, false, true, false] },
            { tag: "role code is case sensitive", role: "admin", perms: [], isNew: false,
              expected: [false, false, false, false] }
        ]
    }
    function test_toolbar_gates(data) {
        const g = ListLogic.toolbarGates(data.role, a => data.perms.indexOf(a) >= 0, data.isNew)
        compare([g.showNew, g.showSave, g.showExport, g.showStatus], data.expected)
    }

    function test_find_created() {
        const list = [{ id: 5, orderNo: "A" }, { id: "7", orderNo: "SWO2506002" }]
        compare(ListLogic.findCreated(list, "5", "X").orderNo, "A")
        compare(ListLogic.findCreated(list, null, "SWO2506002").id, "7")
        compare(ListLogic.findCreated(list, "99", "none"), null)
    }
}
