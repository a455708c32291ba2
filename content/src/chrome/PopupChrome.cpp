// Chrome of the settings popup, the kids lock (panel, keypad, digit words in
// every language folder, separators and typed digits) and the camera
// screen's buttons.
#include <cstdio>
#include <map>
#include <vector>

#include "content/src/chrome/Catalogue.h"

namespace contentgen::chrome {

namespace {
using namespace palette;

// A switched-off toggle: the same button, greyed, with a slash.
void offButton(Canvas& c, Icon icon) {
    // The icon was passed by value, so it can be moved into the look.
    ButtonLook l = look(hex(0xb9b4c7), std::move(icon));
    paintButton(c, l);
    cairo_t* cr = c.cr();
    cairo_move_to(cr, c.width() * 0.25, c.height() * 0.25);
    cairo_line_to(cr, c.width() * 0.75, c.height() * 0.75);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, kInk);
    // Two strokes on one path give the slash an ink edge. On a 230 wide button they are about 25
    // and 14 wide, which leaves nearly 6 of ink on each side. The wide one must come first, or it
    // would hide the coral.
    cairo_set_line_width(cr, c.width() * 0.11);
    cairo_stroke_preserve(cr);
    setColor(cr, kCoral);
    cairo_set_line_width(cr, c.width() * 0.06);
    cairo_stroke(cr);
}

void captionPair(Canvas& c, const std::string& left, const std::string& right, const std::string& font) {
    Lettering style;
    style.font = font;
    style.size = c.height() * 0.6;
    style.fill = kGrape;
    style.outline = kWhite;
    style.outlineWidth = 6;
    // Under the two toggles, which stand at 260 and 605 (230 wide) in the panel.
    drawLettering(c.cr(), left, 260 - 50 + 115, c.height() / 2, 300, style);
    // Taking off 50 turns a position in the panel into one in this 1000 wide strip, and 115 is
    // half a toggle. The centres are 325 and 670, so captions of at most 300 end at 475 and start
    // at 520 and cannot touch.
    drawLettering(c.cr(), right, 605 - 50 + 115, c.height() / 2, 300, style);
}

void textPicture(Canvas& c, const std::string& text, const std::string& font, const Rgb& fill, double sizeFactor = 0.7) {
    Lettering style;
    style.font = font;
    style.size = c.height() * sizeFactor;
    style.fill = fill;
    style.outline = kInk;
    style.outlineWidth = c.height() * 0.06;
    // Long text shrinks to leave 4 units free on each side, outline included. Short text keeps the
    // size set by the height, so pictures of one height match.
    drawLettering(c.cr(), text, c.width() / 2.0, c.height() / 2.0, c.width() - 8, style);
}

// Digit words, 0 to 9, per language folder of the kids lock.
const std::map<std::string, std::vector<std::string>>& digitWords() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. Every list needs ten words in digit order, because addPopupChrome reads entries 0 to
    // 9 without a check. The map is walked in key order, not in the order written here.
    static const std::map<std::string, std::vector<std::string>> words = {
        {"en", {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"}},
        {"fr", {"zéro", "un", "deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf"}},
        {"it", {"zero", "uno", "due", "tre", "quattro", "cinque", "sei", "sette", "otto", "nove"}},
        {"de", {"null", "eins", "zwei", "drei", "vier", "fünf", "sechs", "sieben", "acht", "neun"}},
        {"es", {"cero", "uno", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve"}},
        {"ru", {"ноль", "один", "два", "три", "четыре", "пять", "шесть", "семь", "восемь", "девять"}},
        {"ko", {"영", "일", "이", "삼", "사", "오", "육", "칠", "팔", "구"}},
        {"jazh", {"〇", "一", "二", "三", "四", "五", "六", "七", "八", "九"}},
        {"hu", {"nulla", "egy", "kettő", "három", "négy", "öt", "hat", "hét", "nyolc", "kilenc"}},
        {"pt", {"zero", "um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove"}},
        {"ar", {"صفر", "واحد", "اثنان", "ثلاثة", "أربعة", "خمسة", "ستة", "سبعة", "ثمانية", "تسعة"}},
        {"nl", {"nul", "een", "twee", "drie", "vier", "vijf", "zes", "zeven", "acht", "negen"}},
    };
    return words;
}

// Words are as wide as their lettering; height fixed, so the line reads evenly.
int wordWidth(const std::string& word, const std::string& font) {
    TextStyle measure;
    measure.family = font;
    // Measured larger than it is drawn: textPicture uses 140 * 0.68, about 95, for these words.
    // With the 40 added below, this leaves room for the outline of 8.4 on each side.
    measure.sizePx = 110;
    const double w = measureText(measure, word).width + 40;
    // Drops the fraction and lifts an odd number to the next even one, so 201.7 becomes 202 and
    // 200.9 becomes 200. An even width halves to whole pixels at scale 0.5.
    return (int(w) + 1) / 2 * 2;
}
}  // namespace

void addPopupChrome(Catalogue& out) {
    const std::string g = "settings";
    const std::string s = "images/popup/setting/";
    out.push_back({s + "popup_bg.png", 1100, 1120, false, [](Canvas& c) { paintPanel(c, kCream, kSky, 80); }, g});
    out.push_back({s + "musicbg.png", 1000, 320, false, [](Canvas& c) {
                       // The strip lies 10 inside the canvas, which keeps the outline, 4 units
                       // outside the edge, from being cut off.
                       roundedRect(c.cr(), 10, 10, c.width() - 20, c.height() - 20, 60);
                       fillAndOutline(c.cr(), kSky.lighter(0.6), kInk, 8);
                       iconNote(c.cr(), 90, c.height() / 2, 110);
                   }, g});
    // The width of 1000 belongs to the fixed caption centres in captionPair; another width would
    // shift the words away from their toggles.
    out.push_back({s + "music_en.png", 1000, 60, false, [](Canvas& c) { captionPair(c, "Music", "Sound", kLatinFont); }, g});
    out.push_back({s + "music_ko.png", 1000, 60, false, [](Canvas& c) { captionPair(c, "음악", "효과음", kCjkFont); }, g});
    out.push_back({s + "music_btn.png", 230, 230, false, [](Canvas& c) { paintButton(c, look(kGrape, iconNote)); }, g});
    // For the two toggles the "_t" picture means switched off, so it comes from offButton and not
    // from the pressed look used for other buttons.
    out.push_back({s + "music_btn_t.png", 230, 230, false, [](Canvas& c) { offButton(c, iconNote); }, g});
    out.push_back({s + "sound_btn.png", 230, 230, false, [](Canvas& c) { paintButton(c, look(kOrange, iconSpeaker)); }, g});
    out.push_back({s + "sound_btn_t.png", 230, 230, false, [](Canvas& c) { offButton(c, iconSpeaker); }, g});
    // Row t - 1 belongs to track t, like the colours below; the two arrays have to keep the same
    // order.
    const int trackOffsets[3][2] = {{-31, 3}, {-16, 7}, {-17, 6}};
    const Rgb trackColours[3] = {kCoral, kMint, kSky};
    for (int t = 1; t <= 3; ++t) {
        const std::string label = std::to_string(t);
        // A copy for the painter to capture, since the colour array ends with this function.
        const Rgb colour = trackColours[t - 1];
        addButtonPair(out, s + label + "_btn.png", s + label + "_btn_t.png", 200, 140, trackOffsets[t - 1][0],
                      trackOffsets[t - 1][1], [label, colour] { return look(colour, {}, Shape::Rounded, label); }, g);
    }
    // The grown-ups' link buttons show a plain letter, not a maker's logo.
    out.push_back({s + "facebook_btn.png", 200, 200, false, [](Canvas& c) { paintButton(c, look(hex(0x3b6fd8), textIcon("f"))); }, g});
    out.push_back({s + "facebook_btn_t.png", 200, 200, false, [](Canvas& c) { paintButtonPressed(c, look(hex(0x3b6fd8), textIcon("f")), 200, 200); }, g});
    // Writes the same two pictures under both names. The suffix is used only in the path, so the
    // painters need not capture it.
    for (const char* suffix : {"", "_for_china"}) {
        const std::string sx = suffix;
        out.push_back({s + "weibo_btn" + sx + ".png", 200, 200, false,
                       [](Canvas& c) { paintButton(c, look(hex(0xe6162d), textIcon("微博", fontFor("zh")))); }, g});
        out.push_back({s + "weibo_btn_t" + sx + ".png", 200, 200, false, [](Canvas& c) {
                           paintButtonPressed(c, look(hex(0xe6162d), textIcon("微博", fontFor("zh"))), 200, 200);
                       }, g});
    }
    out.push_back({s + "info_btn.png", 150, 150, false, [](Canvas& c) { paintButton(c, look(kMint, textIcon("i"))); }, g});
    out.push_back({"images/popup/popup_x.png", 150, 150, false, [](Canvas& c) { paintButton(c, look(kCoral, iconClose)); }, g});

    const std::string gk = "kids lock";
    const std::string k = "images/popup/kidslock/";
    out.push_back({k + "kidslock_bg.png", 1790, 1400, false, [](Canvas& c) { paintPanel(c, kCream, kGrape, 100); }, gk});
    // The factor of 0.5 gives letters of 80 on the 160 high strip. A longer sentence is still
    // shrunk to fit 1492.
    out.push_back({k + "title_en.png", 1500, 160, false,
                   [](Canvas& c) { textPicture(c, "For grown-ups: type the numbers", kLatinFont, kSun, 0.5); }, gk});
    out.push_back({k + "title_ko.png", 1500, 160, false,
                   [](Canvas& c) { textPicture(c, "어른용: 숫자를 눌러 주세요", kCjkFont, kSun, 0.5); }, gk});
    const Rgb keyColours[5] = {kCoral, kOrange, kMint, kSky, kGrape};
    for (int d = 0; d <= 9; ++d) {
        const std::string label = std::to_string(d);
        // Five colours serve ten keys, so digits five apart match: 2 and 7 are both mint. The on
        // and off pictures of a key share its colour.
        const Rgb colour = keyColours[d % 5];
        out.push_back({k + label + "_on.png", 200, 200, false,
                       [label, colour](Canvas& c) { paintButton(c, look(colour, {}, Shape::Rounded, label)); }, gk});
        out.push_back({k + label + "_off.png", 200, 200, false, [label, colour](Canvas& c) {
                           paintButtonPressed(c, look(colour, {}, Shape::Rounded, label), 200, 200);
                       }, gk});
    }
    // The map's keys are both the folder names and the codes for fontFor, so a new language needs
    // an entry there only if DejaVu Sans cannot draw it.
    for (const auto& [folder, words] : digitWords()) {
        const std::string font = fontFor(folder);
        for (int d = 0; d <= 9; ++d) {
            const std::string word = words[size_t(d)];
            // The width is measured now, while the entry is added, and not when the picture is
            // painted. The fonts must therefore be available before addPopupChrome is called. The
            // word and font are copied into the painter, which then depends on nothing in this
            // loop.
            out.push_back({k + folder + "/" + std::to_string(d) + ".png", wordWidth(word, font), 140, false,
                           [word, font](Canvas& c) { textPicture(c, word, font, kCoral, 0.68); }, gk});
        }
    }
    // Both folders get identical pictures: the separator has no text, and the typed digits use the
    // Latin font in either language.
    for (const std::string folder : {"en", "ko"}) {
        out.push_back({k + folder + "/comma.png", 40, 140, false, [](Canvas& c) {
                           // The separator is a round dot low in the line. Its radius of 12 and
                           // half the outline reach 14.5 from the middle of the 40 wide picture,
                           // so it fits. The end angle is just over a full turn, which closes the
                           // circle.
                           cairo_arc(c.cr(), 20, 100, 12, 0, 6.2832);
                           fillAndOutline(c.cr(), kCoral, kInk, 5);
                       }, gk});
        for (int d = 0; d <= 9; ++d) {
            const std::string label = std::to_string(d);
            out.push_back({k + folder + "/sel_" + label + ".png", 180, 180, false, [label](Canvas& c) {
                               // The tile is drawn first and textPicture puts the digit on top.
                               // The digit is centred on the canvas, and so is the tile with its
                               // margin of 10 all round.
                               roundedRect(c.cr(), 10, 10, 160, 160, 36);
                               fillAndOutline(c.cr(), kWhite, kInk, 8);
                               textPicture(c, label, kLatinFont, kGrape, 0.55);
                           }, gk});
        }
    }

    const std::string gc = "camera screen";
    // The look is passed as a function that builds it, from which addButtonPair makes the entries
    // for both paths.
    addButtonPair(out, "images/camera/c_btn.png", "images/camera/c_btn_t.png", 240, 240, -48, -4,
                  [] { return look(kCoral, iconCamera); }, gc);
    addButtonPair(out, "images/camera/x_btn.png", "images/camera/x_btn_t.png", 180, 180, -32, 0,
                  [] { return look(kGrape, iconBack); }, gc);
    addButtonPair(out, "images/camera/r_btn.png", "images/camera/r_btn_t.png", 180, 180, -25, 5,
                  [] { return look(kSky, iconSwitch); }, gc);
}

}  // namespace contentgen::chrome
