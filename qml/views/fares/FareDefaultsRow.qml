import QtQuick

// The four default values of a fare, side by side in equal widths.
Row {
    id: row

    required property var values
    required property bool editable
    property var marked: []
    property string markedText: ""

    signal edited(string fieldName, string text)

    // Whole pixels: a field at a fractional place loses its right border.
    readonly property real cellWidth: Math.max(0, Math.floor((row.width - 30) / 4))

    spacing: 10

    FareField {
        width: row.cellWidth
        fieldName: "txtDefaultTax"; values: row.values; editable: row.editable
        marked: row.marked; markedText: row.markedText
        label: "Default Tax"
        placeholder: "0%, 8%, 10%"
        onEdited: (f, t) => row.edited(f, t)
    }
    FareField {
        width: row.cellWidth
        fieldName: "txtDefaultCurr"; values: row.values; editable: row.editable
        marked: row.marked; markedText: row.markedText
        label: "Default Currency"
        placeholder: "VND / USD"
        onEdited: (f, t) => row.edited(f, t)
    }
    FareField {
        width: row.cellWidth
        fieldName: "txtDefaultUnit"; values: row.values; editable: row.editable
        marked: row.marked; markedText: row.markedText
        label: "Default Unit"
        placeholder: "Cont / TRIP"
        onEdited: (f, t) => row.edited(f, t)
    }
    FareField {
        width: row.cellWidth
        fieldName: "txtDefaultSide"; values: row.values; editable: row.editable
        marked: row.marked; markedText: row.markedText
        label: "Default Side"
        placeholder: "BOTH / SELLING / BUYING"
        onEdited: (f, t) => row.edited(f, t)
    }
}
