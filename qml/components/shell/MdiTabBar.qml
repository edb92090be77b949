import QtQuick
import QtQuick.Controls
import "../kit"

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
    color: "#f1f5f9"

    // Title in the current language where the dictionary knows the tab id,
    // else the title the tab was opened with.
    function titleFor(entry) {
        if (!entry)
            return ""
        if (hasI18n && i18n.language !== "" && entry.id) {
            var key = "tabs." + entry.id
            var text = i18n.t(key)
            if (text !== "" && text !== key)
                return text
        }
        return entry.title === undefined || entry.title === null ? "" : String(entry.title)
    }

    component StyledMenuItem: MenuItem {
        id: styled
        implicitHeight: 28
        background: Rectangle {
            color: styled.highlighted ? "#f1f5f9" : "transparent"
        }
        contentItem: Text {
            textFormat: Text.PlainText
            leftPadding: 6
            text: styled.text
            font.pixelSize: 11
            verticalAlignment: Text.AlignVCenter
            color: !styled.enabled ? "#94a3b8" : (styled.highlighted ? "#0f172a" : "#1e293b")
        }
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: "#cbd5e1"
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
                color: tabItem.isCurrent ? "#ffffff" : (tabMouse.containsMouse ? "#e2e8f0" : "#f1f5f9")
                border.width: tabItem.isCurrent ? 1 : 0
                border.color: "#cbd5e1"
            }
            // Current tab: blue accent on top and a white bottom edge that merges
            // with the tab area; other tabs keep the bar's bottom line.
            Rectangle {
                visible: tabItem.isCurrent
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                height: 2
                color: "#2563eb"
            }
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.leftMargin: tabItem.isCurrent ? 1 : 0
                anchors.rightMargin: tabItem.isCurrent ? 1 : 0
                height: 1
                color: tabItem.isCurrent ? "#ffffff" : "#cbd5e1"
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
                    font.pixelSize: 11
                    font.weight: tabItem.isCurrent ? Font.DemiBold : Font.Normal
                    color: tabItem.isCurrent ? "#0f172a" : "#64748b"
                }

                Rectangle {
                    id: closeBtn
                    objectName: "tabCloseButton"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: tabItem.closable
                    width: 16
                    height: 16
                    radius: 8
                    color: closeMouse.containsMouse ? "#fee2e2" : "transparent"
                    VeskVectorIcon {
                        anchors.centerIn: parent
                        name: "close"
                        size: 8
                        color: closeMouse.containsMouse ? "#dc2626" : "#94a3b8"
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

        StyledMenuItem {
            objectName: "ctxCloseThis"
            text: root.isEn ? "Close this tab" : "Đóng tab này"
            enabled: root.tabCount > 1
            onTriggered: {
                if (tabContextMenu.targetIndex >= 0)
                    root.tabClosed(tabContextMenu.targetIndex, tabContextMenu.targetId)
            }
        }
        StyledMenuItem {
            objectName: "ctxCloseOthers"
            text: root.isEn ? "Close other tabs" : "Đóng các tab khác"
            enabled: root.tabCount > 1
            onTriggered: {
                if (tabContextMenu.targetIndex >= 0)
                    root.closeOtherTabsRequested(tabContextMenu.targetIndex)
            }
        }
        StyledMenuItem {
            objectName: "ctxCloseRight"
            text: root.isEn ? "Close tabs to the right" : "Đóng các tab bên phải"
            enabled: tabContextMenu.targetIndex < root.tabCount - 1
            onTriggered: {
                if (tabContextMenu.targetIndex >= 0)
                    root.closeTabsToRightRequested(tabContextMenu.targetIndex)
            }
        }
        MenuSeparator {}
        StyledMenuItem {
            objectName: "ctxCloseAll"
            text: root.isEn ? "Close all tabs" : "Đóng tất cả các tab"
            enabled: root.tabCount > 1
            onTriggered: root.closeAllTabsRequested()
        }
    }
}
