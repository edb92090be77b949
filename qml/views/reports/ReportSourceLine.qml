import QtQuick
import VeskVaroravudERP
import "../../common/text.js" as Texts

// One line over the dashboard saying where its figures come from: which of
// them are built-in sample data, or that the report could not be loaded.
Text {
    id: line

    required property bool isEn
    // "sample", "report" or "failed", as the dashboard holds it.
    required property string figuresSource
    // Why the last request failed; empty when it did not.
    required property string loadError

    objectName: "reportSourceLine"
    textFormat: Text.PlainText
    elide: Text.ElideRight
    font.pixelSize: Theme.fontSmall
    font.bold: true
    color: line.figuresSource === "failed" || line.loadError !== "" ? Theme.dangerDeep : Theme.warning
    text: {
        const failedText = Texts.tr(line.isEn, "Không tải được báo cáo: " + line.loadError + " Nhấn F5 để thử lại.",
                                    "The report could not be loaded: " + line.loadError + " Press F5 to retry.")
        if (line.figuresSource === "failed")
            return failedText
        let source = line.figuresSource === "report"
                ? Texts.tr(line.isEn,
                           "DỮ LIỆU MẪU: số chuyến và bảng theo tuần là số liệu minh họa, không phải từ máy chủ.",
                           "SAMPLE DATA: the trips and the weekly breakdown are built-in examples, not from the server.")
                : Texts.tr(line.isEn,
                           "DỮ LIỆU MẪU: mọi số liệu dưới đây là số liệu minh họa, không phải từ máy chủ.",
                           "SAMPLE DATA: every figure below is a built-in example, not from the server.")
        return line.loadError !== "" ? source + " " + failedText : source
    }
}
