pragma ComponentBehavior: Bound
import QtQuick
import VeskVaroravudERP
import "../common/text.js" as Texts

// The sign-in screen shown while nobody is signed in.
Rectangle {
    id: root

    signal loginSuccessful()

    property string errorBannerText: ""
    // The sign-in ended while forms held unsaved typing: it was kept as
    // drafts, which come back after the same user signs in.
    property bool draftsKept: false
    readonly property string draftsNote: Texts.tr(root.isEn,
        "Dữ liệu đang nhập chưa lưu được giữ làm bản nháp; đăng nhập lại để tiếp tục.",
        "Unsaved typing was kept as drafts; sign in again to go on.")
    readonly property string bannerText: root.draftsKept && root.errorBannerText !== ""
                                         ? root.errorBannerText + "\n" + root.draftsNote
                                         : root.errorBannerText

    readonly property bool hasI18n: typeof i18n !== "undefined" && i18n !== null
    readonly property bool isEn: hasI18n && i18n.language === "en"
    readonly property bool hasAuth: typeof authService !== "undefined" && authService !== null

    color: Theme.textStrong

    function doLogin() {
        var user = txtUsername.text.trim()
        if (user === "") {
            errorBannerText = Texts.tr(isEn, "Vui lòng nhập tên đăng nhập.", "Please enter your username.")
            return
        }
        // Passwords are sent as typed: blanks are valid characters.
        if (txtPassword.text === "") {
            errorBannerText = Texts.tr(isEn, "Vui lòng nhập mật khẩu.", "Please enter your password.")
            return
        }
        errorBannerText = ""
        if (hasAuth)
            authService.login(user, txtPassword.text)
    }

    Component.onCompleted: {
        if (root.hasAuth && authService.signOutMessage !== "")
            root.errorBannerText = authService.signOutMessage
    }

    Connections {
        target: root.hasAuth ? authService : null
        function onLoginFailed(errorMessage) {
            root.errorBannerText = errorMessage
        }
        // The backend ended the sign-in: say why, once, on the sign-in screen.
        function onSignOutMessageChanged() {
            if (authService.signOutMessage !== "")
                root.errorBannerText = authService.signOutMessage
        }
        function onLoginSucceeded() {
            root.errorBannerText = ""
            root.draftsKept = false
            txtPassword.text = ""
            root.loginSuccessful()
        }
    }

    // Grid backdrop: 1-px lines every 40 px at 15 % over the backdrop colour
    // (where two cross, the second line covers the first), tiled from one
    // 40-px cell in bands one cell high. The software renderer spreads any
    // fill taller than about a hundred rows over a pool of threads, which
    // the fifty-odd full-height lines (or one full-height tile) made it start
    // before the first frame.
    Column {
        objectName: "loginGrid"
        Repeater {
            model: Math.ceil(root.height / 40)
            delegate: Image {
                required property int index
                width: root.width
                height: Math.min(40, root.height - index * 40)
                fillMode: Image.Tile
                horizontalAlignment: Image.AlignLeft
                verticalAlignment: Image.AlignTop
                source: "qrc:/VeskVaroravudERP/resources/login-grid.png"
            }
        }
    }

    // Swallow clicks on the backdrop so nothing beneath the screen reacts.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    Rectangle {
        id: langSwitch
        objectName: "loginLangSwitch"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 16
        anchors.rightMargin: 16
        width: 76
        height: 28
        radius: 14
        color: Theme.textDark
        border.width: 1
        border.color: Theme.text
        Text {
            objectName: "loginLangLabel"
            anchors.centerIn: parent
            text: (root.hasI18n ? i18n.language : "vi").toUpperCase()
            font.pixelSize: Theme.fontSmall
            font.bold: true
            color: Theme.surfaceAlt
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: {
                if (root.hasI18n)
                    i18n.toggleLanguage()
            }
        }
    }

    Rectangle {
        id: loginCard
        objectName: "loginCard"
        anchors.centerIn: parent
        width: 420
        height: cardColumn.implicitHeight + 48
        radius: 8
        color: Theme.surface
        border.width: 1
        border.color: Theme.borderLight

        Column {
            id: cardColumn
            anchors.centerIn: parent
            width: loginCard.width - 48
            spacing: 16

            Item {
                width: parent.width
                height: 60
                Image {
                    anchors.centerIn: parent
                    width: 220
                    height: 60
                    source: "qrc:/VeskVaroravudERP/resources/logo.png"
                    fillMode: Image.PreserveAspectFit
                    smooth: true
                }
            }

            Text {
                id: versionLine
                objectName: "versionLine"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "Phiên bản: " + ((typeof updateService !== "undefined" && updateService !== null)
                                       ? updateService.currentVersion : "")
                font.pixelSize: Theme.fontCaption
                color: Theme.textSubtle
            }

            Rectangle {
                width: parent.width
                height: 1
                color: Theme.surfaceMuted
            }

            Text {
                id: loginTitle
                objectName: "loginTitle"
                width: parent.width
                text: Texts.translate(i18n, "auth.loginTitle")
                font.pixelSize: Theme.fontBody
                font.weight: Font.DemiBold
                color: Theme.textDark
                wrapMode: Text.WordWrap
            }

            // Built the first time there is a message, so the first frame
            // does not pay for a banner it does not show.
            Loader {
                id: errorBanner
                objectName: "errorBanner"
                visible: root.errorBannerText !== ""
                active: visible || errorBannerBuilt
                width: parent.width
                property bool errorBannerBuilt: false
                onLoaded: errorBannerBuilt = true
                source: "login/LoginErrorBanner.qml"
            }

            Binding {
                target: errorBanner.item
                property: "message"
                value: root.bannerText
                when: errorBanner.status === Loader.Ready
            }

            VeskInput {
                id: txtUsername
                objectName: "txtUsername"
                width: parent.width
                label: Texts.translate(i18n, "auth.username")
                placeholder: Texts.translate(i18n, "auth.usernamePlaceholder")
                required: true
                isUsername: true
                onAccepted: txtPassword.forceActiveFocus()
            }

            VeskInput {
                id: txtPassword
                objectName: "txtPassword"
                width: parent.width
                label: Texts.translate(i18n, "auth.password")
                placeholder: Texts.translate(i18n, "auth.passwordPlaceholder")
                required: true
                isPassword: true
                // Enter signs in here.
                enterMovesOn: false
                onAccepted: root.doLogin()
            }

            VeskButton {
                id: btnSubmit
                objectName: "btnSubmit"
                width: parent.width
                buttonHeight: 36
                variant: "primary"
                text: Texts.translate(i18n, "auth.loginButton")
                loading: typeof apiClient !== "undefined" && apiClient !== null && apiClient.isLoading
                onClicked: root.doLogin()
            }

            Text {
                objectName: "footerDesc"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: Texts.translate(i18n, "auth.footerDesc")
                font.pixelSize: Theme.fontCaption
                color: Theme.textFaint
                wrapMode: Text.WordWrap
            }
        }
    }
}
