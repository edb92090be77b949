import QtQuick
import VeskVaroravudERP

// Title, the view-only badge for users who may not lock, and Refresh.
VeskViewToolbar {
    id: bar

    required property bool isAdmin

    signal refreshRequested()

    height: 48
    hasSearch: false
    commands: [
        { name: "refreshButton", vi: "Tải lại", en: "Refresh", key: "F5", run: () => bar.refreshRequested() }
    ]

    leading: Text {
        text: bar.isEn ? "Month-End Period Lock" : "Khóa sổ tháng (Chống sửa dữ liệu)"
        font.pixelSize: 14
        font.bold: true
        color: Theme.textStrong
    }

    trailing: VeskWarningBadge {
        objectName: "viewOnlyBadge"
        visible: !bar.isAdmin
        text: bar.isEn ? "View Only (Admin only)" : "Chỉ xem (Chỉ ADMIN được khóa/mở tháng)"
    }
}
