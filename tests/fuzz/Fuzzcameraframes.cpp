// The camera scene's frame table ("json/cameraFrame.json"), as a damaged
// pack may hold it: every entry read keeps its page's place.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "CameraFrames.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::quiet();
    std::vector<engine::Vec2> positions;
    std::vector<engine::Size> sizes;
    if (!CameraFrames::parse(std::string(reinterpret_cast<const char*>(data), size), positions, sizes)) {
        if (!positions.empty() || !sizes.empty()) std::abort();
        return 0;
    }
    if (positions.size() != sizes.size()) std::abort();
    for (size_t i = 0; i < positions.size(); ++i) {
        CameraFrames::layoutFor(engine::Size(1080, 1920), engine::Size(768, 1024), {positions[i], sizes[i]});
    }
    return 0;
}
