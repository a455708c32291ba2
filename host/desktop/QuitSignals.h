// SIGINT and SIGTERM as a request to quit: the host's loops see it between
// frames and end the run the way closing the window does (the app's pause
// path first, so the page being coloured is written).
#pragma once

namespace host {

// Installs the handlers (and keeps SDL from installing its own).
void installQuitSignals();
// True once SIGINT or SIGTERM arrived.
bool quitRequested();

}  // namespace host
