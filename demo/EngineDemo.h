// A small scene of the engine's own, with nothing of the app in it: a colour
// layer, sprites on textures drawn in code, a sprite batch, solid
// rectangles, labels, particle systems, a menu with an image button, a
// scrolling table view, and a render texture that touches paint stamps into.
#pragma once

namespace demo {

// Sets the frame size and runs the demo scene in the director.
void startEngineDemo(int width, int height);

}  // namespace demo
