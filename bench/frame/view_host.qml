import QtQuick
import QtQuick.Window
import "qrc:/VeskVaroravudERP/qml/views"

// The real orders view, the customers view, or the view named by
// `viewName`, in a window of the program's size.
Window {
    id: host
    width: 1366
    height: 768
    visible: true
    required property bool customers
    property string viewName: ""
    readonly property Item view: loader.item as Item

    Loader {
        id: loader
        anchors.fill: parent
        sourceComponent: host.viewName !== "" ? null : host.customers ? customersView : ordersView
        source: host.viewName !== "" ? "qrc:/VeskVaroravudERP/qml/views/" + host.viewName + ".qml" : ""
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
