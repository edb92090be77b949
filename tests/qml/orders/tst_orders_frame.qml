import QtQuick
import QtTest
import VeskVaroravudERP
import "qrc:/VeskVaroravudERP/qml/views"

// The orders screen frame: header banner, form tab bar and the splitter.
Item {
    id: top
    width: 1400
    height: 1100

    Component {
        id: viewComponent
        OrdersView {
            width: 1400
            height: 1040
        }
    }

    TestCase {
        id: tc
        name: "OrdersFrame"
        when: windowShown

        property var view: null

        function item(name) {
            const it = findChild(view, name)
            verify(it, name)
            return it
        }

        function init() {
            if (typeof i18n !== "undefined" && i18n)
                i18n.language = "vi"
            view = createTemporaryObject(viewComponent, top)
            verify(view)
        }

        function cleanup() {
            tryCompare(apiClient, "isLoading", false, 10000)
            if (typeof i18n !== "undefined" && i18n)
                i18n.language = "vi"
        }

        function line(side, total) {
            return { id: side + total, chargeSide: side, totalAmount: total, taxType: "0%" }
        }

        function test_banner_tag_and_totals() {
            // Before any list arrives: not new, no number.
            compare(item("orderTagText").text, "ĐANG XỬ LÝ: ---")
            compare(item("sellingTotalText").text, "0 ₫")
            compare(item("profitTotalText").text, "0 ₫")
            compare(item("formTabTitle1").text, "2. Định mức cước & Chi phí Selling / Buying (0)")

            view.initNewOrder()
            compare(item("orderTagText").text, "TẠO ĐƠN HÀNG MỚI")
            compare(item("orderTag").color, Theme.selectionStrong)

            view.setField("charges", [line("SELLING", 1000000), line("BUYING", 1500000), line("BUYING", 250)])
            compare(item("sellingTotalText").text, "1,000,000 ₫")
            compare(item("buyingTotalText").text, "1,500,250 ₫")
            compare(item("profitTotalText").text, "-500,250 ₫")
            compare(item("profitTotalText").color, Theme.primaryDeep)
            compare(item("formTabTitle1").text, "2. Định mức cước & Chi phí Selling / Buying (3)")

            // A stored order shown.
            view.formSession.show({ id: "o-7" }, view.formSession.fields)
            view.setField("formOrderNo", "SWO2506007")
            compare(item("orderTagText").text, "ĐANG XỬ LÝ: SWO2506007")

            i18n.language = "en"
            compare(item("orderTagText").text, "PROCESSING: SWO2506007")
            compare(item("screenTitle").text, "WORK ORDER & DISPATCH ROUTING")
            compare(item("formTabTitle0").text, "1. Work Order & 4-Point Route (Depot / WH / Port)")
            compare(item("formTabTitle1").text, "2. Selling & Buying Charges (3)")
            compare(item("profitTotalText").text, "-500,250 ₫")
        }

        function test_form_tabs() {
            compare(view.currentTab, 0)
            verify(item("generalTab").visible)
            verify(!item("chargesTab").visible)
            mouseClick(item("formTabButton1"))
            compare(view.currentTab, 1)
            verify(item("chargesTab").visible)
            verify(!item("generalTab").visible)
            compare(item("chargesTab").height, item("topFormPanel").height - 70)
            mouseClick(item("formTabButton0"))
            compare(view.currentTab, 0)
        }

        function test_panel_heights_data() {
            return [
                { tag: "default", body: 1000, form: 600, list: 395 },
                { tag: "floor", body: 350, form: 260, list: 85 }
            ]
        }
        function test_panel_heights(data) {
            view.height = data.body + 40
            compare(item("workspaceBody").height, data.body)
            compare(item("topFormPanel").height, data.form)
            compare(item("bottomTablePanel").height, data.list)
            compare(item("verticalSplitter").y, data.form)
        }

        // Moves the pointer so that the drag proposes `proposal` px, given a
        // press 4 px into the 9-px grab zone.
        function dragTo(body, proposal) {
            mouseMove(body, 100, proposal + 2)
        }

        function test_splitter_drag() {
            const body = item("workspaceBody")
            const zone = item("splitterDragArea")
            const panel = item("topFormPanel")
            compare(zone.height, 9)
            mousePress(body, 100, panel.height + 2)
            verify(zone.pressed)
            compare(item("verticalSplitter").color, Theme.primary)

            dragTo(body, 250)
            compare(view.verticalSplitRatio, 0.25)
            compare(panel.height, 260)

            dragTo(body, 841)
            compare(view.verticalSplitRatio, 0.25, "beyond the list's 160 px is ignored")
            dragTo(body, 238)
            compare(view.verticalSplitRatio, 0.25, "under 240 is ignored")
            dragTo(body, 840)
            compare(view.verticalSplitRatio, 0.84)
            dragTo(body, 500)
            compare(view.verticalSplitRatio, 0.5)
            mouseRelease(body, 100, 502)
            verify(!zone.pressed)

            view.height = 1240
            compare(panel.height, 600)
        }

        function test_splitter_small_bodies_data() {
            return [
                { tag: "399 never moves", body: 399, proposal: 240, ratio: 0.6 },
                { tag: "400 takes 240", body: 400, proposal: 240, ratio: 0.6 }
            ]
        }
        function test_splitter_small_bodies(data) {
            view.height = data.body + 40
            const body = item("workspaceBody")
            const panel = item("topFormPanel")
            mousePress(body, 100, panel.height + 2)
            dragTo(body, 241)
            compare(view.verticalSplitRatio, 0.6, "241 is out of range for both")
            dragTo(body, 240)
            if (data.body >= 400)
                compare(view.verticalSplitRatio, 240 / 400)
            else
                compare(view.verticalSplitRatio, data.ratio)
            mouseRelease(body, 100, 242)
        }
    }
}
