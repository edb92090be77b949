import QtQuick
import QtQuick.Controls
import "table"

// Edits the sort and the filter criterion of one column of a VeskTable.
// Edits stay local until applied; the table does the filtering.
Rectangle {
    id: panel

    property var targetTable: null
    readonly property bool isEn: typeof i18n !== "undefined" && i18n !== null && i18n.language === "en"

    property string colKey: panel.targetTable ? panel.targetTable.activeFilterColKey : ""
    property string colTitle: panel.targetTable ? panel.targetTable.activeFilterColTitle : ""
    property string colType: panel.targetTable ? panel.targetTable.activeFilterColType : "text"

    property string editSortDir: ""
    property string editTextMode: "contains"
    property string editTextVal: ""
    property string editNumMode: "all"
    property string editNumMin: ""
    property string editNumMax: ""
    property string editDateMode: "all"
    property string editDateFrom: ""
    property string editDateTo: ""
    property var editSelectedMap: ({})
    property bool allValuesSelected: true
    property string valueSearchQuery: ""
    property var uniqueValues: []

    // The checklist's entries under the quick search.
    readonly property var shownValues: {
        const q = panel.valueSearchQuery.toLowerCase().trim()
        const all = panel.uniqueValues ? panel.uniqueValues : []
        if (q === "")
            return all
        return all.filter(e => e.value.toLowerCase().indexOf(q) >= 0)
    }
    readonly property int shownRowCount: panel.targetTable && panel.targetTable.displayModel
                                         ? panel.targetTable.displayModel.length : 0
    readonly property int totalRowCount: panel.targetTable && panel.targetTable.model
                                         ? (panel.targetTable.model.length || 0) : 0

    color: "#ffffff"

    function typeLabel(t) {
        switch (t) {
        case "number": return panel.isEn ? "Number / Amount" : "Số / Tiền"
        case "date": return panel.isEn ? "Date" : "Ngày tháng"
        case "enum": return panel.isEn ? "Category" : "Phân loại"
        default: return panel.isEn ? "Text" : "Văn bản"
        }
    }

    function todayString() {
        return Qt.formatDate(new Date(), "yyyy-MM-dd")
    }

    function _text(v) {
        return v === undefined || v === null ? "" : String(v)
    }

    // A map without a prototype, so values such as "constructor" or
    // "__proto__" are plain keys.
    function _newMap() {
        return Object.create(null)
    }

    function syncFromTable() {
        const t = panel.targetTable
        if (!t || !t.activeFilterColKey)
            return
        panel.colKey = t.activeFilterColKey
        panel.colTitle = t.activeFilterColTitle
        panel.colType = t.activeFilterColType
        panel.uniqueValues = t.distinctValues(panel.colKey, panel.colType)
        panel.valueSearchQuery = ""
        panel.editSortDir = t.sortKey === panel.colKey ? t.sortDir : ""
        const f = t.columnFilters ? t.columnFilters[panel.colKey] : null
        if (f) {
            panel.editTextMode = f.textMode ? String(f.textMode) : "contains"
            panel.editNumMode = f.numMode ? String(f.numMode) : "all"
            panel.editDateMode = f.dateMode ? String(f.dateMode) : "all"
            panel.editTextVal = panel._text(f.text)
            panel.editNumMin = panel._text(f.numMin)
            panel.editNumMax = panel._text(f.numMax)
            panel.editDateFrom = panel._text(f.dateFrom)
            panel.editDateTo = panel._text(f.dateTo)
            if (Array.isArray(f.selectedValues)) {
                const m = panel._newMap()
                for (let i = 0; i < f.selectedValues.length; ++i)
                    m[String(f.selectedValues[i])] = true
                panel.editSelectedMap = m
                panel.allValuesSelected = false
            } else {
                panel.editSelectedMap = panel._newMap()
                panel.allValuesSelected = true
            }
        } else {
            panel.editTextMode = "contains"
            panel.editTextVal = ""
            panel.editNumMode = "all"
            panel.editNumMin = ""
            panel.editNumMax = ""
            panel.editDateMode = "all"
            panel.editDateFrom = ""
            panel.editDateTo = ""
            panel.editSelectedMap = panel._newMap()
            panel.allValuesSelected = true
        }
    }

    function applyFilter() {
        const t = panel.targetTable
        if (!t || !panel.colKey)
            return
        if (panel.editSortDir !== "") {
            t.sortKey = panel.colKey
            t.sortDir = panel.editSortDir
        } else if (t.sortKey === panel.colKey) {
            t.sortKey = ""
            t.sortDir = ""
        }
        let values = null
        if (!panel.allValuesSelected) {
            values = []
            const uv = panel.uniqueValues ? panel.uniqueValues : []
            for (let i = 0; i < uv.length; ++i) {
                if (panel.editSelectedMap[uv[i].value] === true)
                    values.push(uv[i].value)
            }
        }
        const hasCondition = panel.editTextVal.trim() !== ""
            || (panel.colType === "number" && panel.editNumMode !== "all"
                && (panel.editNumMin.trim() !== "" || panel.editNumMax.trim() !== ""))
            || (panel.colType === "date" && panel.editDateMode !== "all"
                && (panel.editDateFrom.trim() !== "" || panel.editDateTo.trim() !== ""))
            || values !== null
        const next = {}
        const cur = t.columnFilters
        if (cur) {
            for (const k in cur)
                next[k] = cur[k]
        }
        if (hasCondition) {
            next[panel.colKey] = {
                textMode: panel.editTextMode,
                text: panel.editTextVal.trim(),
                numMode: panel.editNumMode,
                numMin: panel.editNumMin.trim(),
                numMax: panel.editNumMax.trim(),
                dateMode: panel.editDateMode,
                dateFrom: panel.editDateFrom.trim(),
                dateTo: panel.editDateTo.trim(),
                selectedValues: values
            }
        } else {
            delete next[panel.colKey]
        }
        t.columnFilters = next
    }

    function clearCurrentColumn() {
        const t = panel.targetTable
        if (!t || !panel.colKey)
            return
        if (t.sortKey === panel.colKey) {
            t.sortKey = ""
            t.sortDir = ""
        }
        const next = {}
        const cur = t.columnFilters
        if (cur) {
            for (const k in cur) {
                if (k !== panel.colKey)
                    next[k] = cur[k]
            }
        }
        t.columnFilters = next
        panel.syncFromTable()
    }

    function clearAllFilters() {
        const t = panel.targetTable
        if (!t)
            return
        t.sortKey = ""
        t.sortDir = ""
        t.columnFilters = {}
        panel.syncFromTable()
    }

    function closePanel() {
        if (panel.targetTable)
            panel.targetTable.filterOpen = false
    }

    function toggleValue(v) {
        const m = panel._newMap()
        if (panel.allValuesSelected) {
            const uv = panel.uniqueValues ? panel.uniqueValues : []
            for (let i = 0; i < uv.length; ++i) {
                if (uv[i].value !== v)
                    m[uv[i].value] = true
            }
            panel.editSelectedMap = m
            panel.allValuesSelected = false
            return
        }
        const cur = panel.editSelectedMap
        for (const k in cur) {
            if (cur[k] === true)
                m[k] = true
        }
        if (m[v] === true)
            delete m[v]
        else
            m[v] = true
        panel.editSelectedMap = m
    }

    function selectAllValues() {
        panel.editSelectedMap = panel._newMap()
        panel.allValuesSelected = true
    }

    function clearValues() {
        panel.editSelectedMap = panel._newMap()
        panel.allValuesSelected = false
    }

    function isValueTicked(v) {
        return panel.allValuesSelected || panel.editSelectedMap[v] === true
    }

    function pressToday() {
        const today = panel.todayString()
        if (panel.editDateMode === "all")
            panel.editDateMode = "exact"
        if (panel.editDateMode === "to")
            panel.editDateTo = today
        else
            panel.editDateFrom = today
    }

    Connections {
        target: panel.targetTable
        ignoreUnknownSignals: true
        function onActiveFilterColKeyChanged() {
            panel.syncFromTable()
        }
        function onFilterOpenChanged() {
            if (panel.targetTable && panel.targetTable.filterOpen)
                panel.syncFromTable()
        }
        function onModelChanged() {
            if (panel.targetTable && panel.targetTable.filterOpen)
                panel.syncFromTable()
        }
    }

    Component.onCompleted: panel.syncFromTable()

    Column {
        id: content
        anchors.fill: parent
        anchors.margins: 14
        spacing: 10

        Item {
            id: header
            width: content.width
            height: 28

            Row {
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8

                VeskVectorIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "filter"
                    size: 14
                    color: "#2563eb"
                    filled: true
                }
                Text {
                    objectName: "panelTitle"
                    textFormat: Text.PlainText
                    anchors.verticalCenter: parent.verticalCenter
                    text: (panel.isEn ? "Filter: " : "Bộ lọc: ") + panel.colTitle
                    font.pixelSize: 13
                    font.bold: true
                    color: "#0f172a"
                }
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    height: 18
                    width: typeBadge.implicitWidth + 10
                    radius: 3
                    color: "#eff6ff"
                    border.width: 1
                    border.color: "#bfdbfe"
                    Text {
                        id: typeBadge
                        objectName: "typeBadge"
                        anchors.centerIn: parent
                        text: panel.typeLabel(panel.colType)
                        font.pixelSize: 9
                        font.bold: true
                        color: "#1d4ed8"
                    }
                }
            }

            MouseArea {
                id: closeArea
                objectName: "panelClose"
                width: 24
                height: 24
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: panel.closePanel()
                VeskVectorIcon {
                    anchors.centerIn: parent
                    name: "close"
                    size: 13
                    color: closeArea.containsMouse ? "#0f172a" : "#64748b"
                }
            }
        }

        Flow {
            id: switcher
            objectName: "columnSwitcher"
            width: content.width
            spacing: 4

            Repeater {
                model: panel.targetTable && panel.targetTable.columns ? panel.targetTable.columns : []
                delegate: Rectangle {
                    id: colPill
                    required property var modelData
                    readonly property string key: modelData && modelData.key !== undefined ? String(modelData.key) : ""
                    readonly property bool current: key === panel.colKey
                    readonly property bool active: !current && panel.targetTable !== null
                                                   && panel.targetTable.isColumnActive(key)
                    objectName: "colPill_" + key
                    height: 20
                    width: pillText.implicitWidth + 12
                    radius: 3
                    border.width: 1
                    color: current ? "#2563eb" : active ? "#eff6ff" : "#f8fafc"
                    border.color: current ? "#2563eb" : active ? "#93c5fd" : "#cbd5e1"
                    Text {
                        id: pillText
                        textFormat: Text.PlainText
                        anchors.centerIn: parent
                        text: colPill.modelData && colPill.modelData.title !== undefined ? String(colPill.modelData.title) : ""
                        font.pixelSize: 9
                        font.bold: colPill.current || colPill.active
                        color: colPill.current ? "#ffffff" : colPill.active ? "#1d4ed8" : "#475569"
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: {
                            if (panel.targetTable)
                                panel.targetTable.openFilterForColumn(colPill.key,
                                                                      colPill.modelData ? colPill.modelData.title : "",
                                                                      true)
                        }
                    }
                }
            }
        }

        Rectangle {
            width: content.width
            height: 1
            color: "#e2e8f0"
        }

        // The body takes what the other parts leave, so the footer stays in
        // the panel however many rows of column pills there are.
        Flickable {
            id: body
            objectName: "panelBody"
            width: content.width
            height: Math.max(0, content.height - header.height - switcher.height - footer.height - 2
                             - 5 * content.spacing)
            contentWidth: width
            contentHeight: sections.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
                policy: ScrollBar.AsNeeded
            }

            Column {
                id: sections
                width: body.width - 12
                spacing: 12

                // Sort
                Column {
                    width: parent.width
                    spacing: 6
                    Text {
                        text: panel.isEn ? "SORT DATA" : "SẮP XẾP DỮ LIỆU"
                        font.pixelSize: 10
                        font.bold: true
                        color: "#475569"
                    }
                    Row {
                        spacing: 6
                        Repeater {
                            model: ["asc", "desc", ""]
                            delegate: FilterChoicePill {
                                required property var modelData
                                objectName: "sortPill_" + (modelData === "" ? "none" : modelData)
                                height: 26
                                padding: 18
                                idleFill: "#ffffff"
                                idleText: "#334155"
                                selected: panel.editSortDir === modelData
                                text: {
                                    if (modelData === "")
                                        return panel.isEn ? "Default" : "Mặc định"
                                    if (panel.colType === "number")
                                        return modelData === "asc" ? (panel.isEn ? "Low → High" : "Nhỏ → Lớn")
                                                                   : (panel.isEn ? "High → Low" : "Lớn → Nhỏ")
                                    if (panel.colType === "date")
                                        return modelData === "asc" ? (panel.isEn ? "Oldest → Newest" : "Cũ → Mới")
                                                                   : (panel.isEn ? "Newest → Oldest" : "Mới → Cũ")
                                    return modelData === "asc" ? "A → Z" : "Z → A"
                                }
                                onClicked: panel.editSortDir = modelData
                            }
                        }
                    }
                }

                // Text condition
                Column {
                    objectName: "textSection"
                    width: parent.width
                    spacing: 6
                    visible: panel.colType === "text" || panel.colType === "enum"
                    Text {
                        text: panel.isEn ? "FILTER BY TEXT / NAME" : "LỌC THEO TÊN / NỘI DUNG CỤ THỂ"
                        font.pixelSize: 10
                        font.bold: true
                        color: "#475569"
                    }
                    Row {
                        spacing: 6
                        Repeater {
                            model: [
                                { mode: "contains", vi: "Chứa", en: "Contains" },
                                { mode: "startsWith", vi: "Bắt đầu bằng", en: "Starts with" },
                                { mode: "equals", vi: "Chính xác", en: "Exact" }
                            ]
                            delegate: FilterChoicePill {
                                required property var modelData
                                objectName: "textMode_" + modelData.mode
                                text: panel.isEn ? modelData.en : modelData.vi
                                selected: panel.editTextMode === modelData.mode
                                onClicked: panel.editTextMode = modelData.mode
                            }
                        }
                    }
                    FilterInputBox {
                        objectName: "textInput"
                        width: parent.width
                        value: panel.editTextVal
                        placeholder: panel.isEn ? "Enter name or keyword..." : "Nhập tên hoặc từ khóa cần lọc..."
                        onEdited: (text) => panel.editTextVal = text
                        onApplyRequested: panel.applyFilter()
                    }
                }

                // Number condition
                Column {
                    objectName: "numberSection"
                    width: parent.width
                    spacing: 6
                    visible: panel.colType === "number"
                    Text {
                        text: panel.isEn ? "NUMBER / VALUE CONDITION" : "ĐIỀU KIỆN SỐ / GIÁ TRỊ"
                        font.pixelSize: 10
                        font.bold: true
                        color: "#475569"
                    }
                    Flow {
                        width: parent.width
                        spacing: 6
                        Repeater {
                            model: [
                                { mode: "all", vi: "Tất cả", en: "All" },
                                { mode: "eq", vi: "Bằng (=)", en: "Equals (=)" },
                                { mode: "gte", vi: "Từ (≥)", en: "Min (≥)" },
                                { mode: "lte", vi: "Tới (≤)", en: "Max (≤)" },
                                { mode: "range", vi: "Trong khoảng", en: "Range" }
                            ]
                            delegate: FilterChoicePill {
                                required property var modelData
                                objectName: "numMode_" + modelData.mode
                                text: panel.isEn ? modelData.en : modelData.vi
                                selected: panel.editNumMode === modelData.mode
                                onClicked: panel.editNumMode = modelData.mode
                            }
                        }
                    }
                    Row {
                        id: numInputs
                        width: parent.width
                        spacing: 8
                        visible: panel.editNumMode !== "all"
                        readonly property bool both: panel.editNumMode === "range"
                        FilterInputBox {
                            objectName: "numMinInput"
                            visible: panel.editNumMode === "eq" || panel.editNumMode === "gte" || panel.editNumMode === "range"
                            width: numInputs.both ? (numInputs.width - 8) / 2 : numInputs.width
                            value: panel.editNumMin
                            placeholder: panel.editNumMode === "eq" ? (panel.isEn ? "Equals value..." : "Giá trị bằng...")
                                                                    : (panel.isEn ? "From..." : "Từ số...")
                            onEdited: (text) => panel.editNumMin = text
                            onApplyRequested: panel.applyFilter()
                        }
                        FilterInputBox {
                            objectName: "numMaxInput"
                            visible: panel.editNumMode === "lte" || panel.editNumMode === "range"
                            width: numInputs.both ? (numInputs.width - 8) / 2 : numInputs.width
                            value: panel.editNumMax
                            placeholder: panel.isEn ? "To..." : "Tới số..."
                            onEdited: (text) => panel.editNumMax = text
                            onApplyRequested: panel.applyFilter()
                        }
                    }
                }

                // Date condition
                Column {
                    objectName: "dateSection"
                    width: parent.width
                    spacing: 6
                    visible: panel.colType === "date"
                    Row {
                        spacing: 8
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: panel.isEn ? "DATE FILTER" : "LỌC THEO NGÀY THÁNG"
                            font.pixelSize: 10
                            font.bold: true
                            color: "#475569"
                        }
                        Rectangle {
                            objectName: "todayChip"
                            anchors.verticalCenter: parent.verticalCenter
                            height: 18
                            width: todayText.implicitWidth + 10
                            radius: 3
                            color: "#f1f5f9"
                            border.width: 1
                            border.color: "#cbd5e1"
                            Text {
                                id: todayText
                                anchors.centerIn: parent
                                text: panel.isEn ? "Today" : "Hôm nay"
                                font.pixelSize: 9
                                font.bold: true
                                color: "#2563eb"
                            }
                            MouseArea {
                                anchors.fill: parent
                                cursorShape: Qt.PointingHandCursor
                                onClicked: panel.pressToday()
                            }
                        }
                    }
                    Flow {
                        width: parent.width
                        spacing: 6
                        Repeater {
                            model: [
                                { mode: "all", vi: "Tất cả", en: "All" },
                                { mode: "exact", vi: "Trong ngày", en: "Exact Date" },
                                { mode: "from", vi: "Từ ngày", en: "From Date" },
                                { mode: "to", vi: "Tới ngày", en: "To Date" },
                                { mode: "range", vi: "Từ ngày → Tới ngày", en: "Date Range" }
                            ]
                            delegate: FilterChoicePill {
                                required property var modelData
                                objectName: "dateMode_" + modelData.mode
                                text: panel.isEn ? modelData.en : modelData.vi
                                selected: panel.editDateMode === modelData.mode
                                onClicked: panel.editDateMode = modelData.mode
                            }
                        }
                    }
                    Row {
                        id: dateInputs
                        width: parent.width
                        spacing: 8
                        visible: panel.editDateMode !== "all"
                        readonly property bool both: panel.editDateMode === "range"
                        FilterInputBox {
                            objectName: "dateFromInput"
                            visible: panel.editDateMode === "exact" || panel.editDateMode === "from" || panel.editDateMode === "range"
                            width: dateInputs.both ? (dateInputs.width - 8) / 2 : dateInputs.width
                            placeholderSize: 10
                            value: panel.editDateFrom
                            placeholder: panel.editDateMode === "exact"
                                         ? (panel.isEn ? "YYYY-MM-DD or DD/MM/YYYY" : "YYYY-MM-DD hoặc DD/MM/YYYY")
                                         : (panel.isEn ? "From (YYYY-MM-DD)" : "Từ ngày (YYYY-MM-DD)")
                            onEdited: (text) => panel.editDateFrom = text
                            onApplyRequested: panel.applyFilter()
                        }
                        FilterInputBox {
                            objectName: "dateToInput"
                            visible: panel.editDateMode === "to" || panel.editDateMode === "range"
                            width: dateInputs.both ? (dateInputs.width - 8) / 2 : dateInputs.width
                            placeholderSize: 10
                            value: panel.editDateTo
                            placeholder: panel.isEn ? "To (YYYY-MM-DD)" : "Tới ngày (YYYY-MM-DD)"
                            onEdited: (text) => panel.editDateTo = text
                            onApplyRequested: panel.applyFilter()
                        }
                    }
                }

                // Value checklist
                Column {
                    objectName: "valueSection"
                    width: parent.width
                    spacing: 6
                    Item {
                        width: parent.width
                        height: 18
                        Text {
                            objectName: "valuesTitle"
                            anchors.left: parent.left
                            anchors.verticalCenter: parent.verticalCenter
                            text: (panel.isEn ? "VALUES IN TABLE (" : "GIÁ TRỊ CỤ THỂ TRONG BẢNG (")
                                  + (panel.uniqueValues ? panel.uniqueValues.length : 0) + ")"
                            font.pixelSize: 10
                            font.bold: true
                            color: "#475569"
                        }
                        Row {
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 8
                            Text {
                                objectName: "selectAllLink"
                                text: panel.isEn ? "Select All" : "Chọn hết"
                                font.pixelSize: 10
                                font.bold: true
                                color: "#2563eb"
                                MouseArea {
                                    anchors.fill: parent
                                    cursorShape: Qt.PointingHandCursor
                                    onClicked: panel.selectAllValues()
                                }
                            }
                            Text {
                                objectName: "clearValuesLink"
                                text: panel.isEn ? "Clear" : "Bỏ hết"
                                font.pixelSize: 10
                                font.bold: true
                                color: "#dc2626"
                                MouseArea {
                                    anchors.fill: parent
                                    cursorShape: Qt.PointingHandCursor
                                    onClicked: panel.clearValues()
                                }
                            }
                        }
                    }
                    FilterInputBox {
                        objectName: "valueSearchInput"
                        width: parent.width
                        implicitHeight: 26
                        fill: "#f8fafc"
                        fontSize: 10
                        placeholderSize: 10
                        applyOnReturn: false
                        value: panel.valueSearchQuery
                        placeholder: panel.isEn ? "Quick search values..." : "Tìm nhanh giá trị trong cột..."
                        onEdited: (text) => panel.valueSearchQuery = text
                    }
                    Rectangle {
                        width: parent.width
                        height: 190
                        radius: 3
                        color: "#ffffff"
                        border.width: 1
                        border.color: "#cbd5e1"
                        ListView {
                            id: valueList
                            objectName: "valueList"
                            anchors.fill: parent
                            anchors.margins: 4
                            clip: true
                            boundsBehavior: Flickable.StopAtBounds
                            // A count, so a long value list is not converted
                            // to variants on every change.
                            model: panel.shownValues.length
                            reuseItems: true
                            ScrollBar.vertical: ScrollBar {
                                policy: ScrollBar.AsNeeded
                            }
                            delegate: Rectangle {
                                id: valueRow
                                required property int index
                                readonly property var modelData: panel.shownValues[index]
                                readonly property string value: modelData ? modelData.value : ""
                                readonly property bool ticked: panel.isValueTicked(value)
                                width: ListView.view ? ListView.view.width : 0
                                height: 24
                                color: valueMouse.containsMouse ? "#f1f5f9" : "transparent"
                                Row {
                                    anchors.left: parent.left
                                    anchors.right: parent.right
                                    anchors.leftMargin: 4
                                    anchors.rightMargin: 4
                                    anchors.verticalCenter: parent.verticalCenter
                                    spacing: 6
                                    Rectangle {
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: 14
                                        height: 14
                                        radius: 2
                                        border.width: 1
                                        color: valueRow.ticked ? "#2563eb" : "#ffffff"
                                        border.color: valueRow.ticked ? "#2563eb" : "#94a3b8"
                                        VeskVectorIcon {
                                            anchors.centerIn: parent
                                            visible: valueRow.ticked
                                            name: "check"
                                            size: 10
                                            color: "#ffffff"
                                        }
                                    }
                                    Text {
                                        textFormat: Text.PlainText
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: Math.max(0, valueRow.width - 8 - 60)
                                        elide: Text.ElideRight
                                        font.pixelSize: 10
                                        text: valueRow.value === "" ? (panel.isEn ? "(Empty)" : "(Trống)") : valueRow.value
                                        color: valueRow.value === "" ? "#94a3b8" : "#1e293b"
                                    }
                                    Text {
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: "(" + (valueRow.modelData ? valueRow.modelData.count : 0) + ")"
                                        font.pixelSize: 9
                                        color: "#64748b"
                                    }
                                }
                                MouseArea {
                                    id: valueMouse
                                    anchors.fill: parent
                                    hoverEnabled: true
                                    cursorShape: Qt.PointingHandCursor
                                    onClicked: panel.toggleValue(valueRow.value)
                                }
                            }
                        }
                    }
                }
            }
        }

        Rectangle {
            width: content.width
            height: 1
            color: "#e2e8f0"
        }

        Column {
            id: footer
            objectName: "panelFooter"
            width: content.width
            spacing: 6
            Text {
                objectName: "countLine"
                text: (panel.isEn ? "Showing " : "Hiển thị ") + panel.shownRowCount + " / "
                      + panel.totalRowCount + (panel.isEn ? " rows" : " dòng")
                font.pixelSize: 10
                color: "#64748b"
            }
            // Wraps rather than running out of a narrow panel (the Vietnamese
            // labels need more than a docked panel's width on one line).
            Flow {
                width: footer.width
                spacing: 6
                VeskButton {
                    objectName: "applyButton"
                    text: panel.isEn ? "Apply" : "Áp dụng"
                    variant: "primary"
                    buttonHeight: 26
                    onClicked: panel.applyFilter()
                }
                VeskButton {
                    objectName: "clearColButton"
                    text: panel.isEn ? "Clear Col" : "Xóa cột này"
                    variant: "secondary"
                    buttonHeight: 26
                    onClicked: panel.clearCurrentColumn()
                }
                VeskButton {
                    objectName: "clearAllButton"
                    text: panel.isEn ? "Clear All" : "Xóa tất cả"
                    variant: "outline"
                    buttonHeight: 26
                    onClicked: panel.clearAllFilters()
                }
                VeskButton {
                    objectName: "closeButton"
                    text: panel.isEn ? "Close" : "Đóng"
                    variant: "secondary"
                    buttonHeight: 26
                    onClicked: panel.closePanel()
                }
            }
        }
    }
}
