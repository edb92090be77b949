import QtQuick
import VeskVaroravudERP

// A white card centred on its page: the icon header, a rule under it, then
// the caller's content stacked in one column. The card grows with its content.
Rectangle {
    id: card

    property alias iconName: header.iconName
    property alias imageSource: header.imageSource
    property alias boxSize: header.boxSize
    property alias iconSize: header.iconSize
    property alias title: header.title
    property alias subtitle: header.subtitle
    property alias titleSize: header.titleSize
    property alias titleObjectName: header.titleObjectName
    property alias subtitleObjectName: header.subtitleObjectName
    property alias headerSpacing: header.spacing
    property alias spacing: column.spacing
    // The width the content gets between the card's paddings.
    readonly property alias contentWidth: column.width
    default property alias content: column.data

    height: column.implicitHeight + 48
    radius: 8
    color: Theme.surface
    border.width: 1
    border.color: Theme.border

    Column {
        id: column
        anchors.centerIn: parent
        width: card.width - 48
        spacing: 16

        VeskCardHeader {
            id: header
        }

        Rectangle {
            width: column.width
            height: 1
            color: Theme.borderLight
        }
    }
}
