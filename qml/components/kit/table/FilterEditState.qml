import QtQml
import "filterpanel.js" as FilterPanel

// The filter panel's unapplied settings for the edited column, shared by
// the panel and its sections. The panel loads it from the table and writes
// it back; the sections change it as the user edits.
QtObject {
    id: state

    property string colType: "text"
    property bool isEn: false

    property string sortDir: ""
    property string textMode: "contains"
    property string textVal: ""
    property string numMode: "all"
    property string numMin: ""
    property string numMax: ""
    property string dateMode: "all"
    property string dateFrom: ""
    property string dateTo: ""
    property var selectedMap: FilterPanel.newMap()
    property bool allSelected: true
    property string searchQuery: ""
    property var uniqueValues: []

    // The checklist's entries under the quick search.
    readonly property var shownValues: FilterPanel.matching(state.uniqueValues, state.searchQuery)

    // Return in an input: apply as the Apply button does.
    signal applyRequested()
    // The "Today" chip: the panel answers with pressToday(its today).
    signal todayRequested()

    // Replaces the editing fields with a record of FilterPanel.editStateFrom.
    function load(s) {
        state.textMode = s.textMode
        state.textVal = s.textVal
        state.numMode = s.numMode
        state.numMin = s.numMin
        state.numMax = s.numMax
        state.dateMode = s.dateMode
        state.dateFrom = s.dateFrom
        state.dateTo = s.dateTo
        state.selectedMap = s.selectedMap
        state.allSelected = s.allSelected
    }

    // The editing fields as one record, as the criterion helpers take it.
    function record() {
        return {
            textMode: state.textMode, textVal: state.textVal,
            numMode: state.numMode, numMin: state.numMin, numMax: state.numMax,
            dateMode: state.dateMode, dateFrom: state.dateFrom, dateTo: state.dateTo,
            selectedMap: state.selectedMap, allSelected: state.allSelected
        }
    }

    function toggleValue(v) {
        state.selectedMap = FilterPanel.toggled(state.allSelected, state.selectedMap, state.uniqueValues, v)
        state.allSelected = false
    }

    function selectAllValues() {
        state.selectedMap = FilterPanel.newMap()
        state.allSelected = true
    }

    function clearValues() {
        state.selectedMap = FilterPanel.newMap()
        state.allSelected = false
    }

    function isValueTicked(v) {
        return state.allSelected || state.selectedMap[v] === true
    }

    // The "Today" chip: today's date into the bound the date mode shows
    // (an exact date when no date condition was chosen).
    function pressToday(today) {
        if (state.dateMode === "all")
            state.dateMode = "exact"
        if (state.dateMode === "to")
            state.dateTo = today
        else
            state.dateFrom = today
    }
}
