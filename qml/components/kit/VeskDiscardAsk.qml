pragma ComponentBehavior: Bound
import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "../../common/text.js" as Texts

// Asks before typing not yet stored is thrown away: Save (Enter), Discard,
// or Stay (Esc). Covers its parent and takes every click under it.
//
//   ask.before(session, go[, save])   one form: `go` runs at once when the
//       form holds no unsaved typing, or a save carries it (one on its way
//       with just what the form holds, or one queued behind it, which takes
//       what the form holds when it is left), else after Discard, or after
//       Save once the save is stored (`save` is the view's own Save; default
//       session.save()). A refused save leaves the user where they were.
//   ask.beforeAll(sessions, go, keepOffered)   several forms (a tab, the
//       whole sign-in): Save stores every one, Discard drops every draft;
//       `keepOffered` adds "Keep drafts", which goes on and keeps them.
Rectangle {
    id: root

    required property bool isEn
    property var sessions: []
    property var go: null
    property var saveFn: null
    property bool keepOffered: false
    // Forms whose save is still on its way after Save.
    property int waiting: 0
    property string refusal: ""
    // What held the keyboard when the question came: it has it back after.
    property Item returnTo: null
    readonly property bool open: root.visible

    visible: false
    color: Theme.veil
    z: 1000

    function before(session, go, save) {
        // A save on its way with just what the form holds, or one queued
        // (it keeps what the form holds when left), loses nothing.
        if (session === null || !session.dirty || session.sendingShown || session.queued) {
            go()
            return
        }
        root.show([session], go, save ?? null, false)
    }

    function beforeAll(sessions, go, keepOffered) {
        const list = (sessions || []).filter(s => s !== null && s.dirty)
        if (list.length === 0) {
            go()
            return
        }
        root.show(list, go, null, keepOffered === true)
    }

    function show(sessions, go, save, keep) {
        root.sessions = sessions
        root.go = go
        root.saveFn = save
        root.keepOffered = keep
        root.refusal = ""
        root.waiting = 0
        root.returnTo = root.Window.activeFocusItem
        root.visible = true
        root.forceActiveFocus()
    }

    function finish(run) {
        const next = root.go
        root.visible = false
        root.sessions = []
        root.go = null
        root.saveFn = null
        const back = root.returnTo
        root.returnTo = null
        // Given back first: what goes on may move the keyboard elsewhere.
        if (back !== null && back.visible)
            back.forceActiveFocus()
        if (root.activeFocus)
            root.focus = false
        if (run && next)
            next()
    }

    function saveAll() {
        root.refusal = ""
        root.waiting = root.sessions.length
        for (const s of root.sessions) {
            const sent = root.saveFn ? root.saveFn() : s.save()
            // Nothing left: the form says why (a blank required field).
            if (sent === "" || sent === false) {
                root.finish(false)
                return
            }
        }
    }

    function discardAll() {
        for (const s of root.sessions)
            s.discardDraft()
        root.finish(true)
    }

    Instantiator {
        model: root.visible ? root.sessions : []
        delegate: Connections {
            required property FormSession modelData
            target: modelData
            function onStored(record, shown, created) {
                if (!modelData.dirty && --root.waiting <= 0 && root.visible)
                    root.finish(true)
            }
            function onRefused(errorMsg, shown, statusCode) {
                root.waiting = 0
                root.refusal = errorMsg !== "" ? errorMsg : Texts.tr(root.isEn, "Chưa lưu được.", "Not saved.")
            }
        }
    }

    Keys.onReturnPressed: root.saveAll()
    Keys.onEnterPressed: root.saveAll()
    Keys.onEscapePressed: root.finish(false)

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }

    Rectangle {
        anchors.centerIn: parent
        width: Math.min(460, root.width - 32)
        height: box.implicitHeight + 32
        radius: 6
        color: Theme.surface
        border.width: 1
        border.color: Theme.border

        Column {
            id: box
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 12

            Text {
                text: Texts.tr(root.isEn, "Có thay đổi chưa lưu", "Unsaved changes")
                font.pixelSize: Theme.fontHeading
                font.bold: true
                color: Theme.textStrong
            }
            Text {
                objectName: "discardAskMessage"
                width: parent.width
                wrapMode: Text.WordWrap
                textFormat: Text.PlainText
                text: root.refusal !== "" ? root.refusal
                      : root.sessions.length > 1
                        ? Texts.tr(root.isEn, root.sessions.length + " biểu mẫu có dữ liệu chưa lưu. Lưu trước khi tiếp tục?",
                                   root.sessions.length + " forms hold unsaved changes. Save them before going on?")
                        : Texts.tr(root.isEn, "Biểu mẫu có dữ liệu chưa lưu. Lưu trước khi tiếp tục?",
                                   "The form holds unsaved changes. Save them before going on?")
                font.pixelSize: Theme.fontLabel
                color: root.refusal !== "" ? Theme.dangerDeep : Theme.text
            }
            Flow {
                width: parent.width
                spacing: 8
                layoutDirection: Qt.RightToLeft
                VeskButton {
                    objectName: "btnAskSave"
                    variant: "dark"
                    buttonHeight: 28
                    enabled: root.waiting === 0
                    text: Texts.tr(root.isEn, "Lưu (Enter)", "Save (Enter)")
                    onClicked: root.saveAll()
                }
                VeskButton {
                    objectName: "btnAskKeep"
                    visible: root.keepOffered
                    variant: "outline"
                    buttonHeight: 28
                    text: Texts.tr(root.isEn, "Giữ bản nháp", "Keep drafts")
                    onClicked: root.finish(true)
                }
                VeskButton {
                    objectName: "btnAskDiscard"
                    variant: "danger"
                    buttonHeight: 28
                    text: Texts.tr(root.isEn, "Bỏ thay đổi", "Discard")
                    onClicked: root.discardAll()
                }
                VeskButton {
                    objectName: "btnAskStay"
                    variant: "secondary"
                    buttonHeight: 28
                    text: Texts.tr(root.isEn, "Ở lại (Esc)", "Stay (Esc)")
                    onClicked: root.finish(false)
                }
            }
        }
    }
}
