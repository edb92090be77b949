pragma ComponentBehavior: Bound
import QtQuick
import QtTest
import VeskVaroravudERP

// The help page: texts in both languages, support contacts from the settings,
// vertical scrolling only, the chat button's hover colour.
Item {
    id: root
    width: 900
    height: 700

    Component {
        id: helpComponent
        HelpView {
            width: root.width
            height: root.height
        }
    }

    TestCase {
        name: "ShellHelp"
        when: windowShown

        property var view: null

        function init() {
            i18n.setLanguage("vi")
            view = createTemporaryObject(helpComponent, root)
            verify(view)
        }

        function part(name) {
            const found = findChild(view, name)
            verify(found, name)
            return found
        }

        function test_texts_data() {
            return [
                { tag: "vi", lang: "vi", title: "Hướng dẫn Sử dụng & Trợ giúp Kỹ thuật", label: "SĐT hỗ trợ: " },
                { tag: "en", lang: "en", title: "User Guide & Technical Support", label: "Support Phone: " }
            ]
        }

        function test_texts(data) {
            i18n.setLanguage(data.lang)
            compare(part("helpTitle").text, data.title)
            const phone = AppSettings.value("VESK_SUPPORT_PHONE")
            const email = AppSettings.value("VESK_SUPPORT_EMAIL")
            verify(phone !== "" && email !== "")
            compare(part("contactLine").text, data.label + phone + "   |   Email: " + email)
            compare(part("zaloText").text, "Chat Zalo: " + phone)
        }

        function test_scrolls_vertically_only() {
            view.height = 300
            const scroll = part("helpScrollView")
            tryVerify(function () { return scroll.contentHeight > scroll.height }, 1000, "the page is taller than the view")
            compare(scroll.contentWidth, scroll.availableWidth)
            const flick = scroll.contentItem
            flick.contentY = flick.contentHeight - flick.height
            compare(flick.contentX, 0)
            flick.contentX = 50
            flick.returnToBounds()
            tryCompare(flick, "contentX", 0)
        }

        function test_chat_button_hover() {
            const btn = part("zaloBtn")
            waitForRendering(view)
            compare(btn.color, Theme.chatBrand)
            mouseMove(btn, 5, 5)
            tryCompare(btn, "color", Theme.chatBrandHover)
            mouseMove(root, 1, 1)
            tryCompare(btn, "color", Theme.chatBrand)
        }
    }
}
