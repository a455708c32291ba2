// Renders candidates in parallel; rejected pictures are listed on stdout.
#include "content/src/pages/Survey.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <sstream>
#include <vector>

#include "content/src/core/Draw.h"
#include "content/src/core/Error.h"
#include "content/src/core/Pack.h"
#include "content/src/core/PackState.h"
#include "content/src/core/Svg.h"
#include "content/src/pages/Clipart.h"
#include "content/src/pages/MotifFit.h"

namespace contentgen {

namespace fs = std::filesystem;

// Collects the .svg files under dir, then checks each in two stages inside a parallel loop: first
// its raw text, then, if that passes, the pixels of a small rendering. A picture that passes both
// becomes a sheet tile, and each one judged gets an "ok" or "skip" line.
void surveyClipart(PackState& state, const fs::path& dir) {
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (e.is_regular_file() && e.path().extension() == ".svg") files.push_back(e.path());
    }
    // Directory iteration order is unspecified; sorting ties each index to the same file on every
    // run over an unchanged tree.
    std::sort(files.begin(), files.end());
    Pack pack(state, "survey");
    std::mutex out;
    pack.parallelFor(files.size(), [&](size_t i) {
        const fs::path& f = files[i];
        const std::string rel = fs::relative(f, state.settings().clipartDir).string();
        std::ifstream in(f, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        ClipartVerdict v = checkClipartText(text.str());
        if (v.ok) {
            try {
                SvgPicture svg(f.string());
                Canvas c(200, 200);
                // Hard edges keep blended in-between colours out of the pixel check.
                cairo_set_antialias(c.cr, CAIRO_ANTIALIAS_NONE);
                renderFitted(c.cr, svg, MotifBox{4, 4, 192, 192});
                v = checkClipartPixels(c.surface.get());
                if (v.ok) {
                    std::string label = f.stem().string();
                    if (label.size() > 24) label = label.substr(0, 24);
                    pack.addSheetTile(dir.filename().string(), rel, label, c.surface.get());
                }
            } catch (const ContentError& e) {
                // A ContentError counts as a rejection with its message as the reason, so the
                // other pictures still get surveyed.
                v = {false, e.what()};
            }
        }
        // Locked only for printing, so rendering stays parallel; lines appear in completion order,
        // not sorted order.
        std::lock_guard<std::mutex> lock(out);
        std::printf("%s %s %s\n", v.ok ? "ok  " : "skip", rel.c_str(), v.reason.c_str());
    });
}

}  // namespace contentgen
