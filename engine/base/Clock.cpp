/*
 * Reads the system clocks, or one shared fixed value while the fixed flag is set; the value and
 * flag are atomics.
 */
#include "engine/base/Clock.h"

#include <atomic>
#include <chrono>

namespace engine {

namespace {
std::atomic<bool> g_fixed{false};
std::atomic<int64_t> g_fixedMillis{0};
}  // namespace

int64_t Clock::wallMillis() {
    if (g_fixed) return g_fixedMillis;
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t Clock::wallMicros() {
    if (g_fixed) return g_fixedMillis * 1000;
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t Clock::monotonicMillis() {
    if (g_fixed) return g_fixedMillis;
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void Clock::setFixed(int64_t millis) {
    // The value goes in before the flag, so a reader that sees the flag also sees this time.
    g_fixedMillis = millis;
    g_fixed = true;
}

// Shows only while the clock is fixed; a negative step goes back.
void Clock::advance(int64_t millis) { g_fixedMillis += millis; }

void Clock::useSystem() { g_fixed = false; }

}  // namespace engine
