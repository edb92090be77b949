import QtQuick
import QtQuick.Controls
import "../kit"
import "updateoverlayrule.js" as OverlayRule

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
    color: "#b30f172a"

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        preventStealing: true
        acceptedButtons: Qt.AllButtons
        onWheel: function (wheel) { wheel.accepted = true }
    }

    Rectangle {
        id: card
        objectName: "overlayCard"
        anchors.centerIn: parent
        width: 520
        height: content.implicitHeight + 48
        radius: 8
        color: "#ffffff"
        border.width: 1
        border.color: "#cbd5e1"

        Column {
            id: content
            anchors.centerIn: parent
            width: card.width - 48
            spacing: 14

            Row {
                spacing: 12
                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    source: "qrc:/VeskVaroravudERP/resources/favicon.png"
                    width: 40
                    height: 40
                    fillMode: Image.PreserveAspectFit
                    smooth: true
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    Text {
                        id: overlayTitle
                        objectName: "overlayTitle"
                        text: root.isEn ? "New Update Available" : "Đã có phiên bản cập nhật mới"
                        font.pixelSize: 16
                        font.bold: true
                        color: "#0f172a"
                    }
                    Text {
                        id: overlayVersion
                        objectName: "overlayVersion"
                        textFormat: Text.PlainText
                        text: root.isEn ? "New version: " + root.latest + "  •  Current: " + root.appVer
                                        : "Phiên bản mới: " + root.latest + "  •  Hiện tại: " + root.appVer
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
                id: errorNotice
                objectName: "overlayError"
                visible: root.status === "error"
                width: parent.width
                height: errorText.implicitHeight + 16
                radius: 4
                color: "#fef2f2"
                border.width: 1
                border.color: "#fca5a5"
                Text {
                    id: errorText
                    objectName: "overlayErrorText"
                    textFormat: Text.PlainText
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.margins: 8
                    text: root.hasUpdate ? updateService.statusMessage : ""
                    font.pixelSize: 11
                    font.bold: true
                    color: "#b91c1c"
                    wrapMode: Text.WordWrap
                }
            }

            Column {
                width: parent.width
                spacing: 6
                Text {
                    objectName: "overlayNotesCaption"
                    text: root.isEn ? "RELEASE NOTES:" : "NỘI DUNG CẬP NHẬT:"
                    font.pixelSize: 11
                    font.bold: true
                    color: "#475569"
                }
                // A long list scrolls instead of pushing the button out of the window.
                Flickable {
                    id: notesFlick
                    width: parent.width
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
                                font.pixelSize: 11
                                color: "#334155"
                                wrapMode: Text.WordWrap
                            }
                        }
                    }
                }
            }

            Column {
                visible: root.busy
                width: parent.width
                spacing: 6
                ProgressBar {
                    objectName: "overlayProgress"
                    width: parent.width
                    from: 0.0
                    to: 1.0
                    value: root.progress
                }
                Text {
                    id: overlayProgressCaption
                    objectName: "overlayProgressCaption"
                    text: root.status === "installing"
                          ? (root.isEn ? "Launching installer..." : "Đang khởi chạy trình cài đặt cập nhật...")
                          : (root.isEn ? "Downloading update: " + root.percentText + "%"
                                       : "Đang tải bản cập nhật: " + root.percentText + "%")
                    font.pixelSize: 11
                    color: "#475569"
                }
            }

            VeskButton {
                id: updateButton
                objectName: "overlayButton"
                width: parent.width
                buttonHeight: 36
                variant: "primary"
                enabled: !root.busy
                text: {
                    if (root.status === "downloading")
                        return root.isEn ? "Downloading..." : "Đang tải bản cập nhật..."
                    if (root.status === "installing")
                        return root.isEn ? "Installing..." : "Đang cài đặt..."
                    if (root.status === "error")
                        return (root.isEn ? "Retry Update (" : "Thử cập nhật lại (") + root.latest + ")"
                    return (root.isEn ? "Update Now (" : "Cập nhật ngay (") + root.latest + ")"
                }
                onClicked: {
                    if (root.hasUpdate)
                        updateService.downloadAndInstall()
                }
            }
        }
    }
}
