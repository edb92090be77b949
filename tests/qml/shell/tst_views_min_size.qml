import QtQuick
import QtTest
import VeskVaroravudERP
import "../common"

// The window at its minimum size (1024 × 640) and at 1366 × 768, each view
// open in both languages: every button and input the view shows lies inside
// the window (and inside every box that clips it) and no two of them
// overlap. Whatever sits in a scrolling area (a table that scrolls sideways,
// a form that scrolls down) counts by the area's box for the window, and
// must lie within what the area can scroll to. The current tab is in view
// in the tab strip, and a toolbar shrunk back to the minimum size keeps as
// many words as one opened at that size.
Item {
    id: root
    width: 200
    height: 100

    property var win: null
    // Toolbar levels of each view opened at the minimum size, by row tag.
    property var openedLevels: ({})
    // The box of the view being checked, in window coordinates.
    property var viewBox: null

    ViewHost { id: host; testCase: tc }

    TestCase {
        id: tc
        name: "ViewsMinimumSize"
        when: windowShown

        function initTestCase() {
            const c = Qt.createComponent("qrc:/VeskVaroravudERP/qml/main.qml")
            compare(c.status, Component.Ready, c.errorString())
            root.win = c.createObject(null)
            verify(root.win)
            root.win.width = root.win.minimumWidth
            root.win.height = root.win.minimumHeight
            root.win.visible = true
            host.startFresh("admin")
        }

        function cleanupTestCase() {
            host.signOut()
            if (root.win)
                root.win.destroy()
        }

        // ---- what counts ------------------------------------------------

        function isFlickable(item) {
            return item.contentX !== undefined && item.flickableDirection !== undefined
                   && item.contentItem !== undefined
        }

        // A command or a field: the kit's own, the Controls ones, a bare text
        // input, or a hand-made one: named, and taking clicks over its box.
        function isControl(item) {
            if (item.buttonHeight !== undefined && item.shortcut !== undefined)
                return true                                     // VeskButton
            if (item.isPassword !== undefined && item.helpText !== undefined)
                return true                                     // VeskInput
            if (typeof item.checkable === "boolean" && typeof item.autoRepeat === "boolean")
                return true                                     // Button, CheckBox, TabButton…
            if (item.displayText !== undefined && item.popup !== undefined)
                return true                                     // ComboBox
            if (item.stepSize !== undefined && item.up !== undefined && item.down !== undefined)
                return true                                     // SpinBox
            if (item.cursorPosition !== undefined && item.selectByMouse !== undefined)
                return item.readOnly !== true                   // TextInput, TextField, TextArea
            if (!item.objectName)
                return false
            const kids = item.children
            for (let i = 0; i < kids.length; ++i) {
                const k = kids[i]
                if (k.pressAndHoldInterval !== undefined && k.enabled && k.visible
                        && k.width >= item.width - 1 && k.height >= item.height - 1)
                    return true                                 // MouseArea over a named item
            }
            return false
        }

        function rectOf(item) {
            const p = item.mapToItem(null, 0, 0)
            return { x: p.x, y: p.y, r: p.x + item.width, b: p.y + item.height }
        }

        function intersect(a, b) {
            return { x: Math.max(a.x, b.x), y: Math.max(a.y, b.y), r: Math.min(a.r, b.r), b: Math.min(a.b, b.b) }
        }

        function within(inner, outer) {
            const e = 0.5
            return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.r <= outer.r + e && inner.b <= outer.b + e
        }

        function label(item) {
            const names = []
            for (let it = item; it && names.length < 4; it = it.parent) {
                if (it.objectName)
                    names.push(it.objectName)
            }
            const own = item.objectName ? "" : String(item).replace(/\(0x[0-9a-f]+\)/, "").replace(/_QMLTYPE_\d+/, "")
            const text = item.text !== undefined && String(item.text) !== "" ? " \"" + item.text + "\"" : ""
            return (own ? own + " in " : "") + names.join("<") + text
        }

        function fmt(r) {
            return "[" + Math.round(r.x) + "," + Math.round(r.y) + " – " + Math.round(r.r) + "," + Math.round(r.b) + "]"
        }

        // Every shown control below `item`, with the scrolling areas and
        // clipping boxes around it (innermost first).
        function collect(item, around, out) {
            if (!item || !item.visible || item.opacity <= 0)
                return
            if (item.width > 0 && item.height > 0 && isControl(item)) {
                out.push({ item: item, around: around })
                return
            }
            let inner = around
            if (isFlickable(item))
                inner = [{ kind: "scroll", item: item }].concat(around)
            else if (item.clip)
                inner = [{ kind: "clip", item: item }].concat(around)
            const kids = item.children
            for (let i = 0; i < kids.length; ++i)
                collect(kids[i], inner, out)
        }

        // Inside the window and every clipping box; inside a scrolling area
        // it must lie in what the area can scroll to, and the area stands
        // for it further out.
        function placeProblem(entry) {
            let box = rectOf(entry.item)
            const whole = box
            for (const a of entry.around) {
                const area = rectOf(a.item)
                if (a.kind === "scroll") {
                    const f = a.item
                    const content = rectOf(f.contentItem)
                    const reach = { x: content.x + f.originX, y: content.y + f.originY,
                                    r: content.x + f.originX + Math.max(f.contentWidth, f.width),
                                    b: content.y + f.originY + Math.max(f.contentHeight, f.height) }
                    if (!within(box, reach))
                        return label(entry.item) + " " + fmt(whole) + " beyond what " + label(f) + " scrolls to " + fmt(reach)
                    box = area
                } else if (!within(box, area)) {
                    return label(entry.item) + " " + fmt(whole) + " cut by " + label(a.item) + " " + fmt(area)
                }
            }
            const w = { x: 0, y: 0, r: root.win.width, b: root.win.height }
            if (!within(box, w))
                return label(entry.item) + " " + fmt(whole) + " outside the window"
            // The tab area clips the view: nothing of it shows past its box.
            if (root.viewBox && !within(box, root.viewBox))
                return label(entry.item) + " " + fmt(whole) + " outside the view " + fmt(root.viewBox)
            return ""
        }

        // A field whose box is in view shows its right border: the last
        // pixel column of its box is not the field's white.
        function borderProblem(entry, image) {
            const field = entry.item.isPassword !== undefined ? findChild(entry.item, "inputField") : null
            if (!field || !field.visible)
                return ""
            const box = rectOf(field)
            let shown = box
            for (const a of entry.around)
                shown = intersect(shown, rectOf(a.item))
            const x = Math.ceil(box.r) - 1
            const y = Math.floor((box.y + box.b) / 2)
            if (x < shown.x || x >= shown.r || y < shown.y || y >= shown.b || x >= root.win.width)
                return ""
            if (String(image.pixel(x, y)) === String(Theme.surface))
                return label(entry.item) + " " + fmt(box) + ": its right border is cut"
            return ""
        }

        // Every shown search box with an icon draws its magnifier: some
        // pixel of the icon's box is not the box's white.
        function iconProblems(item, image, out) {
            if (!item || !item.visible)
                return out
            if (item.showsIcon === true && item.placeholder !== undefined && item.inputName !== undefined) {
                let icon = null
                for (let i = 0; i < item.children.length; ++i) {
                    if (item.children[i].name === "search")
                        icon = item.children[i]
                }
                const r = icon ? rectOf(icon) : null
                let inked = 0
                for (let x = r ? Math.ceil(r.x) : 0; r && x < Math.floor(r.r); ++x) {
                    for (let y = Math.ceil(r.y); y < Math.floor(r.b); ++y) {
                        if (String(image.pixel(x, y)) !== String(Theme.surface))
                            ++inked
                    }
                }
                if (inked < 4)
                    out.push(label(item) + ": the search box shows no magnifier")
                return out
            }
            const kids = item.children
            for (let i = 0; i < kids.length; ++i)
                iconProblems(kids[i], image, out)
            return out
        }

        // What can be seen of a control, in the coordinates of the scrolling
        // area it shares with another (translations only, so window
        // coordinates do).
        function seen(entry, shared) {
            let r = rectOf(entry.item)
            for (const a of entry.around) {
                if (a.kind === "scroll" && a.item === shared)
                    break
                r = intersect(r, rectOf(a.item))
            }
            return r
        }

        function sharedArea(a, b) {
            for (const x of a.around) {
                if (x.kind !== "scroll")
                    continue
                for (const y of b.around) {
                    if (y.item === x.item)
                        return x.item
                }
            }
            return null
        }

        function overlapProblem(a, b) {
            const shared = sharedArea(a, b)
            const ra = seen(a, shared)
            const rb = seen(b, shared)
            const i = intersect(ra, rb)
            if (i.r - i.x > 1 && i.b - i.y > 1)
                return label(a.item) + " " + fmt(ra) + " overlaps " + label(b.item) + " " + fmt(rb)
            return ""
        }

        // Column titles of the view's tables that do not fit their cell.
        function cutTitles(item, out) {
            if (!item || !item.visible)
                return
            if (item.objectName === "tableHeader") {
                const cells = []
                gatherTexts(item, cells)
                for (const t of cells) {
                    if (t.truncated)
                        out.push("column title \"" + t.text + "\" cut: " + Math.round(t.width) + " px of " + Math.ceil(t.implicitWidth))
                }
                return
            }
            const kids = item.children
            for (let i = 0; i < kids.length; ++i)
                cutTitles(kids[i], out)
        }

        function gatherTexts(item, out) {
            if (item.truncated !== undefined && item.elide !== undefined && item.text !== "")
                out.push(item)
            const kids = item.children
            for (let i = 0; i < kids.length; ++i)
                gatherTexts(kids[i], out)
        }

        // ---- the views ----------------------------------------------------

        function viewOf(tab) {
            const loader = findChild(root.win.contentItem, "tabView_" + tab)
            return loader && loader.status === Loader.Ready ? loader.item : null
        }

        function openView(tab) {
            root.win.openTab(tab, "")
            tryVerify(() => viewOf(tab) !== null, 20000, "view " + tab + " loaded")
            const view = viewOf(tab)
            tryVerify(() => view.visible && view.width > 0, 5000)
            return view
        }

        // The view's first shown table.
        function tableOf(item) {
            if (!item || !item.visible)
                return null
            if (item.visibleSourceIndexes !== undefined && item.proxy !== undefined)
                return item
            const kids = item.children
            for (let i = 0; i < kids.length; ++i) {
                const found = tableOf(kids[i])
                if (found)
                    return found
            }
            return null
        }

        // A click on the first row, as a user picks a record.
        function pickFirst(view) {
            const table = tableOf(view)
            verify(table, "a table in the view")
            tryVerify(() => table.visibleCount > 0, 10000, "rows in the table")
            waitForRendering(table)
            mouseClick(table, Math.min(120, table.width / 2), 28 + 12)
            tryVerify(() => table.selectedIndex >= 0, 5000, "a row picked")
        }

        // The column filter of the view's table, on its second column.
        function openFilter(view) {
            view.currentTab = 0
            const table = tableOf(view)
            const column = table.columns[1]
            table.openFilterForColumn(column.key, column.title, true)
            tryVerify(() => findChild(table, "dockedFilterPanel").visible, 5000)
        }

        // The view's lists in, its layout done and drawn.
        function readyToCheck(view) {
            host.settle()
            host.polished(view)
            waitForRendering(view)
        }

        function viewRows() {
            const views = [
                { tag: "orders", tab: "orders" },
                { tag: "orders_picked", tab: "orders", prep: v => pickFirst(v) },
                { tag: "orders_charges", tab: "orders", prep: v => v.currentTab = 1 },
                { tag: "orders_filter", tab: "orders", prep: v => openFilter(v), after: v => tableOf(v).filterOpen = false },
                { tag: "cash", tab: "cash", prep: v => v.activeSubTab = 0 },
                { tag: "cash_picked", tab: "cash", prep: v => pickFirst(v) },
                { tag: "cashbook", tab: "cash", prep: v => v.activeSubTab = 1 },
                { tag: "customers", tab: "customers" },
                { tag: "customers_picked", tab: "customers", prep: v => pickFirst(v) },
                { tag: "trucks", tab: "trucks" },
                { tag: "trucks_picked", tab: "trucks", prep: v => pickFirst(v) },
                { tag: "fares", tab: "fares" },
                { tag: "fares_picked", tab: "fares", prep: v => pickFirst(v) },
                { tag: "debts", tab: "debts" },
                { tag: "debts_picked", tab: "debts", prep: v => pickFirst(v) },
                { tag: "statement", tab: "accounting", prep: v => v.activeTab = 0 },
                { tag: "accountingvouchers", tab: "accounting", prep: v => v.activeTab = 1 },
                { tag: "periodlock", tab: "period-lock" },
                { tag: "reports", tab: "reports" },
                { tag: "staff", tab: "users" },
                { tag: "staff_picked", tab: "users", prep: v => pickFirst(v) },
                { tag: "roles", tab: "roles-matrix" },
                { tag: "auditlog", tab: "audit-logs" },
                { tag: "password", tab: "change-password" },
                { tag: "help", tab: "help" },
                { tag: "update", tab: "update" }
            ]
            const rows = []
            for (const v of views) {
                for (const language of ["vi", "en"])
                    rows.push({ tag: v.tag + "_" + language, tab: v.tab, prep: v.prep, after: v.after, language: language })
            }
            return rows
        }

        // In the short window the charges tab scrolls: a cell of the buying
        // grid that takes the focus is brought into view.
        function test_charge_cell_focus_scrolls_the_tab() {
            i18n.setLanguage("vi")
            const view = openView("orders")
            view.currentTab = 0
            readyToCheck(view)
            pickFirst(view)
            view.currentTab = 1
            readyToCheck(view)
            const scroller = findChild(view, "chargesTabScroller")
            verify(scroller.interactive, "the tab scrolls at the minimum size")
            scroller.contentY = 0
            const grid = findChild(view, "buyingGrid")
            tryVerify(() => grid.rowAt(0) !== null, 5000, "a buying line")
            const cell = findChild(grid.rowAt(0), "rowCustCodeInput")
            verify(cell)
            cell.forceActiveFocus()
            tryVerify(() => within(rectOf(cell), rectOf(scroller)), 5000,
                      fmt(rectOf(cell)) + " within " + fmt(rectOf(scroller)))
            view.forceActiveFocus()
            view.currentTab = 0
        }

        // The narrowing level of every view toolbar in `item`, in tree order.
        function toolbarLevels(item, out) {
            if (!item || !item.visible)
                return out
            if (item.level !== undefined && item.commands !== undefined && item.searchMinWidth !== undefined)
                out.push(item.level)
            const kids = item.children
            for (let i = 0; i < kids.length; ++i)
                toolbarLevels(kids[i], out)
            return out
        }

        // Every view toolbar of `item`.
        function toolbarsOf(item, out) {
            if (!item || !item.visible)
                return out
            if (item.level !== undefined && item.commands !== undefined && item.searchMinWidth !== undefined)
                out.push(item)
            const kids = item.children
            for (let i = 0; i < kids.length; ++i)
                toolbarsOf(kids[i], out)
            return out
        }

        // Commands keep their words whenever they fit: a narrowed toolbar
        // made one step wider goes back to where it was.
        function wordsProblems(view) {
            const out = []
            for (const bar of toolbarsOf(view, [])) {
                const level = bar.level
                if (level === 0)
                    continue
                bar._level = level - 1
                wait(150)
                if (bar.level < level)
                    out.push("toolbar at level " + level + " though level " + bar.level + " fits")
            }
            return out
        }

        // The current tab lies whole inside the tab strip.
        function currentTabProblem() {
            const strip = findChild(root.win.contentItem, "tabStrip")
            const id = root.win.openTabs[root.win.currentTabIndex].id
            const tab = findChild(strip, "tab_" + id)
            if (!tab)
                return "current tab " + id + " not built in the strip"
            const r = rectOf(tab)
            if (!within(r, rectOf(strip)))
                return "current tab " + id + " " + fmt(r) + " outside the strip " + fmt(rectOf(strip))
            return ""
        }

        function resize(width, height) {
            if (root.win.width === width && root.win.height === height)
                return
            root.win.width = width
            root.win.height = height
            tryVerify(() => root.win.contentItem.width === width && root.win.contentItem.height === height, 5000)
            wait(100)
        }

        function checkView(data) {
            i18n.setLanguage(data.language)
            const view = openView(data.tab)
            if (data.prep)
                data.prep(view)
            readyToCheck(view)
            root.viewBox = rectOf(view)

            const found = []
            collect(view, [], found)
            verify(found.length > 0, "the view shows commands or fields")
            const problems = []
            const image = grabImage(root.win.contentItem)
            for (const e of found) {
                const p = placeProblem(e) || borderProblem(e, image)
                if (p)
                    problems.push(p)
            }
            for (let i = 0; i < found.length; ++i) {
                for (let j = i + 1; j < found.length; ++j) {
                    const p = overlapProblem(found[i], found[j])
                    if (p)
                        problems.push(p)
                }
            }
            cutTitles(view, problems)
            for (const p of iconProblems(view, image, []))
                problems.push(p)
            for (const p of wordsProblems(view))
                problems.push(p)
            const tabProblem = currentTabProblem()
            if (tabProblem)
                problems.push(tabProblem)
            if (data.after)
                data.after(view)
            verify(problems.length === 0, "\n  " + problems.join("\n  "))
            return view
        }

        // A refusal longer than the line it stands on wraps: the whole text
        // shows inside the window (the orders form's 409, the roles matrix).
        function test_messages_wrap_at_minimum_size_data() {
            const message = "409: Tháng 2026-12 đã khóa sổ; không thể tạo, sửa hay xóa vận đơn, phiếu thu chi "
                         + "hay thanh toán công nợ trong tháng này. Liên hệ quản trị viên để mở khóa."
            return [
                { tag: "orders", tab: "orders", name: "saveErrorText", set: v => v.saveError = message },
                { tag: "roles", tab: "roles-matrix", name: "saveFeedbackText", set: v => v.setFeedback(message, true) }
            ]
        }

        function test_messages_wrap_at_minimum_size(data) {
            resize(1024, 640)
            i18n.setLanguage("vi")
            const view = openView(data.tab)
            readyToCheck(view)
            data.set(view)
            const line = findChild(view, data.name)
            tryVerify(() => line.visible && line.lineCount > 1, 2000, "the message wraps")
            waitForRendering(view)
            verify(!line.truncated, "nothing of it is cut")
            const box = rectOf(line)
            verify(box.r <= root.win.width && box.b <= root.win.height, fmt(box) + " inside the window")
            verify(line.paintedWidth <= line.width + 0.5, line.paintedWidth + " of " + line.width)
            data.set(view)
        }

        // Shift and the wheel scroll the charge grid sideways (not down), and
        // a buying line added with the mouse comes into view.
        function test_charge_grid_wheel_and_new_line() {
            resize(1024, 640)
            i18n.setLanguage("vi")
            const view = openView("orders")
            view.currentTab = 0
            readyToCheck(view)
            pickFirst(view)
            view.currentTab = 1
            readyToCheck(view)
            const grid = findChild(view, "buyingGrid")
            const sideways = findChild(grid, "chargeTableScroller")
            const rows = findChild(grid, "chargeRowsScroller")
            verify(sideways.contentWidth > sideways.width, "the columns are wider than the grid")
            sideways.contentX = 0
            rows.contentY = 0
            const before = rows.contentY
            mouseWheel(rows, 40, 10, 0, -120, Qt.NoButton, Qt.ShiftModifier)
            tryVerify(() => sideways.contentX > 0, 2000, "Shift+wheel scrolls sideways")
            compare(rows.contentY, before, "and not down")
            sideways.contentX = 0

            const scroller = findChild(view, "chargesTabScroller")
            scroller.contentY = 0
            for (let i = 0; i < 4; ++i) {
                mouseClick(findChild(grid, "addChargeButton"))
                wait(50)
            }
            const last = grid.rowAt(grid.sideRows.length - 1)
            // Top to bottom: the row is wider than the grid, which scrolls sideways.
            const upright = (a, b) => a.y >= b.y - 0.5 && a.b <= b.b + 0.5
            tryVerify(() => {
                const r = rectOf(last)
                return upright(r, rectOf(rows)) && upright(r, rectOf(scroller))
            }, 3000, "the new line " + fmt(rectOf(last)) + " in view of " + fmt(rectOf(rows)) + " and "
                      + fmt(rectOf(scroller)))
            view.cancelEdit()
            view.currentTab = 0
        }

        function test_view_at_minimum_size_data() {
            return viewRows()
        }

        function test_view_at_minimum_size(data) {
            resize(1024, 640)
            compare(root.win.width, root.win.minimumWidth)
            compare(root.win.height, root.win.minimumHeight)
            const view = checkView(data)
            const levels = Object.assign({}, root.openedLevels)
            levels[data.tag] = toolbarLevels(view, [])
            root.openedLevels = levels
        }

        function test_view_at_wide_size_data() {
            return viewRows()
        }

        function test_view_at_wide_size(data) {
            resize(1366, 768)
            checkView(data)
        }

        // Every view open since the runs above, now shrunk from 1366 × 768:
        // its commands keep the words they had when opened at this size.
        function test_views_shrunk_keep_their_words_data() {
            return viewRows()
        }

        function test_views_shrunk_keep_their_words(data) {
            resize(1024, 640)
            const view = checkView(data)
            verify(root.openedLevels[data.tag] !== undefined, "opened at the minimum size first")
            compare(JSON.stringify(toolbarLevels(view, [])), JSON.stringify(root.openedLevels[data.tag]),
                    "toolbar levels shrunk vs opened")
        }
    }
}
