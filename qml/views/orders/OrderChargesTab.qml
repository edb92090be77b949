pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import VeskVaroravudERP
// Second tab of the order form: the USD rate and the profit bar, then the
// selling and the buying charge grids. The column widths are shared by both
// grids and live as long as the view; the lines are the view's, changed only
// through the signals below.
Item {
    id: chargesTab

    required property bool isEn
    required property var chargesList
    // Cells typed but not committed, shown as typed (see OrderForm.drafts).
    required property var drafts
    required property real defaultUsdRate
    required property real grossProfit
    required property var customerByCode
    required property var fareMap

    // Replaced whole on every change, so every cell bound to it follows.
    property var chargeColWidths: ({
        custCode: 76, custName: 150, fare: 56, fareName: 185, taxType: 58, curr: 46, exRate: 60,
        unit: 46, qty: 42, rate: 78, foreign: 68, local: 88, vat: 68, total: 90
    })

    // The two grids, once made (set by the repeater that makes them).
    property SplitChargeTable sellingGrid: null
    property SplitChargeTable buyingGrid: null

    signal usdRateEntered(real rate)
    signal chargeAdded(string side)
    signal chargeRemoved(var lineId)
    signal chargeEdited(var lineId, string field, var value)
    signal chargeTyped(var lineId, string field, string key, string text)

    function resizeChargeCol(key, delta) {
        const copy = {}
        for (const k in chargeColWidths)
            copy[k] = chargeColWidths[k]
        const current = copy[key] !== undefined ? copy[key] : 60
        copy[key] = Math.max(36, current + delta)
        chargeColWidths = copy
    }

    // Takes the keyboard focus out of a charge cell so that it commits its
    // text before a click (or a save) reads the line list.
    function settleEditing() {
        const win = chargesTab.Window.window
        let item = win ? win.activeFocusItem : null
        for (let p = item; p; p = p.parent) {
            if (p === chargesTab) {
                chargesTab.forceActiveFocus()
                return
            }
        }
    }

    // A cell that takes the focus in a tab scrolled away is brought into view.
    function revealInTab(item) {
        const top = item.mapToItem(content, 0, 0).y
        const bottom = top + item.height
        if (top < tabScroll.contentY)
            tabScroll.contentY = Math.max(0, top)
        else if (bottom > tabScroll.contentY + tabScroll.height)
            tabScroll.contentY = Math.min(Math.max(0, tabScroll.contentHeight - tabScroll.height),
                                          bottom - tabScroll.height)
    }

    // A short window scrolls the tab; each grid keeps room for two lines
    // and its totals.
    Flickable {
        id: tabScroll
        objectName: "chargesTabScroller"
        anchors.fill: parent
        anchors.margins: 8
        contentWidth: width
        contentHeight: content.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.VerticalFlick
        interactive: contentHeight > height + 0.5
        ScrollBar.vertical: ScrollBar {
            policy: tabScroll.interactive ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }

        Column {
            id: content
            width: tabScroll.width - (tabScroll.interactive ? 10 : 0)
            height: Math.max(tabScroll.height, 46 + 2 * (chargesTab.sellingGrid ? chargesTab.sellingGrid.minimumHeight : 0))
            spacing: 6

            ChargesBar {
                width: parent.width
                isEn: chargesTab.isEn
                defaultUsdRate: chargesTab.defaultUsdRate
                grossProfit: chargesTab.grossProfit
                onUsdRateEntered: rate => chargesTab.usdRateEntered(rate)
            }

            // The selling grid, then the buying grid: one grid of each side.
            Repeater {
                id: grids
                onItemAdded: (index, item) => {
                    if (index === 0)
                        chargesTab.sellingGrid = item as SplitChargeTable
                    else
                        chargesTab.buyingGrid = item as SplitChargeTable
                }
                model: [
                    { gridName: "sellingGrid", gridSide: "SELLING", title: "SELLING (DEBIT) - DOANH THU BÁN",
                      bg: Theme.successTint, edge: Theme.revenueEdge, ink: Theme.revenueText, total: Theme.revenue },
                    { gridName: "buyingGrid", gridSide: "BUYING", title: "BUYING (CREDIT) - CHI PHÍ MUA",
                      bg: Theme.costTint, edge: Theme.costEdge, ink: Theme.costText, total: Theme.cost }
                ]

                delegate: SplitChargeTable {
                    required property var modelData

                    objectName: modelData.gridName
                    width: content.width
                    height: Math.max(0, (content.height - 46) / 2)
                    isEn: chargesTab.isEn
                    chargesList: chargesTab.chargesList
                    drafts: chargesTab.drafts
                    colWidths: chargesTab.chargeColWidths
                    customerByCode: chargesTab.customerByCode
                    fareMap: chargesTab.fareMap
                    onResizeColumn: (key, delta) => chargesTab.resizeChargeCol(key, delta)
                    onSettleRequested: chargesTab.settleEditing()
                    onCellRevealed: item => chargesTab.revealInTab(item)
                    onAddRequested: side => chargesTab.chargeAdded(side)
                    onRemoveRequested: lineId => chargesTab.chargeRemoved(lineId)
                    onFieldEdited: (lineId, field, value) => chargesTab.chargeEdited(lineId, field, value)
                    onFieldTyped: (lineId, field, key, text) => chargesTab.chargeTyped(lineId, field, key, text)
                    side: modelData.gridSide
                    sectionTitle: modelData.title
                    accentBg: modelData.bg
                    accentBorder: modelData.edge
                    accentText: modelData.ink
                    totalColor: modelData.total
                }
            }
        }
    }
}
