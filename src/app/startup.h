#pragma once

#include <QUrl>

// The process entry: installs logging, sets the look, creates the services,
// loads the root QML file and runs the event loop. Returns the exit code.
int qMain(int argc, char *argv[]);

namespace vesk {

// The root file of the interface.
QUrl defaultRootUrl();

// qMain with another root file; the start-up probe of the tests uses it to
// load a root that cannot be created.
int runApplication(int argc, char *argv[], const QUrl &rootUrl);

// True when the exact argument "--test" is among the arguments.
bool hasTestSwitch(int argc, char *argv[]);

} // namespace vesk
