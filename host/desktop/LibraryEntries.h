// The library's exported entries as the host calls them. Whatever loads the
// library (dlopen today; a Java VM that calls System.load later) fills this
// table, and the rest of the host only sees the table.
#pragma once

namespace host {

using TouchEntry = void (*)(int count, const int* ids, const float* xs, const float* ys);

struct LibraryEntries {
    void (*setPaths)(const char* contentDir, const char* dataDir) = nullptr;
    // Null unless the library is the engine demo's (libcoloring_demo.so).
    void (*startDemo)(int width, int height) = nullptr;
    void (*setFrameSize)(int width, int height) = nullptr;
    // The screen's density in dots per inch.
    void (*setDPI)(int dpi) = nullptr;
    void (*frame)(float dt) = nullptr;
    // Non-zero when that frame drew; otherwise the app's target still holds
    // the frame before. Null in a library without it: every frame drew.
    int (*frameDrew)() = nullptr;
    // Seconds until the next frame has work (0 at once, negative: only
    // input); null: every frame has work.
    float (*secondsToNextFrame)() = nullptr;
    // The host drew over the app's target: the next frame draws afresh.
    void (*redraw)() = nullptr;
    TouchEntry touchesBegin = nullptr;
    TouchEntry touchesMove = nullptr;
    TouchEntry touchesEnd = nullptr;
    TouchEntry touchesCancel = nullptr;
    void (*backKey)() = nullptr;
    // Non-zero once the app popped its last scene.
    int (*hasEnded)() = nullptr;
    // Frames wait for the library's background work (runs at a fixed step).
    void (*setFixedStep)(int on) = nullptr;
    void (*pause)() = nullptr;
    // Lets the work a pause started (the page being saved) finish before
    // the process ends; non-zero when it did. Null in the demo's library.
    int (*finishBackgroundWork)(int timeoutMs) = nullptr;
    void (*resume)() = nullptr;
    void (*contextRecreated)() = nullptr;
};

}  // namespace host
