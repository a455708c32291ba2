// The 37 stickers: colour emoji from fonts-noto-color-emoji with a white
// cut-out border and a soft shadow, as a strip thumbnail and as the stamp
// put on the page.
#include <cstdio>

#include "content/src/chrome/Catalogue.h"

namespace contentgen::chrome {

namespace {
const char* const kStickers[37] = {"🐶", "🐱", "🐰", "🐻", "🐼", "🦁", "🐯", "🐸", "🐵", "🐧", "🐥", "🦄", "🐳",
                                   "🐠", "🦋", "🐞", "🌸", "🌻", "🌈", "⭐", "🌙", "☀️", "❤️", "💖", "🎈", "🎁",
                                   "🍦", "🍓", "🍭", "🚗", "🚀", "✈️", "🚂", "⛵", "👑", "🎀", "🦖"};

void sticker(Canvas& c, const std::string& emoji) {
    const double s = c.width();
    drawEmoji(c.cr(), emoji, s / 2, s / 2, s * 0.78);
    addCutOutBorder(c, s * 0.045, palette::kWhite);
    addDropShadow(c, 0, s * 0.02, s * 0.03, 0.3);
}
}  // namespace

void addStickers(Catalogue& out) {
    for (int n = 1; n <= 37; ++n) {
        const std::string emoji = kStickers[n - 1];
        char thumb[96], stamp[96];
        std::snprintf(thumb, sizeof thumb, "images/draw/thumb/sticker/sticker_icon_%02d.png", n);
        std::snprintf(stamp, sizeof stamp, "images/draw/source/sticker/sticker_icon_%02d.png", n);
        out.push_back({thumb, 200, 200, false, [emoji](Canvas& c) { sticker(c, emoji); }, "stickers"});
        out.push_back({stamp, 280, 280, true, [emoji](Canvas& c) { sticker(c, emoji); }, "stickers"});
    }
}

}  // namespace contentgen::chrome
