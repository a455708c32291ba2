// Page pictures and colour data: the line art, coloured version and stock
// thumbnail of every page, the photo masks, the palettes and frame table.
#include "pack/ExpectedFiles.h"

namespace content_test {

std::vector<ExpectedFile> pageFiles() {
    std::vector<ExpectedFile> files;
    for (int c = 1; c <= kCategories; ++c) {
        // Korean pictures are looked for in category 1 only.
        auto kr = [&](const char* pattern, int n) { return c == 1 ? format(pattern, c, n) : std::string(); };
        for (int n = 1; n <= pagesInCategory(c); ++n) {
            files.push_back({format("images/draw/panel/line/%d/%02d.png", c, n), 768, 1024,
                             kr("images/draw/panel/line/%d/%02d_kr.png", n)});
            files.push_back({format("images/draw/panel/color/%d/%02d.png", c, n), 768, 1024,
                             kr("images/draw/panel/color/%d/%02d_kr.png", n)});
            files.push_back({format("images/list/thumb/%d/%02d.png", c, n), 336, 448,
                             kr("images/list/thumb/%d/%02d_kr.png", n)});
            if (c == 1) {
                files.push_back({format("images/draw/panel/line/%d/photo/%02d.png", c, n), 768, 1024,
                                 format("images/draw/panel/line/%d/photo/%02d_kr.png", c, n)});
                files.push_back({format("json/color_%d_%d.json", c, n)});
            }
        }
        if (c > 1) files.push_back({format("json/color_%d.json", c)});
    }
    files.push_back({"json/particleColor.json"});
    files.push_back({"json/cameraFrame.json"});
    return files;
}

}  // namespace content_test
