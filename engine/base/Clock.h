// Wall-clock and monotonic time behind a seam, so tests can fix the time.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class Clock {
public:
    // Milliseconds since 1970 (wall clock).
    static int64_t wallMillis();
    // Microseconds since 1970 (wall clock); a fixed clock reads millis * 1000.
    static int64_t wallMicros();
    // Milliseconds from an arbitrary start (monotonic).
    static int64_t monotonicMillis();

    // Tests: replace both readings with one fixed, settable value.
    static void setFixed(int64_t millis);
    static void advance(int64_t millis);
    static void useSystem();
};

}  // namespace engine
