pragma Singleton
import QtQuick

// The one place a font size is a number.
QtObject {
    readonly property int fontBody: 13
}
