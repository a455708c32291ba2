/*
 * Watches the running scene frame by frame and logs its memory and object figures once it has
 * stayed the same for a while. afterFrame remembers the last scene and state text and adds up the
 * time they have been shown; a change in either restarts the clock. When the time is up and
 * background work is idle, measure gathers the figures and format makes the line. Those two keep
 * no state, so they can be called at any time.
 */
#include "engine/director/SceneReport.h"

#include <cxxabi.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/WorkQueue.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/platform/ProcessMemory.h"
#include "engine/render/FrameBufferTexture.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// The demangler allocates its result with malloc, so it is copied and then freed.
// "N6engine5SceneE" becomes "engine::Scene"; if demangling fails, the raw name is used.
std::string className(const Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : mangled;
    std::free(plain);
    return name;
}

// Most scenes are a plain scene holding the layer that does the work.
const Node* shownNode(const Scene* scene) {
    // Matches the exact type: a subclass of Scene, or a plain scene without children, stands for
    // itself. The scene must not be null.
    if (typeid(*scene) == typeid(Scene) && !scene->getChildren().empty()) return scene->getChildren().front().get();
    return scene;
}

// Counts the node itself and all descendants: a scene with two layers of three sprites gives 1 + 2
// * (1 + 3) = 9.
size_t countNodes(const Node* node) {
    size_t n = 1;
    for (const auto& child : node->getChildren()) n += countNodes(child.get());
    return n;
}

}  // namespace

SceneReport& SceneReport::shared() {
    static SceneReport report;
    return report;
}

// With a null scene the names stay empty and nodes stays 0, while the process-wide figures are
// still filled in.
SceneFigures SceneReport::measure(Scene* scene) {
    SceneFigures f;
    if (scene) {
        const Node* shown = shownNode(scene);
        f.scene = className(*shown);
        f.state = shown->reportState();
        f.nodes = countNodes(scene);
    }
    TextureCache* cache = TextureCache::getInstance();
    f.textures = cache->size();
    f.textureKilobytes = cache->totalBytes() / 1024;
    f.renderTextures = FrameBufferTexture::liveTargets();
    f.liveObjects = Ref::liveCount();
    f.residentKilobytes = residentKilobytes();
    return f;
}

std::string SceneReport::format(const SceneFigures& f) {
    char line[512];
    // Text beyond 511 characters is cut, so a very long state loses the figures after it.
    std::snprintf(line, sizeof line,
                  "scene %s [%s] textures %zu (%zu KB), render textures %zu, live objects %ld, nodes %zu, rss %zu KB",
                  f.scene.c_str(), f.state.c_str(), f.textures, f.textureKilobytes, f.renderTextures, f.liveObjects,
                  f.nodes, f.residentKilobytes);
    return line;
}

void SceneReport::afterFrame(float dt) {
    Director* director = Director::peekInstance();
    Scene* scene = director ? director->getRunningScene() : nullptr;
    // Forgetting the scene here makes the one that follows a transition start a fresh clock, even
    // if it was reported before.
    if (!scene || dynamic_cast<TransitionScene*>(scene)) {
        current_ = nullptr;
        return;
    }
    std::string state = shownNode(scene)->reportState();
    // current_ is only compared, never dereferenced, so it need not keep the scene alive.
    if (scene != current_ || state != state_) {
        current_ = scene;
        state_ = std::move(state);
        shownFor_ = 0.f;
        reported_ = false;
        return;
    }
    shownFor_ += dt;
    // The zero timeout only polls, so a frame is never held up; while work is pending, the next
    // frame tries again.
    if (reported_ || shownFor_ < kSettleSeconds || !WorkQueue::waitAllIdle(std::chrono::milliseconds(0))) return;
    reported_ = true;
    logDebug("SceneReport", "%s", format(measure(scene)).c_str());
}

}  // namespace engine
