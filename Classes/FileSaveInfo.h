// One PNG write of an undo state: the image captured on the GL thread and
// the file it goes to. The undo store's writer carries it to its worker,
// which is the only one to touch it from then on.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Image.h"

struct FileSaveInfo {
    std::string path;
    std::shared_ptr<const engine::Image> image;

    // Encodes the image into the file (atomically: a failed write keeps the
    // earlier file). False, logged, when it could not be written.
    bool write() const;
};
