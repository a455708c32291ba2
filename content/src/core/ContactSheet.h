// Lays the steps' preview tiles out on one big sheet (and one sheet per
// group beside it) for choosing and checking art by eye.
#pragma once

#include <filesystem>
#include <vector>

#include "content/src/core/PackState.h"

namespace contentgen {

// Writes path (every group) and, next to it, "<stem>-<group>.png" per group.
// Fatal on a write failure.
void writeContactSheets(const std::filesystem::path& path, std::vector<SheetTile> tiles);

}  // namespace contentgen
