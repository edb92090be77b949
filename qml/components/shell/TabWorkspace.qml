pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import VeskVaroravudERP.Core

// The signed-in workspace: ribbon, loading strip, tab bar, the tab area that
// owns the views, and the status bar. The window keeps the tabs and every rule
// about them; this column shows its list and index and sends each request
// back up as a signal. The window loads it by file at the first sign-in, so
// the sign-in screen shows without loading any of these types first.
ColumnLayout {
    id: workspace

    // The window's open tabs ({id, title}) in display order, and the shown one.
    property var openTabs: []
    property int currentTabIndex: 0
    // View file of each tab id; any other id loads the fallback view.
    property var viewUrls: ({})
    property url fallbackViewUrl

    signal openTabRequested(string tabId, string title)
    signal changePasswordRequested()
    signal logoutRequested()
    signal tabSelected(int index)
    signal tabCloseRequested(int index)
    signal closeOtherTabsRequested(int index)
    signal closeTabsToRightRequested(int index)
    signal closeAllTabsRequested()

    // Ids of the open tabs; a view whose tab has just been closed stops
    // loading at once, before its loader is torn down.
    readonly property var openTabIds: (openTabs || []).map(t => String(t.id))

    spacing: 0

    function closeAllMenus() {
        topMenu.closeAllMenus()
    }

    // The view built for a tab, or null (not open, or not built yet).
    function viewOf(tabId) {
        for (let i = 0; i < tabViews.count; ++i) {
            const loader = tabViews.itemAt(i) as Loader
            if (loader && loader.objectName === "tabView_" + tabId)
                return loader.item
        }
        return null
    }

    function viewUrlFor(tabId) {
        return viewUrls.hasOwnProperty(tabId) ? viewUrls[tabId] : fallbackViewUrl
    }

    // The tab area is fed from this model, updated row by row from the tab
    // list, so that tabs which stay open keep their loaded views (and whatever
    // the user typed in them) when other tabs open or close.
    KeyedRowModel {
        id: tabModel
        keyRole: "tabId"
    }

    function syncTabModel() {
        tabModel.replace((openTabs || []).map(t => ({ tabId: String(t.id) })))
    }

    onOpenTabsChanged: syncTabModel()
    Component.onCompleted: syncTabModel()

    TopMenuBar {
        id: topMenu
        objectName: "topMenu"
        Layout.fillWidth: true
        Layout.preferredHeight: 40
        onOpenTabRequested: (tabId, title) => workspace.openTabRequested(tabId, title)
        onChangePasswordRequested: workspace.changePasswordRequested()
        onLogoutRequested: workspace.logoutRequested()
    }

    GlobalLoadingBar {
        id: loadingBar
        objectName: "loadingBar"
        z: 1
        Layout.fillWidth: true
        Layout.preferredHeight: 0
    }

    MdiTabBar {
        id: mdiTabs
        objectName: "mdiTabs"
        Layout.fillWidth: true
        Layout.preferredHeight: 32
        tabsModel: workspace.openTabs
        currentIndex: workspace.currentTabIndex
        onTabSelected: (index, tabId) => workspace.tabSelected(index)
        onTabClosed: (index, tabId) => workspace.tabCloseRequested(index)
        onCloseOtherTabsRequested: index => workspace.closeOtherTabsRequested(index)
        onCloseTabsToRightRequested: index => workspace.closeTabsToRightRequested(index)
        onCloseAllTabsRequested: workspace.closeAllTabsRequested()
    }

    Item {
        id: tabArea
        objectName: "tabArea"
        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true

        Repeater {
            id: tabViews
            model: tabModel

            delegate: Loader {
                id: tabLoader
                required property int index
                required property string tabId
                readonly property bool isCurrent: index === workspace.currentTabIndex
                readonly property bool stillOpen: workspace.openTabIds.indexOf(tabId) >= 0
                // Once a view has been built it stays until its tab closes;
                // an unfinished load is dropped when the user moves on.
                property bool viewReady: false

                objectName: "tabView_" + tabId
                x: 0
                y: 0
                width: tabArea.width
                height: tabArea.height
                visible: isCurrent
                asynchronous: true
                active: stillOpen && (isCurrent || viewReady)
                source: workspace.viewUrlFor(tabId)
                onStatusChanged: {
                    if (status === Loader.Ready)
                        viewReady = true
                    else if (status === Loader.Error)
                        console.warn("[Shell] Cannot load the view of tab:", tabId)
                }
            }
        }
    }

    StatusBar {
        id: statusBar
        objectName: "statusBar"
        Layout.fillWidth: true
        Layout.preferredHeight: 24

        // In the status bar's middle, so it never covers a view's field.
        FileNotice {
            objectName: "fileNotice"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.verticalCenter: parent.verticalCenter
            maxWidth: Math.max(0, statusBar.width - 2 * 260)
        }
    }
}
