.pragma library

// The file a drawer reads: the path as pasted, and whether the file was read
// at all. Pure functions.

// The pasted path without the blanks and the quotes a file manager's "copy
// as path" puts around it.
function pathOf(text) {
    var path = String(text === undefined || text === null ? "" : text).trim();
    if (path.startsWith("\""))
        path = path.substring(1);
    if (path.endsWith("\""))
        path = path.substring(0, path.length - 1);
    return path;
}

// The file was opened and read, whatever it held (rows, none, or text that
// cannot be imported); false when it could not be opened or was refused
// unread (not a file, too large).
function wasRead(file) {
    if (!file)
        return false;
    if (file.success)
        return true;
    return ["unreadable", "empty", "too_many_columns", "too_many_rows"].indexOf(file.error) >= 0;
}
