// What the window shows, as a picture a test can read or write out.
#pragma once

#include <memory>

#include "engine/render/Image.h"

namespace engine {
class Node;
}

namespace testsupport {

// `scene` drawn over opaque black into a width x height picture, top row
// first; null when no render texture could be made or read back.
std::unique_ptr<engine::Image> drawScreen(engine::Node* scene, int width, int height);

}  // namespace testsupport
