import QtQuick

import VeskVaroravudERP
import "../../common/text.js" as Texts
// The two form tabs: general data and route, and the charge lines.
Rectangle {
    id: tabBar

    required property bool isEn
    required property int currentTab
    // Charge lines of the order, both sides, counted in the second title.
    required property int lineCount

    signal tabChosen(int tabIndex)

    component FormTabButton: Rectangle {
        id: tabButton
        property int index: 0
        property int current: 0
        property string title: ""
        readonly property bool isCurrent: tabButton.current === tabButton.index
        signal chosen(int tabIndex)
        objectName: "formTabButton" + tabButton.index
        width: titleText.implicitWidth + 18
        height: 26
        radius: 3
        color: isCurrent ? Theme.surface : "transparent"
        border.width: isCurrent ? 1 : 0
        border.color: Theme.border

        Text {
            id: titleText
            objectName: "formTabTitle" + tabButton.index
            anchors.centerIn: parent
            font.pixelSize: Theme.fontCaption
            font.bold: tabButton.isCurrent
            color: tabButton.isCurrent ? Theme.primaryDeep : Theme.textSubtle
            text: tabButton.title
        }

        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: tabButton.chosen(tabButton.index)
        }
    }

    color: Theme.surfaceMuted
    border.width: 1
    border.color: Theme.borderLight

    Row {
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        FormTabButton {
            index: 0
            current: tabBar.currentTab
            title: Texts.tr(tabBar.isEn, "1. Vận đơn & Lộ trình 4 điểm (Depot / Kho / Cảng)",
                            "1. Work Order & 4-Point Route (Depot / WH / Port)")
            onChosen: tabIndex => tabBar.tabChosen(tabIndex)
        }
        FormTabButton {
            index: 1
            current: tabBar.currentTab
            title: (Texts.tr(tabBar.isEn, "2. Định mức cước & Chi phí Selling / Buying (", "2. Selling & Buying Charges ("))
                   + tabBar.lineCount + ")"
            onChosen: tabIndex => tabBar.tabChosen(tabIndex)
        }
    }
}
