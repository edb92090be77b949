import QtQuick
import QtQuick.Controls
import QtTest
import VeskVaroravudERP

// A look at the kit, not a check: renders every button variant and state,
// every icon and the input field's states, opens a menu, and saves the
// window as "kit_gallery.png" in the working directory. Run it by hand:
//   vesk_qml_tests -input tools/gallery/tst_gallery.qml
Rectangle {
    id: root
    width: 1100
    height: 760
    color: "#f8fafc"

    readonly property var variants: ["primary", "secondary", "danger", "outline", "dark"]

    Column {
        x: 16
        y: 16
        spacing: 14

        Text { text: "Buttons: rest, shortcut, loading, disabled, disabled+loading, enabled=false"; font.pixelSize: 12; color: "#475569" }
        Repeater {
            model: root.variants
            Row {
                required property string modelData
                spacing: 10
                Text { width: 70; text: parent.modelData; font.pixelSize: 11; anchors.verticalCenter: parent.verticalCenter }
                VeskButton { variant: parent.modelData; text: "Lưu" }
                VeskButton { variant: parent.modelData; text: "Lưu"; shortcut: "F2" }
                VeskButton { variant: parent.modelData; text: "Lưu"; shortcut: "F2"; loading: true }
                VeskButton { variant: parent.modelData; text: "Lưu"; shortcut: "F2"; disabled: true }
                VeskButton { variant: parent.modelData; text: "Lưu"; disabled: true; loading: true }
                VeskButton { variant: parent.modelData; text: "Xuất"; shortcut: "F4"; enabled: false }
                VeskButton { variant: parent.modelData; text: "22 px"; shortcut: "F5"; buttonHeight: 22 }
                VeskButton { variant: parent.modelData; text: "36 px"; buttonHeight: 36 }
                VeskButton { variant: parent.modelData; text: "Narrow content"; shortcut: "F1"; width: 60 }
                VeskButton { variant: parent.modelData }
            }
        }

        Text { text: "Icons at 24 px (grey), 14 px (blue), 8 px; filter filled"; font.pixelSize: 12; color: "#475569" }
        Row {
            spacing: 12
            Repeater {
                model: ["search", "close", "chevron-left", "chevron-right", "chevron-down", "chevron-up",
                        "check", "key", "logout", "update", "user", "database", "api", "filter", "excel"]
                Column {
                    id: iconCell
                    required property string modelData
                    spacing: 4
                    Rectangle {
                        width: 26; height: 26; color: "#ffffff"; border.color: "#e2e8f0"
                        VeskVectorIcon { anchors.centerIn: parent; name: iconCell.modelData; size: 24 }
                    }
                    VeskVectorIcon { name: parent.modelData; color: "#2563eb" }
                    VeskVectorIcon { name: parent.modelData; size: 8; color: "#0f172a" }
                    Text { text: parent.modelData; font.pixelSize: 8 }
                }
            }
            VeskVectorIcon { name: "filter"; filled: true; size: 24; color: "#2563eb" }
            VeskVectorIcon { name: "filter"; filled: true; size: 11; color: "#2563eb" }
            VeskVectorIcon { name: "folder"; size: 24 }
        }

        Row {
            spacing: 16
            Column {
                spacing: 10
                VeskInput { width: 260; label: "Tên đăng nhập"; required: true; isUsername: true; text: "nguyenvan.a"; helpText: "Chỉ chữ thường, số, . _ -" }
                VeskInput { width: 260; label: "Mật khẩu"; required: true; isPassword: true; text: "secret" }
                VeskInput { width: 260; label: "Mật khẩu (hiện)"; isPassword: true; showPassword: true; text: "secret" }
            }
            Column {
                spacing: 10
                VeskInput { id: focusedInput; width: 260; label: "Focused"; placeholder: "Nhập..." }
                VeskInput { width: 260; label: "Error"; text: "x"; errorText: "Giá trị không hợp lệ, vui lòng nhập lại"; helpText: "hidden help" }
                VeskInput { width: 260; label: "Read only"; readOnly: true; text: "ADMIN" }
                VeskInput { width: 260; placeholder: "No label, required ignored"; required: true }
            }
            Item {
                width: 260; height: 200
                VeskMenu {
                    id: menu
                    Action { text: "Action entry" }
                    Action { text: "Disabled action"; enabled: false }
                    MenuSeparator {}
                    MenuItem { text: "Declared MenuItem" }
                }
            }
        }
    }

    TestCase {
        name: "Gallery"
        when: windowShown

        function test_render() {
            focusedInput.forceActiveFocus()
            menu.popup(menu.parent, 0, 0)
            menu.currentIndex = 0
            wait(400)
            const img = grabImage(root)
            img.save("kit_gallery.png")
            menu.close()
        }
    }
}
