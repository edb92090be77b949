pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "../../common/text.js" as Texts

// The detail form of one record beside a list: a title and a mode badge, a
// notice line, the inputs of a field table, what the view adds below them
// (its default content: a status box, a choice) and the reset and save
// buttons. All it shows is in the form session; it reports only clicks.
Flickable {
    id: form

    required property bool isEn
    required property FormSession session
    required property var fields
    // Titles and save labels of the two modes: [vi, en].
    required property var newTitle
    required property var editTitle
    required property var createLabel
    required property var saveLabel
    property bool isNew: form.session.isNew || form.session.recordId === ""
    property string notice: ""
    property bool noticeIsError: false
    property bool showCollapse: false
    // objectNames the views' tests and the walkthrough know.
    property string titleName: "formTitle"
    property string badgeName: "modeBadge"
    property string resetName: "btnFormReset"
    property string saveName: "btnFormSave"
    default property alias extraContent: extra.data
    readonly property alias fieldForm: fieldForm

    signal collapseClicked()
    signal resetClicked()
    signal saveClicked()

    contentWidth: width
    contentHeight: column.implicitHeight + 28
    clip: true
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    Column {
        id: column
        x: 14
        y: 14
        width: Math.max(0, form.width - 28)
        spacing: 12

        Item {
            width: column.width
            height: 24

            Text {
                objectName: form.titleName
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: form.isNew ? Texts.tr(form.isEn, form.newTitle[0], form.newTitle[1])
                                 : Texts.tr(form.isEn, form.editTitle[0], form.editTitle[1])
                font.pixelSize: 13
                font.bold: true
                color: Theme.textStrong
            }

            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8

                Rectangle {
                    objectName: form.badgeName
                    anchors.verticalCenter: parent.verticalCenter
                    width: badgeText.implicitWidth + 12
                    height: 20
                    radius: 3
                    color: form.isNew ? Theme.surfaceDark : Theme.primary

                    Text {
                        id: badgeText
                        anchors.centerIn: parent
                        text: form.isNew ? Texts.tr(form.isEn, "TẠO MỚI", "CREATE NEW")
                                         : Texts.tr(form.isEn, "CHỈNH SỬA", "EDIT MODE")
                        font.pixelSize: 10
                        font.bold: true
                        color: Theme.textOnDark
                    }
                }

                Rectangle {
                    objectName: "collapseButton"
                    visible: form.showCollapse
                    anchors.verticalCenter: parent.verticalCenter
                    width: 20
                    height: 20
                    radius: 3
                    border.width: 1
                    border.color: Theme.border
                    color: collapseMouse.containsMouse ? Theme.surfaceMuted : Theme.surface

                    VeskVectorIcon {
                        anchors.centerIn: parent
                        name: "chevron-right"
                        size: 10
                        color: Theme.textMuted
                    }

                    MouseArea {
                        id: collapseMouse
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: form.collapseClicked()
                    }
                }
            }
        }

        Rectangle {
            width: column.width
            height: 1
            color: Theme.borderLight
        }

        Text {
            objectName: "noticeLine"
            width: column.width
            visible: form.notice !== ""
            text: form.notice
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 11
            font.bold: true
            color: form.noticeIsError ? Theme.dangerDeep : Theme.primaryDeep
        }

        VeskFieldForm {
            id: fieldForm
            width: column.width
            isEn: form.isEn
            session: form.session
            fields: form.fields
        }

        Column {
            id: extra
            width: column.width
            spacing: 8
        }

        Item {
            width: column.width
            height: 32

            VeskButton {
                objectName: form.resetName
                anchors.left: parent.left
                text: Texts.tr(form.isEn, "Hủy / Làm mới", "Cancel / Reset")
                variant: "secondary"
                buttonHeight: 32
                onClicked: form.resetClicked()
            }
            VeskButton {
                objectName: form.saveName
                anchors.right: parent.right
                text: form.isNew ? Texts.tr(form.isEn, form.createLabel[0], form.createLabel[1])
                                 : Texts.tr(form.isEn, form.saveLabel[0], form.saveLabel[1])
                shortcut: "F2"
                // The toolbar's Save carries the key: one press, one save.
                shortcutEnabled: false
                variant: "dark"
                buttonHeight: 32
                onClicked: form.saveClicked()
            }
        }

        Item {
            width: 1
            height: 16
        }
    }
}
