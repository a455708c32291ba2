// Layout files read through the framework: its four classes by name with
// their properties, a scroll view whose container is another file, sub-files
// started by visibility, a timeline name the file lacks, and sound
// keyframes through LumoSoundManager on the recording audio back end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "LumoClipLayer.h"
#include "LumoClipNode.h"
#include "LumoLayoutLoaders.h"
#include "LumoMaskSprite.h"
#include "LumoSceneFixture.h"
#include "LumoScrollView.h"
#include "LumoSoundManager.h"
#include "LumoUtil.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "support/ScreenPicture.h"

using engine::Node;
using engine::RefPtr;
using engine::Vec2;

namespace {

// Writes small JSON layouts to files, builds a scene from them and checks the nodes, pixels and
// audio calls that result. A test writes the sub-files and the page before it calls make, which
// reads them into the shared scene member; the helpers then look nodes up by tag or draw that
// scene. Checks on plain properties need only the read, while those on movement, drawing and
// playback first hand the scene to run and step frames.
class LumoLayoutReading : public lumotest::LumoSceneTest {
protected:
    void SetUp() override {
        LumoSceneTest::SetUp();
        LumoLayoutLoaders::reinstall();
    }
    // Reads through scene, so it may be called only after make has succeeded. It gives the first
    // match alone, as a pointer the tree owns, which is no longer good once the scene is replaced.
    Node* tagged(const std::string& tag) {
        return LumoUtil::findFirstChildByTag(scene->getMainRootLayoutNode(), tag, true);
    }
    // With COLORING_TEST_SHOTS set to a folder, the screen as it is now.
    void shot(const std::string& name) {
        const char* shots = std::getenv("COLORING_TEST_SHOTS");
        if (!shots) return;
        std::unique_ptr<engine::Image> picture = testsupport::drawScreen(scene.get(), kWidth, kHeight);
        // A failed ASSERT leaves only this helper, not the test that called it, so the calling
        // test goes on.
        ASSERT_TRUE(picture);
        EXPECT_TRUE(picture->savePNG(std::string(shots) + "/lumo-layout-" + name + ".png"));
    }
    RefPtr<lumotest::RecordingScene> scene;
};

TEST_F(LumoLayoutReading, TheFrameworkClassesAreReadByNameWithTheirProperties) {
    writeLayout("classes.ccbi", R"J({"class": "Node", "children": [
        {"class": "LumoClipLayer", "member": "@tag(clip)", "properties": {"useBackgroundColor": true,
         "contentSize": [100, 50], "color": [0, 0, 255]}},
        {"class": "LumoMaskSprite", "member": "@tag(mask)", "properties": {"useMask": true}},
        {"class": "LumoClipNode", "member": "@tag(node)", "properties": {"position": [5, 6]}},
        {"class": "LumoScrollView", "member": "@tag(view)", "properties": {"contentSize": [300, 400],
         "scale": 2, "direction": 0, "clipsToBounds": false, "bounces": true}}]})J");
    // The scene is never run here: tags and properties must be in place as soon as the file is
    // read. The casts below then prove that each class name made its own type and not a plain
    // Node.
    scene = lumotest::RecordingScene::make("classes.ccbi", 0);
    ASSERT_TRUE(scene);
    auto* clip = dynamic_cast<LumoClipLayer*>(tagged("clip"));
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->isUseBackgroundColor());
    EXPECT_EQ(clip->getContentSize(), engine::Size(100, 50));
    auto* mask = dynamic_cast<LumoMaskSprite*>(tagged("mask"));
    ASSERT_TRUE(mask);
    EXPECT_TRUE(mask->hasClippingArea()) << "useMask";
    auto* node = dynamic_cast<LumoClipNode*>(tagged("node"));
    ASSERT_TRUE(node);
    EXPECT_EQ(node->getPosition(), Vec2(5, 6));
    auto* view = dynamic_cast<LumoScrollView*>(tagged("view"));
    ASSERT_TRUE(view);
    // On a scroll view contentSize sets the size of the viewport, not of the scrolled content, so
    // it is read back with getViewSize.
    EXPECT_EQ(view->getViewSize(), engine::Size(300, 400));
    EXPECT_EQ(view->getScale(), 2);
    // The three accepted settings change nothing.
    EXPECT_EQ(view->getDirection(), LumoScrollView::kDirectionVertical);
    EXPECT_TRUE(view->isClippingToBounds());
    // One sum covers the four bounce margins: with "bounces" true in the file they still add up to
    // 0.
    EXPECT_EQ(view->getHeadBounceHeight() + view->getTailBounceHeight() + view->getHeadBounceWidth() +
                  view->getTailBounceWidth(),
              0);
}

TEST_F(LumoLayoutReading, AScrollViewShowsItsContainerFileScrolledInsideAClippedViewport) {
    // Ten coloured rows of 100 points in a 600 x 1000 file, in a viewport of
    // 600 x 400 at (200, 600) on a grey page.
    std::string rows;
    // Green climbs by 19 a row, from 60 to 231, so no two rows share a colour and one pixel tells
    // which row is drawn. Row 3, for instance, is 255, 117, 40 and lies at y 300 to 400 of the
    // file.
    for (int i = 0; i < 10; ++i) {
        if (i) rows += ",";
        const int r = i % 2 ? 255 : 40, g = 60 + i * 19, b = i % 2 ? 40 : 220;
        rows += R"J({"class": "LayerColor", "member": "@tag(row)", "properties": {"position": [0, )J" +
                std::to_string(i * 100) + R"J(], "contentSize": [600, 100], "color": [)J" + std::to_string(r) + "," +
                std::to_string(g) + "," + std::to_string(b) + "]}}";
    }
    writeLayout("list.ccbi", R"J({"class": "Layer", "properties": {"contentSize": [600, 1000]}, "children": [)J" +
                                 rows + "]}");
    writeLayout("page.ccbi", R"J({"class": "LayerColor", "properties": {"color": [128, 128, 128]}, "children": [
        {"class": "LumoScrollView", "member": "@tag(view)", "properties": {"contentSize": [600, 400],
         "position": [200, 600], "container": "list.ccbi"}}]})J");
    scene = lumotest::RecordingScene::make("page.ccbi", 0);
    ASSERT_TRUE(scene);
    run(scene.get());
    auto* view = dynamic_cast<LumoScrollView*>(tagged("view"));
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->getContainer());
    EXPECT_EQ(view->getContentSize(), engine::Size(600, 1000)) << "the file's root is the container";
    EXPECT_EQ(view->getContainer()->getChildrenCount(), 10u);
    shot("scroll-start");

    // Draws the whole screen anew on each call, so it shows the scroll position of that moment.
    // Scene y counts upwards and image rows downwards, hence kHeight - 1 - y; a pixel is four
    // bytes, of which the fourth is left out.
    auto colourAt = [&](int x, int y) {
        std::unique_ptr<engine::Image> screen = testsupport::drawScreen(scene.get(), kWidth, kHeight);
        const uint8_t* p = screen->data() + (static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 4;
        return std::vector<int>{p[0], p[1], p[2]};
    };
    const std::vector<int> grey{128, 128, 128};
    // Must stay the same formula as the loop that wrote the rows, or the pixel checks compare
    // against the wrong colours.
    auto row = [](int i) { return std::vector<int>{i % 2 ? 255 : 40, 60 + i * 19, i % 2 ? 40 : 220}; };
    // The view covers y 600 to 1000. Screen y 650 is 50 points into the container, so row 0; 980
    // is 380 points in, so row 3; 1050 would be 450 points in, row 4, but lies above the view and
    // shows the page.
    EXPECT_EQ(colourAt(500, 650), row(0)) << "at offset 0 the container's bottom row is at the view's bottom";
    EXPECT_EQ(colourAt(500, 980), row(3));
    EXPECT_EQ(colourAt(500, 1050), grey) << "row 4 is cut off above the view";
    EXPECT_EQ(colourAt(500, 550), grey) << "nothing below the view";

    // Dragged down by 250 points (the first 10 pass the threshold): the
    // rows above come in.
    fingers.drag(500, 960, 500, 700, 26);
    // Frames pass after the drag so that any remaining movement can end before the offset is read.
    // The checks take the offset as it comes and only hold it between the view's minimum and 0.
    fingers.frames(120);
    const float offset = view->getContentOffset().y;
    EXPECT_LT(offset, 0);
    EXPECT_GE(offset, view->minContainerOffset().y);
    shot("scroll-dragged");
    // Counts the rows pushed wholly below the view. For an offset of -250 that is 2, with 50
    // points of row 2 still showing; the sample then moves up to y 651, which is container y 301,
    // just inside row 3. For -300 nothing is left over, so y 601 is already row 3. The extra point
    // keeps the sample off the border between two rows.
    const int shownAtBottom = static_cast<int>(-offset / 100);
    EXPECT_EQ(colourAt(500, 601 + (static_cast<int>(-offset) % 100 ? 100 - static_cast<int>(-offset) % 100 : 0)),
              row(std::min(9, shownAtBottom + (static_cast<int>(-offset) % 100 ? 1 : 0))));
    EXPECT_EQ(colourAt(500, 1050), grey);
}

TEST_F(LumoLayoutReading, ASubFileStartedByVisibilityPlaysOnlyWhileShownAndRestartsFromItsStart) {
    // The star slides from x 0 to 100 in one second, then stays.
    writeLayout("star.ccbi", R"J({"class": "Node", "children": [
        {"class": "Node", "id": "star", "member": "@tag(star)", "properties": {"position": [0, 0]}}]})J",
                R"J([{"id": 0, "name": "slide", "length": 1.0, "autoPlay": true, "tracks": [
        {"node": "star", "property": "position", "keyframes": [{"time": 0, "value": [0, 0]},
                                                                {"time": 1, "value": [100, 0]}]}]}])J");
    writeLayout("page.ccbi", R"J({"class": "Node", "children": [
        {"class": "SubFile", "member": "@tag(sub)", "properties": {"file": "star.ccbi", "startFromVisible": true,
         "visible": false}}]})J");
    scene = lumotest::RecordingScene::make("page.ccbi", 0);
    ASSERT_TRUE(scene);
    run(scene.get());
    Node* sub = tagged("sub");
    Node* star = tagged("star");
    ASSERT_TRUE(sub && star);
    auto x = [&] { return star->getPositionX(); };

    fingers.frames(30);
    EXPECT_EQ(x(), 0) << "hidden at load: nothing moves";
    sub->setVisible(true);
    // Thirty frames are about half of the one-second slide, so x should be near 50; the wide
    // limits leave room for the exact frame on which the timeline starts.
    fingers.frames(30);
    const float halfway = x();
    EXPECT_GT(halfway, 30);
    EXPECT_LT(halfway, 70);
    sub->setVisible(false);
    fingers.frames(20);
    EXPECT_EQ(x(), halfway) << "hiding it stops it";
    sub->setVisible(false);
    sub->setVisible(true);
    // One frame of the slide moves the star by less than 2 points, so a value under 10 can only
    // come from a fresh start; resuming would give more than 30.
    fingers.frames(1);
    EXPECT_LT(x(), 10) << "shown again, it starts over";
    sub->setVisible(true);  // the same value again restarts nothing
    // Together with the frame above this is well past one second, so the star rests on its last
    // keyframe.
    fingers.frames(80);
    EXPECT_FLOAT_EQ(x(), 100);
}

TEST_F(LumoLayoutReading, ASubFileTimelineNameChoosesItsAutoPlayTimelineAndAnUnknownOneKeepsTheFilesOwn) {
    // Both timelines have a single keyframe at time 0, on opposite sides of 0, so the star's x
    // tells after a frame or two which one was started. Only "left" is marked autoPlay.
    writeLayout("star.ccbi", R"J({"class": "Node", "children": [
        {"class": "Node", "id": "star", "member": "@tag(star)"}]})J",
                R"J([{"id": 0, "name": "left", "length": 1.0, "autoPlay": true, "tracks": [
        {"node": "star", "property": "position", "keyframes": [{"time": 0, "value": [-50, 0]}]}]},
        {"id": 1, "name": "right", "length": 1.0, "tracks": [
        {"node": "star", "property": "position", "keyframes": [{"time": 0, "value": [50, 0]}]}]}])J");
    // A known name wins over the file's own autoPlay mark. A name the file lacks and an empty name
    // both fall back to that mark, giving -50.
    const struct {
        const char* name;
        float x;
    } cases[] = {{"right", 50}, {"nowhere", -50}, {"", -50}};
    for (const auto& c : cases) {
        writeLayout("page.ccbi", std::string(R"J({"class": "Node", "children": [
            {"class": "SubFile", "properties": {"file": "star.ccbi", "timelineName": ")J") +
                                     c.name + R"J("}}]})J");
        scene = lumotest::RecordingScene::make("page.ccbi", 0);
        ASSERT_TRUE(scene);
        run(scene.get());
        fingers.frames(2);
        EXPECT_EQ(tagged("star")->getPositionX(), c.x) << c.name;
    }
}

TEST_F(LumoLayoutReading, SoundKeyframesArePreloadedAndPlayedThroughTheFrameworkPreferringTheOggTwin) {
    auto backend = std::make_unique<engine::RecordingAudioBackend>();
    // The engine takes ownership of the back end below; this plain pointer is kept to read the
    // recorded calls and is good only while the engine holds it. The recorder must be in place
    // before the layout is read, because the preloading is checked too.
    engine::RecordingAudioBackend* recording = backend.get();
    engine::AudioEngine::resetWithBackend(std::move(backend));
    LumoSoundManager::resetForTesting();
    // The bytes are no real audio, as only the recorded calls are checked. pop has both formats,
    // only has just the .mp3 and must be used as it is.
    dir.write("sound/pop.mp3", "sound bytes");
    dir.write("sound/pop.ogg", "sound bytes");
    dir.write("sound/only.mp3", "sound bytes");
    writeLayout("page.ccbi", R"J({"class": "Node"})J", R"J([{"id": 0, "name": "go", "length": 1.0,
        "autoPlay": true, "sounds": [{"time": 0.0, "file": "sound/pop.mp3"},
                                     {"time": 0.5, "file": "sound/only.mp3", "gain": 0.5}]}])J");
    scene = lumotest::RecordingScene::make("page.ccbi", 0);
    ASSERT_TRUE(scene);
    // Matches the start and the end of a recorded call, leaving out the folder in between, which
    // belongs to the temporary directory. The size check comes first because the subtraction in
    // compare would wrap round for a call shorter than the ending.
    auto has = [&](const std::string& prefix, const std::string& end) {
        const auto calls = recording->calls();
        return std::any_of(calls.begin(), calls.end(), [&](const std::string& c) {
            return c.rfind(prefix, 0) == 0 && c.size() >= end.size() && c.compare(c.size() - end.size(), end.size(), end) == 0;
        });
    };
    EXPECT_TRUE(has("decode", "/sound/pop.ogg")) << "preloaded when the file is read";
    EXPECT_TRUE(has("decode", "/sound/only.mp3"));
    EXPECT_FALSE(has("play", "pop.ogg"));
    run(scene.get());
    // Two frames reach the keyframe at 0 s but not the one at 0.5 s; the 40 frames that follow
    // bring the time to about 0.7 s and pass it.
    fingers.frames(2);
    EXPECT_TRUE(has("play", "/sound/pop.ogg"));
    EXPECT_FALSE(has("play", "/sound/only.mp3"));
    fingers.frames(40);
    EXPECT_TRUE(has("play", "/sound/only.mp3"));
    EXPECT_FALSE(has("decode", "/sound/pop.mp3")) << "the .mp3 with an .ogg twin is never loaded";
    engine::AudioEngine::destroyInstance();
    LumoSoundManager::resetForTesting();
}

}  // namespace
