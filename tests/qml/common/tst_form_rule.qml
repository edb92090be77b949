import QtQuick
import QtTest
import "qrc:/VeskVaroravudERP/qml/common/formrule.js" as FormRule
import "qrc:/VeskVaroravudERP/qml/common/text.js" as Text

// The shared form rule and text helpers, as tables.
TestCase {
    name: "FormRule"

    function test_holds_form_data() {
        return [
            { tag: "new record", isNew: true, dirty: false, holds: true },
            { tag: "new record being typed", isNew: true, dirty: true, holds: true },
            { tag: "unsaved changes", isNew: false, dirty: true, holds: true },
            { tag: "clean", isNew: false, dirty: false, holds: false },
            { tag: "unknown state is not a hold", isNew: undefined, dirty: null, holds: false }
        ]
    }
    function test_holds_form(data) {
        compare(FormRule.holdsForm(data.isNew, data.dirty), data.holds)
    }

    function test_is_dirty_data() {
        return [
            { tag: "same", form: { a: "x", b: 2 }, saved: { a: "x", b: 2 }, dirty: false },
            { tag: "changed text", form: { a: "y" }, saved: { a: "x" }, dirty: true },
            { tag: "number as its text", form: { rate: "25000" }, saved: { rate: 25000 }, dirty: false },
            { tag: "unset forms are one", form: { a: "", b: null }, saved: { b: undefined }, dirty: false },
            { tag: "cleared field", form: { a: "" }, saved: { a: "x" }, dirty: true },
            { tag: "field only saved", form: {}, saved: { a: "x" }, dirty: true },
            { tag: "field only typed", form: { a: "x" }, saved: {}, dirty: true },
            { tag: "Vietnamese text", form: { n: "Đà Nẵng" }, saved: { n: "Đà Nẵng" }, dirty: false },
            { tag: "no saved values yet", form: { a: "x" }, saved: null, dirty: true },
            { tag: "objects compare by identity", form: { o: {} }, saved: { o: {} }, dirty: true }
        ]
    }
    function test_is_dirty(data) {
        compare(FormRule.isDirty(data.form, data.saved), data.dirty)
    }

    function test_text_helpers() {
        compare(Text.tr(true, "Lưu", "Save"), "Save")
        compare(Text.tr(false, "Lưu", "Save"), "Lưu")
        compare(Text.tr(true, "Lưu"), "Lưu")
        compare(Text.trimmed("  a "), "a")
        compare(Text.trimmed(null), "")
        compare(Text.trimmed(0), "0")
        compare(Text.joinSet(["Cảng Cát Lái", "", null, " Kho A "], " - "), "Cảng Cát Lái - Kho A")
        compare(Text.joinSet([]), "")
        compare(Text.fold("  Đà Nẵng "), "da nang")
        compare(Text.fold("HỒ CHÍ MINH"), "ho chi minh")
        compare(Text.orPlaceholder(""), "\u2014")
        compare(Text.orPlaceholder(" ", "-"), "-")
        compare(Text.orPlaceholder("x"), "x")
    }

    // The dictionary lookup every view uses, against the real service.
    function test_translate() {
        const before = i18n.language
        try {
            i18n.setLanguage("en")
            compare(Text.translate(i18n, "users.totalCount", { count: 3, active: 2 }), "Total: 3 accounts (2 active)")
            compare(Text.translate(i18n, "common.appName"), "Vesk Varoravud ERP")
            i18n.setLanguage("vi")
            compare(Text.translate(i18n, "users.totalCount", { count: 3, active: 2 }), "Tổng: 3 tài khoản (2 hoạt động)")
            compare(Text.translate(null, "common.save"), "common.save")
        } finally {
            i18n.setLanguage(before)
        }
    }
}
