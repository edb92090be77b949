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

// The displayed copy of a row: its members (shallow) and `_sourceIndex`.
function rowCopy(row, sourceIndex) {
    const c = {}
    if (row !== null && typeof row === "object") {
        const ks = Object.keys(row)
        for (let j = 0; j < ks.length; ++j)
            c[ks[j]] = row[ks[j]]
    }
    c._sourceIndex = sourceIndex
    return c
}

// The shown rows as a list of copies, made on demand: `order` holds the
// model positions in display order, and an entry is copied the first time
// it is read (then kept, so one recomputation hands out one copy per row).
// A keystroke thus costs nothing per row here, whatever the list's length.
// The list is a real array (its length, Array.isArray, JSON) with holes; a
// hole is filled by a proxy standing in its prototype chain. (A proxy as the
// list itself would do, but a QML engine reads `.length` of a proxy as 0.)
function displayList(rows, order) {
    const n = order ? order.length : 0
    const list = new Array(n)
    function position(key) {
        if (typeof key !== "string" || key === "")
            return -1
        const i = Number(key)
        return Number.isInteger(i) && i >= 0 && i < n && String(i) === key ? i : -1
    }
    const filler = new Proxy(Array.prototype, {
        get: function (t, key, receiver) {
            const i = position(key)
            if (i < 0 || receiver !== list)
                return Reflect.get(t, key, receiver)
            const src = order[i]
            const c = rowCopy(rows ? rows[src] : undefined, src)
            Object.defineProperty(list, key, { value: c, writable: true, enumerable: true, configurable: true })
            return c
        },
        has: function (t, key) {
            return position(key) >= 0 || Reflect.has(t, key)
        }
    })
    Object.setPrototypeOf(list, filler)
    return list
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

// "active", "locked" or "other": what the status badge shows for a text.
function statusKind(text) {
    const u = text.toUpperCase()
    if (u === "ACTIVE")
        return "active"
    if (u === "LOCKED" || u === "INACTIVE")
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

// Position i of two row lists holds the same record (both rows have an id
// and the ids read the same).
function samePlace(before, after, i) {
    const oldRow = before && i < (before.length || 0) ? before[i] : undefined
    const newRow = after && i < (after.length || 0) ? after[i] : undefined
    const oldId = oldRow ? oldRow.id : undefined
    const newId = newRow ? newRow.id : undefined
    return oldId !== undefined && oldId !== null && newId !== undefined && newId !== null
            && String(oldId) === String(newId)
}
