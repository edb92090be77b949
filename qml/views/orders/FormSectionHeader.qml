import QtQuick

import VeskVaroravudERP
// A rule and a title that open a section of the order form.
Column {
    id: header

    property string title: ""

    spacing: 8

    Rectangle {
        width: header.width
        height: 1
        color: Theme.borderLight
    }

    Text {
        width: header.width
        font.pixelSize: Theme.fontCaption
        font.bold: true
        color: Theme.primaryDeep
        elide: Text.ElideRight
        text: header.title
    }
}
