import QtQuick
import QtTest
import VeskVaroravudERP
import "qrc:/VeskVaroravudERP/qml/views/trucks/trucklogic.js" as Logic

// The fleet list's rules: rows and their fallbacks (the list's C++ rule, as
// the view shows them), the search, the form's fill and the CSV rows.
TestCase {
    name: "TrucksLogic"

    function test_rows_data() {
        return [
            { tag: "full", t: { id: 1, plateNumber: "51C-1", payloadCapacity: 30, driverName: "Hùng", driverPhone: "0901", status: "MAINTENANCE" },
              pos: 4, row: { id: 1, status: "MAINTENANCE", plateNumber: "51C-1", capacity: "30 Tấn", driverName: "Hùng", driverPhone: "0901" },
              form: { txtPlate: "51C-1", txtCapacity: "30", txtDriver: "Hùng", txtPhone: "0901", txtNotes: "", status: "MAINTENANCE" },
              csv: { plateNumber: "51C-1", driverName: "Hùng", phone: "0901", capacity: 30, status: "MAINTENANCE" } },
            { tag: "empty at 0", t: { id: 2 }, pos: 0,
              row: { id: 2, status: "ACTIVE", plateNumber: "29C-1000", capacity: "15 Tấn", driverName: "Nguyễn Văn Tài", driverPhone: "0909123456" },
              form: { txtPlate: "", txtCapacity: "15", txtDriver: "", txtPhone: "", txtNotes: "", status: "ACTIVE" },
              csv: { plateNumber: "29C-10000", driverName: "Tài xế Vesk", phone: Logic.EXPORT_PHONE, capacity: 15, status: "ACTIVE" } },
            // The record's own phone, never the sample number, as in the CSV.
            { tag: "capacity 15.5, phone only", t: { payloadCapacity: 15.5, phone: "0938 221 447", notes: "N" }, pos: 2,
              row: { status: "ACTIVE", plateNumber: "29C-1002", capacity: "15.5 Tấn", driverPhone: "0938 221 447" },
              form: { txtCapacity: "15.5", txtPhone: "", txtNotes: "N" },
              csv: { plateNumber: "29C-10002", phone: "0938 221 447", capacity: 15.5 } },
            { tag: "payload 0 falls to capacity in CSV only", t: { payloadCapacity: 0, capacity: 20, status: "active" }, pos: 1,
              row: { capacity: "15 Tấn", status: "active" }, form: { txtCapacity: "15", status: "active" },
              csv: { capacity: 20, status: "active" } },
            { tag: "text capacity as is", t: { payloadCapacity: "12,5" }, pos: 0,
              row: { capacity: "12,5 Tấn" }, form: { txtCapacity: "12,5" }, csv: { capacity: "12,5" } }
        ]
    }
    RecordListModel { id: truckRows; rule: "trucks" }
    function test_rows(data) {
        const list = []
        for (let i = 0; i < data.pos; ++i)
            list.push({ plateNumber: "X" })
        list.push(data.t)
        truckRows.setRecords(list)
        const row = truckRows.rowAt(data.pos)
        for (const k in data.row)
            compare(row[k], data.row[k], "row " + k)
        const f = Logic.formFromTruck(data.t)
        for (const k in data.form)
            compare(f[k], data.form[k], "form " + k)
        const csv = Logic.exportRows(list)[data.pos]
        for (const k in data.csv)
            compare(csv[k], data.csv[k], "csv " + k)
    }

    function test_search_data() {
        const list = [
            { plateNumber: "29C-456.78", driverName: "Nguyễn Văn Hùng", driverPhone: "0983" },
            {},
            { plateNumber: "51C-1", phone: "0938 221", driverName: "" }
        ]
        return [
            { tag: "trimmed any case", list: list, q: " 29c ", want: [0] },
            { tag: "accents ignored", list: list, q: "nguyen", want: [0] },
            { tag: "accented", list: list, q: "nguyễn", want: [0] },
            { tag: "phone under its other name", list: list, q: "221", want: [2] },
            { tag: "generated plate not searched", list: list, q: "29c-1001", want: [] },
            { tag: "sample driver not searched", list: list, q: "nguyễn văn tài", want: [] },
            { tag: "empty", list: list, q: "", want: [0, 1, 2] }
        ]
    }
    // The search as the view runs it: its proxy over the trucks' model,
    // picking the trucks and their rows by position.
    RecordListModel { id: truckRecords; rule: "trucks" }
    RecordFilterProxy { id: truckSearch; source: truckRecords; searchKeys: Logic.SEARCH_KEYS }
    function filterTrucks(list, q) {
        truckRecords.setRecords(list)
        truckSearch.searchText = q
        const at = Array.from(truckSearch.sourceRows)
        return { filtered: at.map(i => list[i]), rows: at.map(i => truckRecords.rowAt(i)) }
    }
    function test_search(data) {
        const r = filterTrucks(data.list, data.q)
        compare(r.filtered.map(t => data.list.indexOf(t)), data.want)
        compare(r.rows.length, data.want.length)
        // The fallback plate keeps the whole list's position.
        if (data.want.indexOf(1) >= 0)
            compare(r.rows[data.want.indexOf(1)].plateNumber, "29C-1001")
    }

    function test_export_columns() {
        compare(Logic.exportColumns().map(c => c.key), ["plateNumber", "driverName", "phone", "capacity", "status"])
        compare(Logic.exportColumns().map(c => c.title), ["Biển số xe", "Họ tên tài xế", "Số điện thoại", "Tải trọng (Tấn)", "Trạng thái"])
        compare(Logic.exportRows([]), [])
    }
}
