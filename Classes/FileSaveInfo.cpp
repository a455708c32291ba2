// The worker's side of an undo state: encode one image into one file.
#include "FileSaveInfo.h"

#include "engine/base/Log.h"

bool FileSaveInfo::write() const {
    const bool written = image && image->savePNG(path);
    if (!written) engine::logDebug("FileSaveInfo", "could not write %s", path.c_str());
    return written;
}
