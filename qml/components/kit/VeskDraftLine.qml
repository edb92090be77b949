import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "../../common/text.js" as Texts

// The line over a form that shows a draft offered back: when it was typed,
// Save and Discard; under it, the fields the backend changed since.
Column {
    id: root

    required property bool isEn
    required property FormSession session
    // Labels of the session's fields, for the changed-fields line:
    // { name: [vi, en] }; a field without one is named by its key.
    property var labels: ({})

    signal saveClicked()
    // The draft was thrown away: the form shows the record again.
    signal discarded()

    readonly property bool shown: root.session.draftAt !== ""
    // What a field the backend changed since says beside it.
    readonly property string markText: Texts.tr(root.isEn, "Đã đổi trên máy chủ sau khi soạn",
                                                "Changed on the server since typed")
    visible: root.shown || root.session.changedOnServer.length > 0
    spacing: 4

    // The changed fields by their labels.
    function changedLabels() {
        const out = []
        const keys = root.session.changedOnServer
        for (let i = 0; i < keys.length; ++i) {
            const pair = root.labels[keys[i]]
            out.push(pair ? Texts.tr(root.isEn, pair[0], pair[1]) : keys[i])
        }
        return out.join(", ")
    }

    Row {
        visible: root.shown
        spacing: 6
        Text {
            objectName: "draftLine"
            text: Texts.tr(root.isEn, "Bản nháp chưa lưu lúc ", "Unsaved draft from ") + root.session.draftAt + " —"
            textFormat: Text.PlainText
            font.pixelSize: Theme.fontSmall
            font.bold: true
            color: Theme.warningDeep
        }
        Text {
            objectName: "draftSave"
            text: Texts.tr(root.isEn, "Lưu (F2)", "Save (F2)")
            font.pixelSize: Theme.fontSmall
            font.bold: true
            font.underline: true
            color: Theme.primaryDeep
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.saveClicked()
            }
        }
        Text {
            text: "·"
            font.pixelSize: Theme.fontSmall
            color: Theme.textMuted
        }
        Text {
            objectName: "draftDiscard"
            text: Texts.tr(root.isEn, "Bỏ nháp", "Discard draft")
            font.pixelSize: Theme.fontSmall
            font.bold: true
            font.underline: true
            color: Theme.dangerDeep
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: {
                    root.session.discardDraft()
                    root.discarded()
                }
            }
        }
    }

    Text {
        objectName: "draftChangedLine"
        width: root.width
        visible: root.session.changedOnServer.length > 0
        text: Texts.tr(root.isEn, "Đã thay đổi trên máy chủ sau khi soạn: ", "Changed on the server since typed: ")
              + root.changedLabels()
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: Theme.fontSmall
        color: Theme.dangerDeep
    }
}
