// File names of saved pictures and the undo clean-up.
#include "FileUtil.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "common/strutil.h"

namespace FileUtil {
namespace {
// Tag of this unit's log lines.
constexpr const char* kTag = "FileUtil";
}  // namespace

std::string undoPaintName(int undoIndex) { return strutil::format("undo_%d_d.png", undoIndex); }
std::string undoStickerName(int undoIndex) { return strutil::format("undo_%d_s.png", undoIndex); }
// The page goes in as counted from 0 and unpadded: category 1, page 0 gives "last_1_0_d.png".
std::string lastPaintName(int category, int page) { return strutil::format("last_%d_%d_d.png", category, page); }
std::string lastStickerName(int category, int page) { return strutil::format("last_%d_%d_s.png", category, page); }
std::string thumbName(int category, int page) { return strutil::format("customThumb_%02d_%02d.png", category, page); }
std::string albumName() { return "savetocamerarollfile.png"; }

// Joined without a separator, so this relies on the writable path ending in one.
std::string writablePath(const std::string& name) {
    return engine::FileUtils::getInstance()->getWritablePath() + name;
}

// Works on a list of names taken before the first removal, so deleting does not disturb the walk.
// A file that cannot be removed is logged and left out of the count, and the rest are still tried.
int deleteUndoFiles() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string dir = files->getWritablePath();
    int removed = 0;
    for (const std::string& name : files->listDirectory(dir)) {
        // Both ends must match: "undo_3_s.png" goes, "last_1_0_s.png" stays.
        if (!strutil::startsWith(name, "undo_") || !strutil::endsWith(name, ".png")) continue;
        if (files->removeFile(dir + name)) {
            ++removed;
        } else {
            engine::logDebug(kTag, "could not delete %s", name.c_str());
        }
    }
    return removed;
}

}  // namespace FileUtil
