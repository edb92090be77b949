pragma ComponentBehavior: Bound
import QtQuick

import VeskVaroravudERP
// Eight pulsing placeholder rows shown instead of the rows while loading.
Column {
    id: skeleton

    // The bars pulse while this is true.
    required property bool running

    objectName: "loadingSkeleton"
    spacing: 1

    Repeater {
        model: 8
        delegate: Rectangle {
            required property int index
            width: skeleton.width
            height: 32
            color: index % 2 === 0 ? Theme.surface : Theme.surfaceAlt

            Row {
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 24

                Repeater {
                    model: [60, 120, 160]
                    delegate: Rectangle {
                        id: bar
                        required property int modelData
                        required property int index
                        width: modelData
                        height: 14
                        radius: 3
                        color: Theme.borderLight

                        SequentialAnimation on opacity {
                            running: skeleton.running
                            loops: Animation.Infinite
                            NumberAnimation {
                                from: 0.4
                                to: 1.0
                                duration: 600
                                easing.type: bar.index === 1 ? Easing.InOutQuad : Easing.Linear
                            }
                            NumberAnimation {
                                from: 1.0
                                to: 0.4
                                duration: 600
                                easing.type: bar.index === 1 ? Easing.InOutQuad : Easing.Linear
                            }
                        }
                    }
                }
            }
        }
    }
}
