pragma ComponentBehavior: Bound
import QtQuick
import VeskVaroravudERP

// The bar above both sub-tabs: the sub-tab buttons at the left and, for the
// statement, the month field and its three buttons at the right.
Rectangle {
    id: bar

    required property bool isEn
    required property var tabs
    required property int activeTab
    required property string month

    signal tabChosen(int idx)
    signal monthEdited(string text)
    signal allMonthsRequested()
    signal exportRequested()
    signal refreshRequested()

    height: 40
    color: Theme.surface

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Theme.borderLight
    }

    Row {
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        Repeater {
            model: bar.tabs
            delegate: AccountingTabButton {
                required property var modelData
                objectName: "subTab" + modelData.idx
                label: modelData.label
                active: modelData.idx === bar.activeTab
                onChosen: bar.tabChosen(modelData.idx)
            }
        }
    }

    Row {
        objectName: "monthRow"
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        visible: bar.activeTab === 0

        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: bar.isEn ? "Month (YYYY-MM):" : "Kỳ (YYYY-MM):"
            font.pixelSize: 11
            color: Theme.textMuted
        }

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 90
            height: 26
            radius: 3
            color: Theme.surface
            border.width: 1
            border.color: Theme.border

            TextInput {
                id: monthInput
                objectName: "monthInput"
                anchors.fill: parent
                anchors.margins: 5
                verticalAlignment: TextInput.AlignVCenter
                clip: true
                text: bar.month
                font.pixelSize: 11
                font.bold: true
                color: Theme.textStrong
                selectByMouse: true
                onEditingFinished: bar.monthEdited(text)
                // Leaving the field applies the month as Enter does.
                onActiveFocusChanged: if (!activeFocus) bar.monthEdited(text)
            }

            Text {
                anchors.fill: monthInput
                verticalAlignment: Text.AlignVCenter
                visible: monthInput.text.length === 0
                text: bar.isEn ? "All" : "Tất cả"
                font.pixelSize: 10
                color: Theme.textFaint
            }
        }

        VeskButton {
            objectName: "allMonthsButton"
            anchors.verticalCenter: parent.verticalCenter
            buttonHeight: 26
            variant: "outline"
            text: bar.isEn ? "All Months" : "Tất cả kỳ"
            onClicked: {
                bar.allMonthsRequested()
                // The field shows the month again even when it was already empty.
                monthInput.text = Qt.binding(() => bar.month)
            }
        }

        VeskButton {
            objectName: "exportButton"
            anchors.verticalCenter: parent.verticalCenter
            buttonHeight: 26
            variant: "secondary"
            shortcut: "F4"
            text: bar.isEn ? "Export Excel (F4)" : "Xuất Excel (F4)"
            // F4 leaves the focus in the month field: what it shows is what
            // is exported.
            onClicked: {
                bar.monthEdited(monthInput.text)
                bar.exportRequested()
            }
        }

        VeskButton {
            objectName: "refreshButton"
            anchors.verticalCenter: parent.verticalCenter
            buttonHeight: 26
            variant: "primary"
            shortcut: "F5"
            text: bar.isEn ? "Refresh (F5)" : "Tải lại"
            onClicked: bar.refreshRequested()
        }
    }
}
