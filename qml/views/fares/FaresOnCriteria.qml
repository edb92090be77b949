import QtQuick
import VeskVaroravudERP.Core

// The fares a view's criteria leave, numbered in list order.
RecordFilterProxy {
    id: proxy

    required property var listCriteria

    numberKey: "no"
    viewFilters: proxy.listCriteria.filters
    searchText: proxy.listCriteria.criteria.searchText
    searchKeys: proxy.listCriteria.criteria.searchKeys
    chipKey: proxy.listCriteria.criteria.chipKey
    chipValue: proxy.listCriteria.criteria.chipValue
}
