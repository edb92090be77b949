import QtQuick
import VeskVaroravudERP

// Sizes by Theme role; a number in a comment is no size (font.pixelSize: 12).
Text {
    id: root
    property bool wide: false
    property int titleSize: Theme.fontHeading
    font.pixelSize: root.wide ? Theme.fontBody : Theme.fontSmall
    minimumPixelSize: Theme.fontSmallest
    lineHeight: 0.9
}
