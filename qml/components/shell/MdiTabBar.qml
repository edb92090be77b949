pragma ComponentBehavior: Bound
import QtQuick
import VeskVaroravudERP
import QtQuick.Controls
import "tabrules.js" as TabRules
import "../../common/text.js" as Texts

// The strip of document tabs. It shows the window's tabs and current index and
// never changes either itself: every action leaves as a signal.
Rectangle {
    id: root

    property var tabsModel: []
    property int currentIndex: 0

    signal tabSelected(int index, string tabId)
    signal tabClosed(int index, string tabId)
    signal closeOtherTabsRequested(int index)
    signal closeTabsToRightRequested(int index)
    signal closeAllTabsRequested()

    readonly property bool hasI18n: typeof i18n !== "undefined" && i18n !== null
    readonly property bool isEn: hasI18n && i18n.language === "en"
    readonly property int tabCount: tabsModel ? tabsModel.length : 0

    implicitHeight: 32
    implicitWidth: 1024
    color: Theme.surfaceMuted

    // Title in the current language where the dictionary knows the tab id,
    // else the title the tab was opened with.
    function titleFor(entry) {
        if (!entry)
            return ""
        if (hasI18n && i18n.language !== "" && entry.id) {
            var key = "tabs." + TabRules.titleKeyOf(String(entry.id))
            var text = i18n.t(key)
            if (text !== "" && text !== key)
                return text
        }
        return entry.title === undefined || entry.title === null ? "" : String(entry.title)
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Theme.border
    }

    // The current tab is always in view: after it changes, after tabs open
    // or close, when the strip narrows and when titles change (a language).
    function showCurrent() {
        if (root.currentIndex >= 0 && root.currentIndex < strip.count)
            strip.positionViewAtIndex(root.currentIndex, ListView.Contain)
    }
    onCurrentIndexChanged: showLater.restart()
    onTabCountChanged: showLater.restart()
    onWidthChanged: showLater.restart()

    // Once the strip has its delegates for the new tabs.
    Timer {
        id: showLater
        interval: 0
        onTriggered: root.showCurrent()
    }

    ListView {
        id: strip
        objectName: "tabStrip"
        anchors.fill: parent
        orientation: ListView.Horizontal
        spacing: 1
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        highlightFollowsCurrentItem: false
        onContentWidthChanged: showLater.restart()
        model: root.tabsModel

        delegate: Item {
            id: tabItem
            required property int index
            required property var modelData
            readonly property bool isCurrent: index === root.currentIndex
            readonly property bool closable: root.tabCount > 1
            readonly property string tabId: modelData && modelData.id ? String(modelData.id) : ""

            objectName: "tab_" + tabId
            width: tabContent.implicitWidth + 28
            height: 32

            Rectangle {
                anchors.fill: parent
                color: tabItem.isCurrent ? Theme.surface : (tabMouse.containsMouse ? Theme.borderLight : Theme.surfaceMuted)
                border.width: tabItem.isCurrent ? 1 : 0
                border.color: Theme.border
            }
            // Current tab: blue accent on top and a white bottom edge that merges
            // with the tab area; other tabs keep the bar's bottom line.
            Rectangle {
                visible: tabItem.isCurrent
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                height: 2
                color: Theme.primary
            }
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.leftMargin: tabItem.isCurrent ? 1 : 0
                anchors.rightMargin: tabItem.isCurrent ? 1 : 0
                height: 1
                color: tabItem.isCurrent ? Theme.surface : Theme.border
            }

            MouseArea {
                id: tabMouse
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                cursorShape: Qt.PointingHandCursor
                onClicked: function (mouse) {
                    root.tabSelected(tabItem.index, tabItem.tabId)
                    if (mouse.button === Qt.RightButton) {
                        tabContextMenu.targetIndex = tabItem.index
                        tabContextMenu.targetId = tabItem.tabId
                        tabContextMenu.popup(tabItem, mouse.x, mouse.y)
                    }
                }
            }

            Row {
                id: tabContent
                anchors.centerIn: parent
                spacing: 8

                Text {
                    id: tabTitle
                    objectName: "tabTitle"
                    textFormat: Text.PlainText
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.titleFor(tabItem.modelData)
                    font.pixelSize: Theme.fontSmall
                    font.weight: tabItem.isCurrent ? Font.DemiBold : Font.Normal
                    color: tabItem.isCurrent ? Theme.textStrong : Theme.textSubtle
                }

                Rectangle {
                    id: closeBtn
                    objectName: "tabCloseButton"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: tabItem.closable
                    width: 16
                    height: 16
                    radius: 8
                    color: closeMouse.containsMouse ? Theme.dangerSoft : "transparent"
                    VeskVectorIcon {
                        anchors.centerIn: parent
                        name: "close"
                        size: 8
                        color: closeMouse.containsMouse ? Theme.danger : Theme.textFaint
                    }
                    MouseArea {
                        id: closeMouse
                        anchors.fill: parent
                        hoverEnabled: true
                        acceptedButtons: Qt.LeftButton | Qt.RightButton
                        cursorShape: Qt.PointingHandCursor
                        onClicked: function (mouse) {
                            if (mouse.button === Qt.LeftButton)
                                root.tabClosed(tabItem.index, tabItem.tabId)
                        }
                    }
                }
            }
        }
    }

    VeskMenu {
        id: tabContextMenu
        objectName: "tabContextMenu"
        property int targetIndex: -1
        property string targetId: ""

        VeskMenuItem {
            objectName: "ctxCloseThis"
            text: Texts.tr(root.isEn, "Đóng tab này", "Close this tab")
            enabled: root.tabCount > 1
            onTriggered: {
                if (tabContextMenu.targetIndex >= 0)
                    root.tabClosed(tabContextMenu.targetIndex, tabContextMenu.targetId)
            }
        }
        VeskMenuItem {
            objectName: "ctxCloseOthers"
            text: Texts.tr(root.isEn, "Đóng các tab khác", "Close other tabs")
            enabled: root.tabCount > 1
            onTriggered: {
                if (tabContextMenu.targetIndex >= 0)
                    root.closeOtherTabsRequested(tabContextMenu.targetIndex)
            }
        }
        VeskMenuItem {
            objectName: "ctxCloseRight"
            text: Texts.tr(root.isEn, "Đóng các tab bên phải", "Close tabs to the right")
            enabled: tabContextMenu.targetIndex < root.tabCount - 1
            onTriggered: {
                if (tabContextMenu.targetIndex >= 0)
                    root.closeTabsToRightRequested(tabContextMenu.targetIndex)
            }
        }
        MenuSeparator {}
        VeskMenuItem {
            objectName: "ctxCloseAll"
            text: Texts.tr(root.isEn, "Đóng tất cả các tab", "Close all tabs")
            enabled: root.tabCount > 1
            onTriggered: root.closeAllTabsRequested()
        }
    }
}
