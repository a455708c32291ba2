// The worker's side of a saved picture: encode one target's rows into one file.
#include "FileSaveInfo.h"

#include "engine/base/Log.h"

bool FileSaveInfo::write() const {
    const bool written = rows && rows->savePNG(path);
    if (!written) engine::logDebug("FileSaveInfo", "could not write %s", path.c_str());
    return written;
}
