import QtQuick

// Caption over a field of the order form.
Text {
    width: parent ? parent.width : 0
    font.pixelSize: 10
    font.bold: true
    color: "#334155"
    elide: Text.ElideRight
}
