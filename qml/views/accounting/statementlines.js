.pragma library

// The 45 lines of the statement of business results (form B02-DN with the
// firm's sub-lines), in order. Each value reads the account totals (L) and
// the lines above it by their code (line). Names stay Vietnamese in both
// interface languages.

function P(prefix) { return function (L) { return L.sumPrefix(prefix); }; }
function X(code) { return function (L) { return L.exact(code); }; }

function row(name, code, acc, value, bold, highlight) {
    return { name: name, code: code, acc: acc, value: value, bold: !!bold, highlight: !!highlight };
}

function sub(name, acc, code) {
    return row("   " + name, "", acc, X(code), false, false);
}

var LINES = [
    row("1. Doanh thu bán hàng và cung cấp dịch vụ", "01", "C511", P("511"), true),
    sub("- Hàng biển xuất: Sea Export", "C5113SE", "5113SE"),
    sub("- Hàng biển nhập: Sea Import", "C5113SI", "5113SI"),
    row("   - Hàng nội địa: Local Charge", "", "C5113LC",
        function (L) { return L.sumPrefix("511") - L.exact("5113SE") - L.exact("5113SI"); }),
    row("2. Các khoản giảm trừ doanh thu", "02", "D521,D531,D532",
        function (L) { return L.sumPrefix("521") + L.sumPrefix("531") + L.sumPrefix("532"); }),
    row("3. Doanh thu thuần về bán hàng và cung cấp dịch vụ (10=01-02)", "10", "",
        function (L, line) { return line("01") - line("02"); }, true, true),
    row("4. Giá vốn hàng bán", "11", "D632", P("632"), true),
    sub("- Hàng biển xuất: Sea Export", "D6327SE", "6327SE"),
    sub("- Hàng biển nhập: Sea Import", "D6327SI", "6327SI"),
    row("   - Hàng nội địa: Local Charge", "", "D6327LC",
        function (L) { return L.sumPrefix("632") - L.exact("6327SE") - L.exact("6327SI"); }),
    row("5. Lợi nhuận gộp về bán hàng và cung cấp (20=10-11)", "20", "",
        function (L, line) { return line("10") - line("11"); }, true, true),
    row("6. Doanh thu hoạt động tài chính", "21", "C515", P("515")),
    row("7. Chi phí tài chính", "22", "D635", P("635")),
    row("   Trong đó: Chi phí lãi vay", "23", "D6352", X("6352")),
    row("8. Chi phí bán hàng", "25", "D641", P("641")),
    row("9. Chi phí quản lý doanh nghiệp", "26", "D642", P("642"), true),
    sub("9.1 Chi phí lương nhân viên", "D64211", "64211"),
    sub("9.2 Chi phí thưởng nhân viên", "D64212", "64212"),
    sub("9.3 Chi phí bảo hiểm nhân viên", "D64213", "64213"),
    sub("9.5 Recruitment expense", "D64215", "64215"),
    sub("9.10 Chi phí văn phòng phẩm, vật liệu quản lý", "D6422", "6422"),
    sub("9.11 Chi phí đồ dùng văn phòng", "D6423", "6423"),
    sub("9.12 Chi phí khấu hao TSCĐ", "D6424", "6424"),
    sub("9.13 Thuế, phí và lệ phí", "D6425", "6425"),
    sub("9.15 Chi phí thuê văn phòng", "D64271", "64271"),
    sub("9.18 Chi phí điện thoại, internet", "D64274", "64274"),
    sub("9.20 Chi phí phần mềm quản lý", "D64276", "64276"),
    sub("9.21 Chi phí nước uống, nước sinh hoạt", "D64277", "64277"),
    sub("9.22 Chi phí dịch vụ mua ngoài khác", "D64278", "64278"),
    sub("9.23 Chi phí tiền điện", "D64279", "64279"),
    sub("9.24 Chi phí khác cho văn phòng", "D64281", "64281"),
    sub("9.25 Chi phí quan hệ", "D64282", "64282"),
    sub("9.26 Chi phí hoa hồng", "D64283", "64283"),
    sub("9.27 Chi phí làm tròn số", "D64284", "64284"),
    sub("9.28 Chi phí lãi vay", "D64285", "64285"),
    sub("9.29 Chi phí quản lý khác", "D64288", "64288"),
    sub("9.30 Chi phí không hóa đơn", "D6429", "6429"),
    row("10. Lợi nhuận thuần từ hoạt động kinh doanh (30=20+(21-22)-(25+26))", "30", "",
        function (L, line) { return line("20") + (line("21") - line("22")) - (line("25") + line("26")); }, true, true),
    row("11. Thu nhập khác", "31", "C711", P("711")),
    row("12. Chi phí khác", "32", "D811", P("811")),
    row("13. Lợi nhuận khác (40=31-32)", "40", "",
        function (L, line) { return line("31") - line("32"); }, true),
    row("14. Tổng lợi nhuận kế toán trước thuế (50=30+40)", "50", "",
        function (L, line) { return line("30") + line("40"); }, true, true),
    row("15. Chi phí thuế TNDN hiện hành", "51", "D8211", X("8211")),
    row("16. Chi phí thuế TNDN hoãn lại", "52", "D8212", X("8212")),
    row("17. Lợi nhuận sau thuế thu nhập doanh nghiệp (60=50-51-52)", "60", "",
        function (L, line) { return line("50") - line("51") - line("52"); }, true, true)
];
