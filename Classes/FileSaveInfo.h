// One PNG write of a saved picture: a render target's rows read back on the
// GL thread and the file they go to. The undo store's writer carries it to
// its worker, which encodes it (turning the rows upright and straight) and
// only reads the rows, so the store may keep them for undo meanwhile.
#pragma once

#include <memory>
#include <string>

#include "engine/render/PixelRows.h"

struct FileSaveInfo {
    std::string path;
    std::shared_ptr<const engine::PixelRows> rows;

    // Encodes the rows into the file (atomically: a failed write keeps the
    // earlier file). False, logged, when it could not be written.
    bool write() const;
};
