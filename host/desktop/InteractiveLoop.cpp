// SDL event translation and the real-time frame loop.
#include "host/desktop/InteractiveLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "host/desktop/TouchIdMap.h"

namespace host {
namespace {

// A frame after a long stall (a debugger, a dragged window) must not make
// the scene jump by seconds.
constexpr double kMaxFrameSeconds = 0.25;
constexpr double kFrameSeconds = 1.0 / 60.0;

class EventTranslator {
public:
    EventTranslator(HostSession& session, WindowSurface& surface) : session_(session), surface_(surface) {}

    // False when the event asks to end the run.
    bool handle(const SDL_Event& e);

private:
    void mouse(TouchPhase phase, int x, int y);
    void finger(const SDL_TouchFingerEvent& f, TouchPhase phase);
    void window(const SDL_WindowEvent& w);
    void cancelAll();

    HostSession& session_;
    WindowSurface& surface_;
    TouchIdMap fingers_;
    bool mouseDown_ = false;
};

bool EventTranslator::handle(const SDL_Event& e) {
    if (isCloseEvent(e)) return false;
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && !mouseDown_) {
            mouseDown_ = true;
            mouse(TouchPhase::Begin, e.button.x, e.button.y);
        }
        break;
    case SDL_MOUSEMOTION:
        if (mouseDown_ && e.motion.which != SDL_TOUCH_MOUSEID) mouse(TouchPhase::Move, e.motion.x, e.motion.y);
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
            mouseDown_ = false;
            mouse(TouchPhase::End, e.button.x, e.button.y);
        }
        break;
    case SDL_FINGERDOWN: finger(e.tfinger, TouchPhase::Begin); break;
    case SDL_FINGERMOTION: finger(e.tfinger, TouchPhase::Move); break;
    case SDL_FINGERUP: finger(e.tfinger, TouchPhase::End); break;
    case SDL_KEYDOWN: {
        SDL_Scancode key = e.key.keysym.scancode;
        if (!e.key.repeat && (key == SDL_SCANCODE_ESCAPE || key == SDL_SCANCODE_BACKSPACE ||
                              key == SDL_SCANCODE_AC_BACK)) {
            session_.back();
        }
        break;
    }
    case SDL_WINDOWEVENT: window(e.window); break;
    default: break;
    }
    return true;
}

// Mouse coordinates are in window units; the engine wants drawable pixels.
void EventTranslator::mouse(TouchPhase phase, int x, int y) {
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(surface_.window(), &windowW, &windowH);
    float sx = static_cast<float>(surface_.width()) / std::max(windowW, 1);
    float sy = static_cast<float>(surface_.height()) / std::max(windowH, 1);
    session_.touch(phase, kMouseTouchId, x * sx, y * sy);
}

// Finger positions come normalised to 0..1 of the window.
void EventTranslator::finger(const SDL_TouchFingerEvent& f, TouchPhase phase) {
    int id = phase == TouchPhase::Begin ? fingers_.acquire(f.fingerId)
             : phase == TouchPhase::End ? fingers_.release(f.fingerId)
                                        : fingers_.find(f.fingerId);
    if (id < 0) return;
    session_.touch(phase, id, f.x * surface_.width(), f.y * surface_.height());
}

void EventTranslator::window(const SDL_WindowEvent& w) {
    if (w.event == SDL_WINDOWEVENT_MINIMIZED) {
        // Fingers cannot be lifted from a hidden window.
        cancelAll();
        session_.pause();
    } else if (w.event == SDL_WINDOWEVENT_RESTORED) {
        session_.resume();
    }
}

void EventTranslator::cancelAll() {
    if (mouseDown_) session_.cancel(kMouseTouchId);
    mouseDown_ = false;
    for (int id : fingers_.ids()) session_.cancel(id);
    fingers_.clear();
}

}  // namespace

void runInteractive(HostSession& session, WindowSurface& surface, int frameLimit) {
    EventTranslator translator(session, surface);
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
        if (quit || (frameLimit > 0 && session.framesDrawn() >= frameLimit)) break;
        Clock::time_point now = Clock::now();
        double dt = std::min(std::chrono::duration<double>(now - last).count(), kMaxFrameSeconds);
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
