.pragma library
.import "../../../common/value.js" as Value
.import "../../../common/suggest.js" as Suggest
.import "../../../common/text.js" as Texts

// The filter panel's editing state as plain data: loaded from a stored
// criterion, turned back into one, and the value checklist's ticks.

// A map without a prototype, so values such as "constructor" or
// "__proto__" are plain keys.
function newMap() {
    return Object.create(null)
}

function typeLabel(t, isEn) {
    switch (t) {
    case "number": return Texts.tr(isEn, "Số / Tiền", "Number / Amount")
    case "date": return Texts.tr(isEn, "Ngày tháng", "Date")
    case "enum": return Texts.tr(isEn, "Phân loại", "Category")
    default: return Texts.tr(isEn, "Văn bản", "Text")
    }
}

function sortLabel(dir, colType, isEn) {
    if (dir === "")
        return Texts.tr(isEn, "Mặc định", "Default")
    if (colType === "number")
        return dir === "asc" ? (Texts.tr(isEn, "Nhỏ → Lớn", "Low → High")) : (Texts.tr(isEn, "Lớn → Nhỏ", "High → Low"))
    if (colType === "date")
        return dir === "asc" ? (Texts.tr(isEn, "Cũ → Mới", "Oldest → Newest")) : (Texts.tr(isEn, "Mới → Cũ", "Newest → Oldest"))
    return dir === "asc" ? "A → Z" : "Z → A"
}

// The editing state a stored criterion loads; no criterion gives the defaults.
function editStateFrom(f) {
    const state = {
        textMode: "contains", textVal: "", numMode: "all", numMin: "", numMax: "",
        dateMode: "all", dateFrom: "", dateTo: "", selectedMap: newMap(), allSelected: true
    }
    if (!f)
        return state
    state.textMode = f.textMode ? String(f.textMode) : "contains"
    state.numMode = f.numMode ? String(f.numMode) : "all"
    state.dateMode = f.dateMode ? String(f.dateMode) : "all"
    state.textVal = Value.text(f.text)
    state.numMin = Value.text(f.numMin)
    state.numMax = Value.text(f.numMax)
    state.dateFrom = Value.text(f.dateFrom)
    state.dateTo = Value.text(f.dateTo)
    if (Array.isArray(f.selectedValues)) {
        for (let i = 0; i < f.selectedValues.length; ++i)
            state.selectedMap[String(f.selectedValues[i])] = true
        state.allSelected = false
    }
    return state
}

// The criterion the editing state stands for, or null when it restricts
// nothing. Every mode and bound is stored as it stands, also those whose
// section the column type hides.
function criterionFrom(edit, colType, uniqueValues) {
    let values = null
    if (!edit.allSelected) {
        values = []
        const uv = uniqueValues ? uniqueValues : []
        for (let i = 0; i < uv.length; ++i) {
            if (edit.selectedMap[uv[i].value] === true)
                values.push(uv[i].value)
        }
    }
    const hasCondition = edit.textVal.trim() !== ""
        || (colType === "number" && edit.numMode !== "all"
            && (edit.numMin.trim() !== "" || edit.numMax.trim() !== ""))
        || (colType === "date" && edit.dateMode !== "all"
            && (edit.dateFrom.trim() !== "" || edit.dateTo.trim() !== ""))
        || values !== null
    if (!hasCondition)
        return null
    return {
        textMode: edit.textMode,
        text: edit.textVal.trim(),
        numMode: edit.numMode,
        numMin: edit.numMin.trim(),
        numMax: edit.numMax.trim(),
        dateMode: edit.dateMode,
        dateFrom: edit.dateFrom.trim(),
        dateTo: edit.dateTo.trim(),
        selectedValues: values
    }
}

// A new criteria map: `filters` with `key` set to `criterion`, or without
// `key` when `criterion` is null.
function withCriterion(filters, key, criterion) {
    const next = {}
    if (filters) {
        for (const k in filters)
            next[k] = filters[k]
    }
    if (criterion)
        next[key] = criterion
    else
        delete next[key]
    return next
}

// The ticked set after a click on `v`. From "all selected", the click
// unticks `v` and ticks every other listed value.
function toggled(allSelected, selectedMap, uniqueValues, v) {
    const m = newMap()
    if (allSelected) {
        const uv = uniqueValues ? uniqueValues : []
        for (let i = 0; i < uv.length; ++i) {
            if (uv[i].value !== v)
                m[uv[i].value] = true
        }
        return m
    }
    for (const k in selectedMap) {
        if (selectedMap[k] === true)
            m[k] = true
    }
    if (m[v] === true)
        delete m[v]
    else
        m[v] = true
    return m
}

// The checklist's entries under the quick search (accents and case ignored).
function matching(uniqueValues, query) {
    return Suggest.matching(uniqueValues, query, e => e.value)
}
