pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import VeskVaroravudERP
import "statementlogic.js" as Statement
import "../../common/text.js" as Texts

// The statement card: the column header and the 45 lines under it.
Rectangle {
    id: pane

    required property bool isEn
    required property var rows
    required property string month
    // Why its lists could not be loaded: shown, with a retry, in place of
    // the lines (a figure over a missing list would read as data).
    required property string loadError
    // That a list it is computed from stopped at the backend's limit.
    required property string limitNotice

    signal retryRequested()

    color: Theme.surfaceAlt

    Rectangle {
        id: card
        anchors.fill: parent
        anchors.margins: 12
        radius: 4
        color: Theme.surface
        border.width: 1
        border.color: Theme.border

        // The scroll bar, when shown, gets a lane of its own beside the
        // amounts instead of lying over their last digits.
        readonly property real barLane: statementBar.size < 1 ? statementBar.width : 0
        readonly property real nameWidth: width - 330 - barLane

        VeskLimitNotice {
            id: limitLine
            objectName: "statementLimitNotice"
            x: 10
            y: visible ? 6 : 0
            width: parent.width - 20
            text: pane.loadError === "" ? pane.limitNotice : ""
        }

        Rectangle {
            id: header
            anchors.left: parent.left
            anchors.right: parent.right
            y: limitLine.visible ? limitLine.height + 12 : 0
            height: 30
            color: Theme.surfaceMuted

            Row {
                anchors.fill: parent

                HeaderCell {
                    width: card.nameWidth
                    horizontalAlignment: Text.AlignLeft
                    text: Texts.tr(pane.isEn, "  CHỈ TIÊU BÁO CÁO KẾT QUẢ KINH DOANH", "  ACCOUNT NAME")
                }
                HeaderCell {
                    width: 70
                    text: Texts.tr(pane.isEn, "MÃ SỐ", "CODE")
                }
                HeaderCell {
                    width: 100
                    text: Texts.tr(pane.isEn, "TÀI KHOẢN", "ACC")
                }
                HeaderCell {
                    objectName: "amountHeader"
                    width: 160
                    horizontalAlignment: Text.AlignRight
                    color: Theme.primaryNavy
                    text: Statement.amountHeader(pane.month, pane.isEn)
                }
            }
        }

        ListView {
            id: list
            objectName: "statementList"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: header.bottom
            anchors.bottom: parent.bottom
            clip: true
            visible: pane.loadError === ""
            boundsBehavior: Flickable.StopAtBounds
            model: pane.rows
            ScrollBar.vertical: ScrollBar {
                id: statementBar
                objectName: "statementScrollBar"
                policy: ScrollBar.AsNeeded
            }
            delegate: StatementRow {
                width: list.width - card.barLane
                nameWidth: card.nameWidth
            }
        }
    }

    TableLoadError {
        objectName: "statementLoadError"
        anchors.centerIn: parent
        visible: pane.loadError !== ""
        isEn: pane.isEn
        title: Statement.loadFailedTitle(pane.isEn)
        reason: pane.loadError
        onRetryRequested: pane.retryRequested()
    }

    component HeaderCell: Text {
        height: 30
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        font.pixelSize: Theme.fontCaption
        font.bold: true
        color: Theme.textMuted
    }
}
