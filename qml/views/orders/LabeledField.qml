import QtQuick

// A caption over one boxed input of the order form; `box` is the input box,
// set up by the section that places the field.
Column {
    id: field

    property alias caption: captionText.text
    readonly property alias box: box

    signal edited(string text)

    spacing: 3

    FormCaption {
        id: captionText
    }

    OrderFieldBox {
        id: box
        width: field.width
        onEdited: text => field.edited(text)
    }
}
