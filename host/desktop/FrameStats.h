// Frame-time statistics of a run: how many frames, the median and the worst
// time spent producing one, reported as one line at exit.
#pragma once

#include <string>
#include <vector>

namespace host {

class FrameStats {
public:
    void add(double milliseconds);
    int frames() const { return static_cast<int>(times_.size()); }
    // 0 when no frame was recorded. An even count takes the mean of the two
    // middle values.
    double medianMs() const;
    double worstMs() const;
    // "frames N, median X ms, worst Y ms"
    std::string report() const;

private:
    std::vector<double> times_;
};

}  // namespace host
