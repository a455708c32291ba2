// The library's exported entries for hosts that load it with dlopen (the
// desktop runner). Each is a thin extern "C" shim over the engine's host
// entries and runs on the host's GL thread. On a device the same engine
// entries are reached through the renderer's JNI functions instead. The
// engine demo's library (demo/) is built with the same entries.
#include "engine/base/Log.h"
#include "engine/director/HostEntries.h"
#include "engine/platform/FileUtils.h"
#include "main/HostExports.h"

// Content pack directory (the only search path) and writable directory.
// A null or empty argument leaves that setting as it is.
COLORING_EXPORT void coloringSetPaths(const char* contentDir, const char* dataDir) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (contentDir && *contentDir) files->setSearchPaths({contentDir});
    else engine::logDebug("HostExports", "coloringSetPaths: no content directory given");
    if (dataDir && *dataDir) files->setWritablePath(dataDir);
    else engine::logDebug("HostExports", "coloringSetPaths: no data directory given");
}

COLORING_EXPORT void coloringSetFrameSize(int width, int height) { engine::hostSetFrameSize(width, height); }

// The screen's density in dots per inch, before the app starts.
COLORING_EXPORT void coloringSetDPI(int dpi) { engine::hostSetDPI(dpi); }

COLORING_EXPORT void coloringFrame(float dt) { engine::hostFrame(dt); }

// Non-zero when the last frame drew; otherwise the app's target still holds
// the frame drawn before, unchanged.
COLORING_EXPORT int coloringFrameDrew() { return engine::hostFrameDrew() ? 1 : 0; }

// Seconds the host may wait for input before the next frame has work; 0:
// at once; negative: only input can change anything.
COLORING_EXPORT float coloringSecondsToNextFrame() { return engine::hostSecondsToNextFrame(); }

// The host drew over the app's target or lost it: the next frame draws.
COLORING_EXPORT void coloringRedraw() { engine::hostRedraw(); }

COLORING_EXPORT void coloringTouchesBegin(int count, const int* ids, const float* xs, const float* ys) {
    engine::hostTouchesBegan(count, ids, xs, ys);
}

COLORING_EXPORT void coloringTouchesMove(int count, const int* ids, const float* xs, const float* ys) {
    engine::hostTouchesMoved(count, ids, xs, ys);
}

COLORING_EXPORT void coloringTouchesEnd(int count, const int* ids, const float* xs, const float* ys) {
    engine::hostTouchesEnded(count, ids, xs, ys);
}

COLORING_EXPORT void coloringTouchesCancel(int count, const int* ids, const float* xs, const float* ys) {
    engine::hostTouchesCancelled(count, ids, xs, ys);
}

COLORING_EXPORT void coloringBackKey() { engine::hostBackKey(); }

// 1 once the app popped its last scene: the host ends the run.
// Scripted and headless runs: frames wait for background work (GL thread).
COLORING_EXPORT void coloringSetFixedStep(int on) { engine::hostSetFixedStep(on != 0); }

COLORING_EXPORT int coloringHasEnded() { return engine::hostAppEnded() ? 1 : 0; }

COLORING_EXPORT void coloringPause() { engine::hostPause(); }

COLORING_EXPORT int coloringFinishBackgroundWork(int timeoutMs) {
    return engine::hostFinishBackgroundWork(timeoutMs) ? 1 : 0;
}

COLORING_EXPORT void coloringResume() { engine::hostResume(); }

COLORING_EXPORT void coloringContextRecreated() { engine::hostGLContextRecreated(); }
