pragma ComponentBehavior: Bound
import QtQuick
import VeskVaroravudERP
import "../../../common/text.js" as Texts

// The text condition of the filter panel: how to match, and the text.
Column {
    id: section

    required property string mode
    required property string value
    required property bool isEn

    signal modeChosen(string mode)
    signal edited(string text)
    signal applyRequested()

    objectName: "textSection"
    spacing: 6

    FilterSectionCaption {
        text: Texts.tr(section.isEn, "LỌC THEO TÊN / NỘI DUNG CỤ THỂ", "FILTER BY TEXT / NAME")
    }
    Row {
        spacing: 6
        Repeater {
            model: [
                { mode: "contains", vi: "Chứa", en: "Contains" },
                { mode: "startsWith", vi: "Bắt đầu bằng", en: "Starts with" },
                { mode: "equals", vi: "Chính xác", en: "Exact" }
            ]
            delegate: FilterChoicePill {
                required property var modelData
                objectName: "textMode_" + modelData.mode
                text: Texts.tr(section.isEn, modelData.vi, modelData.en)
                selected: section.mode === modelData.mode
                onClicked: section.modeChosen(modelData.mode)
            }
        }
    }
    FilterInputBox {
        objectName: "textInput"
        width: section.width
        value: section.value
        placeholder: Texts.tr(section.isEn, "Nhập tên hoặc từ khóa cần lọc...", "Enter name or keyword...")
        onEdited: (text) => section.edited(text)
        onApplyRequested: section.applyRequested()
    }
}
