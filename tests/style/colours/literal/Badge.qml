import QtQuick

// A colour written in place, as the check must refuse it.
Rectangle {
    color: "#2563eb"
    border.color: Qt.rgba(1, 1, 1, 0.2)
}
