pragma ComponentBehavior: Bound
import QtQuick
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "../../common/text.js" as Texts

// The detail form of one record beside a list: a title and a mode badge, a
// notice line, the inputs of a field table, what the view adds below them
// (its default content: a status box, a choice) and the reset and save
// buttons. All it shows is in the form session; it reports only clicks.
VeskScrollColumn {
    id: form

    required property bool isEn
    required property FormSession session
    required property var fields
    // Titles and save labels of the two modes: [vi, en].
    required property var newTitle
    required property var editTitle
    required property var createLabel
    required property var saveLabel
    property bool isNew: form.session.isNew || (form.session.recordId === "" && !form.session.readOnly)
    property string notice: ""
    property bool noticeIsError: false
    property bool showCollapse: false
    // False: the user's role may not store this record; no save is offered.
    property bool saveOffered: true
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

    VeskFormHeader {
        width: form.columnWidth
        title: form.isNew ? Texts.tr(form.isEn, form.newTitle[0], form.newTitle[1])
                          : Texts.tr(form.isEn, form.editTitle[0], form.editTitle[1])
        isNew: form.isNew
        badgeText: form.isNew ? Texts.tr(form.isEn, "TẠO MỚI", "CREATE NEW")
                              : Texts.tr(form.isEn, "CHỈNH SỬA", "EDIT MODE")
        titleName: form.titleName
        badgeName: form.badgeName
        showCollapse: form.showCollapse
        onCollapseClicked: form.collapseClicked()
    }

    Rectangle {
        width: form.columnWidth
        height: 1
        color: Theme.borderLight
    }

    VeskDraftLine {
        width: form.columnWidth
        isEn: form.isEn
        session: form.session
        labels: {
            const out = {}
            for (const f of form.fields)
                out[f.name] = [f.vi, f.en]
            return out
        }
        onSaveClicked: form.saveClicked()
    }

    Text {
        objectName: "noticeLine"
        width: form.columnWidth
        // A record without a usable id says so before anything else.
        visible: form.notice !== "" || form.session.readOnly
        text: form.session.readOnly ? Texts.translate(i18n, "common.noUsableId") : form.notice
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: Theme.fontSmall
        font.bold: true
        color: form.noticeIsError || form.session.readOnly ? Theme.dangerDeep : Theme.primaryDeep
    }

    VeskFieldForm {
        id: fieldForm
        width: form.columnWidth
        isEn: form.isEn
        session: form.session
        fields: form.fields
        readOnly: form.session.readOnly
    }

    Column {
        id: extra
        width: form.columnWidth
        spacing: 8
    }

    Item {
        width: form.columnWidth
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
            visible: form.saveOffered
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
