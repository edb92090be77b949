pragma ComponentBehavior: Bound
import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "../../common/text.js" as Texts

// Labelled inputs made from a table of fields, bound to a form session: each
// input shows the session's field of its name and writes every keystroke
// back, so what is typed is form state from the first key.
//
// A field: { name, vi, en, phVi, phEn, req, validate, width }
//   name      the field's key in the session and the input's objectName
//   vi, en    the label; phVi, phEn the placeholder
//   req       a required field (red mark; `missing()` lists it when blank)
//   validate  optional function(text) returning an error text ("" = fine)
//   width     share of the row (1 = whole, 0.5 = half); default 1
Flow {
    id: root

    required property bool isEn
    required property FormSession session
    required property var fields
    property bool readOnly: false
    // The session generation whose Save found required fields blank: until
    // another record or a new one is shown, those fields are marked.
    property int markedGeneration: -1
    readonly property bool marking: root.markedGeneration >= 0 && root.markedGeneration === root.session.generation

    // The caret into the first field that takes typing.
    function focusFirst() {
        for (let i = 0; i < inputs.count; ++i) {
            const input = inputs.itemAt(i)
            if (input && input.visible && !input.readOnly) {
                input.forceActiveFocus()
                return true
            }
        }
        return false
    }

    // Before a save: marks the required fields left blank and returns their
    // labels (as `missing()`); the first of them takes the caret.
    function markMissing() {
        const labels = root.missing()
        root.markedGeneration = labels.length > 0 ? root.session.generation : -1
        for (let i = 0; i < inputs.count && labels.length > 0; ++i) {
            const input = inputs.itemAt(i)
            if (input && input.blankRequired) {
                input.forceActiveFocus()
                break
            }
        }
        return labels
    }

    // Labels of the required fields left blank, in table order.
    function missing() {
        const out = []
        for (const f of root.fields) {
            const v = root.session.fields[f.name]
            if (f.req && (v === undefined || v === null || String(v).trim() === ""))
                out.push(Texts.tr(root.isEn, f.vi, f.en))
        }
        return out
    }

    // Error texts of the fields whose validator refuses what they hold.
    function invalid() {
        const out = []
        for (const f of root.fields) {
            if (typeof f.validate !== "function")
                continue
            const error = f.validate(String(root.session.fields[f.name] ?? ""), root.isEn)
            if (error !== "")
                out.push(error)
        }
        return out
    }

    spacing: 12

    // Says which required fields a refused Save found blank.
    Text {
        objectName: "missingLine"
        width: root.width
        readonly property var blanks: root.marking ? root.missing() : []
        visible: blanks.length > 0
        text: blanks.length > 0 ? Texts.tr(root.isEn, "Chưa nhập: ", "Missing: ") + blanks.join(", ") : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: Theme.fontSmall
        font.bold: true
        color: Theme.dangerDeep
    }

    Repeater {
        id: inputs
        model: root.fields

        VeskInput {
            id: input
            required property var modelData
            readonly property real share: modelData.width > 0 && modelData.width < 1 ? modelData.width : 1
            objectName: modelData.name
            width: share >= 1 ? root.width : Math.floor(root.width * share - root.spacing * (1 - share))
            label: Texts.tr(root.isEn, modelData.vi, modelData.en)
            placeholder: (Texts.tr(root.isEn, modelData.phVi, modelData.phEn)) ?? ""
            readonly property bool blankRequired: modelData.req === true && input.text.trim() === ""
            required: modelData.req === true
            readOnly: root.readOnly
            text: root.session.fields[modelData.name] ?? ""
            errorText: root.marking && input.blankRequired
                       ? Texts.tr(root.isEn, "Bắt buộc nhập", "Required")
                       : root.session.changedOnServer.indexOf(modelData.name) >= 0
                         ? Texts.tr(root.isEn, "Đã đổi trên máy chủ sau khi soạn", "Changed on the server since typed")
                       : typeof modelData.validate === "function" && input.text !== ""
                         ? modelData.validate(input.text, root.isEn) : ""
            onTextEdited: newText => root.session.setField(modelData.name, newText)
        }
    }
}
