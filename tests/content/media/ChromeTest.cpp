// Chrome whose size the screens' positions constrain fits its place; figure
// parts match their body; pressed pictures surround their normal ones.
// (That every path resolves with its design size is checked with the other
// parts of the pack in tests/content/pack.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PackFiles.h"

namespace media_test {
namespace {

// Normal and pressed pictures of every button.
const char* const kButtons[][2] = {
    {"images/ui/list_btn.png", "images/ui/list_btn_t.png"},
    {"images/ui/back_btn.png", "images/ui/back_btn_t.png"},
    {"images/ui/pad/list_btn.png", "images/ui/pad/list_btn_t.png"},
    {"images/ui/pad/back_btn.png", "images/ui/pad/back_btn_t.png"},
    {"images/ui/done/done_btn_en.png", "images/ui/done/done_btn_t_en.png"},
    {"images/ui/pad/done/done_btn_en.png", "images/ui/pad/done/done_btn_t_en.png"},
    {"images/ui/tab_1_crayon_btn.png", "images/ui/tab_1_crayon_btn_t.png"},
    {"images/ui/tab_1_brush_btn.png", "images/ui/tab_1_brush_btn_t.png"},
    {"images/ui/tab_1_glow_btn.png", "images/ui/tab_1_glow_btn_t.png"},
    {"images/ui/tab_1_pattern_btn.png", "images/ui/tab_1_pattern_btn_t.png"},
    {"images/ui/tab_1_stamp_btn.png", "images/ui/tab_1_stamp_btn_t.png"},
    {"images/ui/home_btn.png", "images/ui/home_btn_t.png"},
    {"images/mainmenu/setup_btn.png", "images/mainmenu/setup_btn_t.png"},
    {"images/popup/setting/music_btn.png", "images/popup/setting/music_btn_t.png"},
    {"images/popup/setting/sound_btn.png", "images/popup/setting/sound_btn_t.png"},
    {"images/popup/setting/1_btn.png", "images/popup/setting/1_btn_t.png"},
    {"images/popup/setting/2_btn.png", "images/popup/setting/2_btn_t.png"},
    {"images/popup/setting/3_btn.png", "images/popup/setting/3_btn_t.png"},
    {"images/popup/setting/facebook_btn.png", "images/popup/setting/facebook_btn_t.png"},
    {"images/popup/setting/weibo_btn.png", "images/popup/setting/weibo_btn_t.png"},
    {"images/popup/setting/weibo_btn_for_china.png", "images/popup/setting/weibo_btn_t_for_china.png"},
    {"images/camera/c_btn.png", "images/camera/c_btn_t.png"},
    {"images/camera/x_btn.png", "images/camera/x_btn_t.png"},
    {"images/camera/r_btn.png", "images/camera/r_btn_t.png"},
    {"images/done/home_btn.png", "images/done/home_btn_t.png"},
    {"images/done/back_btn.png", "images/done/back_btn_t.png"},
    {"images/done/list_btn.png", "images/done/list_btn_t.png"},
    {"images/done/btn/share_btn_en.png", "images/done/btn/share_btn_t_en.png"},
    {"images/done/share_popup02/facebook_btn.png", "images/done/share_popup02/facebook_btn_t.png"},
    {"images/done/share_popup02/instagrambtn.png", "images/done/share_popup02/instagram_btn_t_.png"},
    {"images/done/share_popup02/kakao_btn.png", "images/done/share_popup02/kakao_btn_t.png"},
    {"images/done/share_popup02/google_btn.png", "images/done/share_popup02/google_btn_t.png"},
    {"images/done/share_popup02/weibo_btn.png", "images/done/share_popup02/weibo_btn_t.png"},
};

class PackChrome : public ::testing::Test {
protected:
    void SetUp() override { usePackSearchPaths(); }
};

// Sizes that follow from where the screens put things.
TEST_F(PackChrome, PicturesFitThePlacesTheScreensGiveThem) {
    struct Fit { std::string path; double minW, minH, maxW, maxH; };
    const Fit fits[] = {
        // The list frame holds a 337 x 448 thumbnail at (15, 13).
        {"images/list/list_icon.png", 15 + 337, 13 + 448, 420, 520},
        // The celebration frame holds the 951 x 1268 picture at (35, 62).
        {"images/anim/done_frame.png", 35 + 951, 62 + 1268, 1100, 1450},
        // The camera-button frame has its window at (309, 125), 708 x 822.
        {"images/mainmenu/button_camera_frame.png", 309 + 708, 125 + 822, 2000, 2000},
        // Category pictures must fit between their neighbours on the menu.
        {"images/mainmenu/main_btn_01.png", 300, 300, 733, 736},
        {"images/mainmenu/main_btn_03.png", 300, 300, 500, 500},
    };
    for (const Fit& f : fits) {
        SCOPED_TRACE(f.path);
        const PictureSize s = pictureSize(f.path);
        ASSERT_TRUE(s.found);
        EXPECT_GE(s.width, f.minW);
        EXPECT_GE(s.height, f.minH);
        EXPECT_LE(s.width, f.maxW);
        EXPECT_LE(s.height, f.maxH);
    }
}

// The wiper's knob is placed by its corner and then centred on that point,
// so its size decides whether it sits on its rail.
TEST_F(PackChrome, WiperKnobsSitOnTheirRails) {
    const PictureSize rail = pictureSize("images/ui/play_gra.png");
    const PictureSize knob = pictureSize("images/ui/play_gra_eraser.png");
    ASSERT_TRUE(rail.found && knob.found);
    // Phone: rail top 270 below the top, knob corner 100 below it.
    EXPECT_DOUBLE_EQ(100 + knob.height, 270 + rail.height / 2);
    // The knob travels from x 105 to 1433; the rail starts at 32.
    EXPECT_GE(32 + rail.width, 1433);

    const PictureSize padRail = pictureSize("images/ui/pad/play_gra.png");
    const PictureSize padKnob = pictureSize("images/ui/pad/play_gra_eraser.png");
    ASSERT_TRUE(padRail.found && padKnob.found);
    // Tablet: rail at x 1420, knob centred at x 1442; 886 of travel with 45
    // to spare at each end; the knob starts at the top of its travel.
    EXPECT_DOUBLE_EQ(1420 + padRail.width / 2, 1442);
    EXPECT_DOUBLE_EQ(padRail.height, 886);
    EXPECT_NEAR(510 + padKnob.height, 630 + 45, 20);
}

// The phone's top buttons hang from their top-right corners at 1246 (undo)
// and 1506 (done): the done button must not reach under the undo button.
TEST_F(PackChrome, PhoneTopButtonsDoNotOverlap) {
    const PictureSize done = pictureSize("images/ui/done/done_btn_en.png");
    const PictureSize list = pictureSize("images/ui/list_btn.png");
    const PictureSize undo = pictureSize("images/ui/back_btn.png");
    ASSERT_TRUE(done.found && list.found && undo.found);
    EXPECT_LE(1536 - 290, 1536 - 30 - done.width);
    EXPECT_LE(39 + list.width, 1536 - 290 - undo.width);
}

TEST_F(PackChrome, CoversHaveTheAspectOfTheScreenTheyWereChosenFor) {
    struct Cover { const char* file; double ratio; };
    for (const Cover& c : {Cover{"cover_iphone.png", 640.0 / 960}, Cover{"cover_ipad.png", 768.0 / 1024},
                           Cover{"cover_iphone5.png", 640.0 / 1136}}) {
        for (const char* lang : {"en", "ko"}) {
            const PictureSize s = pictureSize(std::string("intro/cover/") + lang + "/" + c.file);
            ASSERT_TRUE(s.found) << c.file;
            EXPECT_NEAR(s.width / s.height, c.ratio, 0.002) << lang << "/" << c.file;
        }
    }
}

// A figure's extra parts are anchored at its body's top-right corner and
// must cover the body exactly; a pressed picture surrounds its normal one.
TEST_F(PackChrome, FigurePartsMatchTheirBodyAndPressedPicturesSurroundTheNormalOnes) {
    const std::vector<std::vector<std::string>> figures = {
        {"images/draw/thumb/crayon/crayon_01.png", "images/draw/thumb/crayon/crayon_02.png",
         "images/draw/thumb/crayon/crayon_magic.png", "images/draw/thumb/crayon/crayon_shadow.png"},
        {"images/draw/thumb/brush/brush_01.png", "images/draw/thumb/brush/brush_02.png",
         "images/draw/thumb/brush/brush_03.png", "images/draw/thumb/brush/brush_magic.png",
         "images/draw/thumb/brush/brush_shadow.png"}};
    for (const auto& parts : figures) {
        const PictureSize body = pictureSize(parts[0]);
        for (const std::string& part : parts) {
            const PictureSize s = pictureSize(part);
            EXPECT_EQ(s.width, body.width) << part;
            EXPECT_EQ(s.height, body.height) << part;
        }
    }
    for (const auto& pair : kButtons) {
        const PictureSize normal = pictureSize(pair[0]), pressed = pictureSize(pair[1]);
        EXPECT_GE(pressed.width, normal.width) << pair[1];
        EXPECT_GE(pressed.height, normal.height) << pair[1];
    }
}

}  // namespace
}  // namespace media_test
