// The "layouts" step: writes every layout file of the pack.
#include "content/src/core/Pack.h"
#include "content/src/core/Registry.h"
#include "content/src/layouts/Layouts.h"

namespace contentgen::layouts {

namespace {
void writeLayouts(Pack& pack) {
    for (const LayoutFile& file : layoutFiles())
        pack.writeJson(file.path, file.text, "written for the pack (content/src/layouts/Layouts.cpp)");
}
}  // namespace

CONTENTGEN_STEP("layouts", &writeLayouts);

}  // namespace contentgen::layouts
