import QtQuick
import VeskVaroravudERP
import "../../../common/text.js" as Texts

// The right-hand side of the ribbon: the language pill, the signed-in user's
// name and the change-password, update and sign-out buttons.
Row {
    id: box

    signal openTabRequested(string tabId, string title)
    signal changePasswordRequested()
    signal logoutRequested()

    readonly property bool hasI18n: typeof i18n !== "undefined" && i18n !== null
    readonly property bool hasAuth: typeof authService !== "undefined" && authService !== null
    readonly property string language: hasI18n ? i18n.language : "vi"

    spacing: 8

    Rectangle {
        id: langPill
        objectName: "langPill"
        anchors.verticalCenter: parent.verticalCenter
        width: 68
        height: 26
        radius: 13
        color: langMouse.containsMouse ? Theme.borderLight : Theme.surfaceMuted
        border.width: 1
        border.color: Theme.border
        Text {
            id: langLabel
            objectName: "langLabel"
            anchors.centerIn: parent
            text: box.language.toUpperCase()
            font.pixelSize: Theme.fontSmall
            font.bold: true
            color: Theme.textDark
        }
        MouseArea {
            id: langMouse
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: {
                if (box.hasI18n)
                    i18n.toggleLanguage()
            }
        }
    }

    Text {
        id: userNameLabel
        objectName: "userNameLabel"
        textFormat: Text.PlainText
        anchors.verticalCenter: parent.verticalCenter
        text: {
            if (!box.hasAuth)
                return ""
            var full = authService.currentFullName
            return full !== "" ? full : authService.currentUsername
        }
        width: Math.min(implicitWidth, 180)
        elide: Text.ElideRight
        font.pixelSize: Theme.fontLabel
        font.weight: Font.DemiBold
        color: Theme.text
    }

    RibbonIconButton {
        id: btnChangePassword
        objectName: "btnChangePassword"
        anchors.verticalCenter: parent.verticalCenter
        icon: "key"
        tip: Texts.translate(i18n, "auth.changePassword")
        onClicked: box.changePasswordRequested()
    }

    RibbonIconButton {
        id: btnUpdate
        objectName: "btnUpdate"
        anchors.verticalCenter: parent.verticalCenter
        icon: "update"
        tip: "Cập nhật phiên bản"
        onClicked: box.openTabRequested("update", "Quản lý Cập nhật")
    }

    RibbonIconButton {
        id: btnLogout
        objectName: "btnLogout"
        anchors.verticalCenter: parent.verticalCenter
        icon: "logout"
        iconColor: Theme.danger
        hoverColor: Theme.dangerSoft
        tip: Texts.translate(i18n, "auth.logout")
        onClicked: box.logoutRequested()
    }
}
