// The entries a device's GL renderer calls into the engine, one per host
// event. main/ wraps them as extern "C" exports; tests call them directly.
// All of them run on the GL thread. Window coordinates are pixels with the
// origin at the top-left corner.
#pragma once

namespace engine {

// Window size in pixels; also sets the GL viewport and, until the app sets a
// design resolution, makes one point one pixel.
void hostSetFrameSize(int width, int height);

// The screen's density in dots per inch (DeviceDisplay). Hosts report it
// before the app starts; a value outside 1..DeviceDisplay::kMaxDPI is
// ignored.
void hostSetDPI(int dpi);

// One frame: Director::mainLoop(dt).
void hostFrame(float dt);
// Whether that frame drew; when it did not, the app's target still holds
// the last frame drawn, which is what the screen should show.
bool hostFrameDrew();
// How long the host may sleep (waiting for input) before the next frame
// has anything to do: Director::secondsToNextFrame (negative: until input).
float hostSecondsToNextFrame();
// The host changed what the app's target shows, or lost it: the next frame
// draws whatever changed.
void hostRedraw();

// Touch events for `count` fingers; ids[i] names finger i, xs/ys are window
// pixels (top-left origin). Null arrays or a count <= 0 are ignored.
void hostTouchesBegan(int count, const int* ids, const float* xs, const float* ys);
void hostTouchesMoved(int count, const int* ids, const float* xs, const float* ys);
void hostTouchesEnded(int count, const int* ids, const float* xs, const float* ys);
void hostTouchesCancelled(int count, const int* ids, const float* xs, const float* ys);

// The device's back key: BackKeyDispatcher::dispatchBack().
void hostBackKey();

// True once the app popped its last scene: the host ends the run (on a
// device the activity finishes).
bool hostAppEnded();

// The host steps frames at a fixed rate (a scripted or headless run): from
// now on every frame waits for the background work already posted before it
// delivers what finished (Director::setWaitsForBackgroundWork).
void hostSetFixedStep(bool on);

// The host is about to end the process (after hostPause): the background
// work already posted (a page being written, loads) finishes and its
// completions run, and so does whatever they post in turn, for at most
// `timeoutMs`. True when nothing is left; false when time ran out.
bool hostFinishBackgroundWork(int timeoutMs);

// The host goes to the background: Application::applicationDidEnterBackground,
// then the audio engine holds what still sounds, then the notification "event_come_to_background" (render textures keep
// their pixels in memory for a possible lost context).
void hostPause();

// The host comes back: the audio engine lets go what the pause held, then
// Application::applicationWillEnterForeground.
void hostResume();

// The GL context was lost and made again: every GL object is rebuilt
// (state cache, shaders, textures, render textures), then
// "event_come_to_foreground" is posted.
void hostGLContextRecreated();

}  // namespace engine
