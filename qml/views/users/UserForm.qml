import QtQuick
import QtQuick.Controls
import VeskVaroravudERP

// The account form: header with mode badge, the reply banner, five fields,
// role cards, status choice and the two form buttons.
Rectangle {
    id: form

    required property string language
    required property bool isCreatingNew
    required property string selectedRole
    required property string selectedStatus
    required property string bannerText
    required property bool bannerIsError
    required property bool busy

    readonly property alias txtUsername: usernameField
    readonly property alias txtPassword: passwordField
    readonly property alias txtFullName: fullNameField
    readonly property alias txtEmail: emailField
    readonly property alias txtPhone: phoneField

    // Every change of an input's text, typed or set.
    signal fieldChanged(string field, string value)
    signal roleChosen(string code)
    signal statusChosen(string code)
    signal resetClicked()
    signal saveClicked()
    signal collapseClicked()

    function t(key, lang) { return i18n.t(key) }
    function byMode(newKey, editKey, lang) { return i18n.t(form.isCreatingNew ? newKey : editKey) }

    color: Theme.surface

    ScrollView {
        id: scroller
        anchors.fill: parent
        anchors.margins: 14
        clip: true
        contentWidth: availableWidth

        Column {
            width: scroller.availableWidth
            spacing: 12

            Item {
                width: parent.width
                height: 24
                Text {
                    objectName: "formTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    text: form.byMode("users.addNewTitle", "users.editTitle", form.language)
                    font.pixelSize: 13
                    font.bold: true
                    color: Theme.textStrong
                }
                Row {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    Rectangle {
                        objectName: "modeBadge"
                        height: 20
                        width: badgeText.implicitWidth + 12
                        radius: 3
                        color: form.isCreatingNew ? Theme.textStrong : Theme.primary
                        Text {
                            id: badgeText
                            anchors.centerIn: parent
                            text: form.byMode("users.newModeBadge", "users.editModeBadge", form.language)
                            font.pixelSize: 10
                            font.bold: true
                            color: Theme.textOnDark
                        }
                    }
                    Rectangle {
                        objectName: "btnCollapseForm"
                        width: 20
                        height: 20
                        radius: 3
                        color: collapseMouse.containsMouse ? Theme.dangerSoft : Theme.surfaceMuted
                        border.width: 1
                        border.color: Theme.border
                        VeskVectorIcon {
                            anchors.centerIn: parent
                            name: "chevron-right"
                            size: 10
                            color: Theme.textSubtle
                        }
                        MouseArea {
                            id: collapseMouse
                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: Qt.PointingHandCursor
                            onClicked: form.collapseClicked()
                        }
                    }
                }
            }

            Rectangle { width: parent.width; height: 1; color: Theme.surfaceMuted }

            Rectangle {
                objectName: "formErrorBanner"
                visible: form.bannerText !== ""
                width: parent.width
                height: bannerLabel.implicitHeight + 14
                radius: 4
                color: form.bannerIsError ? Theme.dangerTint : Theme.successTint
                border.width: 1
                border.color: form.bannerIsError ? Theme.dangerLine : Theme.successLine
                Text {
                    id: bannerLabel
                    objectName: "formErrorBannerText"
                    x: 7
                    y: 7
                    width: parent.width - 14
                    text: form.bannerText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 12
                    color: form.bannerIsError ? Theme.dangerDeep : Theme.success
                }
            }

            VeskInput {
                id: usernameField
                onTextChanged: form.fieldChanged("username", text)
                objectName: "txtUsername"
                width: parent.width
                label: form.t("users.usernameLabel", form.language)
                placeholder: form.t("users.usernamePlaceholder", form.language)
                required: true
                isUsername: true
                readOnly: !form.isCreatingNew
                helpText: form.byMode("users.usernameHelpNew", "users.usernameHelpEdit", form.language)
            }
            VeskInput {
                id: passwordField
                onTextChanged: form.fieldChanged("password", text)
                objectName: "txtPassword"
                width: parent.width
                label: form.t("users.passwordLabel", form.language)
                placeholder: form.byMode("users.passwordPlaceholderNew", "users.passwordPlaceholderEdit", form.language)
                required: form.isCreatingNew
                isPassword: true
                helpText: form.byMode("users.passwordHelpNew", "users.passwordHelpEdit", form.language)
            }
            VeskInput {
                id: fullNameField
                onTextChanged: form.fieldChanged("fullName", text)
                objectName: "txtFullName"
                width: parent.width
                label: form.t("users.fullNameLabel", form.language)
                placeholder: form.t("users.fullNamePlaceholder", form.language)
                required: true
            }
            VeskInput {
                id: emailField
                onTextChanged: form.fieldChanged("email", text)
                objectName: "txtEmail"
                width: parent.width
                label: form.t("users.emailLabel", form.language)
                placeholder: form.t("users.emailPlaceholder", form.language)
            }
            VeskInput {
                id: phoneField
                onTextChanged: form.fieldChanged("phone", text)
                objectName: "txtPhone"
                width: parent.width
                label: form.t("users.phoneLabel", form.language)
                placeholder: form.t("users.phonePlaceholder", form.language)
            }

            UserRoleCards {
                width: parent.width
                heading: form.t("users.roleAssignment", form.language)
                selectedRole: form.selectedRole
                onRoleChosen: code => form.roleChosen(code)
            }

            UserStatusChoice {
                width: parent.width
                heading: form.t("users.loginStatus", form.language)
                activeLabel: form.t("users.statusActive", form.language)
                lockedLabel: form.t("users.statusLocked", form.language)
                selectedStatus: form.selectedStatus
                onStatusChosen: code => form.statusChosen(code)
            }

            Row {
                spacing: 10
                VeskButton {
                    objectName: "btnResetForm"
                    text: form.t("users.btnReset", form.language)
                    variant: "secondary"
                    buttonHeight: 32
                    onClicked: form.resetClicked()
                }
                Item { width: Math.max(0, scroller.availableWidth - 260); height: 1 }
                VeskButton {
                    objectName: "btnSaveForm"
                    text: form.byMode("users.btnCreate", "users.btnSave", form.language)
                    variant: "dark"
                    shortcut: "F2"
                    // The toolbar's save button, always shown with the form,
                    // answers F2: one press, one save.
                    shortcutEnabled: false
                    buttonHeight: 32
                    loading: form.busy
                    onClicked: form.saveClicked()
                }
            }

            Item { width: 1; height: 16 }
        }
    }
}
