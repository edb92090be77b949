import QtQuick
import VeskVaroravudERP
import "../../../common/text.js" as Texts

// The filter panel's foot: how many rows the table shows, and the actions.
Column {
    id: footer

    required property int shownCount
    required property int totalCount
    required property bool isEn

    signal applyRequested()
    signal clearColumnRequested()
    signal clearAllRequested()
    signal closeRequested()

    objectName: "panelFooter"
    spacing: 6

    Text {
        objectName: "countLine"
        text: (Texts.tr(footer.isEn, "Hiển thị ", "Showing ")) + footer.shownCount + " / "
              + footer.totalCount + (Texts.tr(footer.isEn, " dòng", " rows"))
        font.pixelSize: Theme.fontCaption
        color: Theme.textSubtle
    }
    // Wraps rather than running out of a narrow panel (the Vietnamese labels
    // need more than a docked panel's width on one line).
    Flow {
        width: footer.width
        spacing: 6
        VeskButton {
            objectName: "applyButton"
            text: Texts.tr(footer.isEn, "Áp dụng", "Apply")
            variant: "primary"
            buttonHeight: 26
            onClicked: footer.applyRequested()
        }
        VeskButton {
            objectName: "clearColButton"
            text: Texts.tr(footer.isEn, "Xóa cột này", "Clear Col")
            variant: "secondary"
            buttonHeight: 26
            onClicked: footer.clearColumnRequested()
        }
        VeskButton {
            objectName: "clearAllButton"
            text: Texts.tr(footer.isEn, "Xóa tất cả", "Clear All")
            variant: "outline"
            buttonHeight: 26
            onClicked: footer.clearAllRequested()
        }
        VeskButton {
            objectName: "closeButton"
            text: Texts.tr(footer.isEn, "Đóng", "Close")
            variant: "secondary"
            buttonHeight: 26
            onClicked: footer.closeRequested()
        }
    }
}
