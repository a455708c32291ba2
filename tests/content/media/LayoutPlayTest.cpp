// The pack's layout files played by the engine: the animations whose end a
// screen waits for do end and say so, and the celebration's curtain opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PackFiles.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/TimelineManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "support/GLTest.h"

namespace media_test {
namespace {

using namespace engine;

// Loads the pack's layout files, steps the engine's scheduler by hand and checks which timeline
// names reach a delegate and which pixels a render texture holds. The fixture resets the director,
// search paths and sound hook before each test, and load calls the enter callbacks itself because
// no running scene does so. A test then attaches a delegate or starts a timeline, advances time
// with run, and calls onExit on the root before teardown.
class Finished : public TimelineDelegate {
public:
    // A std::string cannot be built from null, so a null name is stored as an empty one and still
    // counts as a finished timeline.
    void completedAnimationSequenceNamed(const char* name) override { names.push_back(name ? name : ""); }
    std::vector<std::string> names;
};

class PackLayoutPlay : public testsupport::GLTest {
protected:
    void SetUp() override {
        testsupport::GLTest::SetUp();
        Director::resetForTesting();
        usePackSearchPaths();
        TimelineManager::setSoundHook({});
    }
    void TearDown() override {
        // Cached textures go before the base teardown, because deleting GL objects needs a live
        // context.
        TextureCache::getInstance()->removeAllTextures();
        FileUtils::getInstance()->reset();
        Director::resetForTesting();
        testsupport::GLTest::TearDown();
    }
    RefPtr<Node> load(const std::string& file) {
        RefPtr<Node> root = reader_.readFile(file, nullptr, Size(1536, 2048));
        if (root) {
            // A file that fails to load skips this and comes back null for the caller to assert
            // on.
            root->onEnter();
            root->onEnterTransitionDidFinish();
        }
        return root;
    }
    static void run(float seconds) {
        // Simulated time in fixed steps, so the result does not hang on the machine's speed:
        // run(3.0f) makes 180 updates of 1/60 second.
        for (int i = 0; i < int(seconds * 60); ++i) Director::getInstance()->getScheduler()->update(1.f / 60);
    }
    LayoutReader reader_;
};

TEST_F(PackLayoutPlay, AnimationsTheScreensWaitForEndAndSayTheirName) {
    struct Case {
        std::string file;
        std::string run;       // timeline the screen runs; empty: the file plays by itself
        std::string expected;  // name the screen is told; empty: any
    };
    const Case cases[] = {
        {"animation/main_camera_popup_close.ccbi", "", "popupClose"},
        {"animation/main_dev_popup_close.ccbi", "", "creditClose"},
        {"animation/done_share_popup_close.ccbi", "", ""},
        {"animation/done_share_popup02_close.ccbi", "", ""},
        {"animation/done_share_popup02_close_zh.ccbi", "", ""},
        {"animation/main/main_icon_t.ccbi", "", ""},
        // The page list opens the chosen page when its effect ends.
        {"animation/list_t_effect.ccbi", "effect", "effect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        RefPtr<Node> root = load(c.file);
        ASSERT_TRUE(root);
        TimelineManager* manager = LayoutReader::timelineManagerOf(root.get());
        ASSERT_NE(manager, nullptr);
        Finished finished;
        // Attached after load has already entered the node, so only completions from here on are
        // recorded.
        manager->setDelegate(&finished);
        if (!c.run.empty()) {
            ASSERT_TRUE(manager->runTimeline(c.run, 0.f));
        }
        run(3.0f);
        ASSERT_FALSE(finished.names.empty()) << "never finished";
        if (!c.expected.empty()) {
            // Only the first name is compared; further completions within the three seconds do no
            // harm.
            EXPECT_EQ(finished.names.front(), c.expected);
        }
        // finished is declared after root and so is destroyed first; clearing the pointer keeps
        // the manager from holding a dead delegate.
        manager->setDelegate(nullptr);
        root->onExit();
    }
}

// RGBA at (x, y) of a render texture, GL coordinates.
std::vector<int> pixel(RenderTexture* rt, int x, int y) {
    std::vector<uint8_t> px = rt->getFrameBuffer()->readPixels();
    // Four bytes a pixel, rows from the bottom up: in a buffer 384 wide, (192, 341) starts at (341
    // * 384 + 192) * 4 = 524544.
    const uint8_t* p = &px[(size_t(y) * rt->getFrameBuffer()->width() + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

TEST_F(PackLayoutPlay, TheCurtainOpensOnTheMiddleOfTheScreenAndStaysAtTheSides) {
    RefPtr<Node> curtain = load("animation/done_curtain.ccbi");
    ASSERT_TRUE(curtain);
    // The celebration screen, 1536 x 2730 design units, drawn at a quarter.
    auto rt = RenderTexture::create(384, 682);
    ASSERT_TRUE(rt);
    curtain->setScale(0.25f);
    // Half of 384 and 682, the centre of the texture.
    curtain->setPosition(Vec2(192, 341));
    auto draw = [&] {
        // Clears to alpha 0 and draws nothing but the curtain, so a pixel's alpha tells whether
        // the curtain covers it.
        rt->beginWithClear(0, 0, 0, 0);
        curtain->visit();
        rt->end();
    };
    draw();
    const std::vector<int> middleClosed = pixel(rt.get(), 192, 341);
    EXPECT_GT(middleClosed[0], 150) << "closed: the middle is the red curtain";
    EXPECT_EQ(middleClosed[3], 255);

    TimelineManager* manager = LayoutReader::timelineManagerOf(curtain.get());
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->runTimeline("doneCurtain", 0.f));
    run(2.0f);
    // The texture still holds the closed picture until it is drawn again.
    draw();
    EXPECT_EQ(pixel(rt.get(), 192, 341)[3], 0) << "open: the middle shows what is behind";
    // x 4 and x 379 mirror each other, each four pixels in from the outermost column (0 and 383).
    EXPECT_EQ(pixel(rt.get(), 4, 341)[3], 255) << "the drapes stay at the left";
    EXPECT_EQ(pixel(rt.get(), 379, 341)[3], 255) << "and at the right";
    curtain->onExit();
}

}  // namespace
}  // namespace media_test
