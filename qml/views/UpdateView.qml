pragma ComponentBehavior: Bound
import QtQuick
import VeskVaroravudERP
import "../common/text.js" as Texts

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
            return {
                fill: Theme.selection,
                border: Theme.primaryLine,
                icon: "update",
                iconColor: Theme.primaryHover,
                title: Theme.primaryNavy,
                msg: Theme.primaryHover
            }
        case "error":
            return {
                fill: Theme.dangerTint,
                border: Theme.dangerLine,
                icon: "close",
                iconColor: Theme.dangerDeep,
                title: Theme.dangerText,
                msg: Theme.dangerDeep
            }
        case "downloading":
            return {
                fill: Theme.warningTint,
                border: Theme.warningLine,
                icon: "update",
                iconColor: Theme.warning,
                title: Theme.warningDeep,
                msg: Theme.warning
            }
        case "installing":
            return {
                fill: Theme.warningTint,
                border: Theme.warningLine,
                icon: "check",
                iconColor: Theme.warning,
                title: Theme.warningDeep,
                msg: Theme.warning
            }
        default:
            return {
                fill: Theme.successWash,
                border: Theme.successLine,
                icon: "check",
                iconColor: Theme.successText,
                title: Theme.successText,
                msg: Theme.success
            }
        }
    }

    color: Theme.surfaceAlt

    VeskCard {
        id: card
        objectName: "updateCard"
        anchors.centerIn: parent
        width: 560
        iconName: "update"
        headerSpacing: 12
        title: Texts.tr(root.isEn, "Trung tâm Cập nhật Phần mềm", "Software Update Center")
        subtitle: "Vesk Varoravud ERP • " + (Texts.tr(root.isEn, "Phiên bản ", "Version ")) + root.currentVer
        titleObjectName: "updTitle"
        subtitleObjectName: "updSubtitle"

        Rectangle {
            id: banner
            objectName: "statusBanner"
            width: card.contentWidth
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
                        width: parent.width
                        textFormat: Text.PlainText
                        text: root.updStatus === "available"
                              ? Texts.tr(root.isEn,
                                         "Có bản cập nhật mới bắt buộc: " + root.latestVer
                                         + " (Hiện tại: " + root.currentVer + ")",
                                         "Mandatory update available: " + root.latestVer
                                         + " (Current: " + root.currentVer + ")")
                              : (Texts.tr(root.isEn, "Phiên bản hiện tại: ", "Current version: ")) + root.currentVer
                        font.pixelSize: Theme.fontLabel
                        font.bold: true
                        color: root.bannerStyle.title
                        wrapMode: Text.WordWrap
                    }
                    Text {
                        id: bannerMessage
                        objectName: "bannerMessage"
                        width: parent.width
                        textFormat: Text.PlainText
                        text: root.updMsg
                        font.pixelSize: Theme.fontCaption
                        color: root.bannerStyle.msg
                        wrapMode: Text.WordWrap
                    }
                }
            }
        }

        UpdateProgress {
            visible: root.busy
            width: card.contentWidth
            progress: root.dlProgress
            barName: "updProgress"
            captionName: "updProgressCaption"
            caption: root.updStatus === "installing"
                     ? (Texts.tr(root.isEn, "Đang mở trình cài đặt...", "Launching installer..."))
                     : (Texts.tr(root.isEn, "Đang tải về: ", "Downloading: ")) + root.percentText + "%"
        }

        Column {
            width: card.contentWidth
            spacing: 6
            Text {
                objectName: "updNotesCaption"
                text: Texts.tr(root.isEn, "THÔNG TIN PHÁT HÀNH (RELEASE NOTES):", "RELEASE NOTES:")
                font.pixelSize: Theme.fontSmall
                font.bold: true
                color: Theme.textMuted
            }
            Repeater {
                model: root.notesList
                delegate: Text {
                    required property var modelData
                    width: card.contentWidth
                    text: "• " + modelData
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.fontSmall
                    color: Theme.text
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
                      ? (Texts.tr(root.isEn, "Đang kiểm tra...", "Checking..."))
                      : (Texts.tr(root.isEn, "Kiểm tra bản cập nhật mới", "Check for Updates"))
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
                text: (Texts.tr(root.isEn, "Tải & Cài đặt ngay (", "Download & Install (")) + root.latestVer + ")"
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
                text: Texts.tr(root.isEn, "Trang tải phần mềm", "Download Portal")
                onClicked: {
                    if (root.hasUpdate)
                        updateService.openDownloadPortal()
                }
            }
        }
    }
}
