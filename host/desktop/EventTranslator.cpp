// SDL event translation for the windowed host.
#include "host/desktop/EventTranslator.h"

#include <algorithm>

namespace host {

EventTranslator::EventTranslator(HostSession& session, int pixelWidth, int pixelHeight,
                                 std::function<void(int& w, int& h)> windowSize)
    : session_(session), pixelWidth_(pixelWidth), pixelHeight_(pixelHeight), windowSize_(std::move(windowSize)) {}

bool EventTranslator::handle(const SDL_Event& e) {
    if (isCloseEvent(e)) return false;
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        // Touch-synthesised mouse events would repeat the finger events.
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

// Mouse coordinates are in window units; the engine wants drawable pixels
// (they differ on high-density screens).
void EventTranslator::mouse(TouchPhase phase, int x, int y) {
    int windowW = pixelWidth_, windowH = pixelHeight_;
    if (windowSize_) windowSize_(windowW, windowH);
    float sx = static_cast<float>(pixelWidth_) / std::max(windowW, 1);
    float sy = static_cast<float>(pixelHeight_) / std::max(windowH, 1);
    session_.touch(phase, kMouseTouchId, x * sx, y * sy);
}

// Finger positions come normalised to 0..1 of the window.
void EventTranslator::finger(const SDL_TouchFingerEvent& f, TouchPhase phase) {
    int id = phase == TouchPhase::Begin ? fingers_.acquire(f.fingerId)
             : phase == TouchPhase::End ? fingers_.release(f.fingerId)
                                        : fingers_.find(f.fingerId);
    if (id < 0) return;
    session_.touch(phase, id, f.x * pixelWidth_, f.y * pixelHeight_);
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

bool isCloseEvent(const SDL_Event& event) {
    return event.type == SDL_QUIT ||
           (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE);
}

}  // namespace host
