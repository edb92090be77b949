import QtQuick
import QtTest
import "qrc:/VeskVaroravudERP/qml/common/text.js" as Text

// The shared text helpers.
TestCase {
    name: "TextHelpers"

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
