// splitmix64: small, fast and good enough for choosing shapes and colours.
#include "content/src/core/Random.h"

namespace contentgen {

uint64_t hashName(std::string_view text, uint64_t basis) {
    uint64_t h = basis;
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

uint64_t Random::mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

uint64_t Random::next() {
    state_ += 0x9e3779b97f4a7c15ull;
    return mix(state_);
}

}  // namespace contentgen
