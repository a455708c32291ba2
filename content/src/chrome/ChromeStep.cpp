// The "chrome" step: draws every picture of the catalogue in parallel and
// adds each to the contact sheet.
#include <cmath>
#include <cstdio>
#include <set>

#include "content/src/chrome/Catalogue.h"
#include "content/src/core/Pack.h"
#include "content/src/core/Registry.h"

namespace contentgen::chrome {

const std::vector<Words>& letteringLanguages() {
    // Built once on first use and alive until the program ends, so callers may keep the reference.
    static const std::vector<Words> words = {{"en", kLatinFont}, {"ko", kCjkFont}};
    return words;
}

void addButtonPair(Catalogue& out, const std::string& normalPath, const std::string& pressedPath, int w, int h,
                   int offsetX, int offsetY, std::function<ButtonLook()> look, const std::string& group) {
    // The pressed canvas grows by the offset on both sides, whatever its sign: 200 x 200 with
    // (-32, 0) becomes 264 x 200. The painter still gets the button's own size, as the canvas no
    // longer tells it. Doubling also keeps even sizes even.
    const int pw = w + 2 * std::abs(offsetX), ph = h + 2 * std::abs(offsetY);
    out.push_back({normalPath, w, h, false, [look](Canvas& c) { paintButton(c, look()); }, group});
    out.push_back({pressedPath, pw, ph, false, [look, w, h](Canvas& c) { paintButtonPressed(c, look(), w, h); }, group});
}

std::string numbered(const char* pattern, int n) {
    char buf[160];
    // The pattern must take exactly one int. Results beyond 159 characters are cut off.
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

Catalogue chromeCatalogue() {
    Catalogue all;
    addColouringChrome(all);
    addStripChrome(all);
    addTiles(all);
    addStickers(all);
    addMenuChrome(all);
    addPopupChrome(all);
    addCelebrationChrome(all);
    addCovers(all);
    addAnimationPictures(all);
    return all;
}

namespace {
void writeChrome(Pack& pack) {
    const Catalogue pictures = chromeCatalogue();
    std::set<std::string> seen;
    for (const Picture& p : pictures) {
        // Two entries with one path would write the same file from parallel tasks, so this runs
        // before any drawing.
        if (!seen.insert(p.path).second) pack.fail("the chrome catalogue draws this picture twice", p.path);
        if (p.width <= 0 || p.height <= 0 || (!p.onPage && (p.width % 2 || p.height % 2)))
            pack.fail("a chrome picture needs an even design size to be halved exactly", p.path);
    }
    // Painters run concurrently, each on its own canvas, and so must not change shared state.
    pack.parallelFor(pictures.size(), [&](size_t i) {
        const Picture& p = pictures[i];
        Canvas canvas(p.width, p.height, p.onPage ? 1.0 : 0.5);
        p.paint(canvas);
        // A cairo context keeps its first error, so one check after painting covers every call
        // before it.
        if (cairo_status(canvas.cr()) != CAIRO_STATUS_SUCCESS)
            pack.fail(std::string("cairo failed: ") + cairo_status_to_string(cairo_status(canvas.cr())), p.path);
        const std::string out = p.onPage ? p.path : "res-low/" + p.path;
        pack.writePng(out, canvas.surface(), "drawn by the generator (content/src/chrome)");
        pack.addSheetTile("chrome: " + p.group, p.path, p.path, canvas.surface());
    });
}
}  // namespace

CONTENTGEN_STEP("chrome", &writeChrome);

}  // namespace contentgen::chrome
