// Deterministic random numbers for the generator: the same seed gives the
// same pack on every machine (no std:: distributions, whose results differ
// between standard libraries).
#pragma once

#include <cstdint>
#include <string_view>

namespace contentgen {

// 64-bit FNV-1a; used to derive seeds from names.
uint64_t hashName(std::string_view text, uint64_t basis = 0xcbf29ce484222325ull);

class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    // A generator for a named sub-stream, independent of how many numbers
    // this one has produced.
    Random derive(std::string_view name) const { return Random(hashName(name, seed0())); }
    Random derive(uint64_t index) const { return Random(mix(seed0() ^ (index + 0x9e3779b97f4a7c15ull))); }

    uint64_t next();
    // In [0, 1).
    double unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    double uniform(double lo, double hi) { return lo + (hi - lo) * unit(); }
    // In [0, n); 0 when n is 0.
    uint32_t below(uint32_t n) { return n == 0 ? 0 : uint32_t(next() % n); }
    int range(int lo, int hiInclusive) { return lo + int(below(uint32_t(hiInclusive - lo + 1))); }
    bool chance(double p) { return unit() < p; }

private:
    static uint64_t mix(uint64_t z);
    uint64_t seed0() const { return initial_; }
    uint64_t state_;
    uint64_t initial_ = state_;
};

}  // namespace contentgen
