// Scene: a window-sized node placed by its bottom-left corner.
#include "engine/scene/Scene.h"

#include "engine/director/Director.h"

namespace engine {

RefPtr<Scene> Scene::create() {
    auto s = makeRef<Scene>();
    return s->init() ? s : nullptr;
}

Scene::Scene() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

bool Scene::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace engine
