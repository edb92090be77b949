import QtQuick
import QtQuick.Window
import "qrc:/VeskVaroravudERP/qml/views"

// The real customers view in a window of the program's size.
Window {
    width: 1366
    height: 768
    visible: true
    property alias view: customersView

    CustomersView {
        id: customersView
        anchors.fill: parent
    }
}
