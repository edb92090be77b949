import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "periodlock"
import "../common/month.js" as Month
import "../common/loadfailure.js" as LoadFailure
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
    // Why the months could not be loaded; empty once a list arrives.
    property string listLoadError: ""
    property string statusMsg: ""
    property bool statusIsError: false
    readonly property alias txtPeriod: controlCard.periodField
    // A lock or unlock waiting for its answer: one click, one request.
    readonly property bool changing: api.pendingNames.indexOf("closePeriod") >= 0
                                     || api.pendingNames.indexOf("reopenPeriod") >= 0

    function loadData() {
        api.call("fetchPeriods")
    }

    function isPeriodLocked(pStr) {
        return Logic.isPeriodLocked(periodsList, pStr)
    }

    function send(closing) {
        if (!isAdmin || changing)
            return
        const month = Logic.monthToSend(txtPeriod.text)
        if (month === "") {
            statusIsError = true
            statusMsg = Logic.formatError(isEn)
            return
        }
        // The month rides along, for a reply that omits it.
        api.call(closing ? "closePeriod" : "reopenPeriod", [month], { month: month })
    }

    function announce(r) {
        if (r.success) {
            statusIsError = false
            statusMsg = Logic.successMessage(r.data, r.tag ? r.tag.month : "", isEn)
            loadData()
        } else {
            statusIsError = true
            statusMsg = Logic.failureMessage(r.errorMsg, isEn)
        }
    }

    function lockSelectedPeriod() {
        send(true)
    }

    function unlockSelectedPeriod() {
        send(false)
    }

    // Only the answers to this view's own requests: a lock made in another
    // tab is not announced here.
    ApiScope {
        id: api
        handlers: ({
            fetchPeriods: r => {
                root.listLoadError = r.success ? "" : LoadFailure.reason(r.errorMsg, root.isEn)
                root.periodsList = r.success ? Logic.rowsFrom(r.data) : []
            },
            closePeriod: r => root.announce(r),
            reopenPeriod: r => root.announce(r)
        })
    }

    PeriodLockToolbar {
        id: toolbar
        objectName: "periodLockToolbar"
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
        periodsKnown: root.listLoadError === ""
        statusMsg: root.statusMsg
        statusIsError: root.statusIsError
        busy: root.changing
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
        loadError: root.listLoadError
        onRetryRequested: root.loadData()
        onPeriodPicked: period => root.txtPeriod.text = period
    }

    Component.onCompleted: {
        txtPeriod.text = Month.monthOf(new Date())
        loadData()
    }
}
