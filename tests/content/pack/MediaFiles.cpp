// The chrome, layout files, sounds and strings the screens ask for, with
// the design sizes that the screens' positions fix (0: any size).
#include <string>
#include <vector>

#include "pack/ExpectedFiles.h"

namespace content_test {

namespace {
// Leaves optionalVariant empty, so an entry made here stands for one path with no alternative
// name. Without sizes, width and height are 0 and any size will do.
void add(std::vector<ExpectedFile>& out, const std::string& path, int w = 0, int h = 0) { out.push_back({path, w, h}); }

// A picture with English lettering: the app tries the language's own name
// first ("_ko." for Korean, which the pack has) and falls back to "_en.".
void lettered(std::vector<ExpectedFile>& out, const std::string& english, int w = 0, int h = 0) {
    // The name must contain "_en.": without it rfind finds nothing and replace throws
    // std::out_of_range. The last occurrence is the one replaced, so "done_btn_t_en.png" gives
    // "done_btn_t_ko.png". Both names go in as separate entries, which makes the Korean picture
    // required and not an optional variant.
    std::string korean = english;
    korean.replace(korean.rfind("_en."), 4, "_ko.");
    add(out, english, w, h);
    add(out, korean, w, h);
}
}  // namespace

// Builds the list anew on each call, screen by screen. Nothing here removes duplicates, so a path
// added twice would appear twice in allExpectedFiles().
std::vector<ExpectedFile> mediaFiles() {
    std::vector<ExpectedFile> out;
    // Colouring screen.
    for (const char* p : {"images/white.png", "images/ui/play_top.png", "images/ui/play_gra.png",
                          "images/ui/play_gra_eraser.png", "images/ui/pad/play_gra.png",
                          "images/ui/pad/play_gra_eraser.png", "images/draw/panel/play_img_sha.png",
                          "images/draw/source/crayon/crayon.png", "animation/play/particle01.png"})
        add(out, p);
    // Sizes are in points, not pixels: a "res-low" copy at scale 0.5 meets this one with 768 by
    // 1152 pixels.
    add(out, "images/ui/pad/pad_ui_bg.png", 1536, 2304);
    // The tool bar is placed with its bottom at 0 from y = -280; the strip
    // bars from -378 (with the handle reaching 375) and -252 on 3:2 screens.
    add(out, "images/ui/tab_1.png", 1536, 280);
    // The two strip bars with a handle state are 378 high and the plain one below is 252; all
    // share the full width of 1536.
    add(out, "images/ui/tab_2_down.png", 1536, 378);
    add(out, "images/ui/tab_2_up.png", 1536, 378);
    add(out, "images/ui/tab_2.png", 1536, 252);
    // Four base names with two states each make eight files; "_t" goes before the extension.
    for (const char* b : {"images/ui/list_btn", "images/ui/back_btn", "images/ui/pad/list_btn", "images/ui/pad/back_btn"}) {
        add(out, std::string(b) + ".png");
        add(out, std::string(b) + "_t.png");
    }
    // Two folders, two states and two languages: eight files. The "_t" stands before the language
    // part here, so lettered() still finds "_en." at the end.
    for (const char* d : {"images/ui/done/", "images/ui/pad/done/"}) {
        lettered(out, std::string(d) + "done_btn_en.png");
        lettered(out, std::string(d) + "done_btn_t_en.png");
    }
    // The tool's name sits in the middle of the file name, as in "tab_1_glow_btn_t.png". These
    // words differ in part from the tool names of the sounds, which have "glitter" and "sticker"
    // where this list has "glow" and "stamp".
    for (const char* tool : {"crayon", "brush", "glow", "pattern", "stamp"}) {
        add(out, std::string("images/ui/tab_1_") + tool + "_btn.png");
        add(out, std::string("images/ui/tab_1_") + tool + "_btn_t.png");
    }
    for (const char* p : {"crayon/crayon_magic", "crayon/crayon_01", "crayon/crayon_02", "crayon/crayon_shadow",
                          "crayon/crayon_shadow_t", "crayon/eraser", "brush/brush_magic", "brush/brush_01",
                          "brush/brush_02", "brush/brush_03", "brush/brush_shadow", "brush/brush_shadow_t",
                          "glitter/glitter_shadow", "glitter/glitter_shadow_t", "pattern/pattern_shadow"})
        add(out, std::string("images/draw/thumb/") + p + ".png");
    // Each number needs both an icon and a source picture, so raising the limit calls for two new
    // files in different folders.
    for (int n = 1; n <= 12; ++n) {
        add(out, format("images/draw/thumb/glitter/glitter_icon_%02d.png", n));
        add(out, format("images/draw/source/glitterpattern/glitter_%02d.png", n));
    }
    // Only thumbnails are listed for the patterns, pattern_01 to pattern_18.
    for (int n = 1; n <= 18; ++n) add(out, format("images/draw/thumb/pattern/pattern_%02d.png", n));
    // The thumbnail and the source share one file name and differ only in the folder, which makes
    // 74 entries.
    for (int n = 1; n <= 37; ++n) {
        add(out, format("images/draw/thumb/sticker/sticker_icon_%02d.png", n));
        add(out, format("images/draw/source/sticker/sticker_icon_%02d.png", n));
    }
    // Two numbered series with limits of their own: particle_02_01 to particle_02_26, then
    // particle_04_01 to particle_04_10.
    for (int n = 1; n <= 26; ++n) add(out, format("images/draw/particle/particle_02_%02d.png", n));
    for (int n = 1; n <= 10; ++n) add(out, format("images/draw/particle/particle_04_%02d.png", n));
    // These are kept as text because their leading zeros and lengths vary, which a single number
    // pattern would not give.
    for (const char* p : {"010308", "050611", "0710", "09"})
        add(out, std::string("images/draw/particle/particle_") + p + ".png");

    // Main menu and page list.
    for (int n = 1; n <= 11; ++n) add(out, format("images/mainmenu/main_btn_%02d.png", n));
    // Four digits here, unlike the two used elsewhere: camera0001.png to camera0017.png.
    for (int n = 1; n <= 17; ++n) add(out, format("images/mainmenu/camera/camera%04d.png", n));
    for (const char* p : {"main_btn_01_custom", "main_bg_cloud_top", "main_bg_cloud_1", "setup_btn", "setup_btn_t",
                          "button_camera_frame", "main_bottom_1", "bigwheel"})
        add(out, std::string("images/mainmenu/") + p + ".png");
    // Adds main_title_en.png and main_title_ko.png; the popup below gets its pair in the same way.
    lettered(out, "images/mainmenu/title/main_title_en.png");
    lettered(out, "images/mainmenu/cameraPopup/popup_01_en.png");
    for (const char* p : {"images/ui/home_btn.png", "images/ui/home_btn_t.png", "images/list/list_bg.png",
                          "images/list/list_bg_for_ondrik.png", "images/list/list_icon.png",
                          "images/list/coloring_bounce.png", "images/list/coloring_bounce_zh.png"})
        add(out, p);

    // Settings popup and kids lock.
    const std::string s = "images/popup/setting/";
    for (const char* p : {"popup_bg", "musicbg", "music_btn", "music_btn_t", "sound_btn", "sound_btn_t", "1_btn",
                          "2_btn", "3_btn", "1_btn_t", "2_btn_t", "3_btn_t", "facebook_btn", "facebook_btn_t",
                          "weibo_btn", "weibo_btn_t", "weibo_btn_for_china", "weibo_btn_t_for_china", "info_btn"})
        add(out, s + p + ".png");
    // Of the pictures in this popup only this one is lettered; the buttons above are the same for
    // all languages.
    lettered(out, s + "music_en.png");
    add(out, "images/popup/popup_x.png");
    const std::string k = "images/popup/kidslock/";
    add(out, k + "kidslock_bg.png");
    lettered(out, k + "title_en.png");
    // Starts at 0 because the numbers are the digits themselves. Each digit brings 16 files: two
    // states, twelve language folders and two "sel_" pictures, 160 in all.
    for (int d = 0; d <= 9; ++d) {
        add(out, format("images/popup/kidslock/%d_on.png", d));
        add(out, format("images/popup/kidslock/%d_off.png", d));
        // Digit words in every language folder ("ja" and "zh" share "jazh");
        // separators and typed digits in "en" and "ko".
        for (const char* folder : {"en", "fr", "it", "de", "es", "ru", "ko", "jazh", "hu", "pt", "ar", "nl"})
            add(out, k + folder + "/" + std::to_string(d) + ".png");
        for (const char* folder : {"en", "ko"}) add(out, k + folder + "/sel_" + std::to_string(d) + ".png");
    }
    // The comma exists in the same two folders as the "sel_" digits.
    add(out, k + "en/comma.png");
    add(out, k + "ko/comma.png");

    // Camera screen.
    for (const char* b : {"c_btn", "c_btn_t", "x_btn", "x_btn_t", "r_btn", "r_btn_t"})
        add(out, std::string("images/camera/") + b + ".png");

    // Celebration and sharing.
    for (const char* b : {"home_btn", "home_btn_t", "back_btn", "back_btn_t", "list_btn", "list_btn_t"})
        add(out, std::string("images/done/") + b + ".png");
    // The share button has a normal and a "_t" picture, each in English and Korean, so these two
    // lines add four files.
    lettered(out, "images/done/btn/share_btn_en.png");
    lettered(out, "images/done/btn/share_btn_t_en.png");
    lettered(out, "images/done/popup/popup_01_en.png");
    // The names follow no single pattern, as "instagrambtn" beside "instagram_btn_t_" shows, so
    // each is written out in full and must match the file exactly.
    for (const char* p : {"facebook_btn", "facebook_btn_t", "instagrambtn", "instagram_btn_t_", "kakao_btn",
                          "kakao_btn_t", "google_btn", "google_btn_t", "weibo_btn", "weibo_btn_t", "facebook",
                          "facebook_kr", "twitter", "twitter_kr", "instagram", "kakao_kr", "google", "google_kr", "weibo"})
        add(out, std::string("images/done/share_popup02/") + p + ".png");

    // Intro covers for every language the intro looks in first, and the
    // English fallback.
    for (const char* lang : {"en", "ko"})
        for (const char* cover : {"cover_iphone.png", "cover_ipad.png", "cover_iphone5.png"})
            add(out, std::string("intro/cover/") + lang + "/" + cover);
    // Intro movies: the default ones and the Japanese, Korean and Chinese.
    for (const char* folder : {"", "ja/", "ko/", "zh/"})
        for (const char* movie : {"intro_9_16.mp4", "intro_9_19.mp4"})
            add(out, std::string("intro/") + folder + movie);

    // Layout files.
    for (const char* p : {"particle", "play_particle_02", "done_btn", "play_crayon_t_effect", "play_crayon_t",
                          "done_crayon", "done_curtain", "done_share_popup_open", "done_share_popup_close",
                          "done_share_popup02_open", "done_share_popup02_close", "done_share_popup02_open_zh",
                          "done_share_popup02_close_zh", "main_camera_popup_open", "main_camera_popup_close",
                          "main_dev_popup_open", "main_dev_popup_close", "main_crayon_01", "main_crayon_02",
                          "list_t_effect"})
        add(out, std::string("animation/") + p + ".ccbi");
    // With the twenty names above, these bring the layout files to 36, the same ones that cases()
    // in LayoutsTest.cpp opens. This list only names the files, while that one states their tags
    // and timelines, so a new layout belongs in both.
    for (int v = 1; v <= 4; ++v) add(out, format("animation/play_crayon_eye_%02d.ccbi", v));
    for (int c = 1; c <= 11; ++c) add(out, format("animation/main/main_icon_%02d.ccbi", c));
    add(out, "animation/main/main_icon_t.ccbi");

    // Strings: the base file and one per supported language.
    add(out, "string/strings.xml");
    // Thirteen files beside the base one. The codes match kLanguages in StringsTest.cpp, and a new
    // language has to be added in both places. Chinese and Japanese have a file each here, unlike
    // the shared "jazh" folder of the digit pictures.
    for (const char* lang : {"en", "zh", "fr", "it", "de", "es", "ru", "ko", "ja", "hu", "pt", "ar", "nl"})
        add(out, std::string("string/strings-") + lang + ".xml");
    return out;
}

}  // namespace content_test
