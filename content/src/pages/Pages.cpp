// Step "pages": the photo frames and the ten motif categories. Each page is a scene drawn here
// with one curated openclipart motif on it, drawn without anti-aliasing so
// every shape has one exact colour, then traced into line art.
#include <fstream>
#include <memory>
#include <sstream>

#include "content/src/core/Draw.h"
#include "content/src/core/Error.h"
#include "content/src/core/Pack.h"
#include "content/src/core/Registry.h"
#include "content/src/core/Svg.h"
#include "content/src/pages/Clipart.h"
#include "content/src/pages/DrawnMotifs.h"
#include "content/src/pages/Frames.h"
#include "content/src/pages/MotifFit.h"
#include "content/src/pages/PageList.h"
#include "content/src/pages/PageOutput.h"
#include "content/src/pages/Scenery.h"
#include "content/src/pages/Trace.h"

namespace contentgen {
namespace {

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void makePage(Pack& pack, const PageDef& def) {
    const bool drawn = def.motif.front() == '@';
    const std::filesystem::path svgFile = pack.clipartDir() / def.motif;
    std::unique_ptr<SvgPicture> motif;
    if (!drawn) {
        const ClipartVerdict verdict = checkClipartText(readText(svgFile));
        if (!verdict.ok) pack.fail("motif is not suitable (" + verdict.reason + ")", svgFile.string());
        motif = std::make_unique<SvgPicture>(svgFile.string());
    }

    Canvas page(kPageWidth, kPageHeight);
    cairo_set_antialias(page.cr, CAIRO_ANTIALIAS_NONE);
    Random random = pack.random("page").derive(uint64_t(def.category * 100 + def.number));
    const MotifBox box = drawScenery(page.cr, def.scene, random, def.number - 1);
    if (motif) renderFitted(page.cr, *motif, box);
    else drawMotif(page.cr, def.motif, box);

    const TraceResult traced = tracePicture(page.surface.get());
    const std::string where = drawn ? def.motif : svgFile.string();
    if (traced.regions < 4) pack.fail("motif traces to only " + std::to_string(traced.regions) + " regions", where);
    writePage(pack, def.category, def.number, false, traced,
              drawn ? "generated:" + def.motif.substr(1) : "openclipart-svg:" + def.motif);
}

void generatePages(Pack& pack) {
    const std::vector<PageDef> pages = readPageList(pack.dataDir() / "pages.txt", pack.clipartDir());
    // Frames first in the queue: the lettered ones take longest.
    pack.parallelFor(kFramePages + pages.size(), [&](size_t i) {
        if (i < size_t(kFramePages)) generateFrame(pack, int(i) + 1);
        else makePage(pack, pages[i - kFramePages]);
    });
}

}  // namespace

CONTENTGEN_STEP("pages", &generatePages);

}  // namespace contentgen
