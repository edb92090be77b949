#pragma once

class QQmlEngine;

// The customers directory with 2,000 customers loaded: one keystroke in the
// search box and one in a column filter, end to end (the view's script and
// the table's row engine). Prints medians in milliseconds.
int benchCustomersView(QQmlEngine &engine);
