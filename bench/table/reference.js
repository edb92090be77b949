// The table's display list computed entirely in script, the way a plain
// QML implementation does it: the yardstick for the C++ record model and proxy.
(function () {
    function parseNumeric(val) {
        if (val === undefined || val === null) return NaN;
        if (typeof val === "number") return val;
        var s = String(val).trim();
        if (s === "") return NaN;
        s = s.replace(/[₫$€£,%\s]/g, "");
        s = s.replace(/VND/gi, "").replace(/USD/gi, "").replace(/vnđ/gi, "").replace(/đ/gi, "").trim();
        if (!/^[+-]?\d+(\.\d+)?$/.test(s)) return NaN;
        return Number(s);
    }
    function parseDateMs(val) {
        if (val === undefined || val === null) return NaN;
        var s = String(val).trim();
        if (s === "") return NaN;
        var m = /^(\d{4})-(\d{1,2})-(\d{1,2})/.exec(s);
        if (m) return new Date(+m[1], +m[2] - 1, +m[3]).getTime();
        m = /^(\d{1,2})\/(\d{1,2})\/(\d{4})/.exec(s);
        if (m) return new Date(+m[3], +m[2] - 1, +m[1]).getTime();
        m = /^(\d{4})-(\d{1,2})$/.exec(s);
        if (m) return new Date(+m[1], +m[2] - 1, 1).getTime();
        return NaN;
    }
    function detectColumnType(col, model) {
        if (!col) return "text";
        if (col.type) return col.type;
        var k = String(col.key || "").toLowerCase();
        if (["status", "role", "typename", "type", "paymentstatus", "isactive"].indexOf(k) >= 0) return "enum";
        var dw = ["date", "time", "created", "updated", "period", "day", "month"];
        for (var i = 0; i < dw.length; ++i) if (k.indexOf(dw[i]) >= 0) return "date";
        var nw = ["amount", "total", "price", "debt", "paid", "remain", "balance", "revenue", "cost", "profit",
                  "weight", "qty", "count", "rate", "fee", "usd", "vnd", "buying", "selling"];
        for (i = 0; i < nw.length; ++i) if (k.indexOf(nw[i]) >= 0) return "number";
        var vals = [];
        for (i = 0; i < model.length && vals.length < 25; ++i) {
            var v = model[i][col.key];
            if (v === undefined || v === null) continue;
            var t = String(v).trim();
            if (t !== "") vals.push(t);
        }
        if (vals.length) {
            var allD = vals.every(function (x) { return !isNaN(parseDateMs(x)); });
            var allN = vals.every(function (x) { return !isNaN(parseNumeric(x)); });
            var distinct = {};
            vals.forEach(function (x) { distinct[x] = true; });
            if (allD) return "date";
            if (allN) return "number";
            if (Object.keys(distinct).length <= 8 && model.length >= 4) return "enum";
        }
        return "text";
    }
    function txt(v) { return v === undefined || v === null ? "" : String(v); }
    return function display(model, columns, filters, sortKey, sortDir) {
        var out = [];
        var keys = Object.keys(filters || {});
        for (var i = 0; i < model.length; ++i) {
            var row = model[i], ok = true;
            for (var j = 0; j < keys.length && ok; ++j) {
                var f = filters[keys[j]];
                if (!f) continue;
                var raw = row[keys[j]], t = txt(raw);
                if (Array.isArray(f.selectedValues) && f.selectedValues.indexOf(t) < 0) { ok = false; break; }
                if (f.text) {
                    var q = String(f.text).toLowerCase(), s = t.toLowerCase();
                    if (f.textMode === "startsWith") ok = s.indexOf(q) === 0;
                    else if (f.textMode === "equals") ok = s === q;
                    else ok = s.indexOf(q) >= 0;
                    if (!ok) break;
                }
                if (f.numMode && f.numMode !== "all") {
                    var n = parseNumeric(raw), lo = parseNumeric(f.numMin), hi = parseNumeric(f.numMax);
                    if (isNaN(n)) { ok = false; break; }
                    if ((f.numMode === "gte" || f.numMode === "range") && !isNaN(lo) && n < lo) ok = false;
                    if ((f.numMode === "lte" || f.numMode === "range") && !isNaN(hi) && n > hi) ok = false;
                    if (f.numMode === "eq" && !isNaN(lo) && n !== lo) ok = false;
                }
                if (ok && f.dateMode && f.dateMode !== "all") {
                    var d = parseDateMs(raw), from = parseDateMs(f.dateFrom), to = parseDateMs(f.dateTo);
                    if (isNaN(d)) { ok = false; break; }
                    if ((f.dateMode === "from" || f.dateMode === "range") && !isNaN(from) && d < from) ok = false;
                    if ((f.dateMode === "to" || f.dateMode === "range") && !isNaN(to) && d > to) ok = false;
                    if (f.dateMode === "exact" && !isNaN(from) && d !== from) ok = false;
                }
            }
            if (!ok) continue;
            var c = {};
            for (var k in row) c[k] = row[k];
            c._sourceIndex = i;
            out.push(c);
        }
        if (sortKey && (sortDir === "asc" || sortDir === "desc")) {
            var col = null;
            for (i = 0; i < columns.length; ++i) if (columns[i].key === sortKey) { col = columns[i]; break; }
            var type = detectColumnType(col, model), m = sortDir === "asc" ? 1 : -1;
            out.sort(function (a, b) {
                if (type === "number" || type === "date") {
                    var p = type === "number" ? parseNumeric : parseDateMs;
                    var na = p(a[sortKey]), nb = p(b[sortKey]);
                    if (isNaN(na) && isNaN(nb)) return 0;
                    if (isNaN(na)) return 1;
                    if (isNaN(nb)) return -1;
                    return (na - nb) * m;
                }
                return txt(a[sortKey]).localeCompare(txt(b[sortKey]), "vi", { numeric: true, sensitivity: "base" }) * m;
            });
        }
        return out;
    };
})()
