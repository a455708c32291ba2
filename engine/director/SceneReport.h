// One log line per scene (and state of it) shown, once it has settled: what the GL side and
// the process hold at that moment. A long run that leaks shows it as a
// growing line for the same scene in the same state; the soak compares
// them.
//
//   D/SceneReport: scene MainMenu [menu] textures 41 (23456 KB), render textures 2, live objects 812, nodes 130, rss 201344 KB
#pragma once

#include <string>

namespace engine {

class Scene;

// What a report holds.
struct SceneFigures {
    std::string scene;   // the scene's class name (or its first layer's)
    std::string state;   // Node::reportState() of that one
    size_t textures = 0;
    size_t textureKilobytes = 0;
    size_t renderTextures = 0;
    long liveObjects = 0;
    size_t nodes = 0;
    size_t residentKilobytes = 0;
};

class SceneReport {
public:
    // A scene counts as settled this long after it became the running one
    // (transitions excluded) once no texture is still being decoded.
    static constexpr float kSettleSeconds = 1.5f;

    static SceneReport& shared();

    // After each frame; logs at most one report per scene shown.
    void afterFrame(float dt);
    // The figures of the running scene now.
    static SceneFigures measure(Scene* scene);
    static std::string format(const SceneFigures& figures);

private:
    const Scene* current_ = nullptr;
    std::string state_;
    float shownFor_ = 0.f;
    bool reported_ = false;
};

}  // namespace engine
