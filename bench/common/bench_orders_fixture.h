#pragma once

// The orders the benchmarks load: n records shaped as the backend sends
// them, with repeating customers, places and statuses so that searches and
// chips match some and not others. `reversed` gives the same records in the
// opposite order, so a second reply is a new list of the same size.

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

inline QJsonArray benchOrders(int n, bool reversed = false)
{
    static const char *names[] = {"Công ty Đà Nẵng", "Vinamilk",      "Hải Phòng Logistics",
                                  "Cảng Cát Lái",    "Thép Hòa Phát", "Gạch Đồng Tâm"};
    static const char *places[] = {"Cảng Cát Lái", "KCN VSIP 1, Bình Dương", "ICD Sóng Thần", "Cảng Hải Phòng",
                                   "[Lấy rỗng: Depot Tân Cảng] KCN Tân Tạo"};
    static const char *statuses[] = {"PENDING", "IN_TRANSIT", "COMPLETED", "CANCELLED"};
    QJsonArray out;
    for (int k = 0; k < n; ++k) {
        const int i = reversed ? n - 1 - k : k;
        out.append(QJsonObject{
            {QStringLiteral("id"), QStringLiteral("o%1").arg(i)},
            {QStringLiteral("orderNo"), QStringLiteral("SWO%1").arg(100000 + i)},
            {QStringLiteral("orderDate"), QStringLiteral("2026-0%1-1%2T08:00:00Z").arg(1 + i % 9).arg(i % 10)},
            {QStringLiteral("status"), QString::fromUtf8(statuses[i % 4])},
            {QStringLiteral("customer"),
             QJsonObject{
                 {QStringLiteral("id"), QStringLiteral("c%1").arg(i % 97)},
                 {QStringLiteral("name"), QString::fromUtf8(names[i % 6]) + QStringLiteral(" %1").arg(i % 97)}}},
            {QStringLiteral("truck"),
             QJsonObject{{QStringLiteral("plateNumber"), QStringLiteral("51C-%1").arg(10000 + i % 5000)}}},
            {QStringLiteral("pickupLocation"), QString::fromUtf8(places[i % 5])},
            {QStringLiteral("deliveryLocation"), QString::fromUtf8(places[(i + 2) % 5])},
            {QStringLiteral("totalSellingAmount"), 1000000 + i * 37},
            {QStringLiteral("totalBuyingAmount"), 800000 + i * 11},
            {QStringLiteral("profitAmount"), 0},
            {QStringLiteral("notes"), QStringLiteral("Ghi chú %1").arg(i)}});
    }
    return out;
}
