import QtQuick

// Colours by role only ("transparent" is no colour); a "#1d4ed8" in a
// comment is not code.
Rectangle {
    property color ring: "transparent"
    color: ring
}
