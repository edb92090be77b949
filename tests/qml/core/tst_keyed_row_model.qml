import QtQuick
import QtTest
import VeskVaroravudERP.Core

// Keyed rows: a new array becomes the fewest model changes, so rows that
// stay keep their delegates, their focus and what is being typed in them.
Item {
    id: top
    width: 300
    height: 400

    KeyedRowModel {
        id: rows
        keyRole: "id"
    }

    Component {
        id: listComponent
        ListView {
        anchors.fill: parent
        model: KeyedRowModel { keyRole: "id" }
        delegate: TextInput {
            required property var modelData
            required property string name
            required property int index
            width: 300
            height: 20
            text: name
            property string key: modelData.id
        }
        }
    }

    SignalSpy { id: inserted; target: rows; signalName: "rowsInserted" }
    SignalSpy { id: removed; target: rows; signalName: "rowsRemoved" }
    SignalSpy { id: moved; target: rows; signalName: "rowsMoved" }
    SignalSpy { id: changed; target: rows; signalName: "dataChanged" }
    SignalSpy { id: reset; target: rows; signalName: "modelReset" }

    TestCase {
        name: "KeyedRowModel"
        when: windowShown

        function clearSpies() {
            inserted.clear(); removed.clear(); moved.clear(); changed.clear(); reset.clear()
        }

        property var list: null

        function delegateFor(key) {
            for (let i = 0; i < list.contentItem.children.length; ++i) {
                const d = list.contentItem.children[i]
                if (d.key === key)
                    return d
            }
            return null
        }

        function keys() {
            const out = []
            for (let i = 0; i < rows.count; ++i)
                out.push(rows.get(i).id)
            return out.join(",")
        }

        function r(id, name) { return { id: id, name: name } }

        function init() {
            rows.replace([r("a", "A"), r("b", "B"), r("c", "C"), r("d", "D")])
            clearSpies()
            wait(0)
        }

        function test_changes_data() {
            return [
                { tag: "same rows, new objects: nothing", next: [r("a", "A"), r("b", "B"), r("c", "C"), r("d", "D")],
                  ins: 0, rem: 0, mov: 0, chg: 0 },
                { tag: "insert in the middle", next: [r("a", "A"), r("x", "X"), r("b", "B"), r("c", "C"), r("d", "D")],
                  ins: 1, rem: 0, mov: 0, chg: 0 },
                { tag: "remove two apart", next: [r("b", "B"), r("d", "D")], ins: 0, rem: 2, mov: 0, chg: 0 },
                { tag: "move one up", next: [r("d", "D"), r("a", "A"), r("b", "B"), r("c", "C")],
                  ins: 0, rem: 0, mov: 1, chg: 0 },
                { tag: "change one member", next: [r("a", "A"), r("b", "Bee"), r("c", "C"), r("d", "D")],
                  ins: 0, rem: 0, mov: 0, chg: 1 },
                { tag: "Vietnamese keys", next: [r("a", "A"), r("b", "B"), r("c", "C"), r("d", "D"), r("Đ1", "Đà Nẵng")],
                  ins: 1, rem: 0, mov: 0, chg: 0 },
                { tag: "empty", next: [], ins: 0, rem: 1, mov: 0, chg: 0 }
            ]
        }
        function test_changes(data) {
            rows.replace(data.next)
            compare(inserted.count, data.ins, "inserts")
            compare(removed.count, data.rem, "removes")
            compare(moved.count, data.mov, "moves")
            compare(changed.count, data.chg, "changes")
            compare(reset.count, 0)
            compare(keys(), data.next.map(x => x.id).join(","))
            compare(rows.count, data.next.length)
        }

        function test_delegates_and_focus_survive() {
            list = createTemporaryObject(listComponent, top)
            const rows = list.model
            rows.replace([r("a", "A"), r("b", "B"), r("c", "C"), r("d", "D")])
            tryVerify(() => delegateFor("c") !== null)
            const c = delegateFor("c")
            c.forceActiveFocus()
            c.text = "typed"
            const b = delegateFor("b")
            rows.replace([r("c", "C"), r("new", "N"), r("a", "A"), r("b", "B2")])
            tryVerify(() => delegateFor("new") !== null)
            compare(delegateFor("c"), c, "moved row keeps its delegate")
            verify(c.activeFocus, "and its focus")
            compare(c.text, "typed")
            compare(delegateFor("b"), b, "changed row keeps its delegate")
            compare(b.text, "B2")
            compare(rows.indexOfKey("c"), 0)
            compare(rows.indexOfKey("d"), -1)
            compare(rows.get(3).name, "B2")
        }

        function test_rows_without_keys_are_replaced_by_position() {
            rows.replace([{ name: "no key" }, r("a", "A"), r("a", "twice")])
            compare(rows.count, 3)
            compare(rows.get(2).name, "twice")
            compare(rows.indexOfKey("a"), 1)
            compare(rows.toArray().length, 3)
        }
    }
}
