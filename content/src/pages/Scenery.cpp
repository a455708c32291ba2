// The table of scenes. Each family of scenes has its own file; every piece
// is at least a fingertip wide, so tracing keeps it as a region of its own.
#include "content/src/pages/Scenery.h"

#include <map>

#include "content/src/core/Error.h"
#include "content/src/pages/SceneFamilies.h"

namespace contentgen {
namespace {

// Keeps a scene's draw function beside the table its looks come from, so an index from one family
// is not handed to another.
struct SceneEntry {
    MotifBox (*draw)(cairo_t*, Random&, const scene::Look&);
    const scene::LookTable& (*looks)();
};

const std::map<std::string, SceneEntry>& scenes() {
    using namespace scene;
    // Built on the first call. C++ runs this initialisation once even when pages drawn in parallel
    // arrive together, and the map is constant afterwards, so references into it stay valid.
    static const std::map<std::string, SceneEntry> all = {
        {"meadow", {meadow, meadowLooks}},
        {"road", {road, roadLooks}},
        {"underwater", {underwater, underwaterLooks}},
        {"seasurface", {seaSurface, seaSurfaceLooks}},
        {"prehistoric", {prehistoric, prehistoricLooks}},
        {"kitchen", {kitchen, tableLooks}},
        {"sweetshop", {sweetShop, tableLooks}},
        {"room", {room, roomLooks}},
        {"skytree", {skyTree, skyTreeLooks}},
        {"street", {street, streetLooks}},
        {"garden", {garden, gardenLooks}},
        {"party", {party, partyLooks}},
    };
    return all;
}

const SceneEntry& entry(const std::string& scene) {
    auto it = scenes().find(scene);
    if (it == scenes().end()) fatal("no scene called \"" + scene + "\"");
    return it->second;
}

}  // namespace

// The save and restore stop a scene's line width, source or transform from leaking into the motif
// drawn next. Settings made beforehand, such as antialiasing switched off, still apply inside the
// scene.
MotifBox drawScenery(cairo_t* cr, const std::string& scene, Random& random, int variant) {
    const SceneEntry& e = entry(scene);
    cairo_save(cr);
    const MotifBox box = e.draw(cr, random, e.looks().at(variant));
    cairo_restore(cr);
    return box;
}

SceneLook sceneLook(const std::string& scene, int variant) { return entry(scene).looks().describe(variant); }

bool knownScene(const std::string& scene) { return scenes().count(scene) != 0; }

// Each name returned must be a key in scenes(): readPageList runs the default through knownScene
// just like a scene named in the list.
const char* defaultScene(int category) {
    switch (category) {
    case 2: return "meadow";
    case 3: return "road";
    case 4: return "underwater";
    case 5: return "prehistoric";
    case 6: return "kitchen";
    case 7: return "sweetshop";
    case 8: return "garden";
    case 9: return "room";
    case 10: return "street";
    case 11: return "party";
    default: return "meadow";
    }
}

}  // namespace contentgen
