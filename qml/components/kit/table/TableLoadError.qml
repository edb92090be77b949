import QtQuick
import VeskVaroravudERP
import "../../../common/text.js" as Texts

// Shown in place of the rows when the list could not be loaded: that it
// failed, why (the backend's message or the client's), and a retry. A failure
// must never read like an empty list.
Column {
    id: loadError

    required property string reason
    required property bool isEn
    // What could not be loaded; a list unless the place says otherwise.
    property string title: Texts.tr(loadError.isEn, "Không tải được danh sách.", "The list could not be loaded.")

    signal retryRequested()

    objectName: "loadErrorState"
    spacing: 8

    Text {
        objectName: "loadErrorTitle"
        textFormat: Text.PlainText
        anchors.horizontalCenter: parent.horizontalCenter
        text: loadError.title
        font.pixelSize: Theme.fontLabel
        font.bold: true
        color: Theme.dangerDeep
    }

    Text {
        objectName: "loadErrorReason"
        textFormat: Text.PlainText
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(implicitWidth, Math.max(120, loadError.parent ? loadError.parent.width - 40 : 400))
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: loadError.reason
        font.pixelSize: Theme.fontLabel
        color: Theme.textMuted
    }

    VeskButton {
        objectName: "btnRetryLoad"
        anchors.horizontalCenter: parent.horizontalCenter
        variant: "secondary"
        buttonHeight: 26
        // The view's own refresh holds F5; the label names it.
        text: Texts.tr(loadError.isEn, "Thử lại (F5)", "Retry (F5)")
        onClicked: loadError.retryRequested()
    }
}
