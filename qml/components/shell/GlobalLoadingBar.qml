import QtQuick

import VeskVaroravudERP
// Thin strip under the ribbon that sweeps while any request is in flight.
// It lies over the top of what follows and takes no room of its own, so
// nothing below it moves while a request is on its way.
Item {
    id: root

    readonly property bool active: typeof apiClient !== "undefined" && apiClient !== null && apiClient.isLoading
    // Height the strip is drawn with; slides between 0 and 3 px.
    property real barHeight: active ? 3 : 0
    // Position of the sweep, 0 (indicator just left of the strip) to 1 (just right of it).
    property real sweep: 0

    Behavior on barHeight {
        NumberAnimation { duration: 150; easing.type: Easing.Linear }
    }

    implicitHeight: 0
    visible: active || runningAnimation.running

    Item {
        id: strip
        objectName: "strip"
        width: root.width
        height: root.barHeight
        clip: true

        Rectangle {
            id: track
            objectName: "track"
            anchors.fill: parent
            color: Theme.borderLight
        }

        Rectangle {
            id: indicator
            objectName: "indicator"
            width: root.width * 0.35
            height: strip.height
            radius: 1.5
            // Follows the strip's width at once, also in the middle of a sweep.
            x: -width + root.sweep * (root.width + width)
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0.0; color: Theme.primaryBright }
                GradientStop { position: 0.5; color: Theme.primary }
                GradientStop { position: 1.0; color: Theme.primaryHover }
            }
        }
    }

    NumberAnimation {
        id: runningAnimation
        target: root
        property: "sweep"
        from: 0
        to: 1
        duration: 1100
        easing.type: Easing.InOutQuad
        loops: Animation.Infinite
        running: root.active
    }
}
