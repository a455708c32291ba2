// Turns SDL events into the session's calls: the mouse (while its left
// button is down) is touch 0, touchscreen fingers are touches 1.., Escape,
// Backspace and the Android back key are the back key, minimising pauses
// and restoring resumes.
#pragma once

#include <SDL.h>

#include <functional>

#include "host/desktop/HostSession.h"
#include "host/desktop/TouchIdMap.h"

namespace host {

class EventTranslator {
public:
    // `windowSize` gives the window's size in window units (mouse
    // coordinates); the surface's pixel size is what the engine gets.
    EventTranslator(HostSession& session, int pixelWidth, int pixelHeight,
                    std::function<void(int& w, int& h)> windowSize);

    // False when the event asks to end the run.
    bool handle(const SDL_Event& e);

private:
    void mouse(TouchPhase phase, int x, int y);
    void finger(const SDL_TouchFingerEvent& f, TouchPhase phase);
    void window(const SDL_WindowEvent& w);
    void cancelAll();

    HostSession& session_;
    int pixelWidth_;
    int pixelHeight_;
    std::function<void(int&, int&)> windowSize_;
    TouchIdMap fingers_;
    bool mouseDown_ = false;
};

// True for the events that end a windowed run (window closed, SDL_QUIT).
bool isCloseEvent(const SDL_Event& event);

}  // namespace host
