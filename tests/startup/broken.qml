import QtQuick

Window {
    visible: true
    noSuchProperty: 1
}
