// The scene base: touch routing through the hit test (clicks, flings,
// touch-down, single and multi-touch, clip edges), the back key, the
// registrations around transitions, and placing layout files by mode.
#include <gtest/gtest.h>

#include "LumoClipLayer.h"
#include "LumoSceneFixture.h"
#include "engine/director/TransitionCrossFade.h"
#include "engine/scene/LayerColor.h"

using engine::Node;
using engine::RefPtr;
using lumotest::RecordingScene;
using LumoScenePlacing = lumotest::LumoSceneTest;

namespace {

using Events = std::vector<std::string>;

// Each test reads the strings RecordingScene pushes into events, so an expected list checks the
// order of the hooks as well as their targets. Three of the touchable nodes come from the layout
// file; the clipped one is built in code.
class LumoSceneTouch : public lumotest::LumoSceneTest {
protected:
    void SetUp() override {
        // Must come first: it points the file search path at the temp folder, and without that
        // make() could not find touch.ccbi.
        LumoSceneTest::SetUp();
        // btn and other side by side; box is a touchable container whose
        // plain child reaches out to the right of it.
        writeLayout("touch.ccbi", R"J({"class": "Layer", "children": [
            {"class": "LayerColor", "member": "@onClick(b) ; onFling(f) ; onTouchDown(d) ; tag(btn)",
             "properties": {"position": [100, 100], "contentSize": [200, 200]}},
            {"class": "LayerColor", "member": "@tag(other) ; onClick()",
             "properties": {"position": [400, 100], "contentSize": [200, 200]}},
            {"class": "LayerColor", "member": "@tag(box) ; onClick()",
             "properties": {"position": [100, 600], "contentSize": [300, 300]},
             "children": [{"class": "LayerColor", "member": "@tag(inner)",
                           "properties": {"position": [250, 0], "contentSize": [200, 100]}}]}]})J");
        scene = RecordingScene::make("touch.ccbi", 0);
        // make() returns null when the layout does not load. A fatal failure in SetUp keeps the
        // test body from running, so the tests use scene without checking it.
        ASSERT_TRUE(scene);
        // A touchable node that a clip layer (200 x 200 at 600, 1000) cuts
        // off: it reaches 100 points past the clip's top-right corner.
        RefPtr<LumoClipLayer> clip = LumoClipLayer::create(engine::Size(200, 200));
        clip->setPosition(600, 1000);
        RefPtr<engine::LayerColor> cut = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), 200, 200);
        // The position is relative to the clip layer, so the node spans 700..900 by 1100..1300 in
        // the world, and only 700..800 by 1100..1200 of it is inside the clip.
        cut->setPosition(100, 100);
        // Registers in code what onClick(cut) does in a layout member string. The string tag below
        // is what name() prints, so a click reads "click cut cut": first the tag, then the
        // parameter.
        scene->registerClickEvent(cut.get(), "cut");
        cut->addStringTag("cut");
        clip->addChild(cut.get());
        scene->getMainRootLayoutNode()->addChild(clip.get());
        run(scene.get());
    }

    RefPtr<RecordingScene> scene;
};

// The number after a node's name is the touch type: 0 for down, 1 for a move, 2 for up and 3 for a
// cancel. Moves and the up stay with the node that took the down, even when the finger is over
// another one.
TEST_F(LumoSceneTouch, TouchesReachTheTopmostTouchableNodeAndClickWhereTheyBegan) {
    // All cases share one running scene, so each has to finish its own touch. In the container
    // case, inner spans 350..550 by 600..700 in the world and box ends at x = 400: the tap at 420
    // meets only inner, which has no click of its own, and box gets the events.
    const struct {
        const char* what;
        std::function<void(const testsupport::TouchDriver&)> act;
        Events events;
    } cases[] = {
        {"a tap", [](auto& f) { f.tap(150, 150); },
         {"btn 0", "down btn d", "btn 2", "click btn b", "fling btn f"}},
        {"a touch that ends on another node is no click but still a fling",
         [](auto& f) { f.drag(150, 150, 450, 150, 3); },
         {"btn 0", "down btn d", "btn 1", "btn 1", "btn 1", "btn 2", "fling btn f"}},
        {"a cancelled touch", [](auto& f) { f.down(150, 150); f.cancel(150, 150); },
         {"btn 0", "down btn d", "btn 3"}},
        {"a container is hit through the child that reaches out of it", [](auto& f) { f.tap(420, 650); },
         {"box 0", "box 2", "click box"}},
        {"outside everything touchable nothing is claimed", [](auto& f) { f.tap(50, 50); }, {}},
        {"a touchable node is hit where its clip layer shows it", [](auto& f) { f.tap(750, 1150); },
         {"cut 0", "cut 2", "click cut cut"}},
        {"and not where the clip layer cuts it off", [](auto& f) { f.tap(850, 1250); }, {}},
    };
    for (const auto& c : cases) {
        scene->events.clear();
        c.act(fingers);
        // Comparing whole lists makes an extra, missing or reordered event fail, not just a wrong
        // target.
        EXPECT_EQ(scene->events, c.events) << c.what;
    }
}

// Twelve points at 72 per inch are a sixth of an inch, so the limit in pixels is dpi / 6: 12 at
// 72, 26.67 at 160 and 53.33 at 320. Moving exactly 12 at 72 dpi is already too far.
TEST_F(LumoSceneTouch, AClickAllowsTwelvePointsAtSeventyTwoPerInchOfTheScreen) {
    const struct {
        int dpi;
        float moved;  // pixels (one point per pixel here)
        bool click;
    } cases[] = {{72, 11.9f, true}, {72, 12, false}, {160, 26.6f, true}, {160, 26.7f, false}, {320, 53, true}};
    for (const auto& c : cases) {
        engine::DeviceDisplay::setDPI(c.dpi);
        scene->events.clear();
        fingers.down(150, 150);
        // The up arrives at the shifted point without a move before it, so no "btn 1" is recorded.
        // Even 150 + 53 = 203 is still inside btn, which ends at x = 300, so distance alone
        // decides the click.
        fingers.up(150 + c.moved, 150);
        Events expected = {"btn 0", "down btn d", "btn 2"};
        if (c.click) expected.push_back("click btn b");
        // The fling is reported whether or not the click was, and after it.
        expected.push_back("fling btn f");
        EXPECT_EQ(scene->events, expected) << c.dpi << " dpi, moved " << c.moved;
    }
}

TEST_F(LumoSceneTouch, ASecondFingerIsOnlyRoutedWithMultiTouchOn) {
    fingers.down(150, 150, 1);
    fingers.down(450, 150, 2);  // not claimed
    fingers.up(450, 150, 2);    // nothing
    fingers.up(150, 150, 1);
    EXPECT_EQ(scene->events, (Events{"btn 0", "down btn d", "btn 2", "click btn b", "fling btn f"}));

    scene->events.clear();
    // Switched while no finger is down, so both touches that follow begin under the new setting.
    scene->setMultiTouchEnabled(true);
    fingers.down(150, 150, 1);
    fingers.down(450, 150, 2);
    fingers.up(450, 150, 2);
    fingers.up(150, 150, 1);
    // Each finger keeps its own target: other finishes its touch while btn is still held. It
    // reports no touch-down or fling because its layout entry registers only a click.
    EXPECT_EQ(scene->events, (Events{"btn 0", "down btn d", "other 0", "other 2", "click other", "btn 2",
                                     "click btn b", "fling btn f"}));
}

TEST_F(LumoSceneTouch, SwitchingTouchOffMidTouchCancelsItAndTheNextTouchIsRouted) {
    fingers.down(150, 150);
    // The cancel comes from this call. The up and the tap that follow add nothing, which is why
    // the list ends with a single "btn 3".
    scene->setTouchEnabled(false);
    fingers.up(150, 150);
    fingers.tap(150, 150);
    EXPECT_EQ(scene->events, (Events{"btn 0", "down btn d", "btn 3"}));
    scene->events.clear();
    scene->setTouchEnabled(true);
    // With multi-touch off, a first touch still held as claimed would keep this tap from being
    // routed.
    fingers.tap(450, 150);
    EXPECT_EQ(scene->events, (Events{"other 0", "other 2", "click other"}));
}

TEST_F(LumoScenePlacing, BackPopsTheSceneOnlyWithKeypadOnAndNothingArrivesDuringTransitions) {
    writeLayout("page.ccbi", R"J({"class": "Layer", "children": [
        {"class": "LayerColor", "member": "@tag(btn) ; onClick()",
         "properties": {"position": [0, 0], "contentSize": [400, 400]}}]})J");
    // A plain scene underneath gives the back key something to return to; the last check expects
    // exactly this one.
    RefPtr<engine::Scene> base = engine::Scene::create();
    run(base.get());
    RefPtr<RecordingScene> scene = RecordingScene::make("page.ccbi", 0);
    ASSERT_TRUE(scene);
    engine::Director* director = engine::Director::getInstance();
    director->pushScene(engine::TransitionCrossFade::create(0.5f, scene.get()).get());
    // Two frames are far less than the 0.5 s transition, so the tap and the back key land in the
    // middle of it.
    fingers.frames(2);
    fingers.tap(100, 100);
    engine::hostBackKey();
    fingers.frames(1);
    EXPECT_TRUE(scene->events.empty()) << "the enter transition is still running";
    EXPECT_EQ(director->getSceneStackDepth(), 2u);

    // At 60 frames a second the transition takes 30 frames, so 40 go well past its end.
    fingers.frames(40);
    // The director now runs the scene itself and no longer the transition that wrapped it.
    ASSERT_EQ(director->getRunningScene(), scene.get());
    fingers.tap(100, 100);
    EXPECT_EQ(scene->events, (Events{"btn 0", "btn 2", "click btn"}));

    scene->setKeypadEnabled(false);
    engine::hostBackKey();
    fingers.frames(1);
    EXPECT_EQ(director->getRunningScene(), scene.get());
    scene->setKeypadEnabled(true);
    engine::hostBackKey();
    fingers.frames(1);
    EXPECT_EQ(director->getRunningScene(), base.get());
}

TEST_F(LumoScenePlacing, LayoutModesPlaceTheFileForItsAuthoringSize) {
    // The root fills the parent size the reader is given.
    writeLayout("full.ccbi", R"J({"class": "Layer", "properties":
        {"contentSize": {"width": 100, "height": 100, "unit": "percent"}}})J");
    // In modes 1 and 3 the file keeps its size and is centred: (1500 - 1366) / 2 = 67 and (1466 -
    // 1366) / 2 = 50. In mode 4 the height sets the scale, 2048 / 1024 = 2, and the doubled width
    // of 1536 is centred on 768, giving -384. The mode 0 row takes the design size as it is.
    const struct {
        int mode;
        float designW, designH;
        engine::Size size;
        float scale;
        engine::Vec2 position;
    } cases[] = {
        {2, 1024, 768, {1024, 768}, 1, {0, 0}},
        {2, 2048, 1536, {1024, 768}, 2, {0, -384}},
        {1, 1500, 768, {1366, 768}, 1, {67, 0}},
        {3, 768, 1466, {768, 1366}, 1, {0, 50}},
        {4, 768, 2048, {768, 1024}, 2, {-384, 0}},
        {0, 1080, 1920, {1080, 1920}, 1, {0, 0}},
    };
    for (const auto& c : cases) {
        // Has to precede make(), which places the root while it loads the file; the scene is never
        // run here.
        engine::Director::getInstance()->setDesignResolutionSize(c.designW, c.designH);
        RefPtr<RecordingScene> scene = RecordingScene::make("full.ccbi", c.mode);
        ASSERT_TRUE(scene) << c.mode;
        Node* root = scene->getMainRootLayoutNode();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->getContentSize(), c.size) << "mode " << c.mode;
        EXPECT_FLOAT_EQ(root->getScale(), c.scale) << "mode " << c.mode;
        EXPECT_EQ(root->getPosition(), c.position) << "mode " << c.mode;
        EXPECT_TRUE(root->hasStringTag(LumoScene::kRootTag));
        EXPECT_NE(dynamic_cast<LumoClipLayer*>(root->getParent()), nullptr) << "placed inside a clip layer";
        // The clip layer is as large as the scene, so whatever a scaled root reaches beyond the
        // scene's edges is cut off there.
        EXPECT_EQ(root->getParent()->getContentSize(), scene->getContentSize());
    }
}

TEST_F(LumoScenePlacing, ANewMainFileReplacesTheOldRootAndAFileThatDoesNotLoadLeavesNone) {
    writeLayout("full.ccbi", R"J({"class": "Layer"})J");
    RefPtr<RecordingScene> scene = RecordingScene::make("full.ccbi", 0);
    ASSERT_TRUE(scene);
    // A child that has nothing to do with the layout, to show that loading a main file clears
    // every child and not only the old root.
    scene->addChild(Node::create().get());
    EXPECT_TRUE(scene->setMainLayoutFile("full.ccbi", 0));
    EXPECT_EQ(scene->getChildrenCount(), 1u) << "the old root and every other child went";
    // A failed load does not bring the old root back: the scene stays empty, with neither root nor
    // timeline manager, so a caller has to look at the result.
    EXPECT_FALSE(scene->setMainLayoutFile("missing.ccbi", 0));
    EXPECT_EQ(scene->getMainRootLayoutNode(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(scene->getRootTimelineManager(), nullptr);
    EXPECT_FALSE(LumoScene::create("missing.ccbi", 0));
}

}  // namespace
