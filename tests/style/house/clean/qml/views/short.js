.pragma library
// Within the fifteen lines this check is given.

function sizes(theme) {
    return [theme.fontMicro, theme.fontSmall, theme.fontBody];
}
