import QtQuick
import QtTest
import "qrc:/VeskVaroravudERP/qml/views/orders/orderchargelogic.js" as Charges
import "qrc:/VeskVaroravudERP/qml/views/orders/chargepayload.js" as ChargePayload
import "qrc:/VeskVaroravudERP/qml/views/orders/chargesums.js" as ChargeSums
import "qrc:/VeskVaroravudERP/qml/views/orders/orderlogic.js" as OrderLogic
import "qrc:/VeskVaroravudERP/qml/common/money.js" as Money

// Charge lines: recalculation, field edits, load and save rules, totals.
TestCase {
    name: "OrdersChargeLines"

    function line(fields) {
        const l = { id: "x", chargeSide: "SELLING", taxType: "0%", currencyCode: "VND", exchangeRate: 1,
                    quantity: 1, unitPrice: 0, customerId: "", customerCode: "", customerName: "",
                    fareCode: "", fareName: "", unit: "Cont", notes: "" }
        for (const k in fields)
            l[k] = fields[k]
        return l
    }

    function ctx(extra) {
        const customers = { "KH01": { id: "cu-1", code: "KH01", name: "Alpha Co" } }
        const fares = { "TRG": "Cước trucking", "THC": "" }
        const c = {
            defaultUsdRate: 25000,
            lookupCustomer: code => customers[String(code).trim().toUpperCase()] || null,
            fareName: code => fares[String(code).trim().toUpperCase()] || ""
        }
        for (const k in extra)
            c[k] = extra[k]
        return c
    }

    function test_recalc_data() {
        return [
            { tag: "usd without rate", in: { currencyCode: "USD", exchangeRate: 0, quantity: 2, unitPrice: 150.5, taxType: "10%" },
              rate: 25000, foreign: 301, local: 7525000, vat: 752500, total: 8277500 },
            { tag: "usd three decimals", in: { currencyCode: "USD", exchangeRate: 25000, quantity: 3, unitPrice: 33.333 },
              rate: 25000, foreign: 100, local: 2499975, vat: 0, total: 2499975 },
            { tag: "vnd 8 percent", in: { quantity: 1, unitPrice: 1234567, taxType: "8%" },
              rate: 1, foreign: 0, local: 1234567, vat: 98765, total: 1333332 },
            { tag: "vnd half goes up", in: { quantity: 1.5, unitPrice: 333333 },
              rate: 1, foreign: 0, local: 500000, vat: 0, total: 500000 },
            { tag: "vat half toward +inf", in: { quantity: 1, unitPrice: 12345, taxType: "10%" },
              rate: 1, foreign: 0, local: 12345, vat: 1235, total: 13580 },
            { tag: "negative vat half toward +inf", in: { quantity: -1, unitPrice: 12345, taxType: "10%" },
              rate: 1, foreign: 0, local: -12345, vat: -1234, total: -13579 },
            { tag: "vnd negative rate becomes 1", in: { exchangeRate: -5, quantity: 2, unitPrice: 100 },
              rate: 1, foreign: 0, local: 200, vat: 0, total: 200 },
            { tag: "stored usd negative rate stays", in: { currencyCode: "USD", exchangeRate: -5, quantity: 2, unitPrice: 100 },
              rate: -5, foreign: 200, local: -1000, vat: 0, total: -1000 },
            { tag: "lower-case usd", in: { currencyCode: "usd", exchangeRate: "", quantity: 1, unitPrice: 10 },
              rate: 25000, foreign: 10, local: 250000, vat: 0, total: 250000 },
            { tag: "other foreign without rate", in: { currencyCode: "EUR", exchangeRate: 0, quantity: 1, unitPrice: 10 },
              rate: 1, foreign: 10, local: 10, vat: 0, total: 10 },
            { tag: "text numbers", in: { quantity: "2", unitPrice: "1,500", taxType: "" },
              rate: 1, foreign: 0, local: 3000, vat: 0, total: 3000 }
        ]
    }
    function test_recalc(data) {
        const l = Charges.recalcCharge(line(data.in), 25000)
        compare(l.exchangeRate, data.rate)
        compare(l.foreignAmount, data.foreign)
        compare(l.localAmount, data.local)
        compare(l.vatAmount, data.vat)
        compare(l.totalAmount, data.total)
        compare(l.currencyCode, String(data.in.currencyCode || "VND").toUpperCase())
    }

    function test_recalc_without_taxType_uses_vatPercent() {
        const l = line({ quantity: 1, unitPrice: 1000, vatPercent: 10 })
        delete l.taxType
        compare(Charges.recalcCharge(l, 25000).vatAmount, 100)
    }

    function test_field_rules_data() {
        return [
            { tag: "fare code known", start: { fareCode: "LON", fareName: "Old" }, field: "fareCode", value: " trg ",
              expect: { fareCode: "TRG", fareName: "Cước trucking" } },
            { tag: "fare code unknown keeps name", start: { fareName: "Old" }, field: "fareCode", value: "zzz",
              expect: { fareCode: "ZZZ", fareName: "Old" } },
            { tag: "fare code emptied keeps name", start: { fareCode: "TRG", fareName: "Old" }, field: "fareCode", value: "",
              expect: { fareCode: "", fareName: "Old" } },
            { tag: "fare without name keeps name", start: { fareName: "Old" }, field: "fareCode", value: "thc",
              expect: { fareCode: "THC", fareName: "Old" } },
            { tag: "customer found", start: {}, field: "customerCode", value: " kh01 ",
              expect: { customerCode: "KH01", customerId: "cu-1", customerName: "Alpha Co" } },
            { tag: "customer new code unknown clears", start: { customerCode: "KH01", customerId: "cu-1", customerName: "Alpha Co" },
              field: "customerCode", value: "KH99", expect: { customerCode: "KH99", customerId: "", customerName: "" } },
            { tag: "same unknown code keeps name", start: { customerCode: "KH99", customerId: "cu-9", customerName: "Typed" },
              field: "customerCode", value: "kh99 ", expect: { customerCode: "KH99", customerId: "", customerName: "Typed" } },
            { tag: "code emptied clears", start: { customerCode: "KH01", customerId: "cu-1", customerName: "Alpha Co" },
              field: "customerCode", value: "", expect: { customerCode: "", customerId: "", customerName: "" } },
            { tag: "name edit keeps id", start: { customerId: "cu-1", customerName: "Alpha Co" }, field: "customerName", value: "Other",
              expect: { customerId: "cu-1", customerName: "Other" } },
            { tag: "tax emptied", start: { taxType: "10%", unitPrice: 1000 }, field: "taxType", value: "  ",
              expect: { taxType: "0%", vatPercent: 0, vatAmount: 0 } },
            { tag: "tax trimmed", start: { unitPrice: 1000 }, field: "taxType", value: " 8% ",
              expect: { taxType: "8%", vatPercent: 8, vatAmount: 80, totalAmount: 1080 } },
            { tag: "vnd with rate 2 to usd", start: { exchangeRate: 2, unitPrice: 10 }, field: "currencyCode", value: " usd",
              expect: { currencyCode: "USD", exchangeRate: 25000, foreignAmount: 10, localAmount: 250000 } },
            { tag: "usd back to vnd", start: { currencyCode: "USD", exchangeRate: 25000, unitPrice: 10 }, field: "currencyCode", value: "VND",
              expect: { currencyCode: "VND", exchangeRate: 1, foreignAmount: 0, localAmount: 10 } },
            { tag: "currency emptied", start: { currencyCode: "USD", exchangeRate: 25000 }, field: "currencyCode", value: "",
              expect: { currencyCode: "VND", exchangeRate: 1 } },
            { tag: "usd rate committed zero takes bar rate", start: { currencyCode: "USD", exchangeRate: 24000, unitPrice: 1 },
              field: "exchangeRate", value: 0, expect: { exchangeRate: 25000, localAmount: 25000 } },
            { tag: "usd rate committed empty takes bar rate", start: { currencyCode: "USD", exchangeRate: 24000, unitPrice: 1 },
              field: "exchangeRate", value: "", expect: { exchangeRate: 25000, localAmount: 25000 } },
            { tag: "negative rate refused", start: { currencyCode: "USD", exchangeRate: 24000, unitPrice: 1 },
              field: "exchangeRate", value: -5, expect: { exchangeRate: 24000, localAmount: 24000 } },
            { tag: "quantity recalculates", start: { unitPrice: 1000, taxType: "10%" }, field: "quantity", value: 3,
              expect: { quantity: 3, localAmount: 3000, vatAmount: 300, totalAmount: 3300 } }
        ]
    }
    function test_field_rules(data) {
        const before = line(data.start)
        const frozen = JSON.stringify(before)
        const after = Charges.withField(before, data.field, data.value, ctx())
        for (const k in data.expect)
            compare(after[k], data.expect[k], k)
        compare(JSON.stringify(before), frozen, "the original line is untouched")
    }

    function test_bar_rate_change_leaves_usd_line_until_edit() {
        let l = Charges.withField(line({ unitPrice: 1 }), "currencyCode", "USD", ctx())
        compare(l.exchangeRate, 25000)
        l = Charges.withField(l, "unit", "Cont", ctx({ defaultUsdRate: 24000 }))
        compare(l.exchangeRate, 25000, "a set rate is kept")
        const other = Charges.withField(line({ unitPrice: 1 }), "currencyCode", "USD", ctx({ defaultUsdRate: 24000 }))
        compare(other.exchangeRate, 24000)
    }

    function test_new_lines() {
        const c = ctx({ formCustomerId: "cu-1", formCustomerCode: "KH01", formCustomerName: "Alpha Co", now: 1700000000000, random: 7 })
        const s = Charges.newLine("SELLING", c)
        compare(s.id, "c-1700000000000-7")
        compare([s.chargeSide, s.customerId, s.customerCode, s.customerName, s.fareCode, s.fareName, s.unit, s.taxType, s.currencyCode],
                ["SELLING", "cu-1", "KH01", "Alpha Co", "TRG", "Cước trucking", "Cont", "0%", "VND"])
        compare([s.exchangeRate, s.quantity, s.unitPrice, s.totalAmount], [1, 1, 0, 0])
        const b = Charges.newLine("BUYING", c)
        compare([b.customerId, b.customerCode, b.customerName, b.fareCode, b.fareName], ["", "", "", "LON", "LIFT ON CHARGE"])
        const noFares = Charges.newLine("SELLING", { fareName: code => "" })
        compare(noFares.fareName, "TRUCKING CHARGE")
        verify(/^c-\d+-\d{1,3}$/.test(noFares.id))
    }

    function test_load_rule() {
        const form = { customerId: "cu-1", customerCode: "KH01", customerName: "Alpha Co", defaultUsdRate: 24500 }
        const lines = ChargePayload.linesFromStored([
            { unitPrice: 0, amount: 500000 },
            { id: 42, chargeSide: "BUYING", currencyCode: "USD", quantity: 2, unitPrice: 10, vatPercent: 10, fareName: "Lift", unit: "Cont" },
            { currencyCode: "EUR", unitPrice: 5, name: "Named", customer: { id: "v-1", code: "V01", name: "Vendor" } },
            { unitPrice: 1000, totalAmount: 999, vatPercent: 5.5, customerId: "flat" },
            { chargeSide: "selling", unitPrice: 1 }
        ], form)
        compare(lines.length, 5)
        const a = lines[0]
        compare([a.id, a.chargeSide, a.unitPrice, a.quantity, a.exchangeRate, a.localAmount, a.taxType, a.fareName, a.unit],
                ["c-0", "SELLING", 500000, 1, 1, 500000, "0%", "Cước phí", "CHUYEN"])
        compare([a.customerId, a.customerCode, a.customerName], ["cu-1", "KH01", "Alpha Co"])
        const b = lines[1]
        compare([b.id, b.exchangeRate, b.foreignAmount, b.localAmount, b.vatAmount, b.totalAmount, b.taxType],
                [42, 24500, 20, 490000, 49000, 539000, "10%"])
        compare([b.customerCode, b.customerName], ["KH01", "Alpha Co"], "buying line without nested customer takes the order's")
        const c = lines[2]
        compare([c.exchangeRate, c.foreignAmount, c.fareName, c.customerId, c.customerCode, c.customerName],
                [1, 5, "Named", "v-1", "V01", "Vendor"])
        const d = lines[3]
        compare([d.totalAmount, d.vatAmount, d.taxType, d.customerId], [999, 55, "5.5%", "flat"], "stored total stays")
        compare(lines[4].chargeSide, "selling")
        compare(ChargePayload.linesFromStored(undefined, form), [])
        compare(ChargePayload.linesFromStored([], form), [])
    }

    function test_save_rule() {
        const p = ChargePayload.payloadFromLines([
            line({ chargeSide: "SELLING", fareName: "", unit: "", quantity: 0, unitPrice: 0, customerId: "", currencyCode: "",
                   exchangeRate: 0, localAmount: 5, vatAmount: 1, totalAmount: 6 }),
            line({ chargeSide: "BUYING", fareName: "", customerId: "", quantity: 2, unitPrice: 100, vatPercent: 10,
                   currencyCode: "USD", exchangeRate: 25000, foreignAmount: 200, notes: "n" }),
            line({ chargeSide: "odd", customerId: "v-9", fareName: "Kept" })
        ], "cu-1", "VND")
        compare(p[0], { chargeSide: "SELLING", customerId: "cu-1", fareCode: "", fareName: "Cước vận tải", quantity: 1,
                        unit: "CHUYEN", unitPrice: 0, foreignAmount: 0, vatPercent: 0, currencyCode: "VND",
                        exchangeRate: 1, notes: "" })
        compare(p[1], { chargeSide: "BUYING", customerId: "cu-1", fareCode: "", fareName: "Chi phí xe", quantity: 2,
                        unit: "Cont", unitPrice: 100, foreignAmount: 200, vatPercent: 10, currencyCode: "USD",
                        exchangeRate: 25000, notes: "n" })
        compare([p[2].chargeSide, p[2].customerId, p[2].fareName], ["odd", "v-9", "Kept"])
        const noCustomer = ChargePayload.payloadFromLine(line({ customerId: "" }), "", "")
        compare(noCustomer.customerId, null)
        compare(noCustomer.currencyCode, "VND")
    }

    function test_totals_and_sides() {
        const lines = [
            line({ id: "a", chargeSide: "SELLING", totalAmount: 1500000 }),
            line({ id: "b", chargeSide: "BUYING", totalAmount: 1200000 }),
            line({ id: "c", chargeSide: "BUYING", totalAmount: "junk" }),
            line({ id: "d", chargeSide: "selling", totalAmount: 999 })
        ]
        compare(ChargeSums.totals(lines), { selling: 1500000, buying: 1200000, profit: 300000 })
        compare(ChargeSums.totals([]), { selling: 0, buying: 0, profit: 0 })
        const buying = ChargeSums.linesOfSide(lines, "BUYING")
        compare(buying.length, 2)
        verify(buying[0] === lines[1], "same records, not copies")
        compare(ChargeSums.linesOfSide(lines, "OTHER"), [])
    }

    // Rates and foreign amounts are in each line's currency: the footer sums
    // them per currency and never adds VND to USD.
    function test_footer_sums_per_currency_data() {
        return [
            { tag: "VND only", lines: [{ currencyCode: "VND", unitPrice: 5000000 }, { currencyCode: "VND", unitPrice: 200000 }],
              rate: "5,200,000", foreign: "0.00" },
            { tag: "VND and USD", lines: [{ currencyCode: "VND", unitPrice: 5200000 },
                                         { currencyCode: "USD", unitPrice: 120, foreignAmount: 120 }],
              rate: "5,200,000 VND\n120 USD", foreign: "120.00" },
            { tag: "lower-case code", lines: [{ currencyCode: "usd", unitPrice: 100, foreignAmount: 100 },
                                             { currencyCode: "USD", unitPrice: 20, foreignAmount: 20 }],
              rate: "120", foreign: "120.00" },
            { tag: "USD and EUR", lines: [{ currencyCode: "EUR", unitPrice: 10, foreignAmount: 10 },
                                         { currencyCode: "USD", unitPrice: 2, foreignAmount: 2 },
                                         { currencyCode: "VND", unitPrice: 1000 }],
              rate: "10 EUR\n2 USD\n1,000 VND", foreign: "10.00 EUR\n2.00 USD" },
            { tag: "no lines", lines: [], rate: "0", foreign: "0.00" }
        ]
    }
    function test_footer_sums_per_currency(data) {
        const lines = data.lines.map(l => line(l))
        compare(ChargeSums.currencySumText(lines, "unitPrice", undefined, false), data.rate)
        compare(ChargeSums.currencySumText(lines, "foreignAmount", 2, true), data.foreign)
    }

    // A rate typed as text on a line that has none leaves the line marked:
    // no save sends it as a line at 0, and the save says why; a readable
    // rate (0 typed included) clears the mark. Over a rate already given the
    // refusal keeps that rate and leaves nothing to refuse.
    function test_refused_rate_leaves_no_line_to_store() {
        const form = OrderLogic.newOrderForm(new Date(2026, 11, 20), 0)
        form.formOrderNo = "SWO1"
        form.formPickupLocation = "P"
        form.formDeliveryLocation = "U"
        const fresh = line({ fareName: "Trucking" })
        const refused = Charges.withField(fresh, "unitPrice", "abc", ctx())
        compare(refused.unitPrice, 0)
        compare(refused.refused, { unitPrice: "abc" })
        const built = OrderLogic.buildOrderPayload(form, [refused], false)
        verify(!built.ok)
        compare(built.field, "charges")
        compare(built.message, "Dòng phí \"Trucking\": " + Money.amountProblem("abc", false))
        compare(OrderLogic.buildOrderPayload(form, [refused], true).message,
                "Charge line \"Trucking\": " + Money.amountProblem("abc", true))

        const fixed = Charges.withField(refused, "unitPrice", 1500, ctx())
        compare(fixed.refused, undefined)
        const sent = OrderLogic.buildOrderPayload(form, [fixed], false)
        verify(sent.ok)
        compare(sent.payload.charges.length, 1)
        compare(sent.payload.charges[0].unitPrice, 1500)
        compare(Charges.withField(refused, "unitPrice", 0, ctx()).refused, undefined)

        const kept = Charges.withField(fixed, "unitPrice", "1e5", ctx())
        compare(kept.unitPrice, 1500)
        compare(kept.refused, undefined)
        verify(OrderLogic.buildOrderPayload(form, [kept], false).ok)
    }
}
