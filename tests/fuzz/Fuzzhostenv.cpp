// The desktop host's environment JSON (--env and --env-json): read, checked
// and completed with the defaults; what it hands on is one JSON object the
// app reads again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/JsonText.h"
#include "host/desktop/EnvironmentJson.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::quiet();
    std::string json, error;
    if (!host::buildEnvironmentJson("", std::string(reinterpret_cast<const char*>(data), size), json, error)) return 0;
    rapidjson::Document doc;
    if (!engine::parseJsonText(json, engine::JsonSyntax::strict, doc) || !doc.IsObject()) std::abort();
    return 0;
}
