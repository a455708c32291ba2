// Plays the part of a device's GL renderer: forwards frames, touches, the
// back key, pause/resume and context loss to the library's entries, keeps
// the frame statistics and takes screenshots of the last frame drawn.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "host/desktop/FrameStats.h"
#include "host/desktop/GlSurface.h"
#include "host/desktop/LibraryEntries.h"

namespace host {

enum class TouchPhase { Begin, Move, End, Cancel };

class HostSession {
public:
    // With `measure`, every frame ends with glFinish so its time includes
    // the rendering, not only the queueing of GL commands.
    HostSession(const LibraryEntries& entries, GlSurface& surface, bool measure);

    // Called at the start of every frame that is drawn, on the GL thread:
    // the host delivers its queued callbacks there, as a device's does.
    void setHostPump(std::function<void()> pump) { hostPump_ = std::move(pump); }
    // Answers the oldest open message box of the host with a 0-based button
    // (and the text of an input box); false when none is open.
    using BoxAnswerer = std::function<bool(int button, const std::string& text)>;
    void setBoxAnswerer(BoxAnswerer answerer) { boxAnswerer_ = std::move(answerer); }
    bool answerMessageBox(int button, const std::string& text, std::string& error);

    // Drawn over every frame the app has drawn, as a device's host draws
    // its camera preview and movie view over the GL view; `lost` hears that
    // the GL context was made again.
    // It draws into `framebuffer`, the one the app draws into; `dt` is the
    // frame's step. It answers whether it drew anything: while it does, the
    // app draws every frame afresh beneath it, and once it stops, one more,
    // so its picture goes.
    void setOverlay(std::function<bool(unsigned framebuffer, int width, int height, float dt)> draw,
                    std::function<void()> lost) {
        overlay_ = std::move(draw);
        overlayLost_ = std::move(lost);
    }

    // How the app starts: the renderer's surface-created call with the
    // surface size (nativeInit on a device). It runs again after a lost
    // context, as a device's renderer does. Without one the engine demo runs
    // (the library must then be the demo's).
    using SurfaceCreated = std::function<bool(int width, int height, std::string& error)>;
    void setSurfaceCreated(SurfaceCreated created) { surfaceCreated_ = std::move(created); }

    // The density handed to the library at start; 0 (the default) reports
    // none and the library keeps its own default.
    void setDPI(int dpi) { dpi_ = dpi; }

    // Hands over the directories (and the density) and starts the app (or the demo) at the
    // surface size. False with a message when the start-up call failed.
    bool start(const std::string& contentDir, const std::string& dataDir, std::string& error);

    // Presents the previous frame, then draws one. Drawing is deferred to
    // here so the back buffer still holds the last frame for a screenshot.
    // While paused nothing is drawn, as a device's renderer stops.
    void frame(float dt);
    // Presents a frame still waiting to be shown.
    void flush();
    // Whether the last frame changed the picture and waits to be shown; a
    // frame the app left as it was presents nothing (the window keeps it).
    bool frameWaitsToBeShown() const { return pendingPresent_; }
    // The window needs its picture again (shown, exposed, resized): the
    // next frame presents even when the app left it as it was.
    void requestPresent() { presentRequested_ = true; }
    // How long the loop may wait for input before the next frame has work,
    // in seconds: 0 at once, negative when only input can change anything.
    double secondsToNextFrame() const;

    void touch(TouchPhase phase, int id, float x, float y);
    // Cancels a touch at the last place it was reported.
    void cancel(int id);
    void back();
    void pause();
    void resume();
    bool lostContext(std::string& error);
    // The window as last drawn.
    bool screenshot(const std::string& path, std::string& error);

    // Closing the window, Ctrl+Q, SIGINT or SIGTERM: the loops stop at the
    // next frame and the run ends through endKeepingWork().
    void requestQuit() { quitRequested_ = true; }
    bool quitting() const;
    // The app's pause path (it writes the page being coloured), then the
    // library's background work is waited for, at most `timeoutMs`. False
    // when it was still busy at the end.
    bool endKeepingWork(int timeoutMs);

    bool paused() const { return paused_; }
    // The app popped its last scene: the run is over (status 0).
    bool ended() const { return entries_.hasEnded && entries_.hasEnded() != 0; }
    int framesDrawn() const { return framesDrawn_; }
    // Of those, the frames the app drew and the ones it left as they were.
    int appFramesDrawn() const { return appFramesDrawn_; }
    int appFramesKept() const { return framesDrawn_ - appFramesDrawn_; }
    // Seconds of frames stepped so far, paused ones included.
    double steppedSeconds() const { return steppedSeconds_; }
    const FrameStats& stats() const { return stats_; }

private:
    const LibraryEntries& entries_;
    GlSurface& surface_;
    FrameStats stats_;
    bool measure_;
    bool paused_ = false;
    bool quitRequested_ = false;
    bool pendingPresent_ = false;
    bool presentRequested_ = false;
    bool overlayDrew_ = false;
    int framesDrawn_ = 0;
    int appFramesDrawn_ = 0;
    int dpi_ = 0;
    double steppedSeconds_ = 0;
    std::map<int, std::pair<float, float>> lastPositions_;
    std::function<void()> hostPump_;
    BoxAnswerer boxAnswerer_;
    SurfaceCreated surfaceCreated_;
    std::function<bool(unsigned, int, int, float)> overlay_;
    std::function<void()> overlayLost_;
};

}  // namespace host
