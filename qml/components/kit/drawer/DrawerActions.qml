import QtQuick
import VeskVaroravudERP
import "../../../common/text.js" as Texts

// The drawer's commands: cancel and confirm while the rows are previewed,
// stop while they are sent, then copy, save and close the report.
Row {
    id: actions

    required property bool isEn
    // The import's report is shown (the import runs or has run).
    required property bool reporting
    required property bool running
    required property int importable
    required property string problem
    // Flagged rows wait for a second confirmation.
    required property bool grantArmed

    signal cancelClicked()
    signal confirmClicked()
    signal stopClicked()
    signal copyReportClicked()
    signal saveReportClicked()
    signal closeReportClicked()

    spacing: 8

    Text {
        objectName: "readyCount"
        anchors.verticalCenter: parent.verticalCenter
        visible: !actions.reporting && actions.importable > 0 && actions.problem === ""
        text: "Đã sẵn sàng nạp: " + actions.importable + " bản ghi"
        font.pixelSize: Theme.fontSmall
        font.bold: true
        color: Theme.successBright
    }

    VeskButton {
        objectName: "cancelButton"
        anchors.verticalCenter: parent.verticalCenter
        visible: !actions.reporting
        variant: "outline"
        buttonHeight: 26
        text: "Hủy bỏ"
        onClicked: actions.cancelClicked()
    }

    VeskButton {
        objectName: "confirmButton"
        anchors.verticalCenter: parent.verticalCenter
        visible: !actions.reporting
        variant: actions.grantArmed ? "danger" : "primary"
        buttonHeight: 26
        text: actions.grantArmed
              ? Texts.tr(actions.isEn, "Xác nhận lần 2: cấp các quyền này", "Confirm again: grant these rights")
              : "Xác nhận nạp vào hệ thống"
        enabled: actions.importable > 0 && actions.problem === ""
        onClicked: actions.confirmClicked()
    }

    VeskButton {
        objectName: "stopButton"
        anchors.verticalCenter: parent.verticalCenter
        visible: actions.reporting && actions.running
        variant: "danger"
        buttonHeight: 26
        text: Texts.tr(actions.isEn, "Dừng", "Stop")
        onClicked: actions.stopClicked()
    }

    VeskButton {
        objectName: "copyReportButton"
        anchors.verticalCenter: parent.verticalCenter
        visible: actions.reporting && !actions.running
        variant: "outline"
        buttonHeight: 26
        text: Texts.tr(actions.isEn, "Sao chép báo cáo", "Copy report")
        onClicked: actions.copyReportClicked()
    }

    VeskButton {
        objectName: "saveReportButton"
        anchors.verticalCenter: parent.verticalCenter
        visible: actions.reporting && !actions.running
        variant: "outline"
        buttonHeight: 26
        text: Texts.tr(actions.isEn, "Lưu báo cáo CSV", "Save report as CSV")
        onClicked: actions.saveReportClicked()
    }

    VeskButton {
        objectName: "closeReportButton"
        anchors.verticalCenter: parent.verticalCenter
        visible: actions.reporting && !actions.running
        variant: "primary"
        buttonHeight: 26
        text: Texts.tr(actions.isEn, "Đóng báo cáo", "Close report")
        onClicked: actions.closeReportClicked()
    }
}
