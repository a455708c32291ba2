// Placeholder while the scene graph lands.
#include "main/EngineDemo.h"

#include "engine/director/HostEntries.h"

namespace coloring {
void startEngineDemo(int width, int height) { engine::hostSetFrameSize(width, height); }
}  // namespace coloring
