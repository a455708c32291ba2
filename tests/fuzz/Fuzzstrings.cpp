// A strings file and its language file: the first half of the input is the
// base file, the second the Korean one.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "LumoLocalizedString.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MemoryFileSystem.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::quiet();
    std::string text(reinterpret_cast<const char*>(data), size);
    auto files = std::make_unique<engine::MemoryFileSystem>();
    files->addFile("/pack/string/strings.xml", text.substr(0, size / 2));
    files->addFile("/pack/string/strings-ko.xml", text.substr(size / 2));
    engine::FileUtils* utils = engine::FileUtils::getInstance();
    utils->setBackend(std::move(files));
    utils->setSearchPaths({"/pack/"});
    std::unique_ptr<LumoLocalizedString> table(LumoLocalizedString::createFromXml("string/strings.xml", "ko"));
    table->getString("btn_ok");
    return 0;
}
