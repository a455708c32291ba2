// The folders the app looks in for a page.
#include "content/src/pages/PagePaths.h"

#include <cstdio>

namespace contentgen {
namespace {

// The pattern must take two ints and then a string, in that order. Category 3, page 7 in Korean
// gives ".../3/07_kr.png". snprintf cuts off a result longer than 127 characters.
std::string format(const char* pattern, int category, int number, bool korean) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, pattern, category, number, korean ? "_kr" : "");
    return buffer;
}

}  // namespace

std::string lineArtPath(int c, int n, bool kr) { return format("images/draw/panel/line/%d/%02d%s.png", c, n, kr); }
std::string colourPath(int c, int n, bool kr) { return format("images/draw/panel/color/%d/%02d%s.png", c, n, kr); }
// Photo masks have no category parameter; folder 1 is fixed here.
std::string photoMaskPath(int n, bool kr) { return format("images/draw/panel/line/%d/photo/%02d%s.png", 1, n, kr); }
std::string thumbnailPath(int c, int n, bool kr) { return format("images/list/thumb/%d/%02d%s.png", c, n, kr); }

}  // namespace contentgen
