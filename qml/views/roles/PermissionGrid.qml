pragma ComponentBehavior: Bound
import QtQuick
import VeskVaroravudERP
import "../../common/text.js" as Texts

// The grid box: header band, then one row per module with five toggles.
Rectangle {
    id: grid

    required property bool isEn
    required property var matrix

    signal toggleRequested(int rowIdx, string field)

    // One flag cell. A click only asks: the box follows the grid it is bound to.
    // The first cell of a row: the module's name, beside the flag columns.
    component ModuleCell: Text {
        width: parent.width - 400
        height: parent.height
        verticalAlignment: Text.AlignVCenter
    }

    component PermToggle: Item {
        id: toggle
        property bool checked: false
        signal toggled()
        width: 80
        height: parent ? parent.height : 32

        Rectangle {
            anchors.centerIn: parent
            width: 18
            height: 18
            radius: 3
            border.width: 1
            color: toggle.checked ? Theme.primary : Theme.surface
            border.color: toggle.checked ? Theme.primary : Theme.border
            VeskVectorIcon {
                anchors.centerIn: parent
                visible: toggle.checked
                name: "check"
                size: 10
                color: Theme.surface
            }
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: toggle.toggled()
        }
    }

    readonly property var flagNames: ["canView", "canCreate", "canEdit", "canDelete", "canExport"]
    readonly property var headers: Texts.tr(grid.isEn, ["XEM", "THÊM", "SỬA", "XÓA", "XUẤT"],
                                            ["VIEW", "CREATE", "EDIT", "DELETE", "EXPORT"])

    height: 220
    radius: 4
    color: Theme.surface
    border.width: 1
    border.color: Theme.border
    clip: true

    Column {
        anchors.fill: parent
        anchors.margins: 1

        Rectangle {
            width: parent.width
            height: 32
            color: Theme.surfaceMuted
            Row {
                anchors.fill: parent
                ModuleCell {
                    text: Texts.tr(grid.isEn, "  PHÂN HỆ NGHIỆP VỤ", "  BUSINESS MODULE")
                    font.pixelSize: Theme.fontCaption
                    font.bold: true
                    color: Theme.textMuted
                }
                Repeater {
                    model: grid.headers
                    delegate: Text {
                        required property var modelData
                        width: 80
                        height: 32
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: modelData
                        font.pixelSize: Theme.fontCaption
                        font.bold: true
                        color: Theme.textMuted
                    }
                }
            }
        }

        Repeater {
            model: grid.matrix
            delegate: Rectangle {
                id: matrixRow
                required property var modelData
                required property int index
                objectName: "permRow_" + matrixRow.modelData.module
                width: parent.width
                height: 44
                color: matrixRow.index % 2 === 0 ? Theme.surface : Theme.surfaceAlt
                border.width: 1
                border.color: Theme.surfaceMuted

                Row {
                    anchors.fill: parent
                    ModuleCell {
                        text: "  " + matrixRow.modelData.name
                        font.pixelSize: Theme.fontSmall
                        font.weight: Font.Medium
                        color: Theme.textDark
                        elide: Text.ElideRight
                    }
                    Repeater {
                        model: grid.flagNames
                        delegate: PermToggle {
                            required property var modelData
                            objectName: "perm_" + matrixRow.modelData.module + "_" + modelData
                            checked: matrixRow.modelData[modelData] === true
                            onToggled: grid.toggleRequested(matrixRow.index, modelData)
                        }
                    }
                }
            }
        }
    }
}
