// The device screen's density as the host reports it, in dots per inch.
// Touch code turns physical distances (a click's allowed wobble, a drag
// threshold) into pixels with it. A phone host reports the display's
// density; the desktop host the monitor's, or `--dpi N` (headless runs have
// no monitor and take kDefaultDPI). Until a host reports, kDefaultDPI holds.
#pragma once

namespace engine {

class DeviceDisplay {
public:
    // A phone of medium density: the baseline on which one point is one pixel.
    static constexpr int kDefaultDPI = 160;
    // Densities outside 1..kMaxDPI are no screen's and are refused.
    static constexpr int kMaxDPI = 2000;

    static int getDPI();
    // False (and nothing changes) for a value outside 1..kMaxDPI.
    static bool setDPI(int dpi);
    // Back to kDefaultDPI (tests).
    static void reset();
};

}  // namespace engine
