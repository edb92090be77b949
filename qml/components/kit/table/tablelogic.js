.pragma library
.import "../../../common/value.js" as Value

// The table's rules that need no screen: column widths, value text, the
// copies of rows it hands out and the texts its row menu copies.

// The width of each column: declared widths (absent or 0 is 100), and the
// first fillWidth column (else the widest, the first of equals) stretches
// over what the others leave of `boxWidth`, never below its own width.
function columnWidths(cols, boxWidth) {
    const n = cols ? cols.length : 0
    if (!n)
        return []
    const declared = []
    let stretch = -1
    for (let i = 0; i < n; ++i) {
        const c = cols[i]
        declared.push(c && c.width ? Number(c.width) : 100)
        if (stretch < 0 && c && c.fillWidth === true)
            stretch = i
    }
    if (stretch < 0) {
        stretch = 0
        for (let j = 1; j < n; ++j) {
            if (declared[j] > declared[stretch])
                stretch = j
        }
    }
    let others = 0
    for (let k = 0; k < n; ++k) {
        if (k !== stretch)
            others += declared[k]
    }
    const avail = Math.max(100, boxWidth - 2)
    const out = declared.slice()
    out[stretch] = Math.max(declared[stretch], avail - others)
    return out
}

// "Title: value | Title: value" of a row over the columns.
function rowDataText(columns, rowData) {
    const parts = []
    const n = columns ? columns.length : 0
    for (let i = 0; i < n; ++i) {
        const c = columns[i]
        if (!c)
            continue
        parts.push((c.title ? c.title : c.key) + ": " + Value.text(rowData[c.key]))
    }
    return parts.join(" | ")
}

// A column drawn as a badge rather than as text.
function isBadgeColumn(column) {
    return !!column && (column.key === "status" || column.key === "role")
}

// The columns drawn as a badge: their position in the columns, key and left
// edge under the widths.
function badgeSlots(columns, widths) {
    const out = []
    const n = columns ? columns.length : 0
    let x = 0
    for (let i = 0; i < n; ++i) {
        if (isBadgeColumn(columns[i]))
            out.push({ index: i, key: String(columns[i].key), x: x })
        x += widths && i < widths.length ? widths[i] : 100
    }
    return out
}

// "active", "locked" or "other": what the status badge shows for a text.
// An account, a partner or a truck out of service (a truck under
// maintenance) is red LOCKED; other codes (an order's) show as they are.
function statusKind(text) {
    const u = text.toUpperCase()
    if (u === "ACTIVE")
        return "active"
    if (u === "LOCKED" || u === "INACTIVE" || u === "MAINTENANCE")
        return "locked"
    return "other"
}

// The column is sorted or filtered.
function isColumnActive(colKey, sortKey, sortDir, filters) {
    if (sortKey === colKey && sortDir !== "")
        return true
    return !!filters && filters[colKey] !== undefined && filters[colKey] !== null
}

// The first column with that key; null when none has it.
function findColumn(columns, key) {
    const n = columns ? columns.length : 0
    for (let i = 0; i < n; ++i) {
        if (columns[i] && columns[i].key === key)
            return columns[i]
    }
    return null
}
