// The desktop's movie player: what the Java host's MoviePlayerProxy drives
// (start, view mode, load, play, pause, seek, end) and what the runner
// steps and draws once a frame, over the app's frame, as a device's host
// shows its movie view over the GL view. The movie's position moves by the
// frame's step, so a run at the fixed step shows the movie at n/60 s in its
// n-th frame; an interactive run follows the clock. What the app must hear
// (prepared, playing, complete, error) goes to the events, which the bridge
// queues for the next frame's pump.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "host/desktop/CameraPreview.h"
#include "host/desktop/MovieDecoder.h"
#include "host/desktop/MovieSound.h"

namespace host {

struct MovieEvents {
    std::function<void(int width, int height)> prepared;
    std::function<void(bool playing, int positionMs, int durationMs)> playingInfo;
    std::function<void()> complete;
    std::function<void(const std::string& why)> error;
};

// Where the movie's picture goes on the surface, in pixels from its
// top-left, and the part of the picture shown there (0..1, v from the top).
struct MoviePlacement {
    float x = 0, y = 0, width = 0, height = 0;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};
// View mode 1 fills the surface and cuts the picture to its shape; every
// other mode (2, the intro's, and the default) fits the whole picture
// inside, centred, leaving black bars.
MoviePlacement placeMovie(int viewMode, int pictureW, int pictureH, int surfaceW, int surfaceH);

class DesktopMoviePlayer {
public:
    // Relative movie paths are looked for in `contentDir`.
    explicit DesktopMoviePlayer(std::string contentDir);
    ~DesktopMoviePlayer();

    void setEvents(MovieEvents events) { events_ = std::move(events); }

    void start();
    // Stops and frees the movie, its pictures and its sound.
    void end();
    void setViewMode(int mode) { viewMode_ = mode; }
    int viewMode() const { return viewMode_; }
    // Replaces the movie loaded before; reports prepared with the picture's
    // size, or an error when the file is missing or cannot be played.
    void load(const std::string& path);
    void play();
    void pause();
    void seek(int milliseconds);

    // One frame: shows the picture at the movie's position, then moves the
    // position on by `dt` seconds while playing. Reaching the end reports
    // complete once; the last picture stays until the player ends.
    void step(double dt);
    // Draws the movie over `framebuffer` (the app's surface), black around
    // the picture; nothing when no movie is loaded. GL state is kept.
    void draw(unsigned framebuffer, int width, int height);
    void contextLost() { preview_.contextLost(); }

    // Where a movie path of the app is found: an existing absolute path as
    // it is; a relative one in the content folder, or, when the app cut it
    // from a longer path, by the longest tail of it that names a file there.
    std::string resolve(const std::string& path) const;

    bool loaded() const { return decoder_.isOpen(); }
    bool playing() const { return playing_; }
    bool completed() const { return completed_; }
    double position() const { return position_; }
    double duration() const { return decoder_.duration(); }
    const CameraFrame& picture() const { return picture_; }
    const MovieDecoder& decoder() const { return decoder_; }
    const MovieSound& sound() const { return sound_; }

private:
    void fail(const std::string& why);
    void reportPlaying();

    std::string contentDir_;
    MovieEvents events_;
    MovieDecoder decoder_;
    MovieSound sound_;
    std::vector<uint8_t> soundSamples_;
    SoundFormat soundFormat_;
    CameraFrame picture_;
    CameraPreview preview_;
    int viewMode_ = 2;
    double position_ = 0;
    bool playing_ = false;
    bool completed_ = false;
};

}  // namespace host
