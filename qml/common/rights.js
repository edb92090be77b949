.pragma library

// What the window offers the signed-in user: a write command shows only when
// the user's role grants its action on its module. Read from authService's
// permission checks, the data the tab gate reads; the backend still decides
// every request.

var ACTIONS = ["view", "create", "edit", "delete", "export"];

// The actions granted on `module`: { view, create, edit, delete, export },
// all false while nobody is signed in. Reading currentUser makes a binding
// that calls this follow every sign-in and sign-out.
function on(auth, module) {
    var out = {};
    var user = auth ? auth.currentUser : undefined;
    for (var i = 0; i < ACTIONS.length; ++i)
        out[ACTIONS[i]] = user !== undefined && auth.isAuthenticated && auth.hasPermission(module, ACTIONS[i]);
    return out;
}

// Whether a form's save may go: a new record needs "create", a record that
// exists "edit".
function maySave(granted, isNew) {
    return isNew ? granted.create === true : granted.edit === true;
}
