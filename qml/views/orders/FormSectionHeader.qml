import QtQuick

// A rule and a title that open a section of the order form.
Column {
    id: header

    property string title: ""

    spacing: 8

    Rectangle {
        width: header.width
        height: 1
        color: "#e2e8f0"
    }

    Text {
        width: header.width
        font.pixelSize: 10
        font.bold: true
        color: "#1e40af"
        elide: Text.ElideRight
        text: header.title
    }
}
