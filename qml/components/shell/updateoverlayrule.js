.pragma library

// Whether the mandatory-update overlay covers the window. The update service
// decides: only a newer version that can really be installed here (one with
// an installer address, whose installer was not refused by its checks) holds
// the user; a failed check, an older or malformed version, a version without
// an installer for this system or a refused installer is reported on the
// update view alone. The window asks this to know when to build the overlay;
// the overlay asks it to know when to show.
//   service  the update service (null or undefined: never shown)
//   appVer   the running version's text (kept for the callers; the service
//            compares against its own)
function shown(service, appVer) {
    if (!service)
        return false
    return service.updateRequired === true
}
