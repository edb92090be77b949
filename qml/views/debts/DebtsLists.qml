import QtQuick
import VeskVaroravudERP.Core
import "debtslogic.js" as Logic
import "../../common/listlimit.js" as ListLimit

// The debts view's lists: the sample rows and the loaded debts, and the
// proxies over the one shown. It holds no rule of its own.
Item {
    id: lists

    // True until the backend has returned a non-empty list.
    required property bool showingSample
    required property string searchText

    readonly property RecordListModel shownModel: showingSample ? sampleModel : debtsModel
    readonly property alias sampleModel: sampleModel
    readonly property alias debtsModel: debtsModel
    // Every row of the list shown, and those the search leaves.
    property alias shownList: shownRows.rows
    property alias matchedList: matchedRows.rows
    readonly property alias matchedRows: matchedRows
    readonly property alias debtsProxy: debtsProxy

    // The sample rows, as they are; the loaded debts, whose rows the list's
    // row rule makes in C++ once per reply. Only a list with debts replaces
    // the one shown.
    RecordListModel {
        id: sampleModel
    }
    RecordListModel {
        id: debtsModel
        rule: "debts"
    }
    // Every row of the list shown, whatever the search and the table's
    // filters show, into a CSV file; sample rows are said to be samples.
    function exportCsv(serverTotal) {
        if (typeof dataExchangeService === "undefined" || dataExchangeService === null)
            return null
        return dataExchangeService.exportToCsv(Logic.CSV_STEM, Logic.CSV_COLUMNS, lists.shownList,
                                               lists.showingSample ? Logic.SAMPLE_NOTE
                                                                   : ListLimit.fileNotice(debtsModel.count, serverTotal))
    }

    // A reply that brought debts (an empty one leaves the model as it was).
    property bool listChanged: false
    Connections {
        target: debtsModel
        function onRecordsChanged() {
            lists.listChanged = true
        }
    }
    // The whole list shown, for the names that read it.
    RecordFilterProxy {
        id: shownRows
        source: lists.shownModel
    }
    // The rows the search leaves: the search box is a criterion of the
    // list's proxy and of the one the table shows, whose own column filters
    // and sort act on what the table shows only.
    RecordFilterProxy {
        id: matchedRows
        source: lists.shownModel
        searchText: lists.searchText
        searchKeys: Logic.SEARCHED_KEYS
    }
    RecordFilterProxy {
        id: debtsProxy
        source: lists.shownModel
        searchText: lists.searchText
        searchKeys: Logic.SEARCHED_KEYS
    }
}
