#include "engine/base/ScreenChanges.h"

namespace engine {
namespace {

// Only the GL thread draws and changes the stage, so plain values do.
uint64_t g_generation = 1;
bool g_drawing = false;

}  // namespace

void ScreenChanges::mark() {
    if (!g_drawing) ++g_generation;
}

uint64_t ScreenChanges::generation() { return g_generation; }

void ScreenChanges::setDrawing(bool on) { g_drawing = on; }


}  // namespace engine
