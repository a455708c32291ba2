/*
 * Renders a scene off screen by visiting it between a render texture's begin and end, then returns
 * the texture's content as an image.
 */
#include "support/ScreenPicture.h"

#include "engine/scene/Node.h"
#include "engine/scene/RenderTexture.h"

namespace testsupport {

std::unique_ptr<engine::Image> drawScreen(engine::Node* scene, int width, int height) {
    auto screen = engine::RenderTexture::create(width, height);
    if (!screen || !scene) return nullptr;
    screen->beginWithClear(0, 0, 0, 1);
    scene->visit();
    screen->end();
    return screen->newImage();
}

}  // namespace testsupport
