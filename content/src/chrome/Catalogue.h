// Every chrome picture of the pack: its path, its design size and how it is
// drawn. Chrome is written to "res-low/" at half its design size (the app
// looks there first, with scale 0.5); pictures that are drawn onto the page
// itself (brush tip, sticker stamps, glitter and pattern tiles) go to the
// plain path at full size, so the magnified canvas keeps them sharp.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/src/chrome/Draw.h"
#include "content/src/chrome/Widgets.h"

namespace contentgen::chrome {

struct Picture {
    std::string path;   // e.g. "images/ui/list_btn.png"
    int width = 0;      // design size, even numbers so half size is exact
    int height = 0;
    bool onPage = false;
    std::function<void(Canvas&)> paint;
    std::string group;  // contact-sheet heading
};

using Catalogue = std::vector<Picture>;

// The languages whose lettering the chrome carries: "_en" pictures get a
// "_ko" twin that the app picks through its language rule.
struct Words {
    std::string language;  // "en" or "ko"
    std::string font;
};
const std::vector<Words>& letteringLanguages();

void addColouringChrome(Catalogue& out);
void addStripChrome(Catalogue& out);
void addTiles(Catalogue& out);
void addStickers(Catalogue& out);
void addMenuChrome(Catalogue& out);
void addPopupChrome(Catalogue& out);
void addCelebrationChrome(Catalogue& out);
void addCovers(Catalogue& out);
void addAnimationPictures(Catalogue& out);

Catalogue chromeCatalogue();

// A path of a numbered series, e.g. numbered("glitter_%02d.png", 3).
std::string numbered(const char* pattern, int n);

// A normal and a pressed button: the pressed picture is larger by twice the
// offset at which the screen places it inside the button, so both share one
// centre.
void addButtonPair(Catalogue& out, const std::string& normalPath, const std::string& pressedPath, int w, int h,
                   int offsetX, int offsetY, std::function<ButtonLook()> look, const std::string& group);

}  // namespace contentgen::chrome
