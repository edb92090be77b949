.pragma library
.import "text.js" as Texts
.import "value.js" as Value

// The customer suggestions under the order's and the voucher's customer
// fields: accents and case ignored on both sides ("song than" finds
// "KCN Sóng Thần 2", "d" finds "Đ"). The customers' texts are folded once
// per list (kept while the list lives); a keystroke folds only the query.

var MAX_MATCHES = 8;

// The last customer list searched and its folded "code\u0001name" per
// entry (one list is kept: the suggestions search one list at a time).
var foldedFor = { list: null, folded: [] };

function customerCode(c) {
    if (!Value.isObject(c))
        return "";
    return Value.text(c.customerCode) !== "" ? Value.text(c.customerCode) : Value.text(c.code);
}

function foldedCustomers(list) {
    if (foldedFor.list === list && foldedFor.folded.length === list.length)
        return foldedFor.folded;
    var f = new Array(list.length);
    for (var i = 0; i < list.length; ++i) {
        var c = list[i];
        f[i] = Value.isObject(c) ? Texts.fold(customerCode(c)) + "\u0001" + Texts.fold(c.name) : null;
    }
    foldedFor = { list: list, folded: f };
    return f;
}

// At most MAX_MATCHES customers of `list` whose code or name holds the
// code text (or, when that is blank, the name text), in list order.
function customers(list, codeText, nameText) {
    var q = Texts.fold(codeText);
    if (q === "")
        q = Texts.fold(nameText);
    if (q === "" || !list || !list.length || typeof list !== "object")
        return [];
    var f = foldedCustomers(list);
    var out = [];
    for (var i = 0; i < f.length && out.length < MAX_MATCHES; ++i) {
        if (f[i] !== null && f[i].indexOf(q) >= 0)
            out.push(list[i]);
    }
    return out;
}

// Whether the suggestions show after the user's own edit of a code field
// (`found`: the customer the code names, if any): a code that names a
// customer is chosen and leaves nothing to suggest.
function openAfterCodeEdit(codeText, found) {
    return Value.text(codeText).trim() !== "" && !found;
}

// Whether the suggestions show after the user's own edit of a name field:
// from two letters on.
function openAfterNameEdit(nameText) {
    return Value.text(nameText).trim().length >= 2;
}

// The last list of the generic search below and its folded texts.
var foldedEntries = { list: null, folded: [] };

// The entries of `list` whose text (textOf(entry)) holds `query`, accents
// and case ignored; every entry when the query is blank. The texts are
// folded once per list.
function matching(list, query, textOf) {
    var all = list ? list : [];
    var q = Texts.fold(query);
    if (q === "")
        return all;
    var f = foldedEntries.folded;
    if (foldedEntries.list !== all || f.length !== all.length) {
        f = all.map(function (e) { return Texts.fold(textOf(e)); });
        foldedEntries = { list: all, folded: f };
    }
    return all.filter(function (e, i) { return f[i].indexOf(q) >= 0; });
}
