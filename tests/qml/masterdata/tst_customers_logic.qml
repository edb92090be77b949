import QtQuick
import QtTest
import VeskVaroravudERP
import "qrc:/VeskVaroravudERP/qml/views/customers/customerlogic.js" as Logic
import "qrc:/VeskVaroravudERP/qml/views/customers/customerexchange.js" as Exchange

// The customer directory's rules: reading a record, list rows, the search,
// the form's fill, Save's checks and payload, the toggle, CSV export and
// import, and the list/form split.
TestCase {
    name: "CustomersLogic"

    function test_list_row_data() {
        return [
            { tag: "full record", c: { id: "c1", customerCode: "VNM", code: "X", shortName: "V", name: "Sữa", taxId: "01", taxCode: "02", isActive: true },
              pos: 3, row: { id: "c1", status: "ACTIVE", code: "VNM", shortName: "V", name: "Sữa", taxCode: "01" } },
            { tag: "code only, taxCode only", c: { id: "c2", code: "HP", englishName: "Hoa Phat", taxCode: "09" },
              pos: 0, row: { id: "c2", status: "ACTIVE", code: "HP", shortName: "HP", name: "Hoa Phat", taxCode: "09" } },
            { tag: "no code, no name", c: { id: "c3" },
              pos: 0, row: { id: "c3", status: "ACTIVE", code: "CUST-100", shortName: "CUST-100", name: "Đối tác Varoravud", taxCode: "" } },
            { tag: "fallback counts the whole list", c: { id: "c4", name: "" },
              pos: 7, row: { id: "c4", status: "ACTIVE", code: "CUST-107", shortName: "CUST-107", name: "Đối tác Varoravud", taxCode: "" } },
            { tag: "status INACTIVE without isActive", c: { id: "c5", status: "INACTIVE" },
              pos: 1, row: { id: "c5", status: "INACTIVE", code: "CUST-101", shortName: "CUST-101", name: "Đối tác Varoravud", taxCode: "" } },
            { tag: "isActive true beats status", c: { id: "c6", isActive: true, status: "INACTIVE" },
              pos: 1, row: { id: "c6", status: "ACTIVE", code: "CUST-101", shortName: "CUST-101", name: "Đối tác Varoravud", taxCode: "" } },
            { tag: "isActive false", c: { id: "c7", isActive: false, customerCode: "Z" },
              pos: 1, row: { id: "c7", status: "INACTIVE", code: "Z", shortName: "Z", name: "Đối tác Varoravud", taxCode: "" } }
        ]
    }
    // The rows the view shows: the list's C++ rule.
    RecordListModel { id: customerRows; rule: "customers" }
    function test_list_row(data) {
        const list = []
        for (let i = 0; i < data.pos; ++i)
            list.push({ customerCode: "X" + i })
        list.push(data.c)
        customerRows.setRecords(list)
        const r = customerRows.rowAt(data.pos)
        for (const k in data.row)
            compare(r[k], data.row[k], k)
    }

    function test_search_data() {
        const list = [
            { customerCode: "VINAMILK", shortName: "VNM", name: "Công ty Sữa Việt Nam", taxId: "0300588569", phone: "028 5415", email: "kt@vnm.example" },
            { code: "HOAPHAT", name: "Hòa Phát", taxCode: "0900189284" },
            { name: "" },
            { customerCode: "NXT", shortName: "", name: "Nhà xe Tuấn Phát", phone: "0913 456 789" }
        ]
        return [
            { tag: "empty matches all", list: list, q: "", want: [0, 1, 2, 3] },
            { tag: "blanks only match all", list: list, q: "   ", want: [0, 1, 2, 3] },
            { tag: "capitals and blanks", list: list, q: "  VNM ", want: [0] },
            { tag: "generated code", list: list, q: "cust-102", want: [2] },
            { tag: "fallback name", list: list, q: "varoravud", want: [2] },
            { tag: "tax code second source", list: list, q: "0900", want: [1] },
            { tag: "phone", list: list, q: "456 7", want: [3] },
            { tag: "email", list: list, q: "@vnm", want: [0] },
            { tag: "accents ignored", list: list, q: "hoa phat", want: [1] },
            { tag: "accented", list: list, q: "hòa", want: [1] },
            { tag: "short name falls back for display only", list: list, q: "nxt", want: [3] }
        ]
    }
    // The search as the view runs it: its proxy over the customers' model.
    RecordListModel { id: customerRecords; rule: "customers" }
    RecordFilterProxy { id: customerSearch; source: customerRecords; searchKeys: Logic.SEARCH_KEYS }
    function test_search(data) {
        customerRecords.setRecords(data.list)
        customerSearch.searchText = data.q
        compare(Array.from(customerSearch.sourceRows), data.want)
    }

    function test_form_fill() {
        compare(Logic.formFromCustomer({ customerCode: "A", name: "N", officeAddress: "Addr", taxCode: "T", phone: "P" }),
                { txtCode: "A", txtShortName: "A", txtEnglishName: "N", txtLocalName: "N", txtAddress: "Addr",
                  txtTaxCode: "T", txtPhone: "P", txtEmail: "" })
        compare(Logic.formFromCustomer({ code: "B", shortName: "S", englishName: "E", localName: "L", address: "X", officeAddress: "Y" }),
                { txtCode: "B", txtShortName: "S", txtEnglishName: "E", txtLocalName: "L", txtAddress: "X",
                  txtTaxCode: "", txtPhone: "", txtEmail: "" })
    }

    function form(extra) {
        const f = Logic.emptyForm()
        for (const k in extra)
            f[k] = extra[k]
        return f
    }

    function test_save_checks_data() {
        const loaded = [{ customerCode: "VINAMILK" }, { code: "hoaphat" }, {}]
        return [
            { tag: "no code", f: { txtLocalName: "X" }, isNew: true, notice: Logic.NOTICE_MISSING },
            { tag: "blank code", f: { txtCode: "  ", txtLocalName: "X" }, isNew: true, notice: Logic.NOTICE_MISSING },
            { tag: "no name", f: { txtCode: "A" }, isNew: true, notice: Logic.NOTICE_MISSING },
            { tag: "local name blank beats english", f: { txtCode: "A", txtLocalName: "  ", txtEnglishName: "E" }, isNew: true, notice: Logic.NOTICE_MISSING },
            { tag: "duplicate ignoring case, quoted as typed", f: { txtCode: " Vinamilk ", txtEnglishName: "E" }, isNew: true,
              notice: ["Mã khách hàng 'Vinamilk' đã tồn tại!", "Customer code 'Vinamilk' already exists!"], loaded: loaded },
            { tag: "duplicate of code-only record", f: { txtCode: "HOAPHAT", txtEnglishName: "E" }, isNew: true,
              notice: ["Mã khách hàng 'HOAPHAT' đã tồn tại!", "Customer code 'HOAPHAT' already exists!"], loaded: loaded },
            { tag: "generated code is no duplicate", f: { txtCode: "CUST-102", txtEnglishName: "E" }, isNew: true, notice: Logic.NOTICE_SAVING, loaded: loaded },
            { tag: "existing customer may take any code", f: { txtCode: "VINAMILK", txtEnglishName: "E" }, isNew: false,
              current: { id: "c9" }, notice: Logic.NOTICE_SAVING, loaded: loaded }
        ]
    }
    function test_save_checks(data) {
        const b = Logic.buildSave(form(data.f), data.current || null, data.isNew, data.loaded || [])
        compare(b.notice, data.notice)
        compare(b.ok, data.notice === Logic.NOTICE_SAVING)
    }

    function test_save_payload_new() {
        const b = Logic.buildSave(form({ txtCode: " KH01 ", txtShortName: "SN", txtEnglishName: " Eng ", txtLocalName: "",
                                         txtAddress: " 1 Lê Lợi ", txtTaxCode: " 031 ", txtPhone: " 09 ", txtEmail: " a@b " }),
                                  null, true, [])
        verify(b.ok)
        verify(b.create)
        compare(b.payload, { customerCode: "KH01", name: "Eng", address: "1 Lê Lợi", taxId: "031", phone: "09", email: "a@b",
                             customerType: "CUSTOMER", country: "VN", currencyCode: "VND", isActive: true })
        compare(Object.keys(b.payload).length, 10)
    }

    function test_save_payload_existing() {
        const cur = { id: 42, customerType: "PARTNER", country: "", currencyCode: "USD", status: "INACTIVE" }
        const b = Logic.buildSave(form({ txtCode: "A", txtEnglishName: "E", txtLocalName: " Việt " }), cur, false, [])
        verify(!b.create)
        compare(b.id, "42")
        compare(b.payload.name, "Việt")
        compare(b.payload.customerType, "PARTNER")
        compare(b.payload.country, "VN")
        compare(b.payload.currencyCode, "USD")
        compare(b.payload.isActive, false)
        compare(b.payload.address, "")
        // A current record without id is created.
        verify(Logic.buildSave(form({ txtCode: "A", txtEnglishName: "E" }), { name: "x" }, false, []).create)
    }

    function test_toggle_data() {
        return [
            { tag: "active to inactive", c: { id: "1", isActive: true }, next: false, notice: Logic.NOTICE_DEACTIVATING },
            { tag: "inactive to active", c: { id: "1", isActive: false }, next: true, notice: Logic.NOTICE_ACTIVATING },
            { tag: "status INACTIVE", c: { id: "1", status: "INACTIVE" }, next: true, notice: Logic.NOTICE_ACTIVATING }
        ]
    }
    function test_toggle(data) {
        const t = Logic.buildToggle(data.c)
        compare(t.payload, { isActive: data.next })
        compare(t.notice, data.notice)
        compare(Logic.buildToggle({ isActive: true }), null)
        compare(Logic.buildToggle(null), null)
    }

    // Every notice has both languages; the view shows the half of its own.
    function test_failure_notice() {
        compare(Logic.failureNotice("Trùng mã", 409), ["Lỗi lưu khách hàng: Trùng mã", "Could not save the customer: Trùng mã"])
        compare(Logic.noticeText(Logic.failureNotice("", 500), false), "Lỗi lưu khách hàng: HTTP 500")
        compare(Logic.noticeText(Logic.failureNotice("", 500), true), "Could not save the customer: HTTP 500")
        verify(Logic.isErrorNotice(Logic.failureNotice("", 500)))
        verify(Logic.isErrorNotice(Logic.duplicateNotice("A")))
        verify(!Logic.isErrorNotice(Logic.NOTICE_CREATED))
        verify(!Logic.isErrorNotice(null))
        compare(Logic.noticeText(null, true), "")
        for (const notice of [Logic.NOTICE_MISSING, Logic.NOTICE_SAVING, Logic.NOTICE_ACTIVATING, Logic.NOTICE_DEACTIVATING,
                              Logic.NOTICE_CREATED, Logic.NOTICE_UPDATED, Logic.NOTICE_QUEUED, Logic.duplicateNotice("A"),
                              Exchange.exportNotice({ success: true, count: 2, filePath: "x.csv" }),
                              Exchange.exportNotice({ success: false, message: "m" }), Exchange.importProgressNotice(3)]) {
            compare(notice.length, 2)
            verify(notice[0] !== notice[1] && notice[1] !== "", notice[0])
        }
    }

    function test_export() {
        compare(Exchange.exportColumns().map(c => c.title),
                ["Mã khách hàng", "Tên viết tắt", "Tên tiếng Anh", "Mã số thuế", "Số điện thoại", "Email đối soát"])
        const rows = Exchange.exportRows([{ customerCode: "A", shortName: "S", englishName: "E", taxId: "T", phone: "P", email: "M" },
                                       { name: "Tên" }, {}])
        compare(rows[0], { code: "A", shortName: "S", englishName: "E", taxCode: "T", phone: "P", email: "M" })
        compare(rows[1], { code: "CUST-101", shortName: "", englishName: "Tên", taxCode: "", phone: "", email: "" })
        compare(rows[2].englishName, "Khách hàng")
        compare(Exchange.exportRows([]), [])
    }

    function test_template() {
        compare(Exchange.TEMPLATE_HEADERS.map(h => h.key), ["code", "shortName", "englishName", "taxCode", "phone", "email"])
        compare(Exchange.TEMPLATE_HEADERS.map(h => h.title), ["code", "shortName", "englishName", "taxCode", "phone", "email"])
        compare(Exchange.TEMPLATE_ROWS.length, 2)
        for (const r of Exchange.TEMPLATE_ROWS) {
            verify(/^CUST-[A-Z]+$/.test(r.code), r.code)
            verify(/^\d{10}$/.test(r.taxCode), r.taxCode)
        }
    }

    function test_import_plan() {
        const loaded = [{ customerCode: "VINAMILK" }]
        const plan = Exchange.planImport([
            { code: " kh01 ", shortName: "K", englishName: " Công ty Một ", taxCode: "01", phone: "09", email: "a@b" },
            { code: "", englishName: "No code" },
            { code: "KH02" },
            { code: "vinamilk", englishName: "dup of loaded" },
            { code: "KH01", englishName: "dup in file" },
            { code: "KH03", localName: "Tên Việt", englishName: "Eng", address: "HN" }
        ], loaded)
        compare(plan.skipped, 2)
        compare(plan.refused, 2)
        compare(plan.payloads.length, 2)
        compare(plan.payloads[0], { customerCode: "kh01", name: "Công ty Một", address: "", taxId: "01", phone: "09", email: "a@b",
                                    customerType: "CUSTOMER", country: "VN", currencyCode: "VND", isActive: true })
        compare(plan.payloads[1].name, "Tên Việt")
        compare(plan.payloads[1].address, "HN")
        compare(Exchange.importNotice(3, 1, 0), ["Nhập Excel: đã tạo 3 khách hàng, lỗi 1.",
                                              "Excel import: 3 customers created, 1 failed."])
        compare(Exchange.importNotice(0, 0, 2), ["Nhập Excel: đã tạo 0 khách hàng, lỗi 0. Bỏ qua 2 dòng thiếu Mã KH hoặc Tên.",
                                              "Excel import: 0 customers created, 0 failed. Skipped 2 rows without a customer code or name."])
    }

    function test_split_data() {
        return [
            { tag: "ratio", total: 1000, ratio: 0.55, collapsed: false, want: 550 },
            { tag: "form keeps 340", total: 1000, ratio: 0.9, collapsed: false, want: 660 },
            { tag: "list keeps 350", total: 1000, ratio: 0.1, collapsed: false, want: 350 },
            { tag: "narrow: list keeps 350", total: 600, ratio: 0.55, collapsed: false, want: 350 },
            { tag: "collapsed: full width", total: 1000, ratio: 0.55, collapsed: true, want: 1000 }
        ]
    }
    function test_split(data) {
        compare(Logic.listWidth(data.total, data.ratio, data.collapsed), data.want)
    }
}
