/*
 * Draws random numbers from one process-wide mt19937, or from an installed source that takes its
 * place, under a single lock.
 */
#include "engine/base/Random.h"

#include <mutex>
#include <random>

namespace engine {

namespace {
std::mutex g_mutex;
std::mt19937 g_engine{5489u};
std::function<uint32_t()> g_source;
}  // namespace

uint32_t Random::next32() {
    std::lock_guard<std::mutex> lock(g_mutex);
    // The source runs with the lock held, so it must not call back into Random.
    if (g_source) return g_source();
    return static_cast<uint32_t>(g_engine());
}

float Random::nextFloat() {
    // 24 bits keep the result strictly below 1.0f.
    return static_cast<float>(next32() >> 8) * (1.0f / 16777216.0f);
}

float Random::nextMinus1To1() { return nextFloat() * 2.f - 1.f; }

void Random::seed(uint64_t seed) {
    std::lock_guard<std::mutex> lock(g_mutex);
    // Folds the high half in, so it still affects the 32-bit seed.
    g_engine.seed(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32)));
}

void Random::setSource(std::function<uint32_t()> source) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_source = std::move(source);
}

}  // namespace engine
