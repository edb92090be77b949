pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import VeskVaroravudERP

// Labelled single-line text field: caption with required mark, the field,
// an error line and a help line. Password fields get an eye toggle; user-name
// fields are normalised on every keystroke the same way sign-in normalises
// them, so what the user sees is what the backend receives.
Item {
    id: root

    property string label: ""
    property string placeholder: ""
    property alias text: inputField.text
    property bool required: false
    property bool isPassword: false
    property bool isUsername: false
    property bool readOnly: false
    property string helpText: ""
    property string errorText: ""
    property alias echoMode: inputField.echoMode
    property bool showPassword: false
    // Enter moves the focus to the next field, as the help page says; false
    // where Enter accepts instead (the sign-in's password signs in).
    property bool enterMovesOn: true
    // A popup of this field is open (suggestions): Esc closes it (`escaped`)
    // and goes no further.
    property bool popupOpen: false

    signal textEdited(string newText)
    signal accepted()
    signal escaped()

    // Focusing the component always means focusing its text field.
    function forceActiveFocus() {
        inputField.forceActiveFocus()
    }

    implicitWidth: 320
    implicitHeight: rows.implicitHeight
    height: implicitHeight

    readonly property bool english: typeof i18n !== "undefined" && i18n !== null && i18n.language === "en"

    function handleUserEdit() {
        if (root.isUsername && typeof authService !== "undefined" && authService !== null) {
            const cleaned = authService.sanitizeUsername(inputField.text)
            if (cleaned !== inputField.text) {
                // Dropped characters before the cursor do not pull it back:
                // typing a blank mid-word leaves the cursor one step further.
                const position = inputField.cursorPosition
                inputField.text = cleaned
                inputField.cursorPosition = Math.min(position, cleaned.length)
            }
        }
        root.textEdited(inputField.text)
    }

    Column {
        id: rows
        width: root.width > 0 ? root.width : 320
        spacing: 5

        Item {
            id: labelContainer
            objectName: "labelContainer"
            visible: root.label !== ""
            width: parent.width
            implicitHeight: captionRow.implicitHeight
            height: implicitHeight

            Row {
                id: captionRow
                spacing: 3

                Text {
                    objectName: "caption"
                    textFormat: Text.PlainText
                    text: root.label
                    font.pixelSize: Theme.fontLabel
                    font.weight: Font.DemiBold
                    color: Theme.textDark
                }

                Text {
                    objectName: "requiredMark"
                    visible: root.required
                    text: "*"
                    font.pixelSize: Theme.fontLabel
                    font.bold: true
                    color: Theme.dangerBright
                }
            }

            MouseArea {
                objectName: "captionMouseArea"
                width: captionRow.implicitWidth
                height: captionRow.implicitHeight
                cursorShape: root.readOnly ? Qt.ArrowCursor : Qt.IBeamCursor
                onClicked: {
                    if (!root.readOnly)
                        inputField.forceActiveFocus()
                }
            }
        }

        TextField {
            id: inputField
            objectName: "inputField"
            width: parent.width
            height: 34
            implicitHeight: 34

            placeholderText: root.placeholder
            placeholderTextColor: Theme.textFaint
            readOnly: root.readOnly
            echoMode: (!root.isPassword || root.showPassword) ? TextInput.Normal : TextInput.Password
            hoverEnabled: true
            selectByMouse: true
            mouseSelectionMode: TextInput.SelectCharacters
            // A read-only field is passed by Tab: there is nothing to type.
            activeFocusOnTab: !root.readOnly

            font.pixelSize: Theme.fontBody
            font.family: root.isUsername ? "Consolas" : "Segoe UI"
            font.weight: root.isUsername ? Font.Bold : Font.Normal
            color: root.readOnly ? Theme.textSubtle : Theme.textStrong
            leftPadding: 10
            rightPadding: root.isPassword ? 36 : 10

            background: Rectangle {
                objectName: "inputBackground"
                radius: 4
                color: root.readOnly ? Theme.surfaceMuted : Theme.surface
                border.width: inputField.activeFocus ? 2 : 1
                border.color: {
                    if (root.errorText !== "")
                        return Theme.dangerBright
                    if (inputField.activeFocus)
                        return Theme.primary
                    if (inputField.hovered && !root.readOnly)
                        return Theme.textSubtle
                    return Theme.textFaint
                }
            }

            onTextEdited: root.handleUserEdit()
            onAccepted: root.accepted()
            Keys.onPressed: event => {
                if (root.enterMovesOn && (event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                        && (event.modifiers & ~Qt.KeypadModifier) === Qt.NoModifier) {
                    const next = inputField.nextItemInFocusChain(true)
                    if (next && next !== inputField)
                        next.forceActiveFocus(Qt.TabFocusReason)
                    event.accepted = true
                } else if (event.key === Qt.Key_Escape && root.popupOpen) {
                    root.escaped()
                    event.accepted = true
                }
            }

            // Right button only: left presses fall through to the field for
            // cursor placement and selection.
            MouseArea {
                objectName: "contextMouseArea"
                anchors.fill: parent
                acceptedButtons: Qt.RightButton
                cursorShape: root.readOnly ? Qt.ArrowCursor : Qt.IBeamCursor
                onPressed: (mouse) => {
                    inputField.forceActiveFocus()
                    root.contextMenu().popup(inputField, mouse.x, mouse.y)
                }
            }

            PasswordEye {
                id: eye
                objectName: "eye"
                visible: root.isPassword
                anchors.right: parent.right
                anchors.rightMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                shown: root.showPassword
                onToggled: root.showPassword = !root.showPassword
            }
        }

        Text {
            objectName: "errorLine"
            textFormat: Text.PlainText
            visible: root.errorText !== ""
            width: parent.width
            text: root.errorText
            wrapMode: Text.WordWrap
            font.pixelSize: Theme.fontSmall
            color: Theme.dangerBright
        }

        Text {
            objectName: "helpLine"
            visible: root.helpText !== "" && root.errorText === ""
            width: parent.width
            text: root.helpText
            wrapMode: Text.WordWrap
            font.pixelSize: Theme.fontSmall
            color: Theme.textSubtle
        }
    }

    // Built at the first right-click and kept, from a file of its own: most
    // fields never get one, and a screen of fields (the sign-in screen first)
    // should neither build a menu each nor load the menu types before it
    // shows. Untyped, as naming the menu's type here would load it.
    property var builtContextMenu: null
    function contextMenu() {
        if (!builtContextMenu) {
            const menu = Qt.createComponent("input/InputContextMenu.qml")
            builtContextMenu = menu.createObject(root, { input: root, field: inputField })
        }
        return builtContextMenu
    }
}
