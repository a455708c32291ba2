// The framework's cross-fade and layout helpers on a real director.
#include <gtest/gtest.h>

#include "LumoTransition_CrossFade.h"
#include "LumoUtil.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/GLTest.h"
#include "unit/TempDir.h"

namespace {

using engine::Director;
using engine::RefPtr;

// Collects what the old scene and a probe in the new one observe, so the test can check the order
// of events inside a single frame after that frame has run. Both nodes hold a raw pointer to one
// instance on the test's stack. The two AtNewSnapshot flags are copies taken during the new
// scene's first draw; the others keep changing as the run goes on.
struct Journal {
    bool oldExited = false;
    bool oldCleanedUp = false;
    int newSnapshots = 0;
    bool oldTextureGoneAtNewSnapshot = false;
    bool oldExitedAtNewSnapshot = false;
};

// Sets its flag before calling the base method in both overrides, so a flag means that step has
// begun. The journal pointer must be set before the scene runs, since neither override checks it
// for null.
class OldScene : public engine::Scene {
public:
    Journal* journal = nullptr;
    void onExit() override {
        journal->oldExited = true;
        Scene::onExit();
    }
    void cleanup() override {
        journal->oldCleanedUp = true;
        Scene::cleanup();
    }
};

// Notes what the world looks like each time the new scene is drawn.
class Probe : public engine::Node {
public:
    Journal* journal = nullptr;
    void visit() override {
        journal->newSnapshots++;
        // Later draws are counted but not examined: the question is whether the old scene had gone
        // by the first one, and a later look could hide a wrong order.
        if (journal->newSnapshots == 1) {
            journal->oldTextureGoneAtNewSnapshot =
                engine::TextureCache::getInstance()->textureForKey(oldKey) == nullptr;
            journal->oldExitedAtNewSnapshot = journal->oldExited;
        }
        Node::visit();
    }
    std::string oldKey;
};

// Makes an opaque 8 by 8 texture of one colour, 256 bytes of RGBA, and registers it in the shared
// cache under the key, which is how the probe can look it up later.
RefPtr<engine::Texture2D> solidTexture(const std::string& key, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> rgba(8 * 8 * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = r;
        rgba[i + 1] = g;
        rgba[i + 2] = b;
        rgba[i + 3] = 255;
    }
    engine::Image image;
    image.initWithRawData(8, 8, rgba.data(), false);
    return engine::TextureCache::getInstance()->addImage(image, key);
}

// Gives each test a fresh director sized to the headless surface. On the way down the director
// goes first, then the cached textures, and both before the base fixture's own teardown.
class CrossFade : public testsupport::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        Director::resetForTesting();
        Director::getInstance()->setFrameSize(testsupport::HeadlessGL::kSurfaceWidth,
                                              testsupport::HeadlessGL::kSurfaceHeight);
    }
    void TearDown() override {
        Director::resetForTesting();
        engine::TextureCache::getInstance()->removeAllTextures();
        GLTest::TearDown();
    }
};

TEST_F(CrossFade, OldSceneLeavesAndItsTexturesGoBeforeTheNewSnapshot) {
    Journal journal;
    Director* director = Director::getInstance();
    {
        // The inner scope drops the test's own reference to the old scene, which would otherwise
        // keep its sprite and the red texture in use during the fade.
        auto old = engine::makeRef<OldScene>();
        old->journal = &journal;
        old->addChild(engine::Sprite::createWithTexture(solidTexture("old-red", 255, 0, 0).get()));
        director->runWithScene(old.get());
    }
    director->mainLoop(0.f);

    auto next = engine::Scene::create();
    auto probe = engine::makeRef<Probe>();
    probe->journal = &journal;
    probe->oldKey = "old-red";
    next->addChild(probe);
    next->addChild(engine::Sprite::createWithTexture(solidTexture("new-blue", 0, 0, 255).get()));

    auto fade = LumoTransition_CrossFade::create(0.5f, next.get());
    ASSERT_TRUE(fade);
    director->replaceScene(fade.get());
    // One frame has to do the whole handover: the old scene exits and is cleaned up, its texture
    // leaves the cache, and the new scene is drawn for its snapshot.
    director->mainLoop(1.f / 60);
    EXPECT_TRUE(journal.oldExitedAtNewSnapshot);
    EXPECT_TRUE(journal.oldTextureGoneAtNewSnapshot);
    EXPECT_TRUE(journal.oldCleanedUp);
    // The blue texture still has a sprite using it, so it must survive whatever removed the red
    // one.
    EXPECT_NE(engine::TextureCache::getInstance()->textureForKey("new-blue"), nullptr);
    ASSERT_NE(fade->getChildByTag(LumoTransition_CrossFade::kLayerTag), nullptr);
    // Only the snapshots draw while it fades: the scene was drawn once.
    int snapshots = journal.newSnapshots;
    // Ten frames are about 0.17 s, well inside the 0.5 s fade.
    for (int i = 0; i < 10; ++i) director->mainLoop(1.f / 60);
    EXPECT_EQ(journal.newSnapshots, snapshots);

    // Forty more bring the total to 51 frames, about 0.85 s, so the fade is over and the director
    // runs the real scene.
    for (int i = 0; i < 40; ++i) director->mainLoop(1.f / 60);
    EXPECT_EQ(director->getRunningScene(), next.get());
    EXPECT_EQ(fade->getChildByTag(LumoTransition_CrossFade::kLayerTag), nullptr);
    EXPECT_GT(journal.newSnapshots, snapshots);  // the real scene draws again
}

TEST_F(CrossFade, MadeOnlyForAScene) { EXPECT_EQ(LumoTransition_CrossFade::create(0.5f, nullptr), nullptr); }

TEST_F(CrossFade, LayoutFilesAndTheirTimelinesByName) {
    engine::testing::TempDir dir;
    engine::FileUtils::getInstance()->reset();
    engine::FileUtils::getInstance()->setSearchPaths({dir.path()});
    dir.write("animation/blink.ccbi", R"({
      "format": "layout", "version": 1,
      "root": { "class": "Node",
        "properties": { "contentSize": { "width": 100, "height": 100, "unit": "percent" } }, "children": [
        { "class": "Node", "id": "eye", "properties": { "tag": 3,
          "position": { "x": 50, "y": 50, "unit": "percent" } } } ] },
      "timelines": [
        { "id": 0, "name": "open", "length": 1, "autoPlay": true,
          "tracks": [ { "node": "eye", "property": "scale", "keyframes": [ { "time": 0, "value": 1 } ] } ] },
        { "id": 1, "name": "shut", "length": 1,
          "tracks": [ { "node": "eye", "property": "scale", "keyframes": [ { "time": 0, "value": 0.5 } ] } ] } ]
    })");
    // The given size is what the percentages resolve against: the root fills 200 by 100, so the
    // eye at 50 percent lands on (100, 50).
    auto root = LumoUtil::loadLayout("animation/blink.ccbi", nullptr, engine::Size(200, 100));
    ASSERT_TRUE(root);
    engine::Node* eye = LumoUtil::findFirstChildByTag(root.get(), 3, false);
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(eye->getPosition(), engine::Vec2(100, 50));
    EXPECT_TRUE(LumoUtil::runAnimationForSequenceName(root.get(), "shut", false));
    // The keyframe at time 0 takes effect as the timeline starts, so the scale is 0.5 without a
    // frame being run.
    EXPECT_FLOAT_EQ(eye->getScaleX(), 0.5f);
    EXPECT_FALSE(LumoUtil::runAnimationForSequenceName(root.get(), "missing", false));
    // The timelines belong to the layout's root; asking a node inside it finds none, even for a
    // name that exists.
    EXPECT_FALSE(LumoUtil::runAnimationForSequenceName(eye, "shut", false));
    EXPECT_FALSE(LumoUtil::runAnimationForSequenceName(nullptr, "shut", false));
    EXPECT_EQ(LumoUtil::loadLayout("animation/none.ccbi", nullptr), nullptr);
    engine::FileUtils::getInstance()->reset();
}

}  // namespace
