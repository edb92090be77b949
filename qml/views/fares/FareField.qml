import QtQuick
import VeskVaroravudERP

// One input of the fare form: shows its field of `values`, reports edits,
// and is read only for users who may not edit the catalogue.
VeskInput {
    id: field

    required property string fieldName
    required property var values
    required property bool editable
    // Fields the backend changed since the draft was typed.
    property var marked: []
    property string markedText: ""

    signal edited(string fieldName, string text)

    objectName: field.fieldName
    readOnly: !field.editable
    errorText: field.marked.indexOf(field.fieldName) >= 0 ? field.markedText : ""
    text: field.values[field.fieldName] !== undefined ? field.values[field.fieldName] : ""
    onTextEdited: newText => field.edited(field.fieldName, newText)
}
