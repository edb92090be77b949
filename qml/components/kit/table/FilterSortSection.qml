pragma ComponentBehavior: Bound
import QtQuick
import VeskVaroravudERP
import "filterpanel.js" as FilterPanel
import "../../../common/text.js" as Texts

// The filter panel's sort choice: ascending, descending or none, labelled
// by the column type.
Column {
    id: section

    required property string colType
    required property string sortDir
    required property bool isEn

    signal chosen(string dir)

    spacing: 6

    FilterSectionCaption {
        text: Texts.tr(section.isEn, "SẮP XẾP DỮ LIỆU", "SORT DATA")
    }
    Row {
        spacing: 6
        Repeater {
            model: ["asc", "desc", ""]
            delegate: FilterChoicePill {
                required property string modelData
                objectName: "sortPill_" + (modelData === "" ? "none" : modelData)
                height: 26
                padding: 18
                idleFill: Theme.surface
                idleText: Theme.text
                selected: section.sortDir === modelData
                text: FilterPanel.sortLabel(modelData, section.colType, section.isEn)
                onClicked: section.chosen(modelData)
            }
        }
    }
}
