.pragma library
.import "../../common/value.js" as Value
.import "../../common/money.js" as Money
.import "orderchargelogic.js" as Charges

// What the charge lines add up to: the sides' totals and profit, the lines
// of one side, and the footer sums in the lines' own currencies.

// Sums of `field` over the lines, per currency: [{currency, sum}] in the
// order the currencies first appear. With `foreignOnly`, VND lines are left
// out (their foreign amount is none).
function sumsByCurrency(lines, field, foreignOnly) {
    var out = [];
    var at = {};
    for (var i = 0; i < (lines ? lines.length : 0); ++i) {
        var l = lines[i];
        if (!l)
            continue;
        var cur = (Value.text(l.currencyCode).trim() || "VND").toUpperCase();
        if (foreignOnly && cur === "VND")
            continue;
        if (at[cur] === undefined) {
            at[cur] = out.length;
            out.push({ currency: cur, sum: 0 });
        }
        out[at[cur]].sum += Money.numberOrZero(l[field]);
    }
    return out;
}

// The footer text of a column of amounts in the lines' own currencies: the
// sum alone when one currency (or none) is used, else one "sum CUR" line per
// currency; amounts of different currencies are never added.
function currencySumText(lines, field, decimals, foreignOnly) {
    var sums = sumsByCurrency(lines, field, foreignOnly);
    if (sums.length === 0)
        return Money.formatNum(0, decimals);
    if (sums.length === 1)
        return Money.formatNum(sums[0].sum, decimals);
    return sums.map(function (s) { return Money.formatNum(s.sum, decimals) + " " + s.currency; }).join("\n");
}

function totals(lines) {
    var selling = 0;
    var buying = 0;
    for (var i = 0; i < (lines ? lines.length : 0); ++i) {
        var l = lines[i];
        if (!l)
            continue;
        var amount = Money.numberOrZero(l.totalAmount);
        if (l.chargeSide === Charges.SELLING)
            selling += amount;
        else if (l.chargeSide === Charges.BUYING)
            buying += amount;
    }
    return { selling: selling, buying: buying, profit: selling - buying };
}

function linesOfSide(lines, side) {
    var out = [];
    for (var i = 0; i < (lines ? lines.length : 0); ++i)
        if (lines[i] && lines[i].chargeSide === side)
            out.push(lines[i]);
    return out;
}
