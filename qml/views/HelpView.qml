import QtQuick
import QtQuick.Controls
import VeskVaroravudERP
import "../common/text.js" as Texts

// User guide and technical-support page.
Rectangle {
    id: root

    readonly property bool isEn: typeof i18n !== "undefined" && i18n !== null && i18n.language === "en"
    // Support contacts are installation settings.
    readonly property string supportPhone: AppSettings.value("VESK_SUPPORT_PHONE")
    readonly property string supportEmail: AppSettings.value("VESK_SUPPORT_EMAIL")
    readonly property string supportChatUrl: AppSettings.value("VESK_SUPPORT_CHAT_URL")

    readonly property var shortcutsVi: [
        "- [F1]: Thêm mới bản ghi (Đơn hàng, Nhân viên, Xe tải, Đối tác)",
        "- [F2]: Lưu bản ghi / Xuất chứng từ / Cập nhật dữ liệu",
        "- [Enter]: Xác nhận đăng nhập / Chuyển trường nhập liệu",
        "- [F3 / F4]: Nhập / Xuất dữ liệu Excel chuẩn UTF-8 BOM"
    ]
    readonly property var shortcutsEn: [
        "- [F1]: Add new record (Order, Staff, Truck, Customer)",
        "- [F2]: Save record / Print voucher / Update data",
        "- [Enter]: Confirm login / Move to next field",
        "- [F3 / F4]: Import / Export Excel (UTF-8 BOM)"
    ]
    readonly property var workflowVi: [
        "1. Đơn hàng & Vận tải: Tạo đơn vận chuyển "
            + "-> Phân công xe tải và tài xế -> Theo dõi lộ trình và xác nhận giao hàng.",
        "2. Sổ quỹ & Thu chi: Lập phiếu thu tiền mặt khi khách thanh toán cước "
            + "-> Lập phiếu chi tiền dầu/vé cầu đường -> In phiếu chứng từ.",
        "3. Quản lý Công nợ: Theo dõi nợ phát sinh theo từng khách hàng "
            + "-> Đối soát công nợ cuối tháng -> Cấn trừ nợ xe.",
        "4. Nhân sự & Bảo mật: Chỉ Quản trị viên (ADMIN) mới có quyền tạo tài khoản và phân quyền ma trận vai trò."
    ]
    readonly property var workflowEn: [
        "1. Orders & Fleet: Create work order -> Assign truck & driver -> Track route and confirm delivery.",
        "2. Cash & Ledger: Create receipt on freight collection -> Create payment for fuel/tolls -> Print voucher.",
        "3. Receivables: Track customer balances -> Monthly reconciliation -> Offset fleet payables.",
        "4. Staff & Security: Only ADMIN can create user accounts and configure role permissions."
    ]

    color: Theme.surfaceAlt

    // A card of the guide: its heading over a thin rule, then its content.
    component GuideCard: VeskPanel {
        id: card

        required property string heading

        width: parent.width
        Text {
            text: card.heading
            font.pixelSize: Theme.fontSmall
            font.bold: true
            color: Theme.primaryNavy
        }
        Rectangle {
            width: parent.width
            height: 1
            color: Theme.surfaceMuted
        }
    }

    // One line of a guide card.
    component GuideLine: Text {
        required property string modelData

        text: modelData
        font.pixelSize: Theme.fontSmall
        color: Theme.text
    }

    ScrollView {
        id: helpScrollView
        objectName: "helpScrollView"
        anchors.fill: parent
        anchors.margins: 16
        clip: true
        contentWidth: availableWidth
        ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

        Column {
            id: pageColumn
            width: helpScrollView.availableWidth
            spacing: 16

            VeskCardHeader {
                iconName: "search"
                title: Texts.tr(root.isEn, "Hướng dẫn Sử dụng & Trợ giúp Kỹ thuật", "User Guide & Technical Support")
                subtitle: Texts.tr(root.isEn, "Tài liệu vận hành hệ thống phần mềm Vesk Varoravud ERP",
                                   "Vesk Varoravud ERP Operating Manual")
                titleObjectName: "helpTitle"
                subtitleObjectName: "helpSubtitle"
            }

            Rectangle {
                width: parent.width
                height: 1
                color: Theme.borderLight
            }

            GuideCard {
                objectName: "shortcutsCard"
                height: 160
                heading: Texts.tr(root.isEn, "PHÍM TẮT THAO TÁC NHANH (ERP SHORTCUTS)", "KEYBOARD SHORTCUTS")
                Grid {
                    columns: 2
                    spacing: 12
                    Repeater {
                        model: Texts.tr(root.isEn, root.shortcutsVi, root.shortcutsEn)
                        GuideLine {}
                    }
                }
            }

            GuideCard {
                objectName: "workflowCard"
                height: 200
                heading: Texts.tr(root.isEn, "QUY TRÌNH VẬN HÀNH CHUẨN", "STANDARD OPERATING WORKFLOW")
                Repeater {
                    model: Texts.tr(root.isEn, root.workflowVi, root.workflowEn)
                    GuideLine {}
                }
            }

            VeskPanel {
                objectName: "supportCard"
                width: parent.width
                height: 92
                padding: 14
                Row {
                    id: supportRow
                    width: parent.width
                    height: parent.height
                    spacing: 16
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: supportRow.width - zaloBtn.width - 16
                        spacing: 6
                        Text {
                            text: Texts.tr(root.isEn, "HỖ TRỢ KỸ THUẬT", "TECHNICAL SUPPORT")
                            font.pixelSize: Theme.fontSmall
                            font.bold: true
                            color: Theme.primaryNavy
                        }
                        Text {
                            objectName: "contactLine"
                            textFormat: Text.PlainText
                            text: (Texts.tr(root.isEn, "SĐT hỗ trợ: ", "Support Phone: ")) + root.supportPhone
                                  + "   |   Email: " + root.supportEmail
                            font.pixelSize: Theme.fontSmall
                            color: Theme.text
                        }
                    }
                    Rectangle {
                        id: zaloBtn
                        objectName: "zaloBtn"
                        anchors.verticalCenter: parent.verticalCenter
                        width: zaloContent.implicitWidth + 24
                        height: 36
                        radius: 6
                        color: zaloMouse.containsMouse ? Theme.chatBrandHover : Theme.chatBrand
                        Row {
                            id: zaloContent
                            anchors.centerIn: parent
                            spacing: 8
                            Image {
                                anchors.verticalCenter: parent.verticalCenter
                                source: "qrc:/VeskVaroravudERP/resources/zalo-logo.png"
                                width: 22
                                height: 22
                                fillMode: Image.PreserveAspectFit
                                smooth: true
                            }
                            Text {
                                objectName: "zaloText"
                                textFormat: Text.PlainText
                                anchors.verticalCenter: parent.verticalCenter
                                text: "Chat Zalo: " + root.supportPhone
                                font.pixelSize: Theme.fontLabel
                                font.bold: true
                                color: Theme.surface
                            }
                        }
                        MouseArea {
                            id: zaloMouse
                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: Qt.PointingHandCursor
                            onClicked: Qt.openUrlExternally(root.supportChatUrl)
                        }
                    }
                }
            }

            Item {
                width: parent.width
                height: 16
            }
        }
    }
}
