import QtQuick
import QtQuick.Window
import "qrc:/VeskVaroravudERP/qml/views"

// The real orders view, or the customers view, in a window of the
// program's size.
Window {
    id: host
    width: 1366
    height: 768
    visible: true
    required property bool customers
    readonly property Item view: loader.item as Item

    Loader {
        id: loader
        anchors.fill: parent
        sourceComponent: host.customers ? customersView : ordersView
    }
    Component {
        id: ordersView
        OrdersView {}
    }
    Component {
        id: customersView
        CustomersView {}
    }
}
