import QtQuick
import VeskVaroravudERP
import "../../common/text.js" as Texts

// Top of the voucher form: the title with the type badge, a rule, and the
// red banner while there is an error to show.
Column {
    id: root

    required property bool isEn
    required property bool isNew
    required property string voucherType
    required property string formErrorMsg
    // A save pending or stored, named by its voucher number.
    required property string saveNote

    spacing: 10

    Item {
        width: root.width
        height: 24
        Text {
            objectName: "formTitle"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            // A new voucher names the type it starts.
            text: !root.isNew ? Texts.tr(root.isEn, "Thông tin chi tiết chứng từ", "Voucher Details")
                  : root.voucherType === "PAYMENT" ? Texts.tr(root.isEn, "Lập Phiếu Chi mới", "New Cash Payment")
                  : Texts.tr(root.isEn, "Lập Phiếu Thu mới", "New Cash Receipt")
            font.pixelSize: Theme.fontHeading
            font.bold: true
            color: Theme.textStrong
        }
        Rectangle {
            objectName: "typeBadge"
            readonly property bool receipt: root.voucherType === "RECEIPT"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: badgeText.implicitWidth + 12
            height: 20
            radius: 3
            color: receipt ? Theme.success : Theme.dangerDeep
            Text {
                id: badgeText
                anchors.centerIn: parent
                text: parent.receipt ? (Texts.tr(root.isEn, "PHIẾU THU", "RECEIPT")) : (Texts.tr(root.isEn, "PHIẾU CHI", "PAYMENT"))
                font.pixelSize: Theme.fontCaption
                font.bold: true
                color: Theme.surface
            }
        }
    }

    Rectangle {
        width: root.width
        height: 1
        color: Theme.borderLight
    }

    Text {
        objectName: "saveNoteText"
        visible: root.formErrorMsg === "" && root.saveNote !== ""
        width: root.width
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        text: root.saveNote
        font.pixelSize: Theme.fontLabel
        font.bold: true
        color: Theme.success
    }

    Rectangle {
        objectName: "formErrorBanner"
        visible: root.formErrorMsg !== ""
        width: root.width
        height: bannerText.implicitHeight + 12
        color: Theme.dangerTint
        border.width: 1
        border.color: Theme.dangerLine
        radius: 3
        Text {
            id: bannerText
            objectName: "formErrorText"
            x: 8
            width: parent.width - 16
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            text: root.formErrorMsg
            font.pixelSize: Theme.fontLabel
            font.bold: true
            color: Theme.dangerDeep
        }
    }
}
