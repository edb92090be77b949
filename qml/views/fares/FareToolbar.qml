pragma ComponentBehavior: Bound
import QtQuick
import VeskVaroravudERP
import "farelogic.js" as Logic
import "../../common/text.js" as Texts

// Title, the two searches, the activity filter and the catalogue commands.
// New, Save and Delete exist for administrators only.
VeskViewToolbar {
    id: toolbar

    required property bool isAdmin
    required property bool canDelete
    required property string activityFilter
    readonly property alias codeQuery: codeBox.text
    readonly property string nameQuery: toolbar.searchText

    signal activityChosen(string key)
    signal newClicked()
    signal saveClicked()
    signal deleteClicked()
    signal refreshClicked()

    searchName: "fareNameSearchBox"
    searchInputName: "txtSearchName"
    searchHint: ["Tìm tên hoặc nhóm phí...", "Search name or group..."]
    searchMinWidth: 120
    searchMaxWidth: 180

    commands: [
        { name: "btnNewFare", vi: "+ Thêm mới", en: "+ New Fare", key: "F1", visible: toolbar.isAdmin,
          run: () => toolbar.newClicked() },
        { name: "btnSaveFare", vi: "Lưu", en: "Save", key: "F2", variant: "primary", visible: toolbar.isAdmin,
          run: () => toolbar.saveClicked() },
        { name: "btnDeleteFare", vi: "Xóa", en: "Delete", variant: "danger", visible: toolbar.isAdmin && toolbar.canDelete,
          run: () => toolbar.deleteClicked() },
        { name: "btnRefreshFares", vi: "Tải lại", en: "Refresh", key: "F5", run: () => toolbar.refreshClicked() }
    ]

    leading: [
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: Texts.tr(toolbar.isEn, "Quản lý Mã phí (Fare)", "Fare Management")
            font.pixelSize: Theme.fontBody
            font.bold: true
            color: Theme.textStrong
        },
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 1
            height: 22
            color: Theme.border
        },
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: Texts.tr(toolbar.isEn, "Mã:", "Code:")
            font.pixelSize: Theme.fontSmall
            color: Theme.textMuted
        },
        VeskSearchField {
            id: codeBox
            anchors.verticalCenter: parent.verticalCenter
            width: 85
            showsIcon: false
            inputName: "txtSearchCode"
            placeholder: "TRG, THC..."
        },
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: Texts.tr(toolbar.isEn, "Tên phí:", "Name:")
            font.pixelSize: Theme.fontSmall
            color: Theme.textMuted
        }
    ]

    trailing: [
        Repeater {
            model: Logic.ACTIVITY_CHOICES

            Rectangle {
                id: choice
                required property var modelData
                readonly property bool chosen: toolbar.activityFilter === modelData.key
                objectName: "activity_" + modelData.key
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                width: 62
                height: 26
                radius: 4
                color: chosen ? Theme.primaryNavy : Theme.surface
                border.width: 1
                border.color: chosen ? Theme.primaryNavy : Theme.border

                Text {
                    anchors.centerIn: parent
                    text: Texts.tr(toolbar.isEn, choice.modelData.vi, choice.modelData.en)
                    font.pixelSize: Theme.fontCaption
                    font.bold: true
                    color: choice.chosen ? Theme.surface : Theme.textMuted
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: toolbar.activityChosen(choice.modelData.key)
                }
            }
        },
        VeskWarningBadge {
            objectName: "viewOnlyBadge"
            anchors.verticalCenter: parent.verticalCenter
            visible: !toolbar.isAdmin
            text: Texts.tr(toolbar.isEn, "Chỉ xem (Chỉ ADMIN được thêm/sửa)", "View Only (Admin to edit)")
        }
    ]
}
