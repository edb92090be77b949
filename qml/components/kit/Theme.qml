pragma Singleton
import QtQuick

// The program's colours and sizes by role, so that views name what a colour
// is for instead of repeating its value. A style object, not a service.
// One role per value: "surface" is also the text and icons on dark or
// coloured fills, "textStrong" also the dark bars and the pressed ribbon
// group, "primary" also the focus ring. scripts/colours (the CTest entry
// "colour_literals") fails on a colour written anywhere else and on two
// roles of the same value.
QtObject {
    // Surfaces
    readonly property color surface: "#ffffff"
    readonly property color surfaceAlt: "#f8fafc"
    readonly property color surfaceMuted: "#f1f5f9"
    readonly property color selection: "#eff6ff"
    readonly property color selectionStrong: "#dbeafe"
    readonly property color surfaceStripe: "#fbfcfd"
    readonly property color veil: "#800f172a"
    readonly property color veilStrong: "#b30f172a"
    // Key badges and rings drawn over a coloured button
    readonly property color glass: "#33ffffff"

    // Lines
    readonly property color border: "#cbd5e1"
    readonly property color borderLight: "#e2e8f0"

    // Text
    readonly property color textStrong: "#0f172a"
    readonly property color textStrongPressed: "#090d16"
    readonly property color textDark: "#1e293b"
    readonly property color text: "#334155"
    readonly property color textMuted: "#475569"
    readonly property color textSubtle: "#64748b"
    readonly property color textFaint: "#94a3b8"

    // Accents
    readonly property color primary: "#2563eb"
    readonly property color primaryHover: "#1d4ed8"
    readonly property color primaryDeep: "#1e40af"
    readonly property color primaryNavy: "#1e3a8a"
    readonly property color primarySoft: "#bfdbfe"
    readonly property color primaryLine: "#93c5fd"
    readonly property color primaryBright: "#3b82f6"

    // States
    readonly property color danger: "#dc2626"
    readonly property color dangerDeep: "#b91c1c"
    readonly property color dangerBright: "#ef4444"
    readonly property color dangerSoft: "#fee2e2"
    readonly property color dangerTint: "#fef2f2"
    readonly property color dangerLine: "#fca5a5"
    readonly property color dangerEdge: "#fecaca"
    readonly property color dangerText: "#991b1b"
    readonly property color success: "#15803d"
    readonly property color successBright: "#16a34a"
    readonly property color successSoft: "#dcfce7"
    readonly property color successTint: "#ecfdf5"
    readonly property color successWash: "#f0fdf4"
    readonly property color successEdge: "#bbf7d0"
    readonly property color successLine: "#86efac"
    readonly property color successText: "#166534"
    readonly property color warning: "#b45309"
    readonly property color warningDeep: "#92400e"
    readonly property color warningTint: "#fffbeb"
    readonly property color warningLine: "#fcd34d"
    readonly property color warningSoft: "#fef3c7"
    readonly property color warningBright: "#f59e0b"
    readonly property color warningBorder: "#fde68a"

    // The two sides of an order's charges: what is sold (revenue) and what
    // is bought (cost)
    readonly property color revenue: "#059669"
    readonly property color revenueEdge: "#a7f3d0"
    readonly property color revenueText: "#065f46"
    readonly property color cost: "#e11d48"
    readonly property color costTint: "#fff1f2"
    readonly property color costEdge: "#fecdd3"
    readonly property color costText: "#9f1239"

    // The support chat's own brand colour (its button on the help page)
    readonly property color chatBrand: "#0068ff"
    readonly property color chatBrandHover: "#0056d6"

    // Font sizes in pixels, by what the text is: scripts/lint fails on a
    // size written as a number anywhere else.
    // Grid headings, badges and small marks in dense tables and charge rows
    readonly property int fontMicro: 9
    // Captions above inputs, key hints, secondary lines of a list
    readonly property int fontCaption: 10
    // Labels, menu items, table cells and most form text
    readonly property int fontSmall: 11
    // Buttons, inputs and messages
    readonly property int fontLabel: 12
    // Running text and panel titles
    readonly property int fontBody: 13
    // Headings of dialogs and form sections
    readonly property int fontHeading: 14
    // Card titles
    readonly property int fontTitle: 15
    // Large figures and the titles of whole-window overlays
    readonly property int fontDisplay: 16
    // The least a text shrunk to fit its box may become
    readonly property int fontSmallest: 6

    // Sizes
    readonly property int radius: 4
    readonly property int rowHeight: 32
}
