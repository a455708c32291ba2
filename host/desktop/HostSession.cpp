// The renderer's side of the host entries.
#include "host/desktop/HostSession.h"

#include <GLES2/gl2.h>

#include <chrono>

#include "host/desktop/QuitSignals.h"
#include "host/desktop/Screenshot.h"

namespace host {

// Drives the app through the library's entries: start() begins it, and each frame() shows the
// previous picture before stepping the app and drawing the overlay on top. pendingPresent_ carries
// a drawn picture from one frame() to the next flush(). The entries and the surface are held by
// reference, so both must outlive the session. Several entries may be null and are checked before
// use.
HostSession::HostSession(const LibraryEntries& entries, GlSurface& surface, bool measure)
    : entries_(entries), surface_(surface), measure_(measure) {}

bool HostSession::start(const std::string& contentDir, const std::string& dataDir, std::string& error) {
    // Paths and density go in before either way of starting, so the start-up code can already rely
    // on them.
    entries_.setPaths(contentDir.c_str(), dataDir.c_str());
    if (dpi_ > 0 && entries_.setDPI) entries_.setDPI(dpi_);
    if (surfaceCreated_) return surfaceCreated_(surface_.width(), surface_.height(), error);
    if (!entries_.startDemo) {
        error = "the library has no export coloringStartDemo (the demo is libcoloring_demo.so)";
        return false;
    }
    entries_.startDemo(surface_.width(), surface_.height());
    return true;
}

void HostSession::frame(float dt) {
    steppedSeconds_ += dt;
    // Comes before the pause check, so the last picture drawn before a pause is still shown.
    flush();
    if (paused_) return;
    // The clock starts after flush(), which keeps the time spent presenting out of the statistics.
    auto begin = std::chrono::steady_clock::now();
    if (hostPump_) hostPump_();
    // What the overlay drew last frame is in the app's target: the app
    // draws afresh beneath this frame's (or, once it stopped, over it).
    if (overlayDrew_ && entries_.redraw) entries_.redraw();
    surface_.beginFrame();
    entries_.frame(dt);
    // A library that cannot tell whether it drew counts as having drawn.
    const bool appDrew = !entries_.frameDrew || entries_.frameDrew() != 0;
    overlayDrew_ = overlay_ && overlay_(surface_.appFramebuffer(), surface_.width(), surface_.height(), dt);
    if (measure_) glFinish();
    auto end = std::chrono::steady_clock::now();
    stats_.add(std::chrono::duration<double, std::milli>(end - begin).count());
    // A present request lasts for one drawn frame; a paused frame() returns earlier and leaves it
    // standing.
    pendingPresent_ = appDrew || overlayDrew_ || presentRequested_;
    presentRequested_ = false;
    if (appDrew) ++appFramesDrawn_;
    ++framesDrawn_;
}

double HostSession::secondsToNextFrame() const {
    // Without the library's own estimate the answer is 0, so the loop does not wait.
    if (pendingPresent_ || overlayDrew_ || presentRequested_ || !entries_.secondsToNextFrame) return 0;
    return entries_.secondsToNextFrame();
}

void HostSession::flush() {
    if (!pendingPresent_) return;
    surface_.present();
    pendingPresent_ = false;
}

void HostSession::touch(TouchPhase phase, int id, float x, float y) {
    TouchEntry entry = phase == TouchPhase::Begin ? entries_.touchesBegin
                       : phase == TouchPhase::Move ? entries_.touchesMove
                       : phase == TouchPhase::End  ? entries_.touchesEnd
                                                   : entries_.touchesCancel;
    // Each call reports a single touch, passed as arrays of length one.
    entry(1, &id, &x, &y);
    if (phase == TouchPhase::Begin || phase == TouchPhase::Move) lastPositions_[id] = {x, y};
    else lastPositions_.erase(id);
}

void HostSession::cancel(int id) {
    auto it = lastPositions_.find(id);
    // A touch with no recorded position is cancelled at (0, 0).
    std::pair<float, float> at = it == lastPositions_.end() ? std::pair<float, float>(0, 0) : it->second;
    touch(TouchPhase::Cancel, id, at.first, at.second);
}

void HostSession::back() { entries_.backKey(); }

void HostSession::pause() {
    // Keeps the app from hearing pause twice, so endKeepingWork() may follow an earlier pause().
    if (paused_) return;
    paused_ = true;
    entries_.pause();
}

void HostSession::resume() {
    if (!paused_) return;
    paused_ = false;
    entries_.resume();
}

bool HostSession::quitting() const { return quitRequested_ || quitRequested(); }

bool HostSession::endKeepingWork(int timeoutMs) {
    flush();
    pause();
    // A library without this entry counts as finished.
    return !entries_.finishBackgroundWork || entries_.finishBackgroundWork(timeoutMs) != 0;
}

bool HostSession::lostContext(std::string& error) {
    // The back buffer goes with the context: nothing is left to present.
    pendingPresent_ = false;
    // Makes the next frame present even if the app reports that it drew nothing.
    presentRequested_ = true;
    if (!surface_.recreateContext(error)) return false;
    // The app's target is new and blank: its next frame draws whole.
    if (entries_.redraw) entries_.redraw();
    if (overlayLost_) overlayLost_();
    // The app hears of a new context as a device's renderer tells it: the
    // surface-created call again.
    if (surfaceCreated_) return surfaceCreated_(surface_.width(), surface_.height(), error);
    // Only the demo gets here, as it has no surface-created call to repeat.
    entries_.contextRecreated();
    return true;
}

bool HostSession::answerMessageBox(int button, const std::string& text, std::string& error) {
    if (boxAnswerer_ && boxAnswerer_(button, text)) return true;
    error = "no message box is open";
    return false;
}

bool HostSession::screenshot(const std::string& path, std::string& error) {
    // Reads the app's surface, so a window's margins are not in the picture.
    return saveScreenshot(path, surface_.appFramebuffer(), surface_.width(), surface_.height(), error);
}

}  // namespace host
