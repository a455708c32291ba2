// A window-sized colour, depth and stencil target for the director to draw
// into, as the desktop host's app surface is: the headless context's own
// surface has the phone size only, and a frame the director leaves as it
// was must stay in the target for a test to read.
#pragma once

#include <cstdint>
#include <vector>

namespace testsupport {

class WindowTarget {
public:
    // Made in the current context and bound until it goes.
    WindowTarget(int width, int height);
    ~WindowTarget();
    WindowTarget(const WindowTarget&) = delete;
    WindowTarget& operator=(const WindowTarget&) = delete;

    bool complete() const { return complete_; }
    void bind() const;
    // The target's pixels, top row first.
    std::vector<uint8_t> readTopDown() const;
    // Its GL names died with a lost context: forget them, make new ones.
    void remake();

private:
    void make();

    int width_, height_;
    int saved_ = 0;
    unsigned fbo_ = 0;
    unsigned buffers_[2] = {};
    bool complete_ = false;
};

}  // namespace testsupport
