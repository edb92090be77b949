import QtQuick
import QtQuick.Controls
import VeskVaroravudERP
import VeskVaroravudERP.Core
import "farelogic.js" as Logic
import "../../common/text.js" as Texts

// The fare's detail form: header with the activity badge, the status
// banner, the inputs and the record's history. Read only for non-admins.
VeskStillPanel {
    id: form

    required property bool isEn
    required property bool isAdmin
    required property bool isNew
    // A saved fare is shown (not a new one): the history box shows.
    required property bool hasRecord
    required property var record
    required property var values
    required property string statusMsg
    required property bool statusIsError
    required property FormSession session

    signal fieldEdited(string field, var value)
    // The draft line's Save: the view's own save.
    signal saveClicked()

    function focusCode() {
        codeField.forceActiveFocus()
    }

    readonly property var info: Logic.recordInfo(form.record)

    color: Theme.surfaceAlt

    VeskScrollColumn {
        id: column
        anchors.fill: parent
        padding: 16

        Item {
            width: column.columnWidth
            height: 24

            Text {
                objectName: "fareFormTitle"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: form.isNew ? (Texts.tr(form.isEn, "Thêm mới Mã Fare", "Create New Fare Code"))
                                 : (Texts.tr(form.isEn, "Thông tin chi tiết Mã Fare", "Fare Details"))
                font.pixelSize: Theme.fontHeading
                font.bold: true
                color: Theme.textStrong
            }
            Rectangle {
                objectName: "activityBadge"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: activityText.implicitWidth + 14
                height: 22
                radius: 4
                color: chkActive.checked ? Theme.successSoft : Theme.dangerSoft

                Text {
                    id: activityText
                    anchors.centerIn: parent
                    text: chkActive.checked ? "ACTIVE" : "INACTIVE"
                    font.pixelSize: Theme.fontCaption
                    font.bold: true
                    color: chkActive.checked ? Theme.successText : Theme.dangerText
                }
            }
        }

        VeskDraftLine {
            id: draftLine
            width: column.columnWidth
            isEn: form.isEn
            session: form.session
            labels: Logic.FIELD_LABELS
            onSaveClicked: form.saveClicked()
        }

        Rectangle {
            objectName: "fareBanner"
            width: column.columnWidth
            height: 32
            radius: 4
            visible: form.statusMsg !== ""
            border.width: 1
            color: form.statusIsError ? Theme.dangerSoft : Theme.successSoft
            border.color: form.statusIsError ? Theme.dangerLine : Theme.successLine

            Text {
                objectName: "fareBannerText"
                anchors.fill: parent
                anchors.leftMargin: 10
                anchors.rightMargin: 10
                verticalAlignment: Text.AlignVCenter
                text: form.statusMsg
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: Theme.fontSmall
                font.bold: true
                color: form.statusIsError ? Theme.dangerText : Theme.successText
            }
        }

        Row {
            width: column.columnWidth
            spacing: 10

            FareField {
                id: codeField
                width: Math.min(150, (column.columnWidth - 20) / 3)
                fieldName: "txtFareCode"; values: form.values; editable: form.isAdmin
                marked: form.session.changedOnServer; markedText: draftLine.markText
                label: Texts.tr(form.isEn, "Mã Fare", "Fare Code")
                placeholder: "TRG, THC..."
                required: true
                onEdited: (f, t) => form.fieldEdited(f, t)
            }
            FareField {
                id: sortField
                width: Math.min(100, (column.columnWidth - 20) / 3)
                fieldName: "txtSort"; values: form.values; editable: form.isAdmin
                marked: form.session.changedOnServer; markedText: draftLine.markText
                label: "Sort"
                placeholder: "Z01"
                onEdited: (f, t) => form.fieldEdited(f, t)
            }
            Column {
                width: Math.max(0, column.columnWidth - 20 - codeField.width - sortField.width)
                spacing: 4

                Text {
                    text: Texts.tr(form.isEn, "Trạng thái", "Activity")
                    font.pixelSize: Theme.fontLabel
                    font.weight: Font.DemiBold
                    color: Theme.textDark
                }
                CheckBox {
                    id: chkActive
                    objectName: "chkActive"
                    padding: 0
                    enabled: form.isAdmin
                    checked: form.values.chkActive !== false
                    text: checked ? "Active (Y)" : "Inactive (N)"
                    font.pixelSize: Theme.fontSmall
                    onToggled: form.fieldEdited("chkActive", checked)
                }
            }
        }

        Row {
            width: column.columnWidth
            spacing: 10

            FareField {
                width: Math.floor((column.columnWidth - 10) / 2)
                fieldName: "txtGroup"; values: form.values; editable: form.isAdmin
                marked: form.session.changedOnServer; markedText: draftLine.markText
                label: "Group"
                placeholder: "Local Charge, Freight Charge, Customs..."
                onEdited: (f, t) => form.fieldEdited(f, t)
            }
            FareField {
                width: Math.floor((column.columnWidth - 10) / 2)
                fieldName: "txtSubGroup"; values: form.values; editable: form.isAdmin
                marked: form.session.changedOnServer; markedText: draftLine.markText
                label: "Sub Group"
                placeholder: "Sea/Air-FRT..."
                onEdited: (f, t) => form.fieldEdited(f, t)
            }
        }

        FareField {
            width: column.columnWidth
            fieldName: "txtFareName"; values: form.values; editable: form.isAdmin
            marked: form.session.changedOnServer; markedText: draftLine.markText
            label: Texts.tr(form.isEn, "Tên phí tiếng Anh (Fare Name)", "Fare Name (English)")
            placeholder: "TRUCKING CHARGE"
            required: true
            onEdited: (f, t) => form.fieldEdited(f, t)
        }
        FareField {
            width: column.columnWidth
            fieldName: "txtLocalName"; values: form.values; editable: form.isAdmin
            marked: form.session.changedOnServer; markedText: draftLine.markText
            label: Texts.tr(form.isEn, "Tên tiếng Việt (Local Name)", "Local Name (Vietnamese)")
            placeholder: "CƯỚC VẬN CHUYỂN"
            onEdited: (f, t) => form.fieldEdited(f, t)
        }

        FareDefaultsRow {
            width: column.columnWidth
            values: form.values
            editable: form.isAdmin
            marked: form.session.changedOnServer
            markedText: draftLine.markText
            onEdited: (f, t) => form.fieldEdited(f, t)
        }

        FareField {
            width: column.columnWidth
            fieldName: "txtRemark"; values: form.values; editable: form.isAdmin
            marked: form.session.changedOnServer; markedText: draftLine.markText
            label: Texts.tr(form.isEn, "Ghi chú (Remark)", "Remark")
            placeholder: Texts.tr(form.isEn, "Ghi chú thêm...", "Optional notes...")
            onEdited: (f, t) => form.fieldEdited(f, t)
        }

        Rectangle {
            objectName: "recordInfo"
            width: column.columnWidth
            height: 48
            visible: form.hasRecord
            color: Theme.surface
            radius: 4
            border.width: 1
            border.color: Theme.borderLight

            Row {
                anchors.left: parent.left
                anchors.leftMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                spacing: 16

                Text {
                    objectName: "infoCreator"
                    text: form.info.creator
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.fontCaption
                    color: Theme.textSubtle
                }
                Text {
                    objectName: "infoModifier"
                    text: form.info.modifier
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.fontCaption
                    color: Theme.textSubtle
                }
                Text {
                    objectName: "infoModified"
                    text: form.info.modified
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.fontCaption
                    color: Theme.textSubtle
                }
            }
        }
    }
}
