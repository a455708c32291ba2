// The real-time frame loop of the windowed host.
#include "host/desktop/InteractiveLoop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "host/desktop/EventTranslator.h"

namespace host {
namespace {

// A frame after a long stall (a debugger, a dragged window) must not make
// the scene jump by seconds.
constexpr double kMaxFrameSeconds = 0.25;
constexpr double kFrameSeconds = 1.0 / 60.0;
// The longest sleep on a still screen: the Java host's callbacks wait for
// the next frame's pump, so they are never held back longer than this.
constexpr double kMaxIdleSeconds = 0.1;

// How long to sleep in the event queue before the next frame: nothing when
// the last frame changed the picture (the display's refresh or the 60 Hz
// pace holds the loop then), else until the next frame has work, at the
// 60 Hz pace at the soonest.
int idleWaitMs(const HostSession& session, double sinceLastFrame) {
    if (session.paused()) return 100;
    if (session.frameWaitsToBeShown()) return 0;
    const double next = session.secondsToNextFrame();
    double wait = next < 0 ? kMaxIdleSeconds : std::max(next, kFrameSeconds - sinceLastFrame);
    wait = std::min(wait, kMaxIdleSeconds);
    return wait > 0 ? static_cast<int>(std::ceil(wait * 1000)) : 0;
}

}  // namespace

void runInteractive(HostSession& session, WindowSurface& surface, int frameLimit) {
    EventTranslator translator(session, [&surface] { return surface.geometry(); },
                               [&surface] { surface.toggleFullscreen(); });
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    for (;;) {
        SDL_Event event;
        // Paused or still, sleep in the event queue instead of spinning.
        const int waitMs = idleWaitMs(session, std::chrono::duration<double>(Clock::now() - last).count());
        bool got = waitMs > 0 ? SDL_WaitEventTimeout(&event, waitMs) : SDL_PollEvent(&event);
        if (got && waitMs > 0 && !session.paused()) {
            // Input ended a sleep: the time slept passes in a frame of its
            // own first, so an animation the input starts begins at its
            // start and not as far along as the sleep was long.
            const Clock::time_point woke = Clock::now();
            const double slept = std::chrono::duration<double>(woke - last).count();
            if (slept >= kFrameSeconds) {
                last = woke;
                session.frame(static_cast<float>(std::min(slept, kMaxFrameSeconds)));
            }
        }
        bool quit = false;
        while (got && !quit) {
            quit = !translator.handle(event);
            got = SDL_PollEvent(&event);
        }
        if (quit) session.requestQuit();
        if (session.quitting() || session.ended() || (frameLimit > 0 && session.framesDrawn() >= frameLimit)) break;
        Clock::time_point now = Clock::now();
        double dt = std::min(std::chrono::duration<double>(now - last).count(), kMaxFrameSeconds);
        // Without vsync, hold the pace near 60 Hz instead of spinning (after
        // a sleep in the event queue the time has passed already).
        if (waitMs == 0 && !surface.vsync() && dt < kFrameSeconds) {
            std::this_thread::sleep_for(std::chrono::duration<double>(kFrameSeconds - dt));
            now = Clock::now();
            dt = std::chrono::duration<double>(now - last).count();
        }
        last = now;
        session.frame(static_cast<float>(dt));
    }
}

}  // namespace host
