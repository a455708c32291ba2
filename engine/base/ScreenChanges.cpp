#include "engine/base/ScreenChanges.h"

namespace engine {
namespace {

// Only the GL thread draws and changes the stage, so plain values do.
uint64_t g_generation = 1;
uint64_t g_stageGeneration = 1;
bool g_drawing = false;
ScreenChanges::Held* g_held = nullptr;

// Where the stage changed since the last frame was drawn: the stage
// generation that frame ended at, and the rectangle of the marks since
// (`g_anywhere` once a mark said nothing of where it lies).
uint64_t g_frameStage = 1;
Rect g_changed;
bool g_anyChange = false;
bool g_anywhere = false;

void addChange(const Rect& windowPixels) {
    g_changed = g_anyChange ? g_changed.unionWithRect(windowPixels) : windowPixels;
    g_anyChange = true;
}

}  // namespace

void ScreenChanges::mark() {
    if (g_drawing) return;
    if (g_held) {
        g_held->marked_ = true;
        return;
    }
    ++g_generation;
    ++g_stageGeneration;
    g_anywhere = true;
}

void ScreenChanges::markWithin(const Rect& windowPixels) {
    if (g_drawing) return;
    if (g_held) {
        g_held->marked_ = true;
        g_held->within(windowPixels);
        return;
    }
    ++g_generation;
    ++g_stageGeneration;
    addChange(windowPixels);
}

void ScreenChanges::markLive() {
    if (!g_drawing) ++g_generation;
}

void ScreenChanges::markFrame() {
    if (!g_drawing) ++g_generation;
}

ScreenChanges::Held::Held() : outer_(g_held) { g_held = this; }

ScreenChanges::Held::~Held() {
    g_held = outer_;
    if (!marked_) return;
    if (bounded_) markWithin(within_);
    else mark();
}

void ScreenChanges::Held::within(const Rect& windowPixels) {
    within_ = bounded_ ? within_.unionWithRect(windowPixels) : windowPixels;
    bounded_ = true;
}

bool ScreenChanges::stageChangedOnlyWithin(uint64_t since, Rect& within) {
    if (since == g_stageGeneration) {
        within = Rect();
        return true;
    }
    if (since != g_frameStage || g_anywhere) return false;
    within = g_changed;
    return true;
}

uint64_t ScreenChanges::generation() { return g_generation; }

uint64_t ScreenChanges::stageGeneration() { return g_stageGeneration; }

void ScreenChanges::setDrawing(bool on) {
    g_drawing = on;
    if (on) return;
    g_frameStage = g_stageGeneration;
    g_changed = Rect();
    g_anyChange = false;
    g_anywhere = false;
}

}  // namespace engine
