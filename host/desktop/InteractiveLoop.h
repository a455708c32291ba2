// The windowed run: SDL events become touches, the back key, pause and
// resume; frames follow the display's refresh.
#pragma once

#include "host/desktop/HostSession.h"
#include "host/desktop/WindowSurface.h"

namespace host {

// Runs until the window is closed, or for `frameLimit` frames when it is
// above zero. The last frame is left unpresented for a screenshot.
void runInteractive(HostSession& session, WindowSurface& surface, int frameLimit);

}  // namespace host
