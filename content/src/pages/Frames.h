// The photo-frame pages (category 1): frames drawn here around a window
// where the child's photo shows through. The same window is the photo
// rectangle of the page's palette file and its entry in the camera's frame
// table.
#pragma once

#include <string>

namespace contentgen {

constexpr int kFramePages = 21;

struct FrameWindow {
    int left, top, right, bottom;  // page pixels, y down
};

// page is 1-based.
FrameWindow frameWindow(int page);
// The lettering a frame carries, or "" (then it has no Korean variant).
std::string frameLettering(int page, bool korean);

class Pack;
void generateFrame(Pack& pack, int page);

}  // namespace contentgen
