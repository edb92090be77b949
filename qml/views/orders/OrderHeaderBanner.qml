import QtQuick
import VeskVaroravudERP
import "../../common/money.js" as Money
import "../../common/text.js" as Texts

// The form's header: what the form holds (a new order or the order being
// processed) and the live selling, buying and gross-profit totals.
Rectangle {
    id: banner

    required property bool isEn
    required property bool newMode
    // The backend's refusal of the last save of the order on screen.
    required property string saveError
    // A save pending or stored, named by its order number.
    required property string saveNote
    required property string orderNo
    required property real totalSelling
    required property real totalBuying
    required property real grossProfit
    // Between the order tag and the totals; a longer message wraps and the
    // banner grows to hold it.
    readonly property real messageRoom: Math.max(0, banner.width - orderTag.width - totalsRow.width - 56)
    readonly property real neededHeight: banner.saveError !== "" ? Math.max(32, errorLine.implicitHeight + 12) : 32

    color: Theme.surfaceAlt
    border.width: 1
    border.color: Theme.borderLight

    Row {
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        Rectangle {
            id: orderTag
            objectName: "orderTag"
            anchors.verticalCenter: parent.verticalCenter
            width: orderTagText.implicitWidth + 12
            height: 20
            radius: 3
            color: banner.newMode ? Theme.selectionStrong : Theme.surfaceMuted
            border.width: 1
            border.color: banner.newMode ? Theme.primaryLine : Theme.border

            Text {
                id: orderTagText
                objectName: "orderTagText"
                textFormat: Text.PlainText
                anchors.centerIn: parent
                font.pixelSize: Theme.fontCaption
                font.bold: true
                color: banner.newMode ? Theme.primaryHover : Theme.text
                text: {
                    if (banner.newMode)
                        return Texts.tr(banner.isEn, "TẠO ĐƠN HÀNG MỚI", "CREATE NEW ORDER")
                    return Texts.tr(banner.isEn, "ĐANG XỬ LÝ: ", "PROCESSING: ") + (banner.orderNo !== "" ? banner.orderNo : "---")
                }
            }
        }

        // The backend's refusal of the last save, in place of the title
        // until the next save or the next order.
        Text {
            id: errorLine
            objectName: "saveErrorText"
            visible: banner.saveError !== ""
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, banner.messageRoom)
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            font.pixelSize: Theme.fontSmall
            font.bold: true
            color: Theme.danger
            text: banner.saveError
        }

        Text {
            objectName: "saveNoteText"
            visible: banner.saveError === "" && banner.saveNote !== ""
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, Math.max(0, banner.width - orderTag.width - totalsRow.width - 56))
            elide: Text.ElideRight
            textFormat: Text.PlainText
            font.pixelSize: Theme.fontSmall
            font.bold: true
            color: Theme.success
            text: banner.saveNote
        }

        Text {
            objectName: "screenTitle"
            visible: banner.saveError === "" && banner.saveNote === ""
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: Theme.fontSmall
            font.bold: true
            color: Theme.textStrong
            text: Texts.tr(banner.isEn, "QUẢN LÝ VẬN ĐƠN & LỘ TRÌNH ĐIỀU PHỐI (WORK ORDER)", "WORK ORDER & DISPATCH ROUTING")
        }
    }

    Row {
        id: totalsRow
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 16

        Row {
            spacing: 4
            Text {
                font.pixelSize: Theme.fontCaption
                color: Theme.textSubtle
                text: Texts.tr(banner.isEn, "DOANH THU BÁN:", "SELLING:")
            }
            Text {
                objectName: "sellingTotalText"
                font.pixelSize: Theme.fontCaption
                font.bold: true
                color: Theme.revenue
                text: Money.formatVND(banner.totalSelling)
            }
        }
        Row {
            spacing: 4
            Text {
                font.pixelSize: Theme.fontCaption
                color: Theme.textSubtle
                text: Texts.tr(banner.isEn, "CHI PHÍ MUA:", "BUYING:")
            }
            Text {
                objectName: "buyingTotalText"
                font.pixelSize: Theme.fontCaption
                font.bold: true
                color: Theme.danger
                text: Money.formatVND(banner.totalBuying)
            }
        }
        Row {
            spacing: 4
            Text {
                font.pixelSize: Theme.fontCaption
                font.bold: true
                color: Theme.primaryDeep
                text: Texts.tr(banner.isEn, "LỢI NHUẬN GỘP:", "GROSS PROFIT:")
            }
            Text {
                objectName: "profitTotalText"
                font.pixelSize: Theme.fontCaption
                font.bold: true
                color: Theme.primaryDeep
                text: Money.formatVND(banner.grossProfit)
            }
        }
    }
}
