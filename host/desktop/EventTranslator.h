// Turns SDL events into the session's calls: the mouse (while its left
// button is down) is touch 0, touchscreen fingers are touches 1.., both
// mapped from the window into the app's surface (a touch that starts in the
// margins around the picture reaches nothing); Escape, Backspace and the
// Android back key are the back key; minimising pauses and restoring
// resumes; F11 asks for full screen; Ctrl+Q and closing end the run.
#pragma once

#include <SDL.h>

#include <functional>

#include "host/desktop/HostSession.h"
#include "host/desktop/SurfaceFit.h"
#include "host/desktop/TouchIdMap.h"

namespace host {

class EventTranslator {
public:
    // `geometry` tells where the picture is in the window now (it changes
    // when the window is resized); `toggleFullscreen` is F11's.
    EventTranslator(HostSession& session, std::function<WindowGeometry()> geometry,
                    std::function<void()> toggleFullscreen = {});

    // False when the event asks to end the run.
    bool handle(const SDL_Event& e);

private:
    void mouse(TouchPhase phase, int x, int y);
    // False, with nothing sent, for a touch that starts outside the picture.
    bool send(TouchPhase phase, int id, float windowX, float windowY);
    void finger(const SDL_TouchFingerEvent& f, TouchPhase phase);
    void window(const SDL_WindowEvent& w);
    void cancelAll();

    HostSession& session_;
    std::function<WindowGeometry()> geometry_;
    std::function<void()> toggleFullscreen_;
    TouchIdMap fingers_;
    bool mouseDown_ = false;
};

// True for the events that end a windowed run (window closed, SDL_QUIT,
// Ctrl+Q).
bool isCloseEvent(const SDL_Event& event);

}  // namespace host
