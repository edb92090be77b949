.pragma library
.import "text.js" as Texts

// A list request that failed. The list shows the reason in place of its
// rows (never an empty list that reads like "nothing matches"), and a refusal
// also drops what the list held, so nothing of a module the account may no
// longer see stays on screen.

// The reason shown: the backend's message or the client's, else a plain one.
function reason(errorMsg, isEn) {
    var text = errorMsg === undefined || errorMsg === null ? "" : String(errorMsg).trim()
    if (text !== "")
        return text
    return Texts.tr(isEn, "Máy chủ không trả lời như mong đợi.", "The server did not answer as expected.")
}

// Whether the failure takes the rows away: the backend refused the account.
function dropsRows(statusCode) {
    return statusCode === 403
}
