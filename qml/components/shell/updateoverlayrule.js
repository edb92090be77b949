.pragma library

// Whether the mandatory-update overlay covers the window. After a failed
// download it stays up, but only for a version that really is newer by the
// update service's own rule: a failed check, or a manifest naming an older
// version, never forces anything on the user. The window asks this to know
// when to build the overlay; the overlay asks it to know when to show.
//   service  the update service (null or undefined: never shown)
//   appVer   the running version's text
function shown(service, appVer) {
    if (!service)
        return false
    const status = service.status
    if (status === "available" || status === "downloading" || status === "installing")
        return true
    const latest = service.latestVersion
    if (status === "error" && latest !== "" && typeof service.isNewerVersion === "function")
        return service.isNewerVersion(latest, appVer)
    return false
}
