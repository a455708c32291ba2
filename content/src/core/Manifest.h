// manifest.json at the root of the pack: every file with the step that wrote
// it and its sources. Also read back, so a later run can remove files that an
// earlier run wrote and no step writes any more.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "content/src/core/PackState.h"

namespace contentgen {

extern const char* const kManifestName;

std::string manifestJson(const std::map<std::string, ManifestEntry>& entries);
// Empty when there is no manifest or it does not parse.
std::map<std::string, ManifestEntry> readManifest(const std::filesystem::path& file);

}  // namespace contentgen
