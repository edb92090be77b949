import QtQuick

// Says which renderer drew its first frame, then quits.
Window {
    id: win
    width: 200
    height: 100
    visible: true
    property bool told: false
    Item {
        id: content
        readonly property bool software: GraphicsInfo.api === GraphicsInfo.Software
    }
    onFrameSwapped: {
        if (win.told)
            return
        win.told = true
        console.log("drawn by:", content.software ? "software renderer" : "graphics API")
        Qt.quit()
    }
}
