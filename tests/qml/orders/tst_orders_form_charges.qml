import QtQuick
import QtTest
import VeskVaroravudERP
import "qrc:/VeskVaroravudERP/qml/common/money.js" as Money
import "qrc:/VeskVaroravudERP/qml/views"
import "../common"

// The charges tab: the USD rate and profit bar, the shared column widths and
// the two charge grids with cell editing, the currency toggle, delete and
// footers.
Item {
    id: top
    width: 1400
    height: 900

    Component {
        id: viewComponent
        OrdersView {
            width: 1400
            height: 900
        }
    }

    ViewHost { id: host; testCase: tc; component: viewComponent }

    TestCase {
        id: tc
        name: "OrdersFormCharges"
        when: windowShown

        property var view: null

        function init() {
            i18n.language = "vi"
            view = host.open(viewComponent)
            apiClient.customersFetched([
                { id: "c1", customerCode: "ACME", name: "Acme Logistics" },
                { id: "v1", customerCode: "TRUCKCO", name: "Truck Vendor" }
            ])
            apiClient.faresFetched([
                { code: "TRG", name: "Trucking charge (catalogue)" },
                { code: "LON", name: "Lift on (catalogue)" },
                { code: "THC", name: "Terminal handling" }
            ])
            view.initNewOrder()
            view.currentTab = 1
            waitForRendering(view)
        }

        function grid(side) {
            return findChild(view, side === "BUYING" ? "buyingGrid" : "sellingGrid")
        }

        function chargesTab() {
            return findChild(view, "chargesTab")
        }

        function edit(cell, text, finishKey) {
            cell.forceActiveFocus()
            verify(cell.activeFocus)
            cell.selectAll()
            if (text === "")
                keyClick(Qt.Key_Delete)
            else
                host.typeText(text)
            keyClick(finishKey === undefined ? Qt.Key_Return : finishKey)
        }

        function lineOf(side, i) {
            return view.getChargesBySide(side)[i]
        }

        function textOf(parentItem, name) {
            const t = findChild(parentItem, name)
            verify(t, name)
            return t.text
        }

        function setUsdRate(text) {
            const input = findChild(view, "usdRateInput")
            const before = view.defaultUsdRate
            input.forceActiveFocus()
            input.selectAll()
            if (text === "")
                keyClick(Qt.Key_Delete)
            else
                host.typeText(text)
            // Typing alone changes nothing.
            compare(view.defaultUsdRate, before)
            keyClick(Qt.Key_Return)
            return input
        }

        function test_usd_rate_reading_data() {
            return [
                { tag: "grouped", typed: "24,500", rate: 24500 },
                { tag: "Vietnamese thousands", typed: "24.500", rate: 24500 },
                { tag: "exponent refused", typed: "2e4", rate: 25000 },
                { tag: "blanks around", typed: " 24500 ", rate: 24500 },
                { tag: "zero", typed: "0", rate: 25000 },
                { tag: "empty", typed: "", rate: 25000 },
                { tag: "letters", typed: "abc", rate: 25000 },
                { tag: "decimal", typed: "24500.5", rate: 24500.5 },
                { tag: "negative", typed: "-5", rate: -5 }
            ]
        }
        function test_usd_rate_reading(data) {
            const input = findChild(view, "usdRateInput")
            compare(input.text, "25000")
            view.defaultUsdRate = 1234
            compare(input.text, "1234")
            setUsdRate(data.typed)
            compare(view.defaultUsdRate, data.rate)
            compare(input.text, String(data.rate))
        }

        function test_usd_rate_taken_on_focus_loss() {
            const input = findChild(view, "usdRateInput")
            input.forceActiveFocus()
            input.selectAll()
            host.typeText("26000")
            compare(view.defaultUsdRate, 25000)
            view.addChargeItem("SELLING")
            host.polished(view)
            grid("SELLING").rowAt(0).qtyCell.forceActiveFocus()
            compare(view.defaultUsdRate, 26000)
        }

        function test_profit_in_vnd_and_usd() {
            const bar = findChild(view, "chargesBar")
            compare(textOf(bar, "profitVndText"), "Lợi nhuận (VND): 0 ₫")
            compare(findChild(bar, "profitVndText").color, Theme.success)
            compare(textOf(bar, "profitUsdText"), "Profit (USD): 0.00 $")

            view.addChargeItem("SELLING")
            view.updateChargeFieldById(lineOf("SELLING", 0).id, "unitPrice", 2500000)
            compare(textOf(bar, "profitUsdText"), "Profit (USD): 100.00 $")
            compare(textOf(bar, "profitVndText"), "Lợi nhuận (VND): 2,500,000 ₫")

            setUsdRate("-5")
            compare(textOf(bar, "profitUsdText"), "Profit (USD): -500000.00 $")
            setUsdRate("25000")

            view.addChargeItem("BUYING")
            view.updateChargeFieldById(lineOf("BUYING", 0).id, "unitPrice", 2500001)
            compare(textOf(bar, "profitVndText"), "Lợi nhuận (VND): -1 ₫")
            compare(findChild(bar, "profitVndText").color, Theme.dangerDeep)
            compare(textOf(bar, "profitUsdText"), "Profit (USD): -0.00 $")

            i18n.language = "en"
            compare(textOf(bar, "profitVndText"), "Profit (VND): -1 ₫")
        }

        function test_rate_change_leaves_lines_alone() {
            view.addChargeItem("SELLING")
            const row = grid("SELLING").rowAt(0)
            mouseClick(row.currencyBadge)
            compare(lineOf("SELLING", 0).exchangeRate, 25000)
            setUsdRate("24000")
            compare(lineOf("SELLING", 0).exchangeRate, 25000)
            compare(row.exRateCell.text, "25,000")
            view.addChargeItem("SELLING")
            host.polished(view)
            mouseClick(grid("SELLING").rowAt(1).currencyBadge)
            compare(lineOf("SELLING", 1).exchangeRate, 24000)
        }

        function test_editing_a_line_cell_by_cell() {
            const g = grid("SELLING")
            compare(textOf(g, "chargeSectionCaption"), "SELLING (DEBIT) - DOANH THU BÁN (0)")
            mouseClick(findChild(g, "addChargeButton"))
            compare(textOf(g, "chargeSectionCaption"), "SELLING (DEBIT) - DOANH THU BÁN (1)")
            const row = g.rowAt(0)
            verify(row)
            compare(row.fareCodeCell.text, "TRG")
            compare(row.fareNameCell.text, "Trucking charge (catalogue)")
            compare(row.unitCell.text, "Cont")
            compare(row.taxTypeCell.text, "0%")

            // USD, quantity 2, rate 150.5 at 10%.
            mouseClick(row.currencyBadge)
            compare(lineOf("SELLING", 0).currencyCode, "USD")
            compare(row.exRateCell.text, "25,000")
            compare(row.currencyBadge.color, Theme.selectionStrong)
            edit(row.qtyCell, "2", Qt.Key_Tab)
            verify(row.rateCell.activeFocus)
            row.rateCell.selectAll()
            host.typeText("150.5")
            keyClick(Qt.Key_Return)
            edit(row.taxTypeCell, "10%")

            const line = lineOf("SELLING", 0)
            compare(line.quantity, 2)
            compare(line.unitPrice, 150.5)
            compare(line.foreignAmount, 301)
            compare(line.localAmount, 7525000)
            compare(line.vatAmount, 752500)
            compare(line.totalAmount, 8277500)
            compare(row.rateCell.text, "150.50")
            compare(textOf(row, "rowForeignText"), "301.00")
            compare(textOf(row, "rowLocalText"), "7,525,000")
            compare(textOf(row, "rowVatText"), "752,500")
            compare(textOf(row, "rowTotalText"), "8,277,500")
            compare(textOf(g, "footerRate"), "150.50")
            compare(textOf(g, "footerForeign"), "301.00")
            compare(textOf(g, "footerLocal"), "7,525,000")
            compare(textOf(g, "footerVat"), "752,500")
            compare(textOf(g, "footerTotal"), "8,277,500  ")

            // A VND buying line at 8%.
            const b = grid("BUYING")
            mouseClick(findChild(b, "addChargeButton"))
            const brow = b.rowAt(0)
            compare(brow.fareNameCell.text, "Lift on (catalogue)")
            edit(brow.rateCell, "1234567")
            edit(brow.taxTypeCell, " 8% ")
            compare(lineOf("BUYING", 0).taxType, "8%")
            compare(textOf(brow, "rowForeignText"), "0.00")
            compare(textOf(brow, "rowVatText"), "98,765")
            compare(textOf(brow, "rowTotalText"), "1,333,332")
            compare(textOf(b, "footerTotal"), "1,333,332  ")
            compare(findChild(brow, "rowTotalText").color, Theme.cost)
            compare(findChild(row, "rowTotalText").color, Theme.revenue)

            // Banner, bar and tab title follow.
            compare(textOf(view, "sellingTotalText"), "8,277,500 ₫")
            compare(textOf(view, "buyingTotalText"), "1,333,332 ₫")
            compare(textOf(view, "profitTotalText"), "6,944,168 ₫")
            compare(textOf(view, "profitVndText"), "Lợi nhuận (VND): 6,944,168 ₫")
            compare(textOf(view, "profitUsdText"), "Profit (USD): 277.77 $")

            // Back to VND: rate 1 and no foreign amount.
            mouseClick(row.currencyBadge)
            compare(lineOf("SELLING", 0).exchangeRate, 1)
            compare(textOf(row, "rowForeignText"), "0.00")
            compare(textOf(row, "rowLocalText"), "301")
            compare(textOf(g, "footerForeign"), "0.00")
        }

        function test_cell_commit_rules() {
            view.addChargeItem("SELLING")
            const row = grid("SELLING").rowAt(0)
            mouseClick(row.currencyBadge)
            edit(row.rateCell, "10")
            // A USD line whose rate is committed as 0 or empty takes the
            // order's USD rate, not 1.
            edit(row.exRateCell, "0")
            compare(lineOf("SELLING", 0).exchangeRate, 25000)
            compare(row.exRateCell.text, "25,000")
            compare(lineOf("SELLING", 0).localAmount, 250000)
            edit(row.exRateCell, "")
            compare(lineOf("SELLING", 0).exchangeRate, 25000)
            edit(row.qtyCell, "")
            compare(lineOf("SELLING", 0).quantity, 1)
            compare(row.qtyCell.text, "1")
            edit(row.qtyCell, "1.5")
            compare(row.qtyCell.text, "1.5")
            edit(row.rateCell, "-2,000")
            compare(lineOf("SELLING", 0).unitPrice, -2000)
            compare(textOf(row, "rowLocalText"), "-75,000,000")
            edit(row.rateCell, "")
            compare(lineOf("SELLING", 0).unitPrice, 0)
            // Amounts the money reader refuses never reach the line, and say why.
            edit(row.rateCell, "2,000")
            view.saveError = ""
            edit(row.rateCell, "1e5")
            compare(lineOf("SELLING", 0).unitPrice, 2000)
            compare(row.rateCell.text, "2,000")
            compare(view.saveError, Money.amountProblem("1e5", false))
            edit(row.qtyCell, "99999999999999999999")
            compare(lineOf("SELLING", 0).quantity, 1.5)
            compare(view.saveError, Money.amountProblem("99999999999999999999", false))
            view.saveError = ""
            edit(row.unitCell, "")
            compare(lineOf("SELLING", 0).unit, "")
            compare(row.unitCell.text, "Cont")
            edit(row.taxTypeCell, "")
            compare(lineOf("SELLING", 0).taxType, "0%")
            compare(row.taxTypeCell.text, "0%")
        }

        function test_code_cells_preview_and_commit() {
            view.addChargeItem("BUYING")
            const row = grid("BUYING").rowAt(0)
            row.custCodeCell.forceActiveFocus()
            host.typeText("truckc")
            compare(row.custNameCell.text, "")
            host.typeText("o")
            // The preview shows at once; the line changes on commit only.
            compare(row.custNameCell.text, "Truck Vendor")
            compare(lineOf("BUYING", 0).customerName, "")
            keyClick(Qt.Key_Tab)
            verify(row.custNameCell.activeFocus)
            compare(lineOf("BUYING", 0).customerCode, "TRUCKCO")
            compare(lineOf("BUYING", 0).customerId, "v1")
            compare(row.custCodeCell.text, "TRUCKCO")

            row.fareCodeCell.forceActiveFocus()
            row.fareCodeCell.selectAll()
            host.typeText("thc ")
            compare(row.fareNameCell.text, "Terminal handling")
            keyClick(Qt.Key_Return)
            compare(lineOf("BUYING", 0).fareCode, "THC")
            compare(lineOf("BUYING", 0).fareName, "Terminal handling")

            // Emptying the code clears the name preview.
            row.custCodeCell.forceActiveFocus()
            row.custCodeCell.selectAll()
            keyClick(Qt.Key_Delete)
            compare(row.custNameCell.text, "")
            compare(row.custCodeCell.placeholder, "Code...")
        }

        function test_commit_keeps_focus_and_scroll() {
            chargesTab().resizeChargeCol("fareName", 600)
            for (let i = 0; i < 8; ++i)
                view.addChargeItem("SELLING")
            host.polished(view)
            const g = grid("SELLING")
            const rows = findChild(g, "chargeRowsScroller")
            const hs = findChild(g, "chargeTableScroller")
            verify(rows.contentHeight > rows.height)
            verify(hs.contentWidth > hs.width)
            rows.contentY = rows.contentHeight - rows.height
            hs.contentX = 300
            const y0 = rows.contentY
            const r = g.rowAt(7)
            const id7 = lineOf("SELLING", 7).id

            edit(r.qtyCell, "3", Qt.Key_Tab)
            verify(r.rateCell.activeFocus)
            verify(g.rowAt(7) === r)
            compare(lineOf("SELLING", 7).quantity, 3)
            compare(rows.contentY, y0)
            compare(hs.contentX, 300)

            host.typeText("100")
            keyClick(Qt.Key_Right)
            verify(r.rateCell.activeFocus)
            keyClick(Qt.Key_Tab, Qt.ShiftModifier)
            verify(r.qtyCell.activeFocus)
            compare(lineOf("SELLING", 7).unitPrice, 100)
            compare(textOf(r, "rowLocalText"), "300")
            compare(rows.contentY, y0)
            compare(hs.contentX, 300)

            // Arrows at the text ends move on and select the whole next text.
            r.qtyCell.cursorPosition = r.qtyCell.length
            keyClick(Qt.Key_Right)
            verify(r.rateCell.activeFocus)
            compare(r.rateCell.selectedText, "100")
            r.rateCell.cursorPosition = 0
            keyClick(Qt.Key_Left)
            verify(r.qtyCell.activeFocus)
            compare(r.qtyCell.selectedText, "3")
            r.qtyCell.cursorPosition = 0
            keyClick(Qt.Key_Left)
            verify(r.unitCell.activeFocus)
            compare(r.unitCell.selectedText, "Cont")
            compare(rows.contentY, y0)
            compare(hs.contentX, 300)
            compare(lineOf("SELLING", 7).id, id7)

            // A committed code that changes the name cell keeps its selection.
            const r6 = g.rowAt(6)
            r6.custCodeCell.forceActiveFocus()
            host.typeText("acme")
            hs.contentX = 0
            keyClick(Qt.Key_Right)
            verify(r6.custNameCell.activeFocus)
            compare(r6.custNameCell.text, "Acme Logistics")
            compare(r6.custNameCell.selectedText, "Acme Logistics")
            compare(lineOf("SELLING", 6).customerId, "c1")
            compare(hs.contentX, 0)

            // In the rate cell the arrow only moves the cursor; the code cell
            // has no previous cell.
            r6.rateCell.forceActiveFocus()
            r6.rateCell.cursorPosition = r6.rateCell.length
            keyClick(Qt.Key_Right)
            verify(r6.rateCell.activeFocus)
            r6.custCodeCell.forceActiveFocus()
            r6.custCodeCell.cursorPosition = 0
            keyClick(Qt.Key_Left)
            verify(r6.custCodeCell.activeFocus)
        }

        function test_delete_a_line() {
            view.addChargeItem("SELLING")
            view.addChargeItem("SELLING")
            view.addChargeItem("SELLING")
            view.addChargeItem("BUYING")
            const ids = view.getChargesBySide("SELLING").map(l => l.id)
            const g = grid("SELLING")
            view.updateChargeFieldById(ids[1], "unitPrice", 500)
            view.updateChargeFieldById(ids[2], "unitPrice", 70)
            compare(textOf(g, "footerTotal"), "570  ")
            const buyingRow = grid("BUYING").rowAt(0)
            host.polished(view)
            mouseClick(findChild(g.rowAt(1), "deleteChargeButton"))
            compare(view.getChargesBySide("SELLING").map(l => l.id), [ids[0], ids[2]])
            compare(view.getChargesBySide("BUYING").length, 1)
            verify(grid("BUYING").rowAt(0) === buyingRow)
            compare(textOf(g, "footerTotal"), "70  ")
            compare(textOf(g, "chargeSectionCaption"), "SELLING (DEBIT) - DOANH THU BÁN (2)")
            compare(textOf(view, "sellingTotalText"), "70 ₫")

            host.polished(view)
            mouseClick(findChild(g.rowAt(0), "deleteChargeButton"))
            host.polished(view)
            mouseClick(findChild(g.rowAt(0), "deleteChargeButton"))
            compare(view.getChargesBySide("SELLING").length, 0)
            compare(textOf(g, "footerRate"), "0")
            compare(textOf(g, "footerForeign"), "0.00")
            compare(textOf(g, "footerTotal"), "0  ")
        }

        function test_pending_cell_edit_and_another_order() {
            view.addChargeItem("SELLING")
            host.polished(view)
            const row = grid("SELLING").rowAt(0)
            row.rateCell.forceActiveFocus()
            row.rateCell.selectAll()
            host.typeText("999")
            const stored = { id: "o2", orderNo: "SWO2", pickupLocation: "A", deliveryLocation: "B",
                             charges: [{ id: "s1", chargeSide: "SELLING", unitPrice: 5, quantity: 1 }] }
            view.selectOrder(stored)
            host.polished(view)
            compare(view.chargesList.length, 1)
            compare(lineOf("SELLING", 0).id, "s1")
            compare(lineOf("SELLING", 0).unitPrice, 5)
            compare(grid("SELLING").rowAt(0).rateCell.text, "5")

            // A delete click commits the cell being typed in first.
            const r = grid("SELLING").rowAt(0)
            r.qtyCell.forceActiveFocus()
            r.qtyCell.selectAll()
            host.typeText("4")
            view.addChargeItem("SELLING")
            host.polished(view)
            mouseClick(findChild(grid("SELLING").rowAt(1), "deleteChargeButton"))
            compare(view.chargesList.length, 1)
            compare(lineOf("SELLING", 0).quantity, 4)
        }

        function test_stored_foreign_line_and_footer() {
            view.selectOrder({
                id: "o1", orderNo: "SWO1", pickupLocation: "A", deliveryLocation: "B",
                charges: [
                    { id: "e1", chargeSide: "SELLING", currencyCode: "EUR", exchangeRate: 27000,
                      quantity: 1, unitPrice: 10, foreignAmount: 10, fareName: "Euro fee" },
                    { id: "u1", chargeSide: "SELLING", currencyCode: "USD", exchangeRate: 25000,
                      quantity: 1, unitPrice: 2, fareName: "Dollar fee" }
                ]
            })
            view.currentTab = 1
            host.polished(view)
            const g = grid("SELLING")
            const row = g.rowAt(0)
            compare(row.currencyBadge.children[0].text, "EUR")
            compare(row.currencyBadge.color, Theme.surfaceMuted)
            compare(textOf(row, "rowForeignText"), "0.00")
            // Per currency: 10 EUR and 2 USD are not 12 of anything.
            compare(textOf(g, "footerForeign"), "10.00 EUR\n2.00 USD")
            compare(textOf(g, "footerRate"), "10 EUR\n2 USD")
            mouseClick(row.currencyBadge)
            compare(lineOf("SELLING", 0).currencyCode, "USD")
        }

        // A rate typed as text on a new line is refused and says why; the
        // save then sends nothing (no line at 0 is stored) until the rate is
        // one, and the footer keeps VND and USD apart.
        function test_refused_rate_is_not_saved() {
            view.setField("formPickupLocation", "P")
            view.setField("formDeliveryLocation", "U")
            view.addChargeItem("SELLING")
            view.addChargeItem("SELLING")
            const g = grid("SELLING")
            host.polished(view)
            edit(g.rowAt(0).rateCell, "5200000")
            mouseClick(g.rowAt(1).currencyBadge)
            edit(g.rowAt(1).rateCell, "120")
            compare(textOf(g, "footerRate"), "5,200,000 VND\n120 USD")
            view.addChargeItem("SELLING")
            host.polished(view)
            const row = g.rowAt(2)
            edit(row.rateCell, "abc")
            compare(view.saveError, Money.amountProblem("abc", false))
            view.saveError = ""
            demoBackend.clearRequestLog()
            view.saveOrder()
            compare(view.saveError.indexOf(Money.amountProblem("abc", false)) > 0, true, view.saveError)
            host.settle()
            compare(demoBackend.requestLog().filter(r => r.method !== "GET").length, 0)
            edit(row.rateCell, "300000")
            view.saveOrder()
            compare(view.saveError, "")
        }

        function test_stored_lower_case_usd_line_is_a_usd_line() {
            view.selectOrder({
                id: "o2", orderNo: "SWO2", pickupLocation: "A", deliveryLocation: "B",
                charges: [{ id: "l1", chargeSide: "SELLING", currencyCode: "usd",
                            quantity: 2, unitPrice: 150.5, fareName: "Dollar fee" }]
            })
            view.currentTab = 1
            host.polished(view)
            const row = grid("SELLING").rowAt(0)
            compare(lineOf("SELLING", 0).exchangeRate, 25000)
            compare(row.currencyBadge.color, Theme.selectionStrong)
            compare(textOf(row, "rowForeignText"), "301.00")
            mouseClick(row.currencyBadge)
            compare(lineOf("SELLING", 0).currencyCode, "VND")
            compare(lineOf("SELLING", 0).exchangeRate, 1)
        }

        function test_column_resize_shared_by_both_grids() {
            const head = findChild(grid("SELLING"), "colHeader_fareName")
            const other = findChild(grid("BUYING"), "colHeader_fareName")
            compare(head.width, 185)
            const handle = findChild(head, "colResizeHandle")
            const p = handle.mapToItem(top, 4, handle.height / 2)
            mousePress(top, p.x, p.y)
            mouseMove(top, p.x + 10, p.y)
            mouseMove(top, p.x + 30, p.y)
            mouseRelease(top, p.x + 30, p.y)
            compare(head.width, 215)
            compare(other.width, 215)
            compare(chargesTab().chargeColWidths.fareName, 215)
            view.addChargeItem("BUYING")
            compare(grid("BUYING").rowAt(0).fareNameCell.parent.width, 215)

            const q = handle.mapToItem(top, 4, handle.height / 2)
            mousePress(top, q.x, q.y)
            mouseMove(top, q.x - 400, q.y)
            mouseMove(top, q.x - 420, q.y)
            mouseRelease(top, q.x - 420, q.y)
            compare(head.width, 36)
            compare(other.width, 36)

            const total = findChild(grid("SELLING"), "colHeader_total")
            verify(!findChild(total, "colResizeHandle").visible)
            compare(total.width, 90)
            compare(total.title, "TOTAL  ")
            compare(findChild(grid("BUYING"), "colHeader_custCode").title, "VEND CODE")
            compare(findChild(grid("SELLING"), "colHeader_custCode").title, "CUST CODE")

            // A key without a width counts as 60.
            chargesTab().resizeChargeCol("unknown", 5)
            compare(chargesTab().chargeColWidths.unknown, 65)
        }
    }
}
