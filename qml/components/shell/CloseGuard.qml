import QtQuick
import VeskVaroravudERP
import "../../common/text.js" as Texts

// What the window asks before tabs close or the user signs out, so that no
// typing and no import is thrown away unasked: first whether to stop an
// import running in a closing tab (Stop, Keep running, Stay), then whether
// to save the forms holding unsaved typing (Save, Discard, Stay; on a
// sign-out also Keep drafts). Closing the window asks nothing: drafts keep
// the typing.
//
// A view takes part through `importRunning` and `stopImport()` on its root
// item; its forms through the draft store.
Item {
    id: guard

    // Set by the window when it builds the guard.
    property bool isEn: false
    // (tabId) => the view built for that tab, or null.
    property var viewOf: null

    // Tabs about to close, and what runs once the user agreed.
    property var closing: []
    property var then: null

    function importsIn(tabIds) {
        const find = guard.viewOf
        const views = []
        for (const id of tabIds) {
            const view = typeof find === "function" ? find(id) : null
            if (view && view.importRunning === true)
                views.push(view)
        }
        return views
    }

    function unsavedIn(tabIds) {
        if (typeof draftStore === "undefined" || draftStore === null)
            return []
        let sessions = []
        for (const id of tabIds)
            sessions = sessions.concat(draftStore.unsaved(id))
        return sessions
    }

    // Closes `tabIds` through `go` once the user agreed.
    function closeTabs(tabIds, go) {
        guard.closing = tabIds
        guard.then = () => ask.beforeAll(guard.unsavedIn(tabIds), go, true)
        if (guard.importsIn(tabIds).length > 0) {
            importAsk.visible = true
            importAsk.forceActiveFocus()
            return
        }
        const next = guard.then
        next()
    }

    // Signs out through `go` once the user agreed; drafts may be kept.
    function signOut(tabIds, go) {
        guard.closing = tabIds
        guard.then = () => ask.beforeAll(guard.unsavedIn([""]), go, true)
        if (guard.importsIn(tabIds).length > 0) {
            importAsk.visible = true
            importAsk.forceActiveFocus()
            return
        }
        const next = guard.then
        next()
    }

    function importAnswered(stop, goOn) {
        importAsk.visible = false
        if (stop) {
            for (const view of guard.importsIn(guard.closing))
                view.stopImport()
        }
        const next = guard.then
        if (goOn && typeof next === "function")
            next()
    }

    VeskDiscardAsk {
        id: ask
        objectName: "closeAsk"
        anchors.fill: parent
        isEn: guard.isEn
    }

    Rectangle {
        id: importAsk
        objectName: "importCloseAsk"
        anchors.fill: parent
        visible: false
        color: Theme.veil

        Keys.onReturnPressed: guard.importAnswered(true, true)
        Keys.onEnterPressed: guard.importAnswered(true, true)
        Keys.onEscapePressed: guard.importAnswered(false, false)

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            onWheel: wheel => wheel.accepted = true
        }

        Rectangle {
            anchors.centerIn: parent
            width: Math.min(460, importAsk.width - 32)
            height: importBox.implicitHeight + 32
            radius: 6
            color: Theme.surface
            border.width: 1
            border.color: Theme.border

            Column {
                id: importBox
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 12
                Text {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: Texts.tr(guard.isEn, "Đang nhập dữ liệu. Dừng nhập?", "An import is running. Stop it?")
                    font.pixelSize: Theme.fontHeading
                    font.bold: true
                    color: Theme.textStrong
                }
                Text {
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: Texts.tr(guard.isEn,
                                   "Nếu để chạy tiếp, báo cáo nhập vẫn xem được khi mở lại thẻ.",
                                   "Kept running, its report is there when the tab is opened again.")
                    font.pixelSize: Theme.fontLabel
                    color: Theme.text
                }
                Flow {
                    width: parent.width
                    spacing: 8
                    layoutDirection: Qt.RightToLeft
                    VeskButton {
                        objectName: "btnImportStop"
                        variant: "danger"
                        buttonHeight: 28
                        text: Texts.tr(guard.isEn, "Dừng nhập (Enter)", "Stop import (Enter)")
                        onClicked: guard.importAnswered(true, true)
                    }
                    VeskButton {
                        objectName: "btnImportKeep"
                        variant: "outline"
                        buttonHeight: 28
                        text: Texts.tr(guard.isEn, "Để chạy tiếp", "Keep running")
                        onClicked: guard.importAnswered(false, true)
                    }
                    VeskButton {
                        objectName: "btnImportStay"
                        variant: "secondary"
                        buttonHeight: 28
                        text: Texts.tr(guard.isEn, "Ở lại (Esc)", "Stay (Esc)")
                        onClicked: guard.importAnswered(false, false)
                    }
                }
            }
        }
    }
}
