import QtQuick

// Sizes written as numbers and a text chosen inline, as the check must refuse them.
Text {
    id: root
    property bool isEn: false
    property int titleSize: 14
    text: root.isEn ? "Paid" : "Đã trả"
    font.pixelSize: 12
    minimumPixelSize: 6
    font { pointSize: 9 }
    lineHeight: root.isEn ? 10 : 9
}
