pragma ComponentBehavior: Bound
import QtQuick
import VeskVaroravudERP
import "updateoverlayrule.js" as OverlayRule
import "../../common/text.js" as Texts

// Covers the whole window while a newer version must be installed. It cannot
// be dismissed; its one button downloads and installs the found version.
Rectangle {
    id: root

    // The window's running-version text.
    property string appVer: hasUpdate ? updateService.currentVersion : "vk-debug-001"

    readonly property bool hasUpdate: typeof updateService !== "undefined" && updateService !== null
    readonly property bool isEn: typeof i18n !== "undefined" && i18n !== null && i18n.language === "en"
    readonly property string status: hasUpdate ? updateService.status : "idle"
    readonly property string latest: hasUpdate ? updateService.latestVersion : ""
    readonly property var notes: hasUpdate ? updateService.releaseNotes : []
    readonly property real progress: hasUpdate ? updateService.downloadProgress : 0
    readonly property bool busy: status === "downloading" || status === "installing"
    readonly property string percentText: String(Math.floor(progress * 100 + 0.5))

    readonly property bool shouldShow: OverlayRule.shown(hasUpdate ? updateService : null, appVer)

    visible: shouldShow
    color: Theme.veilStrong

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        preventStealing: true
        acceptedButtons: Qt.AllButtons
        onWheel: function (wheel) { wheel.accepted = true }
    }

    VeskCard {
        id: card
        objectName: "overlayCard"
        anchors.centerIn: parent
        width: 520
        spacing: 14
        headerSpacing: 12
        imageSource: "qrc:/VeskVaroravudERP/resources/favicon.png"
        boxSize: 40
        titleSize: Theme.fontDisplay
        title: Texts.tr(root.isEn, "Đã có phiên bản cập nhật mới", "New Update Available")
        subtitle: Texts.tr(root.isEn, "Phiên bản mới: " + root.latest + "  •  Hiện tại: " + root.appVer,
                           "New version: " + root.latest + "  •  Current: " + root.appVer)
        titleObjectName: "overlayTitle"
        subtitleObjectName: "overlayVersion"

        Rectangle {
            id: errorNotice
            objectName: "overlayError"
            visible: root.status === "error"
            width: card.contentWidth
            height: errorText.implicitHeight + 16
            radius: 4
            color: Theme.dangerTint
            border.width: 1
            border.color: Theme.dangerLine
            Text {
                id: errorText
                objectName: "overlayErrorText"
                textFormat: Text.PlainText
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.margins: 8
                text: root.hasUpdate ? updateService.statusMessage : ""
                font.pixelSize: Theme.fontSmall
                font.bold: true
                color: Theme.dangerDeep
                wrapMode: Text.WordWrap
            }
        }

        Column {
            width: card.contentWidth
            spacing: 6
            Text {
                objectName: "overlayNotesCaption"
                text: Texts.tr(root.isEn, "NỘI DUNG CẬP NHẬT:", "RELEASE NOTES:")
                font.pixelSize: Theme.fontSmall
                font.bold: true
                color: Theme.textMuted
            }
            // A long list scrolls instead of pushing the button out of the window.
            Flickable {
                id: notesFlick
                width: card.contentWidth
                height: Math.min(notesColumn.implicitHeight, Math.max(80, root.height - 360))
                contentHeight: notesColumn.implicitHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                interactive: contentHeight > height
                Column {
                    id: notesColumn
                    width: notesFlick.width
                    spacing: 6
                    Repeater {
                        model: root.notes
                        delegate: Text {
                            required property var modelData
                            textFormat: Text.PlainText
                            width: notesColumn.width
                            text: "• " + modelData
                            font.pixelSize: Theme.fontSmall
                            color: Theme.text
                            wrapMode: Text.WordWrap
                        }
                    }
                }
            }
        }

        UpdateProgress {
            visible: root.busy
            width: card.contentWidth
            progress: root.progress
            barName: "overlayProgress"
            captionName: "overlayProgressCaption"
            caption: root.status === "installing"
                     ? (Texts.tr(root.isEn, "Đang khởi chạy trình cài đặt cập nhật...", "Launching installer..."))
                     : (Texts.tr(root.isEn, "Đang tải bản cập nhật: " + root.percentText + "%",
                                 "Downloading update: " + root.percentText + "%"))
        }

        VeskButton {
            id: updateButton
            objectName: "overlayButton"
            width: card.contentWidth
            buttonHeight: 36
            variant: "primary"
            enabled: !root.busy
            text: {
                if (root.status === "downloading")
                    return Texts.tr(root.isEn, "Đang tải bản cập nhật...", "Downloading...")
                if (root.status === "installing")
                    return Texts.tr(root.isEn, "Đang cài đặt...", "Installing...")
                if (root.status === "error")
                    return (Texts.tr(root.isEn, "Thử cập nhật lại (", "Retry Update (")) + root.latest + ")"
                return (Texts.tr(root.isEn, "Cập nhật ngay (", "Update Now (")) + root.latest + ")"
            }
            onClicked: {
                if (root.hasUpdate)
                    updateService.downloadAndInstall()
            }
        }
    }
}
