.pragma library
.import "importrun.js" as Run
.import "../../../common/text.js" as Texts

// What the rows of a file will become before anything is sent: the owner's
// checks run over every row, counted per outcome and per group, with the
// flagged rows listed for a second confirmation. Pure functions, so that the
// check is tested without a screen.

// No check run (the owner gave no build).
function none() {
    return { importable: -1, skipped: 0, refused: 0, groups: [], flagged: [] };
}

// build(row, index): {payload, label} | {skip: why, label} | {refuse: why, label};
// groupOf(payload) -> {group, flagged}, optional.
function check(source, build, groupOf, isEn) {
    const n = Run.rowCount(source);
    const groups = {};
    const flagged = [];
    const refusals = [];
    let importable = 0, skipped = 0, refused = 0;
    for (let i = 0; i < n; ++i) {
        const b = Run.buildRow(source, i, build, isEn);
        if (b && b.payload !== undefined && b.payload !== null) {
            importable += 1;
            if (typeof groupOf === "function") {
                const g = groupOf(b.payload);
                groups[g.group] = (groups[g.group] || 0) + 1;
                if (g.flagged)
                    flagged.push({ row: i + 1, label: String(b.label || ""), group: g.group });
            }
        } else if (b && b.refuse !== undefined) {
            refused += 1;
            refusals.push("#" + (i + 1) + " " + String(b.label || "") + ": " + String(b.refuse));
        } else {
            skipped += 1;
        }
    }
    const list = Object.keys(groups).sort().map(k => ({ group: k, count: groups[k] }));
    return { importable: importable, skipped: skipped, refused: refused, groups: list, flagged: flagged,
             refusals: refusals };
}

// What the preview says about the rows beside the list itself.
function infoText(encoding, plan, rowCount, isEn) {
    let text = encoding !== "" ? Texts.tr(isEn, "Mã hóa: ", "Encoding: ") + encoding : "";
    const add = part => { text = text === "" ? part : text + " · " + part; };
    if (plan.importable >= 0 && rowCount > 0) {
        add(Texts.tr(isEn,
                     plan.importable + " sẽ nhập, bỏ qua " + plan.skipped + ", bị từ chối khi kiểm tra " + plan.refused,
                     plan.importable + " to import, " + plan.skipped + " skipped, " + plan.refused + " refused by checks"));
    }
    if (plan.groups.length > 0)
        add(plan.groups.map(g => g.group + ": " + g.count).join(", "));
    // The rows the checks refuse, by row, before anything is sent.
    const refusals = plan.refusals || [];
    if (refusals.length > 0)
        add(refusals.slice(0, 5).join("; ") + (refusals.length > 5 ? "; …" : ""));
    return text;
}

// The flagged rows, after the owner's warning, for the second confirmation.
function flaggedText(plan, warning) {
    const f = plan.flagged;
    if (f.length === 0)
        return "";
    const shown = f.slice(0, 20).map(x => "#" + x.row + " " + x.label + " (" + x.group + ")").join(", ");
    return warning + " " + shown + (f.length > 20 ? ", …" : "");
}
