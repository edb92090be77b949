.pragma library

// The course of one CSV import: which rows go out next, what came back, and
// the report of every row. An import keeps at most MAX_IN_FLIGHT creates
// unanswered; the next row goes out when one is answered, so a large file
// never floods the client or the backend. Pure functions over a state
// object, so that the sequencing is tested without a screen.

var MAX_IN_FLIGHT = 4;

// Outcomes of a row in the report.
var CREATED = "created";
var REFUSED = "refused";
var SKIPPED = "skipped";
var NOT_SENT = "not_sent";

// The rows of a confirmed import: a script array, or the file object the
// data-exchange service read (rowCount, row(i)), which keeps a large file
// out of the script engine.
function rowCount(source) {
    if (!source)
        return 0;
    if (Array.isArray(source))
        return source.length;
    var n = Number(source.rowCount);
    return isFinite(n) && n > 0 ? n : 0;
}

function rowAt(source, index) {
    return Array.isArray(source) ? source[index] : source.row(index);
}

function create(total) {
    return {
        total: total, next: 0, inFlight: 0, stopped: false,
        created: 0, refused: 0, skipped: 0, notSent: 0,
        // One entry per row, at the row's index: {row, outcome, label, message}.
        entries: new Array(total)
    };
}

function entry(index, outcome, label, message) {
    return { row: index + 1, outcome: outcome, label: String(label || ""), message: String(message || "") };
}

// The rows to send now, as [{index, payload, label}], while fewer than
// MAX_IN_FLIGHT are out. build(index) gives {payload, label} for a row to
// send, {skip: why, label} for a row that cannot be read as a record, or
// {refuse: why, label} for a record a check refuses; the last two are
// reported at once and the next row is tried.
function pull(run, build) {
    var out = [];
    while (!run.stopped && run.next < run.total && run.inFlight + out.length < MAX_IN_FLIGHT) {
        var i = run.next++;
        var b = build(i) || { skip: "" };
        if (b.payload !== undefined && b.payload !== null) {
            out.push({ index: i, payload: b.payload, label: b.label });
        } else if (b.refuse !== undefined) {
            run.refused += 1;
            run.entries[i] = entry(i, REFUSED, b.label, b.refuse);
        } else {
            run.skipped += 1;
            run.entries[i] = entry(i, SKIPPED, b.label, b.skip);
        }
    }
    run.inFlight += out.length;
    return out;
}

// The backend answered the create of row `index`.
function answered(run, index, label, success, message) {
    run.inFlight = Math.max(0, run.inFlight - 1);
    if (success) {
        run.created += 1;
        run.entries[index] = entry(index, CREATED, label, "");
    } else {
        run.refused += 1;
        run.entries[index] = entry(index, REFUSED, label, message);
    }
}

// No row is sent from now on; the creates already out are still answered.
// Every row not sent is reported as such.
function stop(run, why) {
    if (run.stopped)
        return;
    run.stopped = true;
    for (var i = run.next; i < run.total; ++i)
        run.entries[i] = entry(i, NOT_SENT, "", why);
    run.notSent = run.total - run.next;
    run.next = run.total;
}

function finished(run) {
    return run.inFlight === 0 && run.next >= run.total;
}

// Rows dealt with so far (answered, refused by a check, skipped, not sent).
function done(run) {
    return run.created + run.refused + run.skipped + run.notSent;
}

// The entries other than created ones, in row order: what the user has to
// look at.
function problems(run) {
    var out = [];
    for (var i = 0; i < run.entries.length; ++i) {
        var e = run.entries[i];
        if (e && e.outcome !== CREATED)
            out.push(e);
    }
    return out;
}

function outcomeText(outcome, isEn) {
    switch (outcome) {
    case CREATED: return isEn ? "created" : "đã tạo";
    case REFUSED: return isEn ? "refused" : "bị từ chối";
    case SKIPPED: return isEn ? "skipped" : "bỏ qua";
    default: return isEn ? "not sent" : "chưa gửi";
    }
}

function summary(run, isEn) {
    var text = isEn
        ? run.created + " created, " + run.refused + " refused, " + run.skipped + " skipped"
        : "Đã tạo " + run.created + ", bị từ chối " + run.refused + ", bỏ qua " + run.skipped;
    if (run.notSent > 0)
        text += isEn ? ", " + run.notSent + " not sent (stopped)" : ", chưa gửi " + run.notSent + " (đã dừng)";
    return text + ".";
}

// One line of the report as text.
function lineText(e, isEn) {
    var text = (isEn ? "Row " : "Dòng ") + e.row + ": " + outcomeText(e.outcome, isEn);
    if (e.label !== "")
        text += " (" + e.label + ")";
    if (e.message !== "")
        text += " – " + e.message;
    return text;
}

// The report for the clipboard: the summary, then every row.
function reportText(run, isEn) {
    var lines = [summary(run, isEn)];
    for (var i = 0; i < run.entries.length; ++i) {
        if (run.entries[i])
            lines.push(lineText(run.entries[i], isEn));
    }
    return lines.join("\n");
}

// The report as a CSV export: columns and one record per row.
function reportColumns(isEn) {
    return [
        { key: "row", title: isEn ? "Row" : "Dòng" },
        { key: "outcome", title: isEn ? "Outcome" : "Kết quả" },
        { key: "label", title: isEn ? "Record" : "Bản ghi" },
        { key: "message", title: isEn ? "Message" : "Thông báo" }
    ];
}

function reportRows(run, isEn) {
    var out = [];
    for (var i = 0; i < run.entries.length; ++i) {
        var e = run.entries[i];
        if (e)
            out.push({ row: e.row, outcome: outcomeText(e.outcome, isEn), label: e.label, message: e.message });
    }
    return out;
}

// ---- Columns of a file -------------------------------------------------

// Whether a file's header line names what an import needs. aliases maps a
// member to the header texts it is read from; required lists the members a
// row cannot do without. Gives "" when the columns do, else the message.
function columnProblem(headers, aliases, required, isEn) {
    var have = {};
    for (var h = 0; h < headers.length; ++h)
        have[String(headers[h]).trim()] = true;
    var missing = [];
    var anyMatch = false;
    for (var member in aliases) {
        var names = aliases[member];
        var found = false;
        for (var k = 0; k < names.length; ++k)
            found = found || have[names[k]] === true;
        anyMatch = anyMatch || found;
        if (!found && required.indexOf(member) >= 0)
            missing.push(names.join(" / "));
    }
    var expected = required.map(function (m) { return aliases[m][0]; }).join(", ");
    if (!anyMatch) {
        return isEn ? "No column matches " + headers.join(", ") + "; expected: " + expected
                    : "Không có cột nào khớp với " + headers.join(", ") + "; cần có: " + expected;
    }
    if (missing.length > 0) {
        return isEn ? "Missing column: " + missing.join("; ") + "; expected: " + expected
                    : "Thiếu cột: " + missing.join("; ") + "; cần có: " + expected;
    }
    return "";
}
