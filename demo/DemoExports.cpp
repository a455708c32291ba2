// The demo library's own entry, beside the host entries it shares with
// libcoloring.so (main/HostExports.cpp).
#include "demo/EngineDemo.h"
#include "main/HostExports.h"

// Sets the frame size and runs the engine demo scene.
COLORING_EXPORT void coloringStartDemo(int width, int height) { demo::startEngineDemo(width, height); }
