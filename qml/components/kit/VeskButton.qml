import QtQuick
import QtQuick.Controls
import VeskVaroravudERP

// The push button of the whole interface. A plain Item on purpose: it never
// takes keyboard focus, so Tab passes it by and Space/Return don't press it;
// only a left click or its function-key shortcut triggers it.
Item {
    id: root

    property string text: ""
    property string shortcut: ""
    property string variant: "primary"
    property bool loading: false
    property bool disabled: false
    property int buttonHeight: 32
    // False: the badge still shows the key, but another button of the same
    // key (always shown beside this one) answers it, so a press acts once.
    property bool shortcutEnabled: true
    // Shown on hover: the whole label of a button narrowed in a toolbar.
    property string hint: ""
    // False: the key still works but its badge is not drawn (a narrowed toolbar).
    property bool showsBadge: true

    signal clicked()

    implicitWidth: contentRow.implicitWidth + 24
    implicitHeight: buttonHeight

    // Light variants carry dark content; every other variant white content.
    readonly property bool lightVariant: variant === "outline" || variant === "secondary"

    Rectangle {
        id: background
        objectName: "background"
        anchors.fill: parent
        radius: 4
        color: {
            if (root.disabled)
                return Theme.borderLight
            const pressed = mouseArea.pressed
            const hovered = mouseArea.containsMouse
            switch (root.variant) {
            case "primary":
                return pressed ? Theme.primaryHover : hovered ? Theme.primary : Theme.primaryDeep
            case "dark":
                return pressed ? Theme.textStrongPressed : hovered ? Theme.textDark : Theme.textStrong
            case "danger":
                return pressed ? Theme.dangerDeep : hovered ? Theme.danger : Theme.dangerBright
            case "outline":
                return pressed ? Theme.selection : hovered ? Theme.surfaceAlt : Theme.surface
            default:
                return pressed ? Theme.border : hovered ? Theme.borderLight : Theme.surfaceMuted
            }
        }
        border.width: root.variant === "outline" ? 1 : 0
        border.color: root.variant === "outline"
                      ? (mouseArea.containsMouse ? Theme.primary : Theme.border)
                      : "transparent"

        // Row skips invisible children, so a hidden spinner, an empty label or
        // a hidden badge takes neither room nor spacing. Nothing clips it: a
        // button narrower than its content lets the content overflow.
        Row {
            id: contentRow
            anchors.centerIn: parent
            spacing: 6

            // The ring and its turn are built the first time the button is
            // busy and kept: most buttons never are, and a screen of buttons
            // should not pay for them before it shows.
            Item {
                id: spinner
                objectName: "spinner"
                anchors.verticalCenter: parent.verticalCenter
                width: 16
                height: 16
                visible: root.loading

                readonly property SpinnerRing ring: ringLoader.item as SpinnerRing
                readonly property real angle: ring ? ring.angle : 0

                Loader {
                    id: ringLoader
                    property bool built: false
                    active: root.loading || ringLoader.built
                    onLoaded: ringLoader.built = true
                    source: "button/SpinnerRing.qml"
                }

                Binding {
                    target: spinner.ring
                    property: "running"
                    value: root.loading
                    when: spinner.ring !== null
                }

                Binding {
                    target: spinner.ring
                    property: "ringColor"
                    value: root.lightVariant ? Theme.primary : Theme.surface
                    when: spinner.ring !== null
                }
            }

            Text {
                id: label
                objectName: "label"
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                visible: text !== ""
                text: root.text
                font.pixelSize: Theme.fontLabel
                font.weight: Font.DemiBold
                color: {
                    if (root.disabled)
                        return Theme.textFaint
                    if (root.variant === "outline")
                        return mouseArea.containsMouse ? Theme.primary : Theme.text
                    if (root.variant === "secondary")
                        return Theme.text
                    return Theme.surface
                }
            }

            Rectangle {
                id: badge
                objectName: "badge"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.shortcut !== "" && root.showsBadge && !root.loading
                width: badgeText.implicitWidth + 6
                height: 16
                radius: 3
                color: root.lightVariant ? Theme.borderLight : Theme.glass

                Text {
                    id: badgeText
                    objectName: "badgeText"
                    anchors.centerIn: parent
                    text: root.shortcut
                    font.pixelSize: Theme.fontCaption
                    font.bold: true
                    color: root.lightVariant ? Theme.textMuted : Theme.surface
                }
            }
        }
    }

    MouseArea {
        id: mouseArea
        objectName: "mouseArea"
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton
        enabled: !root.disabled && !root.loading
        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: root.clicked()
        ToolTip.visible: root.hint !== "" && mouseArea.containsMouse
        ToolTip.delay: 500
        ToolTip.text: root.hint
    }

    // Window-wide key. Shortcut looks at neither item visibility nor the
    // enabled chain, so both are folded into its own enabled flag (reading
    // visible/enabled on an item gives the effective values). When two
    // enabled shortcuts share a key, Qt reports the press as ambiguous and
    // neither fires. A held key clicks once.
    Shortcut {
        id: keyShortcut
        sequence: root.shortcut
        autoRepeat: false
        enabled: root.shortcut !== "" && root.shortcutEnabled && !root.disabled && !root.loading
                 && root.visible && root.enabled
        onActivated: root.clicked()
    }
}
