// A layout file of our own (tests/app/data/lumo) whose behaviour is all
// commands: read through LumoScene, a click reaches the scene's hook, tags
// are set, the auto-played timeline moves a motion onto the tagged walkers
// and plays the embedded star, which then removes itself.
#include <gtest/gtest.h>

#include <cstdlib>

#include "LumoSceneFixture.h"
#include "LumoUtil.h"
#include "support/ScreenPicture.h"

using engine::Node;
using engine::RefPtr;

namespace {

class LumoLayoutFixture : public lumotest::LumoSceneTest {
protected:
    void SetUp() override {
        LumoSceneTest::SetUp();
        engine::FileUtils::getInstance()->setSearchPaths({COLORING_TEST_DATA "/"});
    }
    std::vector<Node*> tagged(const std::string& tag) {
        std::vector<Node*> out;
        LumoUtil::findAllChildsByTag(scene->getMainRootLayoutNode(), tag, out);
        return out;
    }
    // With COLORING_TEST_SHOTS set to a folder, the screen as it is now.
    void shot(const std::string& name) {
        const char* shots = std::getenv("COLORING_TEST_SHOTS");
        if (!shots) return;
        std::unique_ptr<engine::Image> picture = testsupport::drawScreen(scene.get(), kWidth, kHeight);
        ASSERT_TRUE(picture);
        EXPECT_TRUE(picture->savePNG(std::string(shots) + "/lumo-fixture-" + name + ".png"));
    }
    RefPtr<lumotest::RecordingScene> scene;
};

TEST_F(LumoLayoutFixture, TheScreenBehavesAsItsCommandsSay) {
    scene = lumotest::RecordingScene::make("lumo/main.ccbi", LumoScene::kLayoutFree);
    ASSERT_TRUE(scene);
    run(scene.get());

    // Tags from the member names.
    ASSERT_EQ(tagged("walker").size(), 2u);
    EXPECT_EQ(tagged("first"), std::vector<Node*>{tagged("walker")[0]});
    ASSERT_EQ(tagged("button").size(), 1u);
    EXPECT_TRUE(tagged("button")[0]->hasStringTag(LumoScene::kTouchableTag));

    // The click reaches the hook with the command's parameters.
    fingers.tap(250, 200);
    EXPECT_EQ(scene->events, (std::vector<std::string>{"button 0", "button 2", "click button start 1"}));

    // At 0.5 s the hop is moved onto both walkers; half a second later they
    // have grown to its end.
    fingers.frames(25);
    for (Node* walker : tagged("walker")) EXPECT_FLOAT_EQ(walker->getScale(), 1) << "not yet";
    fingers.frames(70);
    for (Node* walker : tagged("walker")) {
        EXPECT_FLOAT_EQ(walker->getScale(), 1.5f);
        EXPECT_NE(walker->getUserObject("#motion"), nullptr);
    }

    // At 1 s the star's "twinkle" played (its first timeline is "still"); at
    // its 0.4 s it removed itself, the embedding node with it.
    EXPECT_TRUE(tagged("star").empty());
    EXPECT_TRUE(scene->log.empty()) << scene->log.front();
}

TEST_F(LumoLayoutFixture, TheStarTwinklesBeforeItGoes) {
    scene = lumotest::RecordingScene::make("lumo/main.ccbi", LumoScene::kLayoutFree);
    ASSERT_TRUE(scene);
    run(scene.get());
    ASSERT_EQ(tagged("star").size(), 1u);
    Node* star = tagged("star")[0]->getChildren().front().get();
    shot("start");
    fingers.frames(58);  // about 1 s: the play command has just run
    fingers.frames(12);  // 0.2 s into the twinkle
    shot("twinkling");
    EXPECT_GT(star->getScale(), 1.3f);
    EXPECT_EQ(tagged("star").size(), 1u);
}

}  // namespace
