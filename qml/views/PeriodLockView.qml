import QtQuick
import VeskVaroravudERP
import "periodlock"
import "../common/month.js" as Month
import "periodlock/periodlocklogic.js" as Logic

// Month-end lock: the months the backend knows with their lock state, and
// for an administrator the lock and unlock of one month. The backend holds
// and enforces the lock; this view sends the request and shows the answer.
Item {
    id: root

    readonly property bool isEn: typeof i18n !== "undefined" && i18n !== null && i18n.language === "en"
    readonly property bool isAdmin: typeof authService !== "undefined" && authService !== null
                                    && String(authService.currentRoleCode).toUpperCase() === "ADMIN"
    property var periodsList: []
    property string statusMsg: ""
    property bool statusIsError: false
    readonly property alias txtPeriod: controlCard.periodField
    // The month of the last lock or unlock sent, for a reply that omits it.
    property string sentMonth: ""

    function loadData() {
        if (typeof apiClient !== "undefined" && apiClient !== null)
            apiClient.fetchPeriods()
    }

    function isPeriodLocked(pStr) {
        return Logic.isPeriodLocked(periodsList, pStr)
    }

    function send(closing) {
        if (!isAdmin)
            return
        const month = Logic.monthToSend(txtPeriod.text)
        if (month === "") {
            statusIsError = true
            statusMsg = Logic.formatError(isEn)
            return
        }
        if (typeof apiClient === "undefined" || apiClient === null)
            return
        sentMonth = month
        if (closing)
            apiClient.closePeriod(month)
        else
            apiClient.reopenPeriod(month)
    }

    function lockSelectedPeriod() {
        send(true)
    }

    function unlockSelectedPeriod() {
        send(false)
    }

    Connections {
        target: typeof apiClient !== "undefined" ? apiClient : null
        function onPeriodsFetched(periods) {
            root.periodsList = Logic.rowsFrom(periods)
        }
        function onPeriodUpdated(res) {
            root.statusIsError = false
            root.statusMsg = Logic.successMessage(res, root.sentMonth, root.isEn)
            root.loadData()
        }
        function onResponseReceived(requestId, success, data, statusCode, errorMsg) {
            if (success || (requestId !== "closePeriod" && requestId !== "reopenPeriod"))
                return
            root.statusIsError = true
            root.statusMsg = Logic.failureMessage(errorMsg, root.isEn)
        }
    }

    PeriodLockToolbar {
        id: toolbar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        isEn: root.isEn
        isAdmin: root.isAdmin
        onRefreshRequested: root.loadData()
    }

    PeriodControlCard {
        id: controlCard
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: toolbar.bottom
        anchors.margins: 16
        isEn: root.isEn
        isAdmin: root.isAdmin
        periodsList: root.periodsList
        statusMsg: root.statusMsg
        statusIsError: root.statusIsError
        onLockRequested: root.lockSelectedPeriod()
        onUnlockRequested: root.unlockSelectedPeriod()
    }

    PeriodListCard {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: controlCard.bottom
        anchors.bottom: parent.bottom
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.bottomMargin: 16
        isEn: root.isEn
        periodsList: root.periodsList
        onPeriodPicked: period => root.txtPeriod.text = period
    }

    Component.onCompleted: {
        txtPeriod.text = Month.monthOf(new Date())
        loadData()
    }
}
