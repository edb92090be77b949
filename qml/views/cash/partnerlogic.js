.pragma library
.import "../../common/value.js" as Value
.import "../../common/suggest.js" as Suggest

// Customers offered as payers in the voucher form: the index by code and the
// suggestion search. Pure functions.

function customerCode(c) {
    return Suggest.customerCode(c);
}

function codeKey(code) {
    return Value.text(code).trim().toUpperCase();
}

// Code (trimmed, upper case) to customer; a later code wins, empty codes stay out.
function buildIndex(customers) {
    var index = {};
    var list = customers || [];
    for (var i = 0; i < list.length; ++i) {
        var key = codeKey(customerCode(list[i]));
        if (key !== "")
            index[key] = list[i];
    }
    return index;
}

function lookup(index, code) {
    var key = codeKey(code);
    if (key === "" || !Object.prototype.hasOwnProperty.call(index || {}, key))
        return null;
    return index[key];
}

// At most eight customers whose code or name holds the search text
// (accents and case ignored), in list order; the code field's text searches
// before the payer's.
function matches(open, codeText, payerText, customers) {
    return open ? Suggest.customers(customers, codeText, payerText) : [];
}

function suggestionText(c) {
    return "[" + customerCode(c) + "] " + Value.text(c ? c.name : "");
}

// What the partner fields become after an edit of the code field:
// {customerId, partner (or null: unchanged), open}.
function afterCodeEdit(index, codeText) {
    var found = lookup(index, codeText);
    return {
        customerId: found ? Value.text(found.id) : "",
        partner: found ? Value.text(found.name) : null,
        open: Suggest.openAfterCodeEdit(codeText, found)
    };
}

function openAfterPayerEdit(payerText) {
    return Suggest.openAfterNameEdit(payerText);
}
