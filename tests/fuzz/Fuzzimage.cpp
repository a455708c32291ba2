// Pictures as the texture cache decodes them from the pack or the data
// directory: PNG and JPEG through the app's decoder, with the bounds pack
// pictures get and with a saved page's exact size.
#include <cstddef>
#include <cstdint>

#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::quiet();
    engine::Image image;
    image.initWithData(data, size, engine::TextureCache::fileBounds(), "fuzz.png");
    engine::Image page;
    page.initWithData(data, size, engine::ImageBounds::exactly(16, 16), "last_2_0_d.png");
    return 0;
}
