import QtQuick
import QtTest
import VeskVaroravudERP

// The view's search box and status chip as row-engine criteria, applied
// together with the column filters and the sort.
Item {
    id: root
    width: 1000
    height: 400

    Component {
        id: tableComponent
        VeskTable {
            width: 1000
            height: 400
            columns: [{ key: "code", title: "Mã" }, { key: "customer", title: "Khách hàng" },
                      { key: "status", title: "Trạng thái" }, { key: "amount", title: "Số tiền", type: "number" }]
            model: [
                { code: "DH-001", customer: "Công ty Đà Nẵng", status: "PENDING", amount: 1500000, note: "gấp" },
                { code: "DH-002", customer: "Vinamilk", status: "COMPLETED", amount: 200000, note: "" },
                { code: "DH-003", customer: "CÔNG TY ĐÀ NẴNG", status: "COMPLETED", amount: 50000, note: "" },
                { code: "DH-004", customer: "Hải Phòng Logistics", status: "PENDING", amount: 900000, note: "đà nẵng" },
                { code: "XX-005", customer: null, status: "", amount: "", note: "" }
            ]
        }
    }

    TestCase {
        name: "TableCriteria"

        function test_criteria_data() {
            return [
                { tag: "empty query shows all", search: "", expected: "0,1,2,3,4" },
                { tag: "blank query shows all", search: "   ", expected: "0,1,2,3,4" },
                { tag: "case-insensitive", search: "dh-00", expected: "0,1,2,3" },
                { tag: "Vietnamese upper and lower case", search: "đà nẵng", expected: "0,2" },
                { tag: "marks ignored", search: "da nang", expected: "0,2" },
                { tag: "search keys limit the columns", search: "đà", keys: ["note"], expected: "3" },
                { tag: "no keys: every column", search: "hải", expected: "3" },
                { tag: "chip", chip: "COMPLETED", expected: "1,2" },
                { tag: "chip and search", search: "đà", chip: "COMPLETED", expected: "2" },
                { tag: "chip, search and a column filter", search: "dh", chip: "PENDING",
                  filters: { amount: { numMode: "gte", numMin: "1000000" } }, expected: "0" },
                { tag: "sorted by amount, descending", search: "dh", sortKey: "amount", sortDir: "desc",
                  expected: "0,3,1,2" },
                { tag: "chip without key does nothing", chip: "PENDING", chipKey: "", expected: "0,1,2,3,4" }
            ]
        }

        function test_criteria(data) {
            const t = createTemporaryObject(tableComponent, root)
            t.searchKeys = data.keys !== undefined ? data.keys : []
            t.chipKey = data.chipKey !== undefined ? data.chipKey : "status"
            t.chipValue = data.chip || ""
            t.searchText = data.search || ""
            if (data.filters)
                t.columnFilters = data.filters
            if (data.sortKey) {
                t.sortKey = data.sortKey
                t.sortDir = data.sortDir
            }
            compare(t.displayModel.map(r => r._sourceIndex).join(","), data.expected)
            compare(t.visibleSourceIndexes.join(","), data.expected)
            compare(t.visibleCount, data.expected === "" ? 0 : data.expected.split(",").length)
        }

        function test_new_rows_keep_the_criteria() {
            const t = createTemporaryObject(tableComponent, root)
            t.chipValue = "PENDING"
            t.chipKey = "status"
            t.searchText = "dh"
            compare(t.visibleSourceIndexes.join(","), "0,3")
            t.model = t.model.slice(0, 1)
            compare(t.visibleSourceIndexes.join(","), "0")
        }
    }
}
