import QtQuick
import VeskVaroravudERP
import "../../common/text.js" as Texts

// The title over a role's grid: the role's name and code, and the feedback
// of its save, which goes on to the next line, and wraps there, when it
// does not fit beside the title.
Flow {
    id: title

    required property bool isEn
    required property var role
    required property string feedback
    // The feedback is a refusal (shown red) rather than progress or success.
    required property bool failed

    spacing: 8

    Text {
        text: Texts.tr(title.isEn, "Phân quyền chi tiết cho vai trò:", "Detailed permissions for role:")
        font.pixelSize: Theme.fontBody
        color: Theme.text
    }
    Text {
        objectName: "selectedRoleTitle"
        text: title.role ? String(title.role.name ?? "") + " (" + String(title.role.code ?? "") + ")" : ""
        textFormat: Text.PlainText
        font.pixelSize: Theme.fontBody
        font.bold: true
        color: Theme.primaryNavy
    }
    Text {
        objectName: "saveFeedbackText"
        width: Math.min(implicitWidth, title.width)
        topPadding: 2
        visible: title.feedback !== ""
        text: "• " + title.feedback
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: Theme.fontSmall
        font.bold: true
        color: title.failed ? Theme.dangerDeep : Theme.success
    }
}
