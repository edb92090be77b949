import QtQuick
import VeskVaroravudERP
import "../../common/text.js" as Texts

// After every file the program writes (a CSV export or template, a PDF
// print), a short notice names the file and offers to open its folder. It
// goes by itself after a few seconds, or with its close mark.
Rectangle {
    id: notice

    // The file last written; empty while nothing is to be said.
    property string filePath: ""
    // Why the last export wrote nothing; empty while nothing is to be said.
    property string refusal: ""
    // The room the notice may take; the file name is shortened in its middle.
    property real maxWidth: 600
    readonly property bool isEn: typeof i18n !== "undefined" && i18n !== null && i18n.language === "en"
    readonly property string fileName: filePath.substring(Math.max(filePath.lastIndexOf("/"),
                                                                   filePath.lastIndexOf("\\")) + 1)
    readonly property bool hasService: typeof dataExchangeService !== "undefined" && dataExchangeService !== null

    function show(path) {
        notice.refusal = ""
        notice.filePath = path
        hideTimer.restart()
    }

    function showRefusal(message) {
        notice.filePath = ""
        notice.refusal = message
        hideTimer.restart()
    }

    visible: filePath !== "" || refusal !== ""
    width: Math.min(content.implicitWidth + 16, maxWidth)
    height: 20
    clip: true
    radius: 4
    color: refusal !== "" ? Theme.dangerTint : Theme.successWash
    border.width: 1
    border.color: refusal !== "" ? Theme.dangerDeep : Theme.success

    Connections {
        target: notice.hasService ? dataExchangeService : null
        function onFileWritten(filePath) { notice.show(filePath) }
        function onExportRefused(message) { notice.showRefusal(message) }
    }

    Timer {
        id: hideTimer
        interval: 8000
        onTriggered: {
            notice.filePath = ""
            notice.refusal = ""
        }
    }

    Row {
        id: content
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10

        Text {
            objectName: "fileNoticeText"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, Math.max(60, notice.maxWidth - 140))
            elide: Text.ElideMiddle
            text: notice.refusal !== "" ? notice.refusal : (Texts.tr(notice.isEn, "Đã lưu tệp: ", "Saved: ")) + notice.fileName
            textFormat: Text.PlainText
            font.pixelSize: Theme.fontSmall
            color: notice.refusal !== "" ? Theme.dangerDeep : Theme.successText
        }
        VeskButton {
            objectName: "btnOpenFileFolder"
            visible: notice.refusal === ""
            anchors.verticalCenter: parent.verticalCenter
            buttonHeight: 16
            variant: "outline"
            text: Texts.tr(notice.isEn, "Mở thư mục", "Open folder")
            onClicked: if (notice.hasService) dataExchangeService.openFolder(notice.filePath)
        }
        Text {
            objectName: "btnCloseFileNotice"
            anchors.verticalCenter: parent.verticalCenter
            text: "\u00d7"
            font.pixelSize: Theme.fontBody
            color: Theme.textMuted

            MouseArea {
                anchors.fill: parent
                anchors.margins: -4
                cursorShape: Qt.PointingHandCursor
                onClicked: {
                    notice.filePath = ""
                    notice.refusal = ""
                }
            }
        }
    }
}
