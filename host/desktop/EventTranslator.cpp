// SDL event translation for the windowed host.
#include "host/desktop/EventTranslator.h"

#include <algorithm>

namespace host {

EventTranslator::EventTranslator(HostSession& session, std::function<WindowGeometry()> geometry,
                                 std::function<void()> toggleFullscreen)
    : session_(session), geometry_(std::move(geometry)), toggleFullscreen_(std::move(toggleFullscreen)) {}

bool EventTranslator::handle(const SDL_Event& e) {
    if (isCloseEvent(e)) return false;
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        // Touch-synthesised mouse events would repeat the finger events.
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && !mouseDown_) {
            mouseDown_ = send(TouchPhase::Begin, kMouseTouchId, e.button.x, e.button.y);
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
        } else if (!e.key.repeat && key == SDL_SCANCODE_F11 && toggleFullscreen_) {
            // Fingers on the picture would land elsewhere once it moves.
            cancelAll();
            toggleFullscreen_();
        }
        break;
    }
    case SDL_WINDOWEVENT: window(e.window); break;
    default: break;
    }
    return true;
}

// A touch that began on the picture follows the finger even into the
// margins, as a device's does past the screen's edge.
bool EventTranslator::send(TouchPhase phase, int id, float windowX, float windowY) {
    float x = 0, y = 0;
    const bool inside = windowToSurface(geometry_(), windowX, windowY, x, y);
    if (phase == TouchPhase::Begin && !inside) return false;
    session_.touch(phase, id, x, y);
    return true;
}

void EventTranslator::mouse(TouchPhase phase, int x, int y) { send(phase, kMouseTouchId, x, y); }

// Finger positions come normalised to 0..1 of the window.
void EventTranslator::finger(const SDL_TouchFingerEvent& f, TouchPhase phase) {
    const WindowGeometry g = geometry_();
    const float wx = f.x * g.windowWidth, wy = f.y * g.windowHeight;
    if (phase == TouchPhase::Begin) {
        float x = 0, y = 0;
        if (!windowToSurface(g, wx, wy, x, y)) return;
    }
    int id = phase == TouchPhase::Begin ? fingers_.acquire(f.fingerId)
             : phase == TouchPhase::End ? fingers_.release(f.fingerId)
                                        : fingers_.find(f.fingerId);
    if (id < 0) return;
    send(phase, id, wx, wy);
}

void EventTranslator::window(const SDL_WindowEvent& w) {
    if (w.event == SDL_WINDOWEVENT_MINIMIZED) {
        // Fingers cannot be lifted from a hidden window.
        cancelAll();
        session_.pause();
    } else if (w.event == SDL_WINDOWEVENT_RESTORED) {
        session_.resume();
        session_.requestPresent();
    } else if (w.event == SDL_WINDOWEVENT_EXPOSED || w.event == SDL_WINDOWEVENT_SHOWN ||
               w.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // The window lost or resized its picture; the app's frame is still
        // whole in its own target.
        session_.requestPresent();
    }
}

void EventTranslator::cancelAll() {
    if (mouseDown_) session_.cancel(kMouseTouchId);
    mouseDown_ = false;
    for (int id : fingers_.ids()) session_.cancel(id);
    fingers_.clear();
}

bool isCloseEvent(const SDL_Event& event) {
    return event.type == SDL_QUIT ||
           (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) ||
           (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_Q &&
            (event.key.keysym.mod & KMOD_CTRL) != 0);
}

}  // namespace host
