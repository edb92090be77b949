import QtQuick
import VeskVaroravudERP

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
        text: (footer.isEn ? "Showing " : "Hiển thị ") + footer.shownCount + " / "
              + footer.totalCount + (footer.isEn ? " rows" : " dòng")
        font.pixelSize: 10
        color: Theme.textSubtle
    }
    // Wraps rather than running out of a narrow panel (the Vietnamese labels
    // need more than a docked panel's width on one line).
    Flow {
        width: footer.width
        spacing: 6
        VeskButton {
            objectName: "applyButton"
            text: footer.isEn ? "Apply" : "Áp dụng"
            variant: "primary"
            buttonHeight: 26
            onClicked: footer.applyRequested()
        }
        VeskButton {
            objectName: "clearColButton"
            text: footer.isEn ? "Clear Col" : "Xóa cột này"
            variant: "secondary"
            buttonHeight: 26
            onClicked: footer.clearColumnRequested()
        }
        VeskButton {
            objectName: "clearAllButton"
            text: footer.isEn ? "Clear All" : "Xóa tất cả"
            variant: "outline"
            buttonHeight: 26
            onClicked: footer.clearAllRequested()
        }
        VeskButton {
            objectName: "closeButton"
            text: footer.isEn ? "Close" : "Đóng"
            variant: "secondary"
            buttonHeight: 26
            onClicked: footer.closeRequested()
        }
    }
}
