// What ignoring accents costs a list search: the same 20,000 customers
// searched with the proxy's folding on (the default, "song than" typed) and
// off ("sóng thần" typed, the same rows found), one keystroke at a time as a
// user types and erases the words, and the one-off folding of the searched
// texts when a list arrives. Prints medians.
#include "bench_stats.h"
#include "models/record_filter_proxy.h"
#include "models/record_list_model.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

using vesk::RecordFilterProxy;
using vesk::RecordListModel;

namespace {

QVariantList customers(int n)
{
    static const char *const places[] = {"KCN Sóng Thần", "Cảng Đà Nẵng", "Đồng Nai", "Hải Phòng", "Bình Dương",
                                         "Thủ Đức",       "Cát Lái",      "Long An",  "Hà Nội",    "Cần Thơ"};
    QVariantList out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        out.append(QVariantMap{
            {"code", QStringLiteral("KH%1").arg(i, 5, 10, QLatin1Char('0'))},
            {"name",
             QStringLiteral("Công ty Vận tải Nguyễn Văn %1 – %2").arg(i).arg(QString::fromUtf8(places[i % 10]))},
            {"address",
             QStringLiteral("Số %1 Đường Trần Hưng Đạo, %2")
                 .arg(i % 300)
                 .arg(QString::fromUtf8(places[(i + 3) % 10]))}});
    }
    return out;
}

struct Figures
{
    double warmMs = 0;
    double keyMs = 0;
    int found = 0;
};

Figures run(const QVariantList &records, bool fold, const QString &word)
{
    RecordListModel model;
    RecordFilterProxy proxy;
    // Watched as a table watches it: rows are filtered on each keystroke.
    QObject::connect(&proxy, &QAbstractItemModel::rowsInserted, &proxy, []() {});
    QObject::connect(&proxy, &QAbstractItemModel::rowsRemoved, &proxy, []() {});
    proxy.setSource(&model);
    proxy.setSearchKeys({"code", "name", "address"});
    proxy.setFoldAccents(fold);
    model.setRecords(records);
    Figures f;
    // The first keystroke makes the searched texts (the proxy does it ahead
    // of time, shortly after the list arrives).
    QElapsedTimer warm;
    warm.start();
    proxy.setSearchText(QStringLiteral("s"));
    proxy.count();
    f.warmMs = double(warm.nsecsElapsed()) / 1e6;
    proxy.setSearchText(QString());

    std::vector<double> times;
    // One keystroke: the query becomes the word's first k characters.
    const auto type = [&](int k) {
        const QString q = word.left(k);
        times.push_back(timeRuns(
                            [&](int) {
                                proxy.setSearchText(q);
                                proxy.count();
                            },
                            1)
                            .front());
    };
    for (int round = 0; round < 5; ++round) {
        for (int k = 1; k <= word.size(); ++k)
            type(k);
        f.found = proxy.count();
        for (int k = word.size() - 1; k >= 0; --k)
            type(k);
    }
    f.keyMs = median(times);
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int n = 20000;
    const QVariantList records = customers(n);
    // Both find the same rows: typed without accents where they are
    // ignored, with them where they count.
    const Figures folded = run(records, true, QStringLiteral("song than"));
    const Figures plain = run(records, false, QString::fromUtf8("sóng thần"));
    std::printf("search over %d customers (code, name, address), typed and erased 5 times:\n", n);
    std::printf("  accents ignored, \"song than\": %.2f ms per keystroke (median), %d rows found; texts folded once "
                "per list in %.1f ms\n",
                folded.keyMs, folded.found, folded.warmMs);
    std::printf("  accents needed, \"sóng thần\": %.2f ms per keystroke (median), %d rows found; texts lowered once "
                "per list in %.1f ms\n",
                plain.keyMs, plain.found, plain.warmMs);
    return 0;
}
