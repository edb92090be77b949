import QtQuick
import QtQuick.Controls
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "userslogic.js" as Users
import "../../common/text.js" as Texts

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
    required property FormSession session
    // False: the user's role may not store this account; no save is offered.
    property bool saveOffered: true
    // Why the account shown may not be changed by the user (its rights reach
    // beyond theirs): then it is only shown. Empty when it may.
    property string withheld: ""
    readonly property bool changeable: form.withheld === ""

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

    // The inputs show these values (blank where none); each input writes
    // every change of its text back (typed or set), so the session holds
    // what the form shows.
    function fill(given) {
        const values = Object.assign(Users.emptyForm(), given)
        usernameField.text = values.username
        passwordField.text = values.password
        fullNameField.text = values.fullName
        emailField.text = values.email
        phoneField.text = values.phone
        form.roleChosen(values.role)
        form.statusChosen(values.status)
    }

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

            VeskFormHeader {
                width: parent.width
                title: Texts.translate(i18n, form.isCreatingNew ? "users.addNewTitle" : "users.editTitle")
                isNew: form.isCreatingNew
                badgeText: Texts.translate(i18n, form.isCreatingNew ? "users.newModeBadge" : "users.editModeBadge")
                collapseName: "btnCollapseForm"
                collapseFill: Theme.surfaceMuted
                collapseHover: Theme.dangerSoft
                collapseInk: Theme.textSubtle
                onCollapseClicked: form.collapseClicked()
            }

            Rectangle { width: parent.width; height: 1; color: Theme.surfaceMuted }

            VeskDraftLine {
                width: parent.width
                isEn: form.language === "en"
                session: form.session
                labels: Users.FIELD_LABELS
                onSaveClicked: form.saveClicked()
                onDiscarded: form.fill(form.session.fields)
            }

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
                    font.pixelSize: Theme.fontLabel
                    color: form.bannerIsError ? Theme.dangerDeep : Theme.success
                }
            }

            VeskLimitNotice {
                objectName: "accountWithheldNotice"
                width: parent.width
                text: form.withheld
            }

            VeskInput {
                id: usernameField
                onTextChanged: form.fieldChanged("username", text)
                objectName: "txtUsername"
                width: parent.width
                label: Texts.translate(i18n, "users.usernameLabel")
                placeholder: Texts.translate(i18n, "users.usernamePlaceholder")
                required: true
                isUsername: true
                readOnly: !form.isCreatingNew
                helpText: Texts.translate(i18n, form.isCreatingNew ? "users.usernameHelpNew" : "users.usernameHelpEdit")
            }
            VeskInput {
                id: passwordField
                onTextChanged: form.fieldChanged("password", text)
                objectName: "txtPassword"
                width: parent.width
                label: Texts.translate(i18n, "users.passwordLabel")
                placeholder: Texts.translate(i18n, form.isCreatingNew ? "users.passwordPlaceholderNew" : "users.passwordPlaceholderEdit")
                required: form.isCreatingNew
                readOnly: !form.changeable
                isPassword: true
                helpText: Texts.translate(i18n, form.isCreatingNew ? "users.passwordHelpNew" : "users.passwordHelpEdit")
            }
            VeskInput {
                id: fullNameField
                onTextChanged: form.fieldChanged("fullName", text)
                objectName: "txtFullName"
                width: parent.width
                readOnly: !form.changeable
                label: Texts.translate(i18n, "users.fullNameLabel")
                placeholder: Texts.translate(i18n, "users.fullNamePlaceholder")
                required: true
            }
            VeskInput {
                id: emailField
                onTextChanged: form.fieldChanged("email", text)
                objectName: "txtEmail"
                width: parent.width
                readOnly: !form.changeable
                label: Texts.translate(i18n, "users.emailLabel")
                placeholder: Texts.translate(i18n, "users.emailPlaceholder")
            }
            VeskInput {
                id: phoneField
                onTextChanged: form.fieldChanged("phone", text)
                objectName: "txtPhone"
                width: parent.width
                readOnly: !form.changeable
                label: Texts.translate(i18n, "users.phoneLabel")
                placeholder: Texts.translate(i18n, "users.phonePlaceholder")
            }

            UserRoleCards {
                width: parent.width
                enabled: form.changeable
                heading: Texts.translate(i18n, "users.roleAssignment")
                selectedRole: form.selectedRole
                onRoleChosen: code => form.roleChosen(code)
            }

            UserStatusChoice {
                width: parent.width
                enabled: form.changeable
                heading: Texts.translate(i18n, "users.loginStatus")
                activeLabel: Texts.translate(i18n, "users.statusActive")
                lockedLabel: Texts.translate(i18n, "users.statusLocked")
                selectedStatus: form.selectedStatus
                onStatusChosen: code => form.statusChosen(code)
            }

            // Reset on the left, save on the right, both whole at any width.
            Item {
                width: parent.width
                height: 32
                VeskButton {
                    objectName: "btnResetForm"
                    anchors.left: parent.left
                    text: Texts.translate(i18n, "users.btnReset")
                    variant: "secondary"
                    buttonHeight: 32
                    onClicked: form.resetClicked()
                }
                VeskButton {
                    objectName: "btnSaveForm"
                    anchors.right: parent.right
                    visible: form.saveOffered
                    text: Texts.translate(i18n, form.isCreatingNew ? "users.btnCreate" : "users.btnSave")
                    variant: "dark"
                    shortcut: "F2"
                    // The toolbar's save button, always shown with the form,
                    // answers F2: one press, one save.
                    shortcutEnabled: false
                    buttonHeight: 32
                    onClicked: form.saveClicked()
                }
            }

            Item { width: 1; height: 16 }
        }
    }
}
