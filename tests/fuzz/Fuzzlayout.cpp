// Layout files: the parser alone (what the validator runs), then the reader
// building the nodes of whatever the parser kept.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/layout/LayoutDiagnostics.h"
#include "engine/layout/LayoutParser.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoaderRegistry.h"
#include "engine/render/TextureCache.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::quiet();
    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        engine::LayoutDiagnostics diagnostics;
        engine::LayoutParser parser(engine::NodeLoaderRegistry::shared(), diagnostics);
        parser.parse(text, "fuzz.ccbi");
    }
    {
        engine::LayoutReader reader;
        reader.readText(text, "fuzz.ccbi", nullptr, engine::Size(320, 480));
    }
    engine::TextureCache::getInstance()->removeAllTextures();
    return 0;
}
