import QtQuick
import VeskVaroravudERP
import "../../../common/text.js" as Texts

// The drawer's title line, with the template download and the close box.
VeskTitleBar {
    id: header

    required property bool isEn
    required property string entityName

    signal templateClicked()
    signal closeClicked()

    height: Math.max(header.titleHeight, templateButton.height, 24)
    titleName: "drawerTitle"
    title: Texts.tr(header.isEn, "Nhập dữ liệu " + header.entityName + " từ Excel / CSV",
                    "Import " + header.entityName + " from CSV / Excel")

    VeskButton {
        id: templateButton
        objectName: "templateButton"
        anchors.verticalCenter: parent.verticalCenter
        variant: "outline"
        buttonHeight: 26
        text: Texts.tr(header.isEn, "Tải File Mẫu (Template)", "Download Template")
        onClicked: header.templateClicked()
    }

    VeskIconBox {
        objectName: "closeBox"
        anchors.verticalCenter: parent.verticalCenter
        width: 24
        height: 24
        radius: 4
        iconName: "close"
        fill: "transparent"
        hoverFill: Theme.dangerSoft
        ink: Theme.textSubtle
        onClicked: header.closeClicked()
    }
}
