// Names of the files the colouring scene saves in the writable directory,
// and the clean-up of one visit's undo states.
#pragma once

#include <string>

namespace FileUtil {

// Bare names; the page index counts from 0.
std::string undoPaintName(int undoIndex);    // "undo_%d_d.png"
std::string undoStickerName(int undoIndex);  // "undo_%d_s.png"
std::string lastPaintName(int category, int page);
std::string lastStickerName(int category, int page);
std::string thumbName(int category, int page);  // "customThumb_%02d_%02d.png"
// A saved list thumbnail's size in pixels.
constexpr int kThumbWidth = 337;
constexpr int kThumbHeight = 448;
std::string albumName();

// The same under the writable directory.
std::string writablePath(const std::string& name);

// Deletes every "undo_*.png" of the writable directory; an unreadable
// directory deletes nothing. Returns how many files went.
int deleteUndoFiles();

}  // namespace FileUtil
