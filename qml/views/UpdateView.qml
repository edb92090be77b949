import QtQuick
import QtQuick.Controls
import "../components/kit"

// Shows the update service's state and starts its operations.
Rectangle {
    id: root

    readonly property bool hasUpdate: typeof updateService !== "undefined" && updateService !== null
    readonly property bool isEn: typeof i18n !== "undefined" && i18n !== null && i18n.language === "en"
    property string currentVer: hasUpdate ? updateService.currentVersion : "vk-debug-001"
    property string latestVer: hasUpdate ? updateService.latestVersion : currentVer
    property string updStatus: hasUpdate ? updateService.status : "idle"
    property string updMsg: hasUpdate ? updateService.statusMessage : ""
    property real dlProgress: hasUpdate ? updateService.downloadProgress : 0.0
    property var notesList: hasUpdate ? updateService.releaseNotes : []

    readonly property bool busy: updStatus === "downloading" || updStatus === "installing"
    readonly property string percentText: String(Math.floor(dlProgress * 100 + 0.5))

    // Banner colours and icon by status.
    readonly property var bannerStyle: {
        switch (updStatus) {
        case "available":
            return { fill: "#eff6ff", border: "#93c5fd", icon: "update", iconColor: "#1d4ed8", title: "#1e3a8a", msg: "#1d4ed8" }
        case "error":
            return { fill: "#fef2f2", border: "#fca5a5", icon: "close", iconColor: "#b91c1c", title: "#991b1b", msg: "#b91c1c" }
        case "downloading":
            return { fill: "#fffbeb", border: "#fcd34d", icon: "update", iconColor: "#b45309", title: "#92400e", msg: "#b45309" }
        case "installing":
            return { fill: "#fffbeb", border: "#fcd34d", icon: "check", iconColor: "#b45309", title: "#92400e", msg: "#b45309" }
        default:
            return { fill: "#f0fdf4", border: "#86efac", icon: "check", iconColor: "#166534", title: "#166534", msg: "#15803d" }
        }
    }

    color: "#f8fafc"

    Rectangle {
        id: card
        objectName: "updateCard"
        anchors.centerIn: parent
        width: 560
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
                spacing: 12
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 36
                    height: 36
                    radius: 6
                    color: "#eff6ff"
                    border.width: 1
                    border.color: "#bfdbfe"
                    VeskVectorIcon {
                        anchors.centerIn: parent
                        name: "update"
                        size: 18
                        color: "#2563eb"
                    }
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    Text {
                        objectName: "updTitle"
                        text: root.isEn ? "Software Update Center" : "Trung tâm Cập nhật Phần mềm"
                        font.pixelSize: 15
                        font.bold: true
                        color: "#0f172a"
                    }
                    Text {
                        objectName: "updSubtitle"
                        text: "Vesk Varoravud ERP • " + (root.isEn ? "Version " : "Phiên bản ") + root.currentVer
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

            Rectangle {
                id: banner
                objectName: "statusBanner"
                width: parent.width
                height: bannerRow.implicitHeight + 20
                radius: 4
                color: root.bannerStyle.fill
                border.width: 1
                border.color: root.bannerStyle.border

                Row {
                    id: bannerRow
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.leftMargin: 12
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 10
                    VeskVectorIcon {
                        id: bannerIcon
                        objectName: "bannerIcon"
                        anchors.verticalCenter: parent.verticalCenter
                        name: root.bannerStyle.icon
                        size: 16
                        color: root.bannerStyle.iconColor
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: bannerRow.width - 28
                        spacing: 3
                        Text {
                            id: bannerTitle
                            objectName: "bannerTitle"
                            textFormat: Text.PlainText
                            width: parent.width
                            text: root.updStatus === "available"
                                  ? (root.isEn ? "Mandatory update available: " + root.latestVer + " (Current: " + root.currentVer + ")"
                                               : "Có bản cập nhật mới bắt buộc: " + root.latestVer + " (Hiện tại: " + root.currentVer + ")")
                                  : (root.isEn ? "Current version: " : "Phiên bản hiện tại: ") + root.currentVer
                            font.pixelSize: 12
                            font.bold: true
                            color: root.bannerStyle.title
                            wrapMode: Text.WordWrap
                        }
                        Text {
                            id: bannerMessage
                            objectName: "bannerMessage"
                            textFormat: Text.PlainText
                            width: parent.width
                            text: root.updMsg
                            font.pixelSize: 10
                            color: root.bannerStyle.msg
                            wrapMode: Text.WordWrap
                        }
                    }
                }
            }

            Column {
                visible: root.busy
                width: parent.width
                spacing: 6
                ProgressBar {
                    objectName: "updProgress"
                    width: parent.width
                    from: 0.0
                    to: 1.0
                    value: root.dlProgress
                }
                Text {
                    objectName: "updProgressCaption"
                    text: root.updStatus === "installing"
                          ? (root.isEn ? "Launching installer..." : "Đang mở trình cài đặt...")
                          : (root.isEn ? "Downloading: " : "Đang tải về: ") + root.percentText + "%"
                    font.pixelSize: 11
                    color: "#475569"
                }
            }

            Column {
                width: parent.width
                spacing: 6
                Text {
                    objectName: "updNotesCaption"
                    text: root.isEn ? "RELEASE NOTES:" : "THÔNG TIN PHÁT HÀNH (RELEASE NOTES):"
                    font.pixelSize: 11
                    font.bold: true
                    color: "#475569"
                }
                Repeater {
                    model: root.notesList
                    delegate: Text {
                        required property var modelData
                        textFormat: Text.PlainText
                        width: column.width
                        text: "• " + modelData
                        font.pixelSize: 11
                        color: "#334155"
                        wrapMode: Text.WordWrap
                    }
                }
            }

            Row {
                spacing: 10
                VeskButton {
                    id: btnCheck
                    objectName: "btnCheck"
                    buttonHeight: 32
                    variant: root.updStatus === "available" ? "outline" : "primary"
                    enabled: root.updStatus !== "checking" && !root.busy
                    text: root.updStatus === "checking"
                          ? (root.isEn ? "Checking..." : "Đang kiểm tra...")
                          : (root.isEn ? "Check for Updates" : "Kiểm tra bản cập nhật mới")
                    onClicked: {
                        if (root.hasUpdate)
                            updateService.checkForUpdates(false)
                    }
                }
                VeskButton {
                    id: btnInstall
                    objectName: "btnInstall"
                    buttonHeight: 32
                    variant: "primary"
                    visible: root.updStatus === "available"
                    text: (root.isEn ? "Download & Install (" : "Tải & Cài đặt ngay (") + root.latestVer + ")"
                    onClicked: {
                        if (root.hasUpdate)
                            updateService.downloadAndInstall()
                    }
                }
                VeskButton {
                    id: btnPortal
                    objectName: "btnPortal"
                    buttonHeight: 32
                    variant: "outline"
                    text: root.isEn ? "Download Portal" : "Trang tải phần mềm"
                    onClicked: {
                        if (root.hasUpdate)
                            updateService.openDownloadPortal()
                    }
                }
            }
        }
    }
}
