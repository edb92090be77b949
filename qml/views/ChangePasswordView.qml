import QtQuick
import "../components/kit"

// The signed-in user's own password change.
Rectangle {
    id: root

    readonly property bool hasI18n: typeof i18n !== "undefined" && i18n !== null
    readonly property bool hasApi: typeof apiClient !== "undefined" && apiClient !== null
    readonly property bool isEn: hasI18n && i18n.language === "en"
    // True from sending the change until the backend has answered it.
    property bool awaitingReply: false

    color: "#f8fafc"

    function tx(key) {
        if (!hasI18n)
            return key
        var lang = i18n.language // re-evaluate on language change
        return i18n.t(key)
    }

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
            showStatus("Please enter your current password.", true)
            return
        }
        if (txtNewPwd.text.length < 6) {
            showStatus("Password must be at least 6 characters.", true)
            return
        }
        if (txtNewPwd.text !== txtConfirmPwd.text) {
            showStatus("New password confirmation does not match.", true)
            return
        }
        statusMsg.text = ""
        if (!hasApi)
            return
        // Success is reported only once the backend has accepted the change.
        awaitingReply = true
        apiClient.changePassword(txtCurrentPwd.text, txtNewPwd.text)
    }

    Connections {
        target: root.hasApi ? apiClient : null
        function onResponseReceived(requestId, success, data, statusCode, errorMsg) {
            if (requestId !== "changePassword" || !root.awaitingReply)
                return
            root.awaitingReply = false
            if (success)
                root.showStatus("Password updated successfully!", false)
            else
                root.showStatus(errorMsg, true)
        }
    }

    Rectangle {
        id: card
        objectName: "changePasswordCard"
        anchors.centerIn: parent
        width: 480
        height: column.implicitHeight + 48
        radius: 8
        color: "#ffffff"
        border.width: 1
        border.color: "#cbd5e1"

        Column {
            id: column
            anchors.centerIn: parent
            width: card.width - 48
            spacing: 16

            Row {
                spacing: 10
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 32
                    height: 32
                    radius: 6
                    color: "#eff6ff"
                    border.width: 1
                    border.color: "#bfdbfe"
                    VeskVectorIcon {
                        anchors.centerIn: parent
                        name: "key"
                        size: 16
                        color: "#2563eb"
                    }
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    Text {
                        objectName: "cpTitle"
                        text: root.tx("auth.changePassword")
                        font.pixelSize: 14
                        font.bold: true
                        color: "#0f172a"
                    }
                    Text {
                        objectName: "cpSubtitle"
                        text: root.tx("auth.changePasswordDesc")
                        font.pixelSize: 11
                        color: "#64748b"
                    }
                }
            }

            Rectangle {
                width: parent.width
                height: 1
                color: "#e2e8f0"
            }

            VeskInput {
                id: txtCurrentPwd
                objectName: "txtCurrentPwd"
                width: parent.width
                label: root.tx("auth.currentPassword")
                required: true
                isPassword: true
                placeholder: root.isEn ? "Enter current password..." : "Nhập mật khẩu đang sử dụng..."
            }

            VeskInput {
                id: txtNewPwd
                objectName: "txtNewPwd"
                width: parent.width
                label: root.tx("auth.newPassword")
                required: true
                isPassword: true
                placeholder: root.isEn ? "Enter new password..." : "Nhập mật khẩu mới..."
                helpText: root.tx("auth.passwordMinLength")
            }

            VeskInput {
                id: txtConfirmPwd
                objectName: "txtConfirmPwd"
                width: parent.width
                label: root.tx("auth.confirmPassword")
                required: true
                isPassword: true
                placeholder: root.isEn ? "Re-enter new password..." : "Nhập lại mật khẩu mới..."
            }

            Text {
                id: statusMsg
                objectName: "statusMsg"
                property bool isError: true
                visible: text !== ""
                width: parent.width
                text: ""
                font.pixelSize: 11
                wrapMode: Text.WordWrap
                color: isError ? "#ef4444" : "#16a34a"
            }

            Item {
                width: parent.width
                height: Math.max(btnReset.height, btnUpdate.height)
                VeskButton {
                    id: btnReset
                    objectName: "btnReset"
                    anchors.left: parent.left
                    variant: "secondary"
                    text: root.tx("common.reset")
                    onClicked: root.resetForm()
                }
                VeskButton {
                    id: btnUpdate
                    objectName: "btnUpdatePassword"
                    anchors.right: parent.right
                    variant: "primary"
                    text: root.tx("auth.updatePasswordBtn")
                    shortcut: "F2"
                    loading: root.hasApi && apiClient.isLoading
                    onClicked: root.submit()
                }
            }
        }
    }
}
