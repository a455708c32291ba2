// The environment JSON the host hands over at start.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ColoringApp.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::quiet();
    ColoringApp app;
    app.setEnvJson(std::string(reinterpret_cast<const char*>(data), size));
    app.getKey2Str("cmsid", nullptr);
    app.isForOndrik();
    return 0;
}
