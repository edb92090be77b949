import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "../common/text.js" as Texts

// The signed-in user's own password change.
Rectangle {
    id: root

    readonly property bool hasI18n: typeof i18n !== "undefined" && i18n !== null
    readonly property bool hasApi: typeof apiClient !== "undefined" && apiClient !== null
    readonly property bool isEn: hasI18n && i18n.language === "en"
    // True from sending the change until the backend has answered it.
    property bool awaitingReply: false

    color: Theme.surfaceAlt

    function showStatus(text, isError) {
        statusMsg.isError = isError
        statusMsg.text = text
    }

    function resetForm() {
        txtCurrentPwd.text = ""
        txtNewPwd.text = ""
        txtConfirmPwd.text = ""
        awaitingReply = false
        statusMsg.text = ""
    }

    function submit() {
        if (txtCurrentPwd.text === "") {
            showStatus(Texts.tr(isEn, "Vui lòng nhập mật khẩu hiện tại.", "Please enter your current password."), true)
            return
        }
        if (txtNewPwd.text.length < 6) {
            showStatus(Texts.tr(isEn, "Mật khẩu phải có ít nhất 6 ký tự.", "Password must be at least 6 characters."), true)
            return
        }
        if (txtNewPwd.text !== txtConfirmPwd.text) {
            showStatus(Texts.tr(isEn, "Mật khẩu xác nhận không khớp.", "New password confirmation does not match."), true)
            return
        }
        statusMsg.text = ""
        if (!hasApi)
            return
        // Success is reported only once the backend has accepted the change.
        if (api.call("changePassword", [txtCurrentPwd.text, txtNewPwd.text]) > 0)
            awaitingReply = true
    }

    // A reply after the form was reset is no news any more.
    ApiScope {
        id: api
        handlers: ({
            changePassword: r => {
                if (!root.awaitingReply)
                    return
                root.awaitingReply = false
                if (r.success)
                    root.showStatus(Texts.tr(root.isEn, "Đã đổi mật khẩu thành công!", "Password updated successfully!"), false)
                else
                    root.showStatus(r.errorMsg, true)
            }
        })
    }

    VeskCard {
        id: card
        objectName: "changePasswordCard"
        anchors.centerIn: parent
        width: 480
        iconName: "key"
        boxSize: 32
        iconSize: 16
        title: Texts.translate(i18n, "auth.changePassword")
        subtitle: Texts.translate(i18n, "auth.changePasswordDesc")
        titleSize: Theme.fontHeading
        titleObjectName: "cpTitle"
        subtitleObjectName: "cpSubtitle"

        VeskInput {
            id: txtCurrentPwd
            objectName: "txtCurrentPwd"
            width: card.contentWidth
            label: Texts.translate(i18n, "auth.currentPassword")
            required: true
            isPassword: true
            placeholder: Texts.tr(root.isEn, "Nhập mật khẩu đang sử dụng...", "Enter current password...")
        }

        VeskInput {
            id: txtNewPwd
            objectName: "txtNewPwd"
            width: card.contentWidth
            label: Texts.translate(i18n, "auth.newPassword")
            required: true
            isPassword: true
            placeholder: Texts.tr(root.isEn, "Nhập mật khẩu mới...", "Enter new password...")
            helpText: Texts.translate(i18n, "auth.passwordMinLength")
        }

        VeskInput {
            id: txtConfirmPwd
            objectName: "txtConfirmPwd"
            width: card.contentWidth
            label: Texts.translate(i18n, "auth.confirmPassword")
            required: true
            isPassword: true
            placeholder: Texts.tr(root.isEn, "Nhập lại mật khẩu mới...", "Re-enter new password...")
        }

        Text {
            id: statusMsg
            objectName: "statusMsg"
            property bool isError: true
            visible: text !== ""
            width: card.contentWidth
            text: ""
            textFormat: Text.PlainText
            font.pixelSize: Theme.fontSmall
            wrapMode: Text.WordWrap
            color: isError ? Theme.dangerBright : Theme.successBright
        }

        Item {
            width: card.contentWidth
            height: Math.max(btnReset.height, btnUpdate.height)
            VeskButton {
                id: btnReset
                objectName: "btnReset"
                anchors.left: parent.left
                variant: "secondary"
                text: Texts.translate(i18n, "common.reset")
                onClicked: root.resetForm()
            }
            VeskButton {
                id: btnUpdate
                objectName: "btnUpdatePassword"
                anchors.right: parent.right
                variant: "primary"
                text: Texts.translate(i18n, "auth.updatePasswordBtn")
                shortcut: "F2"
                loading: root.hasApi && apiClient.isLoading
                onClicked: root.submit()
            }
        }
    }
}
