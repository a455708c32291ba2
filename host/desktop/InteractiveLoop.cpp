// The real-time frame loop of the windowed host.
#include "host/desktop/InteractiveLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "host/desktop/EventTranslator.h"

namespace host {
namespace {

// A frame after a long stall (a debugger, a dragged window) must not make
// the scene jump by seconds.
constexpr double kMaxFrameSeconds = 0.25;
constexpr double kFrameSeconds = 1.0 / 60.0;

}  // namespace

void runInteractive(HostSession& session, WindowSurface& surface, int frameLimit) {
    EventTranslator translator(session, [&surface] { return surface.geometry(); },
                               [&surface] { surface.toggleFullscreen(); });
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    for (;;) {
        SDL_Event event;
        // While paused, sleep in the event queue instead of spinning.
        bool got = session.paused() ? SDL_WaitEventTimeout(&event, 100) : SDL_PollEvent(&event);
        bool quit = false;
        while (got && !quit) {
            quit = !translator.handle(event);
            got = SDL_PollEvent(&event);
        }
        if (quit) session.requestQuit();
        if (session.quitting() || session.ended() || (frameLimit > 0 && session.framesDrawn() >= frameLimit)) break;
        Clock::time_point now = Clock::now();
        double dt = std::min(std::chrono::duration<double>(now - last).count(), kMaxFrameSeconds);
        // Without vsync, hold the pace near 60 Hz instead of spinning.
        if (!surface.vsync() && dt < kFrameSeconds) {
            std::this_thread::sleep_for(std::chrono::duration<double>(kFrameSeconds - dt));
            now = Clock::now();
            dt = std::chrono::duration<double>(now - last).count();
        }
        last = now;
        session.frame(static_cast<float>(dt));
    }
}

}  // namespace host
