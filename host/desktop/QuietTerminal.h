// An interactive run keeps the terminal for what a parent needs to read:
// the app's debug log and the sound library's probing messages are left
// out (the app still warns once when there is no sound device).
#pragma once

namespace host {

// Before the Java VM and the library start.
void quietTerminal();

}  // namespace host
