pragma Singleton
import QtQuick

// Two roles of one value, as the check must refuse them.
QtObject {
    readonly property color primary: "#2563eb"
    readonly property color focusRing: "#2563eb"
}
