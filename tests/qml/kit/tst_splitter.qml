import QtQuick
import QtTest
import VeskVaroravudERP

// The splitter's limits: a drag stops where the list or the form would get
// narrower than its minimum.
Item {
    width: 1000
    height: 400

    VeskSplitter {
        id: splitter
        firstSize: 550
        totalSize: 1000
        firstMinimum: 350
        secondMinimum: 340
        height: 400
    }

    TestCase {
        name: "VeskSplitter"

        function test_ratio_data() {
            return [
                { tag: "inside", width: 600, total: 1000, want: 0.6 },
                { tag: "at the list minimum", width: 350, total: 1000, want: 0.35 },
                { tag: "past the list minimum", width: 349, total: 1000, want: -1 },
                { tag: "at the form minimum", width: 660, total: 1000, want: 0.66 },
                { tag: "past the form minimum", width: 661, total: 1000, want: -1 },
                { tag: "narrow area", width: 360, total: 680, want: -1 },
                { tag: "no area", width: 0, total: 0, want: -1 }
            ]
        }
        function test_ratio(data) {
            splitter.totalSize = data.total
            fuzzyCompare(splitter.ratioFor(data.width), data.want, 1e-9)
        }
    }
}
