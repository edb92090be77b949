import QtQuick
import VeskVaroravudERP
import "../../common/text.js" as Texts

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
        text: Texts.tr(bar.isEn, "Khóa sổ tháng (Chống sửa dữ liệu)", "Month-End Period Lock")
        font.pixelSize: Theme.fontHeading
        font.bold: true
        color: Theme.textStrong
    }

    trailing: VeskWarningBadge {
        objectName: "viewOnlyBadge"
        visible: !bar.isAdmin
        text: Texts.tr(bar.isEn, "Chỉ xem (Chỉ ADMIN được khóa/mở tháng)", "View Only (Admin only)")
    }
}
