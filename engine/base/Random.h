// The engine's random numbers, behind a seam: tests seed it or install a
// source of their own so that particles and random picks are repeatable.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class Random {
public:
    // A uniformly drawn 32-bit number.
    static uint32_t next32();
    // Uniform in [0, 1).
    static float nextFloat();
    // Uniform in [-1, 1], as particle variances use it.
    static float nextMinus1To1();

    static void seed(uint64_t seed);
    // Null restores the built-in generator.
    static void setSource(std::function<uint32_t()> source);
};

}  // namespace engine
