.pragma library
.import "money.js" as Money
.import "text.js" as Texts

// Lists the backend answers with at most LIMIT records (the client asks for
// no more and pages nothing). Such a list may be only the newest part of what
// the server holds, and a total computed from it only part of the real one:
// wherever the list, its count or a figure from it is shown or written, this
// says so. Every view asks here; nothing else decides it.

var LIMIT = 100;

// Whether a total the reply told (its `total` member) is usable.
function knownTotal(total) {
    return typeof total === "number" && isFinite(total) && total >= 0;
}

// Whether a list of `count` records may be cut: when the reply told its
// total, whether the server holds more than were sent; else whether the list
// reached the limit.
function isCut(count, total) {
    var n = Number(count) || 0;
    if (knownTotal(total))
        return total > n;
    return n >= LIMIT;
}

// The notice in both languages: [vi, en]; empty texts when the list is whole.
function notices(count, total) {
    if (!isCut(count, total))
        return ["", ""];
    var n = Money.groupThousands(String(Number(count) || 0));
    if (knownTotal(total)) {
        var all = Money.groupThousands(String(total));
        return ["Hiển thị " + n + " bản ghi mới nhất trong " + all
                + " bản ghi của máy chủ; số liệu chỉ tính trên các bản ghi này",
                "Showing the latest " + n + " of the server's " + all + " records; figures count these records only"];
    }
    return ["Hiển thị " + n + " bản ghi mới nhất — máy chủ có thể còn nhiều hơn; "
            + "số liệu chỉ tính trên các bản ghi này",
            "Showing the latest " + n + " records — the server may hold more; figures count these records only"];
}

// The notice in the interface language; "" when the list is whole.
function notice(count, total, isEn) {
    var pair = notices(count, total);
    return Texts.tr(isEn, pair[0], pair[1]);
}

// The notice for a file (a CSV cell, a PDF line): both languages; "" when
// the list is whole.
function fileNotice(count, total) {
    var t = notices(count, total);
    return t[0] === "" ? "" : t[0] + " / " + t[1];
}
