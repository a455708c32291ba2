#include "engine/base/ScreenChanges.h"

namespace engine {
namespace {

// Only the GL thread draws and changes the stage, so plain values do.
uint64_t g_generation = 1;
uint64_t g_stageGeneration = 1;
bool g_drawing = false;

}  // namespace

void ScreenChanges::mark() {
    if (g_drawing) return;
    ++g_generation;
    ++g_stageGeneration;
}

void ScreenChanges::markLive() {
    if (!g_drawing) ++g_generation;
}

uint64_t ScreenChanges::generation() { return g_generation; }

uint64_t ScreenChanges::stageGeneration() { return g_stageGeneration; }

void ScreenChanges::setDrawing(bool on) { g_drawing = on; }

}  // namespace engine
