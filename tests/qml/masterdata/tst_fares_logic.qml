import QtQuick
import QtTest
import VeskVaroravudERP.Core
import "qrc:/VeskVaroravudERP/qml/views/fares/farelogic.js" as Logic

// The fare catalogue's rules: activity, the filter and its rows, the form,
// the 12-field payload, the admin gate and the re-selection after a reload.
TestCase {
    name: "FaresLogic"

    readonly property var fares: [
        { id: "1", code: "TRG", name: "TRUCKING CHARGE", localName: "Cước vận chuyển", fareGroup: "Local Charge" },
        { id: "2", code: "THC", name: "TERMINAL", fareGroup: "Local Charge", isActive: null },
        { id: "3", code: "OLD", name: "OLD FEE", fareGroup: "Surcharge", isActive: false },
        { id: "4", code: "CIC", name: "IMBALANCE", localName: "Phí mất cân bằng", fareGroup: "Ocean", isActive: true }
    ]

    function test_filter_data() {
        return [
            { tag: "active by default", act: "ACTIVE", code: "", name: "", want: ["TRG", "THC", "CIC"] },
            { tag: "all", act: "ALL", code: "", name: "", want: ["TRG", "THC", "OLD", "CIC"] },
            { tag: "inactive", act: "INACTIVE", code: "", name: "", want: ["OLD"] },
            { tag: "code anywhere any case", act: "ALL", code: "rg", name: "", want: ["TRG"] },
            { tag: "name looks into group", act: "ALL", code: "", name: "local", want: ["TRG", "THC"] },
            { tag: "name looks into local name", act: "ALL", code: "", name: "cân bằng", want: ["CIC"] },
            { tag: "accents ignored", act: "ALL", code: "", name: "can bang", want: ["CIC"] },
            { tag: "both queries", act: "ALL", code: "t", name: "local", want: ["TRG", "THC"] },
            { tag: "blanks count as empty", act: "ACTIVE", code: "  ", name: " ", want: ["TRG", "THC", "CIC"] }
        ]
    }
    // The filter as the view runs it: the fares into the list's model, the
    // criteria on its proxy, the passing rows numbered.
    RecordListModel { id: faresModel; rule: "fares" }
    RecordFilterProxy { id: faresProxy; source: faresModel; numberKey: "no" }
    function filterFares(list, act, code, name) {
        faresModel.setRecords(list)
        const c = Logic.criteria(act, code, name)
        faresProxy.viewFilters = c.filters
        faresProxy.searchText = c.criteria.searchText
        faresProxy.searchKeys = c.criteria.searchKeys
        faresProxy.chipKey = c.criteria.chipKey
        faresProxy.chipValue = c.criteria.chipValue
        return faresProxy.rows
    }
    function test_filter(data) {
        const rows = filterFares(fares, data.act, data.code, data.name)
        compare(rows.map(r => r.code), data.want)
        compare(rows.map(r => r.no), data.want.map((c, i) => String(i + 1)))
    }

    function test_row_fields() {
        const rows = filterFares(fares, "ALL", "", "")
        compare(rows[2].activityLabel, "Inactive")
        compare(rows[1].activityLabel, "Active")
        compare(rows[1].localNameDisplay, "")
        compare(rows[0].groupDisplay, "Local Charge")
        compare(rows[0].id, "1")
        verify(fares[0].no === undefined, "the fare itself is not changed")
    }

    function test_form_fill() {
        compare(Logic.formFromFare({ code: "X", isActive: false, defaultUnit: "", sortCode: "A1" }),
                { txtFareCode: "X", txtFareName: "", txtLocalName: "", txtGroup: "", txtSubGroup: "",
                  txtDefaultUnit: "Cont", txtDefaultTax: "0%", txtDefaultCurr: "VND", txtDefaultSide: "BOTH",
                  txtSort: "A1", txtRemark: "", chkActive: false })
        compare(Logic.newForm().txtGroup, "Local Charge")
        compare(Logic.startForm().txtGroup, "")
        compare(Logic.startForm().chkActive, true)
    }

    function test_save_data() {
        return [
            { tag: "not admin", admin: false, f: { txtFareCode: "A", txtFareName: "B" },
              msg: "Chỉ tài khoản ADMIN mới được phép thêm hoặc sửa mã Fare." },
            { tag: "blank code", admin: true, f: { txtFareCode: "  ", txtFareName: "B" }, msg: "Vui lòng nhập đầy đủ Mã Fare và Tên Fare (*)." },
            { tag: "blank name", admin: true, f: { txtFareCode: "A", txtFareName: "   " }, msg: "Vui lòng nhập đầy đủ Mã Fare và Tên Fare (*)." }
        ]
    }
    function test_save(data) {
        const f = Logic.newForm()
        for (const k in data.f)
            f[k] = data.f[k]
        const b = Logic.buildSave(f, data.admin, true, null, false)
        verify(!b.ok)
        compare(b.message, data.msg)
        compare(Logic.buildSave(f, false, true, null, true).message, "Only ADMIN can add or edit Fare codes.")
    }

    function test_payload() {
        const f = Logic.startForm()
        f.txtFareCode = " thc "
        f.txtFareName = " Terminal "
        f.txtLocalName = " Phí "
        f.txtDefaultCurr = "usd"
        f.txtDefaultSide = " selling "
        f.txtRemark = " r "
        f.chkActive = false
        const b = Logic.buildSave(f, true, false, { id: 7, code: "THC" }, false)
        verify(b.ok)
        verify(!b.create)
        compare(b.id, "7")
        compare(b.payload, { code: "THC", name: "Terminal", localName: "Phí", fareGroup: "", subGroup: "",
                             defaultUnit: "Cont", defaultTaxType: "0%", defaultCurrency: "USD", defaultSide: "SELLING",
                             sortCode: "Z01", remark: "r", isActive: false })
        compare(Object.keys(b.payload).length, 12)
        // New, nothing selected, or a selection without id: a create.
        verify(Logic.buildSave(f, true, true, { id: 7 }, false).create)
        verify(Logic.buildSave(f, true, false, null, false).create)
        verify(Logic.buildSave(f, true, false, { code: "X" }, false).create)
    }

    function test_gates() {
        verify(Logic.isAdminRole("admin"))
        verify(Logic.isAdminRole("ADMIN"))
        verify(!Logic.isAdminRole("STAFF"))
        verify(!Logic.isAdminRole(undefined))
        verify(Logic.canDelete(true, false, { id: "1" }))
        verify(!Logic.canDelete(false, false, { id: "1" }))
        verify(!Logic.canDelete(true, true, { id: "1" }))
        verify(!Logic.canDelete(true, false, { id: "" }))
        verify(!Logic.canDelete(true, false, null))
    }

    function test_reselect_data() {
        const rows = [{ code: "TRG" }, { code: "thc" }, { code: "THC" }]
        return [
            { tag: "exact code", rows: rows, code: "THC", want: 2 },
            { tag: "case differs: first row", rows: rows, code: "Thc", want: 0 },
            { tag: "no code: first row", rows: rows, code: undefined, want: 0 },
            { tag: "no rows", rows: [], code: "THC", want: -1 }
        ]
    }
    function test_reselect(data) {
        compare(Logic.reselectIndex(data.rows.length, data.code, c => data.rows.findIndex(r => r.code === c)),
                data.want)
    }

    function test_record_info() {
        compare(Logic.recordInfo({}), { creator: "Creator: IMPORT", modifier: "Modifier: -", modified: "Modified: -" })
        compare(Logic.recordInfo({ creator: "a", modifier: "b", modifiedAt: "2026-10-01T09:00:00Z" }),
                { creator: "Creator: a", modifier: "Modifier: b", modified: "Modified: 2026-10-01" })
        compare(Logic.failureMessage("", true), "Operation failed.")
        compare(Logic.failureMessage("", false), "Thao tác thất bại.")
        compare(Logic.failureMessage("Trùng", false), "Trùng")
    }
}
