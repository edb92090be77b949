.pragma library

.import "text.js" as Texts

// What a form says about its saves, from its session's `status` and
// `earlier` (see FormSession): one wording for every form, both languages.

var QUEUED = ["Đang lưu: lần lưu này sẽ gửi ngay khi lần trước xong.",
              "Saving: this save goes as soon as the previous one is done."];

function named(name) {
    var t = Texts.trimmed(name);
    return t !== "" ? " " + t : "";
}

// The line for the form's own save ("" when there is nothing to say).
function ownText(status, isEn) {
    var state = status && status.state ? status.state : "";
    var n = named(status ? status.name : "");
    switch (state) {
    case "saving":
        return Texts.tr(isEn, "Đang lưu" + n + "...", "Saving" + n + "...");
    case "queued":
        return Texts.tr(isEn, QUEUED[0], QUEUED[1]);
    case "already":
        return Texts.tr(isEn, "Đang lưu" + n + ": chưa có thay đổi nào mới để lưu thêm.",
                        "Already saving" + n + ": nothing new to save.");
    case "stored":
        return Texts.tr(isEn, "Đã lưu" + n, "Saved" + n);
    case "refused":
        return Texts.tr(isEn, "Không lưu được" + n, "Could not save" + n)
                + (Texts.trimmed(status.error) !== "" ? ": " + Texts.trimmed(status.error) : "");
    default:
        return "";
    }
}

// The outcome of a save of a record the form no longer shows, naming it.
function earlierText(earlier, isEn) {
    if (!earlier || !earlier.state)
        return "";
    var n = named(earlier.name);
    if (earlier.state === "stored")
        return Texts.tr(isEn, "Đã lưu" + n, "Saved" + n);
    return Texts.tr(isEn, "Không lưu được" + n, "Could not save" + n)
            + (Texts.trimmed(earlier.error) !== "" ? ": " + Texts.trimmed(earlier.error) : "");
}

// The name of the record of the last earlier outcome ("" when none).
function earlierName(session) {
    return session && session.earlier && session.earlier.name ? Texts.trimmed(session.earlier.name) : "";
}

// What the form shows: its own save first, else an earlier record's outcome.
function text(session, isEn) {
    if (!session)
        return "";
    var own = ownText(session.status, isEn);
    return own !== "" ? own : earlierText(session.earlier, isEn);
}

// Whether that line is a refusal (shown as an error).
function isError(session) {
    if (!session)
        return false;
    if (session.status && session.status.state)
        return session.status.state === "refused";
    return !!(session.earlier && session.earlier.state === "refused");
}

// Whether the form's own save is still out.
function pending(session) {
    var s = session && session.status ? session.status.state : "";
    return s === "saving" || s === "queued" || s === "already";
}
