#pragma once

class QQmlEngine;

// The customers directory with 2,000 customers: a reply, one keystroke in the
// search box and in a column filter, a sort and the first sort after a reply,
// end to end and in a careful script. Prints medians in milliseconds.
int benchCustomersView(QQmlEngine &engine);
