// Frame statistics: keeps every frame time (a run is minutes at most).
#include "host/desktop/FrameStats.h"

#include <algorithm>
#include <cstdio>

namespace host {

// Collects frame times in milliseconds and works out the median, the worst and a one-line report
// only when asked.
void FrameStats::add(double milliseconds) { times_.push_back(milliseconds); }

double FrameStats::medianMs() const {
    if (times_.empty()) return 0;
    // Sorting a copy leaves times_ in the order recorded.
    std::vector<double> sorted = times_;
    std::sort(sorted.begin(), sorted.end());
    size_t n = sorted.size();
    // Times 10, 12, 20 and 30 give (12 + 20) / 2 = 16.
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

double FrameStats::worstMs() const {
    return times_.empty() ? 0 : *std::max_element(times_.begin(), times_.end());
}

std::string FrameStats::report() const {
    char line[128];
    std::snprintf(line, sizeof line, "frames %d, median %.3f ms, worst %.3f ms", frames(), medianMs(),
                  worstMs());
    return line;
}

}  // namespace host
