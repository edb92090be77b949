import QtQuick
// Qualified, for Theme alone: the folder's FilterEditState stays the one type.
import VeskVaroravudERP as Kit
import "../../../common/text.js" as Texts

// The scrolling body of the filter panel: sort, the condition that fits the
// column type (text, number or date), and the value checklist.
Column {
    id: sections

    required property FilterEditState edit

    spacing: 12

    FilterSortSection {
        width: sections.width
        colType: sections.edit.colType
        sortDir: sections.edit.sortDir
        isEn: sections.edit.isEn
        onChosen: (dir) => sections.edit.sortDir = dir
    }

    FilterTextSection {
        width: sections.width
        visible: sections.edit.colType === "text" || sections.edit.colType === "enum"
        mode: sections.edit.textMode
        value: sections.edit.textVal
        isEn: sections.edit.isEn
        onModeChosen: (mode) => sections.edit.textMode = mode
        onEdited: (text) => sections.edit.textVal = text
        onApplyRequested: sections.edit.applyRequested()
    }

    FilterRangeSection {
        objectName: "numberSection"
        width: sections.width
        visible: sections.edit.colType === "number"
        isEn: sections.edit.isEn
        caption: Texts.tr(isEn, "ĐIỀU KIỆN SỐ / GIÁ TRỊ", "NUMBER / VALUE CONDITION")
        modes: [
            { mode: "all", vi: "Tất cả", en: "All" },
            { mode: "eq", vi: "Bằng (=)", en: "Equals (=)" },
            { mode: "gte", vi: "Từ (≥)", en: "Min (≥)" },
            { mode: "lte", vi: "Tới (≤)", en: "Max (≤)" },
            { mode: "range", vi: "Trong khoảng", en: "Range" }
        ]
        lowModes: ["eq", "gte", "range"]
        highModes: ["lte", "range"]
        mode: sections.edit.numMode
        low: sections.edit.numMin
        high: sections.edit.numMax
        lowPlaceholder: mode === "eq" ? (Texts.tr(isEn, "Giá trị bằng...", "Equals value...")) : (Texts.tr(isEn, "Từ số...", "From..."))
        highPlaceholder: Texts.tr(isEn, "Tới số...", "To...")
        modePrefix: "numMode_"
        lowName: "numMinInput"
        highName: "numMaxInput"
        onModeChosen: (mode) => sections.edit.numMode = mode
        onLowEdited: (text) => sections.edit.numMin = text
        onHighEdited: (text) => sections.edit.numMax = text
        onApplyRequested: sections.edit.applyRequested()
    }

    FilterRangeSection {
        objectName: "dateSection"
        width: sections.width
        visible: sections.edit.colType === "date"
        isEn: sections.edit.isEn
        caption: Texts.tr(isEn, "LỌC THEO NGÀY THÁNG", "DATE FILTER")
        showToday: true
        placeholderSize: Kit.Theme.fontCaption
        modes: [
            { mode: "all", vi: "Tất cả", en: "All" },
            { mode: "exact", vi: "Trong ngày", en: "Exact Date" },
            { mode: "from", vi: "Từ ngày", en: "From Date" },
            { mode: "to", vi: "Tới ngày", en: "To Date" },
            { mode: "range", vi: "Từ ngày → Tới ngày", en: "Date Range" }
        ]
        lowModes: ["exact", "from", "range"]
        highModes: ["to", "range"]
        mode: sections.edit.dateMode
        low: sections.edit.dateFrom
        high: sections.edit.dateTo
        lowPlaceholder: mode === "exact" ? (Texts.tr(isEn, "YYYY-MM-DD hoặc DD/MM/YYYY", "YYYY-MM-DD or DD/MM/YYYY"))
                                         : (Texts.tr(isEn, "Từ ngày (YYYY-MM-DD)", "From (YYYY-MM-DD)"))
        highPlaceholder: Texts.tr(isEn, "Tới ngày (YYYY-MM-DD)", "To (YYYY-MM-DD)")
        modePrefix: "dateMode_"
        lowName: "dateFromInput"
        highName: "dateToInput"
        onModeChosen: (mode) => sections.edit.dateMode = mode
        onLowEdited: (text) => sections.edit.dateFrom = text
        onHighEdited: (text) => sections.edit.dateTo = text
        onApplyRequested: sections.edit.applyRequested()
        onTodayPressed: sections.edit.todayRequested()
    }

    FilterValueChecklist {
        width: sections.width
        values: sections.edit.uniqueValues
        shownValues: sections.edit.shownValues
        searchQuery: sections.edit.searchQuery
        allSelected: sections.edit.allSelected
        selectedMap: sections.edit.selectedMap
        isEn: sections.edit.isEn
        onToggled: (value) => sections.edit.toggleValue(value)
        onSelectAllRequested: sections.edit.selectAllValues()
        onClearRequested: sections.edit.clearValues()
        onSearchEdited: (text) => sections.edit.searchQuery = text
    }
}
