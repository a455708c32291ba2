// The chrome the screens ask for resolves as the app looks it up ("res-low"
// first at scale 0.5), with its pressed variants and language variants, and
// the pictures whose size the screens' positions fix have that size.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "PackFiles.h"

namespace media_test {
namespace {

std::string fmt(const char* pattern, int n) {
    char buf[160];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

// Pictures that carry English lettering; the app tries the "_ko" name first
// for Korean and falls back to "_en".
const char* const kLettered[] = {"images/ui/done/done_btn_en.png", "images/ui/done/done_btn_t_en.png",
                                 "images/ui/pad/done/done_btn_en.png", "images/ui/pad/done/done_btn_t_en.png",
                                 "images/mainmenu/title/main_title_en.png", "images/mainmenu/cameraPopup/popup_01_en.png",
                                 "images/popup/setting/music_en.png", "images/popup/kidslock/title_en.png",
                                 "images/done/btn/share_btn_en.png", "images/done/btn/share_btn_t_en.png",
                                 "images/done/popup/popup_01_en.png"};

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

std::vector<std::string> singlePictures() {
    std::vector<std::string> list = {
        "images/white.png", "images/ui/play_top.png", "images/ui/pad/pad_ui_bg.png", "images/ui/play_gra.png",
        "images/ui/play_gra_eraser.png", "images/ui/pad/play_gra.png", "images/ui/pad/play_gra_eraser.png",
        "images/ui/tab_1.png", "images/ui/tab_2.png", "images/ui/tab_2_down.png", "images/ui/tab_2_up.png",
        "images/draw/panel/play_img_sha.png", "images/draw/source/crayon/crayon.png", "animation/play/particle01.png",
        "images/draw/particle/particle_010308.png", "images/draw/particle/particle_050611.png",
        "images/draw/particle/particle_0710.png", "images/draw/particle/particle_09.png",
        "images/draw/thumb/crayon/crayon_magic.png", "images/draw/thumb/crayon/crayon_01.png",
        "images/draw/thumb/crayon/crayon_02.png", "images/draw/thumb/crayon/crayon_shadow.png",
        "images/draw/thumb/crayon/crayon_shadow_t.png", "images/draw/thumb/crayon/eraser.png",
        "images/draw/thumb/brush/brush_magic.png", "images/draw/thumb/brush/brush_01.png",
        "images/draw/thumb/brush/brush_02.png", "images/draw/thumb/brush/brush_03.png",
        "images/draw/thumb/brush/brush_shadow.png", "images/draw/thumb/brush/brush_shadow_t.png",
        "images/draw/thumb/glitter/glitter_shadow.png", "images/draw/thumb/glitter/glitter_shadow_t.png",
        "images/draw/thumb/pattern/pattern_shadow.png", "images/mainmenu/main_btn_01_custom.png",
        "images/mainmenu/main_bg_cloud_top.png", "images/mainmenu/main_bg_cloud_1.png",
        "images/mainmenu/button_camera_frame.png", "images/mainmenu/main_bottom_1.png", "images/mainmenu/bigwheel.png",
        "images/list/list_bg.png", "images/list/list_bg_for_ondrik.png", "images/list/list_icon.png",
        "images/list/coloring_bounce.png", "images/list/coloring_bounce_zh.png", "images/popup/setting/popup_bg.png",
        "images/popup/setting/musicbg.png", "images/popup/setting/info_btn.png", "images/popup/popup_x.png",
        "images/popup/kidslock/kidslock_bg.png", "images/done/share_popup02/facebook.png",
        "images/done/share_popup02/facebook_kr.png", "images/done/share_popup02/twitter.png",
        "images/done/share_popup02/twitter_kr.png", "images/done/share_popup02/instagram.png",
        "images/done/share_popup02/kakao_kr.png", "images/done/share_popup02/google.png",
        "images/done/share_popup02/google_kr.png", "images/done/share_popup02/weibo.png"};
    for (int n = 1; n <= 26; ++n) list.push_back(fmt("images/draw/particle/particle_02_%02d.png", n));
    for (int n = 1; n <= 10; ++n) list.push_back(fmt("images/draw/particle/particle_04_%02d.png", n));
    for (int n = 1; n <= 12; ++n) {
        list.push_back(fmt("images/draw/thumb/glitter/glitter_icon_%02d.png", n));
        list.push_back(fmt("images/draw/source/glitterpattern/glitter_%02d.png", n));
    }
    for (int n = 1; n <= 18; ++n) list.push_back(fmt("images/draw/thumb/pattern/pattern_%02d.png", n));
    for (int n = 1; n <= 37; ++n) {
        list.push_back(fmt("images/draw/thumb/sticker/sticker_icon_%02d.png", n));
        list.push_back(fmt("images/draw/source/sticker/sticker_icon_%02d.png", n));
    }
    for (int n = 1; n <= 11; ++n) list.push_back(fmt("images/mainmenu/main_btn_%02d.png", n));
    for (int n = 1; n <= 17; ++n) list.push_back(fmt("images/mainmenu/camera/camera%04d.png", n));
    for (int d = 0; d <= 9; ++d) {
        list.push_back(fmt("images/popup/kidslock/%d_on.png", d));
        list.push_back(fmt("images/popup/kidslock/%d_off.png", d));
        // Digit words for every language folder the kids lock builds ("ja"
        // and "zh" share "jazh"); separators and typed digits in "en" and "ko".
        for (const char* folder : {"en", "fr", "it", "de", "es", "ru", "ko", "jazh", "hu", "pt", "ar", "nl"})
            list.push_back(std::string("images/popup/kidslock/") + folder + "/" + std::to_string(d) + ".png");
        for (const char* folder : {"en", "ko"})
            list.push_back(std::string("images/popup/kidslock/") + folder + "/sel_" + std::to_string(d) + ".png");
    }
    list.push_back("images/popup/kidslock/en/comma.png");
    list.push_back("images/popup/kidslock/ko/comma.png");
    for (const char* cover : {"cover_iphone.png", "cover_ipad.png", "cover_iphone5.png"}) {
        list.push_back(std::string("intro/cover/en/") + cover);
        list.push_back(std::string("intro/cover/ko/") + cover);
    }
    return list;
}

class PackChrome : public ::testing::Test {
protected:
    void SetUp() override { usePackSearchPaths(); }
};

TEST_F(PackChrome, EveryPictureTheScreensAskForResolves) {
    for (const std::string& path : singlePictures()) EXPECT_TRUE(pictureSize(path).found) << path;
    for (const auto& pair : kButtons)
        for (const char* path : pair) EXPECT_TRUE(pictureSize(path).found) << path;
    for (const std::string english : kLettered) {
        std::string korean = english;
        korean.replace(korean.rfind("_en."), 4, "_ko.");
        EXPECT_TRUE(pictureSize(english).found) << english;
        EXPECT_TRUE(pictureSize(korean).found) << korean;
    }
}

TEST_F(PackChrome, ChromeKeepsItsDesignSizeFromHalfSizedFiles) {
    // A file in res-low has half the pixels; the app sees the design size.
    const PictureSize bar = pictureSize("images/ui/tab_1.png");
    ASSERT_TRUE(bar.found);
    EXPECT_DOUBLE_EQ(bar.width, 1536);
    EXPECT_DOUBLE_EQ(bar.height, 280);
}

// Sizes that follow from where the screens put things.
TEST_F(PackChrome, PicturesFitThePlacesTheScreensGiveThem) {
    struct Fit { std::string path; double minW, minH, maxW, maxH; };
    const Fit fits[] = {
        // Tool bar: placed with its bottom at 0 from y = -280, so exactly 280 high.
        {"images/ui/tab_1.png", 1536, 280, 1536, 280},
        // Strip bars: the handle reaches 375 in the strip, the 3:2 bar 252.
        {"images/ui/tab_2_down.png", 1536, 378, 1536, 378},
        {"images/ui/tab_2_up.png", 1536, 378, 1536, 378},
        {"images/ui/tab_2.png", 1536, 252, 1536, 252},
        // The list frame holds a 337 x 448 thumbnail at (15, 13).
        {"images/list/list_icon.png", 15 + 337, 13 + 448, 420, 520},
        // The celebration frame holds the 951 x 1268 picture at (35, 62).
        {"images/anim/done_frame.png", 35 + 951, 62 + 1268, 1100, 1450},
        // The camera-button frame has its window at (309, 125), 708 x 822.
        {"images/mainmenu/button_camera_frame.png", 309 + 708, 125 + 822, 2000, 2000},
        // The tablet column reaches the tallest tablet design height.
        {"images/ui/pad/pad_ui_bg.png", 1536, 2304, 1536, 4096},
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
