import QtQuick

// The general tab's one keyboard chain: Tab, Shift+Tab, and Right or Left at
// the ends of a field's text move along `boxes` in order (each an
// OrderFieldBox). A field that takes the focus is reported, so the tab can
// scroll it into view.
QtObject {
    id: chain

    property list<OrderFieldBox> boxes

    signal focused(Item box)

    function link() {
        for (let i = 0; i < boxes.length; ++i) {
            const box = boxes[i]
            box.prevBox = i > 0 ? boxes[i - 1] : null
            box.nextBox = i + 1 < boxes.length ? boxes[i + 1] : null
            const input = box.input
            input.activeFocusChanged.connect(function() {
                if (input && input.activeFocus)
                    chain.focused(box)
            })
        }
    }

    Component.onCompleted: link()
}
