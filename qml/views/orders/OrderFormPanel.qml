import QtQuick

import VeskVaroravudERP
// The upper panel of the orders screen: the header banner, the two form tab
// buttons and the tab shown under them. It draws the orders view's form and
// charge lines and hands every change back through its signals.
VeskStillPanel {
    id: panel

    required property bool isEn
    required property OrderForm form
    required property int currentTab
    required property real defaultUsdRate
    required property real totalSelling
    required property real totalBuying
    required property real grossProfit
    required property var customers
    required property var customerByCode
    required property var trucks
    required property var fareMap

    signal tabChosen(int tabIndex)
    signal usdRateEntered(real rate)
    signal chargeAdded(string side)
    signal chargeRemoved(var lineId)
    signal chargeEdited(var lineId, string field, var value)
    signal chargeTyped(var lineId, string field, string key, string text)
    // Save from the draft line.
    signal saveClicked()

    // A cell of a charge grid being typed in commits before a save reads
    // the lines.
    function settleEditing() {
        chargesTab.settleEditing()
    }

    // F1: the caret into the general tab's first field.
    function focusFirst() {
        generalTab.focusFirst()
    }

    // Ctrl+Tab and Ctrl+Shift+Tab switch the form's own two tabs; the keys
    // stay in the form.
    Keys.onPressed: event => {
        if ((event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab) && (event.modifiers & Qt.ControlModifier)) {
            panel.tabChosen(panel.currentTab === 0 ? 1 : 0)
            panel.forceActiveFocus()
            event.accepted = true
        }
    }

    objectName: "topFormPanel"

    OrderHeaderBanner {
        id: banner
        x: 0
        y: 0
        width: parent.width
        height: banner.neededHeight
        isEn: panel.isEn
        newMode: panel.form.isNewMode
        saveError: panel.form.saveError
        saveNote: panel.form.saveNote
        orderNo: panel.form.formOrderNo
        totalSelling: panel.totalSelling
        totalBuying: panel.totalBuying
        grossProfit: panel.grossProfit
    }

    // A draft offered back: when it was typed, Save and Discard.
    VeskDraftLine {
        id: draftLine
        x: 8
        y: banner.height + 2
        width: parent.width - 16
        height: draftLine.visible ? draftLine.implicitHeight + 4 : 0
        isEn: panel.isEn
        session: panel.form.session
        onSaveClicked: panel.saveClicked()
    }

    OrderFormTabBar {
        x: 0
        y: banner.height + draftLine.height
        width: parent.width
        height: 32
        isEn: panel.isEn
        currentTab: panel.currentTab
        lineCount: panel.form.chargesList ? panel.form.chargesList.length : 0
        onTabChosen: tabIndex => panel.tabChosen(tabIndex)
    }

    Item {
        id: tabContentArea
        objectName: "tabContentArea"
        x: 0
        y: banner.height + draftLine.height + 32
        width: parent.width
        height: Math.max(0, panel.height - banner.height - draftLine.height - 38)
        enabled: !panel.form.readOnly

        OrderGeneralTab {
            id: generalTab
            objectName: "generalTab"
            anchors.fill: parent
            visible: panel.currentTab === 0
            form: panel.form
            isEn: panel.isEn
            customers: panel.customers
            customerByCode: panel.customerByCode
            trucks: panel.trucks
        }

        OrderChargesTab {
            id: chargesTab
            objectName: "chargesTab"
            anchors.fill: parent
            visible: panel.currentTab === 1
            isEn: panel.isEn
            chargesList: panel.form.chargesList
            drafts: panel.form.drafts
            defaultUsdRate: panel.defaultUsdRate
            grossProfit: panel.grossProfit
            customerByCode: panel.customerByCode
            fareMap: panel.fareMap
            onUsdRateEntered: rate => panel.usdRateEntered(rate)
            onChargeAdded: side => panel.chargeAdded(side)
            onChargeRemoved: lineId => panel.chargeRemoved(lineId)
            onChargeEdited: (lineId, field, value) => panel.chargeEdited(lineId, field, value)
            onChargeTyped: (lineId, field, key, text) => panel.chargeTyped(lineId, field, key, text)
        }
    }
}
