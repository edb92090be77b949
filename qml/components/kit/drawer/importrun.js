.pragma library
.import "../../../common/text.js" as Texts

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

// The longest field an import sends, in characters: the bound of the file
// reader (CsvImportFile.maxFieldChars), which keeps one character more of a
// longer field so that its length still tells.
var MAX_FIELD_CHARS = 1000;

// Why a row cannot go out whatever the owner makes of it: a field longer
// than the bound; "" when none.
function fieldProblem(source, row, isEn) {
    var max = source && !Array.isArray(source) && Number(source.maxFieldChars) > 0 ? Number(source.maxFieldChars)
                                                                                   : MAX_FIELD_CHARS;
    for (var key in (row || {})) {
        var v = row[key];
        if (v !== undefined && v !== null && String(v).length > max) {
            return Texts.tr(isEn, "trường \"" + key + "\" dài quá " + max + " ký tự",
                            "the field \"" + key + "\" is longer than " + max + " characters");
        }
    }
    return "";
}

// What the import makes of row `index`: the owner's build(row, index), or a
// refusal when a field of the row is over the bound.
function buildRow(source, index, build, isEn) {
    var row = rowAt(source, index);
    var b = build(row, index);
    var why = fieldProblem(source, row, isEn);
    if (why === "")
        return b;
    return { refuse: why, label: b && b.label !== undefined ? b.label : "" };
}

function create(total) {
    return {
        total: total, next: 0, inFlight: 0, stopped: false,
        created: 0, refused: 0, skipped: 0, notSent: 0, sent: 0,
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
    run.sent += out.length;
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

// Rows dealt with other than those a stop left unsent: how far the bar goes.
function handled(run) {
    return run.created + run.refused + run.skipped;
}

// The line over the bar: the progress while the import runs; after a stop,
// how many rows were sent and how many not; else that it is through.
function headline(run, running, isEn) {
    if (running)
        return (Texts.tr(isEn, "Đang nhập: ", "Importing: ")) + done(run) + " / " + run.total;
    if (run.stopped && run.notSent > 0) {
        return Texts.tr(isEn, "Đã dừng nhập: đã gửi " + run.sent + " / " + run.total + " dòng, chưa gửi " + run.notSent,
                        "Import stopped: " + run.sent + " of " + run.total + " rows sent, " + run.notSent + " not sent");
    }
    return (Texts.tr(isEn, "Đã nhập xong: ", "Import finished: ")) + done(run) + " / " + run.total;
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
    case CREATED: return Texts.tr(isEn, "đã tạo", "created");
    case REFUSED: return Texts.tr(isEn, "bị từ chối", "refused");
    case SKIPPED: return Texts.tr(isEn, "bỏ qua", "skipped");
    default: return Texts.tr(isEn, "chưa gửi", "not sent");
    }
}

function summary(run, isEn) {
    var text = isEn
        ? run.created + " created, " + run.refused + " refused, " + run.skipped + " skipped"
        : "Đã tạo " + run.created + ", bị từ chối " + run.refused + ", bỏ qua " + run.skipped;
    if (run.notSent > 0)
        text += Texts.tr(isEn, ", chưa gửi " + run.notSent + " (đã dừng)", ", " + run.notSent + " not sent (stopped)");
    return text + ".";
}

// One line of the report as text.
function lineText(e, isEn) {
    var text = (Texts.tr(isEn, "Dòng ", "Row ")) + e.row + ": " + outcomeText(e.outcome, isEn);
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
        { key: "row", title: Texts.tr(isEn, "Dòng", "Row") },
        { key: "outcome", title: Texts.tr(isEn, "Kết quả", "Outcome") },
        { key: "label", title: Texts.tr(isEn, "Bản ghi", "Record") },
        { key: "message", title: Texts.tr(isEn, "Thông báo", "Message") }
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
        return Texts.tr(isEn, "Không có cột nào khớp với " + headers.join(", ") + "; cần có: " + expected,
                        "No column matches " + headers.join(", ") + "; expected: " + expected);
    }
    if (missing.length > 0) {
        return Texts.tr(isEn, "Thiếu cột: " + missing.join("; ") + "; cần có: " + expected,
                        "Missing column: " + missing.join("; ") + "; expected: " + expected);
    }
    return "";
}

// ---- Reading a file ----------------------------------------------------

// The words for a file the data-exchange service refused (its `error` code).
function readProblem(file, isEn) {
    switch (file.error) {
    case "not_regular_file":
        return Texts.tr(isEn, "Không phải là file thường: chỉ nhập được file CSV trên đĩa.",
                        "Not a regular file: only a CSV file on disk can be imported.");
    case "too_large":
        return Texts.tr(isEn, "File CSV quá lớn: chỉ nhập được tối đa " + file.maxMegabytes + " MB.",
                        "CSV file is too large: at most " + file.maxMegabytes + " MB can be imported.");
    case "too_many_rows":
        return Texts.tr(isEn, "File CSV có quá nhiều dòng: chỉ nhập được tối đa " + file.maxRows + " dòng; chưa gửi gì.",
                        "CSV file has too many rows: at most " + file.maxRows + " rows can be imported; nothing was sent.");
    case "too_many_columns":
        return Texts.tr(isEn, "File CSV có quá nhiều cột: chỉ nhập được tối đa " + file.maxColumns + " cột; chưa gửi gì.",
                        "CSV file has too many columns: at most " + file.maxColumns + " can be imported; nothing was sent.");
    case "unreadable":
        return Texts.tr(isEn, "File không phải văn bản UTF-8 hay Windows-1258: không thể nhập.",
                        "The file is neither UTF-8 nor Windows-1258 text: nothing can be imported.");
    case "empty":
        return Texts.tr(isEn, "File CSV trống: không có dòng tiêu đề và dòng dữ liệu nào.",
                        "CSV file is empty: it has no header line and no data rows.");
    default:
        return Texts.tr(isEn, "Không mở được file CSV để đọc.", "Cannot open the CSV file for reading.");
    }
}

// A file read whole that holds a header line but no data row (only blank
// lines after it).
function noRowsProblem(isEn) {
    return Texts.tr(isEn, "File không có dòng dữ liệu nào dưới dòng tiêu đề: không có gì để nhập.",
                    "The file has no data rows under its header line: nothing to import.");
}
