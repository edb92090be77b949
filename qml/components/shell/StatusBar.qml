import QtQuick
import VeskVaroravudERP

// Bottom bar: build version, credit, signed-in user with role, live clock.
Rectangle {
    id: root

    readonly property bool hasAuth: typeof authService !== "undefined" && authService !== null
    readonly property bool hasUpdate: typeof updateService !== "undefined" && updateService !== null
    readonly property string userText: {
        var name = hasAuth ? authService.currentUsername : ""
        var role = hasAuth ? authService.currentRoleCode : "STAFF"
        return (name !== "" ? name : "guest") + " (" + role + ")"
    }
    property string currentTimeText: Qt.formatDateTime(new Date(), "yyyy-MM-dd hh:mm:ss")

    implicitHeight: 24
    implicitWidth: 1024
    color: Theme.surfaceAlt

    Timer {
        id: clockTimer
        interval: 1000
        repeat: true
        running: true
        onTriggered: root.currentTimeText = Qt.formatDateTime(new Date(), "yyyy-MM-dd hh:mm:ss")
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 1
        color: Theme.border
    }

    Row {
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        Text {
            id: versionText
            objectName: "versionText"
            anchors.verticalCenter: parent.verticalCenter
            text: root.hasUpdate ? updateService.currentVersion : ""
            font.pixelSize: Theme.fontCaption
            color: Theme.textFaint
        }
        Text {
            id: creditText
            objectName: "creditText"
            anchors.verticalCenter: parent.verticalCenter
            text: "Powered by Pelar Labs"
            font.pixelSize: Theme.fontCaption
            color: Theme.textFaint
        }
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10

        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            VeskVectorIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "user"
                size: 11
                color: Theme.textSubtle
            }
            Text {
                id: userLabel
                objectName: "userLabel"
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: root.userText
                font.pixelSize: Theme.fontCaption
                color: Theme.textMuted
            }
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 1
            height: 14
            color: Theme.borderLight
        }
        Text {
            id: clockText
            objectName: "clockText"
            anchors.verticalCenter: parent.verticalCenter
            text: root.currentTimeText
            font.pixelSize: Theme.fontCaption
            font.family: "Consolas"
            color: Theme.text
        }
    }
}
