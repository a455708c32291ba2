// The player's state: one movie at a time, its position, its sound, and the
// letterboxed picture drawn after the app's frame.
#include "host/desktop/DesktopMoviePlayer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "host/desktop/DesktopCamera.h"

namespace host {
namespace {

// The movie view is black where the picture does not reach; the GL state
// the library's renderer caches is put back.
void fillBlack(unsigned framebuffer, int width, int height) {
    // Everything changed below is read first, while the caller's values are still in place.
    GLint bound = 0, viewport[4] = {};
    GLfloat clear[4] = {};
    GLboolean mask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    // The scissor test and the colour mask both limit glClear, so either one left on could keep
    // parts of the old frame visible.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    glColorMask(mask[0], mask[1], mask[2], mask[3]);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
}

// Rounds to the nearest millisecond rather than cutting: 1/60 s becomes 17, not 16.
int milliseconds(double seconds) { return static_cast<int>(std::lround(seconds * 1000)); }

}  // namespace

MoviePlacement placeMovie(int viewMode, int pictureW, int pictureH, int surfaceW, int surfaceH) {
    MoviePlacement place;
    if (pictureW <= 0 || pictureH <= 0 || surfaceW <= 0 || surfaceH <= 0) return place;
    if (viewMode == 1) {
        // The surface is filled from edge to edge, so only the texture range shrinks: a 640x480
        // picture on a square surface shows u from 0.125 to 0.875.
        const CropBox box = coverCrop(pictureW, pictureH, float(surfaceW), float(surfaceH));
        place.width = float(surfaceW);
        place.height = float(surfaceH);
        place.u0 = float(box.x) / pictureW;
        place.v0 = float(box.y) / pictureH;
        place.u1 = float(box.x + box.width) / pictureW;
        place.v1 = float(box.y + box.height) / pictureH;
        return place;
    }
    // The smaller ratio is the one at which both sides still fit. A 640x480 picture on 1280x720
    // gets min(2, 1.5) = 1.5, so it is 960x720 with x = 160.
    const double scale = std::min(double(surfaceW) / pictureW, double(surfaceH) / pictureH);
    // Whole pixels, so the bars on both sides are equal and the edges sharp.
    place.width = float(std::lround(pictureW * scale));
    place.height = float(std::lround(pictureH * scale));
    place.x = std::floor((surfaceW - place.width) / 2);
    place.y = std::floor((surfaceH - place.height) / 2);
    return place;
}

DesktopMoviePlayer::DesktopMoviePlayer(std::string contentDir) : contentDir_(std::move(contentDir)) {}

DesktopMoviePlayer::~DesktopMoviePlayer() { end(); }

void DesktopMoviePlayer::start() {}

void DesktopMoviePlayer::end() {
    sound_.stop();
    soundSamples_.clear();
    // clear() alone would keep the capacity, and a whole decoded soundtrack is worth giving back.
    soundSamples_.shrink_to_fit();
    decoder_.close();
    // The serial keeps counting, so the next movie's first picture is
    // uploaded even when it happens to have the same number.
    const uint64_t serial = picture_.serial;
    picture_ = CameraFrame{};
    picture_.serial = serial;
    position_ = 0;
    playing_ = false;
    completed_ = false;
}

std::string DesktopMoviePlayer::resolve(const std::string& path) const {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (path.empty()) return path;
    const fs::path given(path);
    if (given.is_absolute()) return path;
    const fs::path root(contentDir_);
    // The error_code overload reports a failed lookup as false instead of throwing.
    if (fs::is_regular_file(root / given, ec)) return (root / given).string();
    // Drops one leading folder at a time, so the longest tail is tried first: "a/b/c.mp4" is
    // looked up as "b/c.mp4", then as "c.mp4".
    for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const fs::path tail = root / path.substr(slash + 1);
        if (fs::is_regular_file(tail, ec)) return tail.string();
    }
    // With no match the plain joined path is returned, and opening it is left to report the
    // failure.
    return (root / given).string();
}

void DesktopMoviePlayer::load(const std::string& path) {
    // Resets position, flags and sound before anything can fail. The view mode is not touched and
    // carries over to the new movie.
    end();
    std::string error;
    if (!decoder_.open(resolve(path), error)) {
        fail(error);
        return;
    }
    if (!decoder_.pictureAt(0, picture_)) {
        fail(path + ": the first picture cannot be shown");
        return;
    }
    // The sound is decoded whole here (a few seconds of it), so playing
    // never waits for it.
    if (decoder_.hasSound() && MovieSound::mixerFormat(soundFormat_) &&
        !decoder_.decodeSound(soundFormat_, soundSamples_, error)) {
        std::fprintf(stderr, "coloring: %s (the movie plays silent)\n", error.c_str());
        // Empty samples are what tells play() to leave the sound alone, so a partly decoded track
        // must not remain. A sound failure does not fail the load.
        soundSamples_.clear();
    }
    // Sent last, when picture and sound are in place, so the handler may call play() straight
    // away.
    if (events_.prepared) events_.prepared(decoder_.width(), decoder_.height());
}

void DesktopMoviePlayer::fail(const std::string& why) {
    std::fprintf(stderr, "coloring: the movie cannot be played: %s\n", why.c_str());
    // The movie is released before the event goes out, so an error handler finds the player
    // unloaded and can load another one.
    end();
    if (events_.error) events_.error(why);
}

void DesktopMoviePlayer::reportPlaying() {
    if (events_.playingInfo) events_.playingInfo(playing_, milliseconds(position_), milliseconds(duration()));
}

void DesktopMoviePlayer::play() {
    // A movie that ran to its end stays finished: play() does nothing until seek() clears
    // completed_ or a new load resets it.
    if (!loaded() || playing_ || completed_) return;
    playing_ = true;
    if (!soundSamples_.empty()) {
        if (sound_.started()) sound_.moveTo(position_);
        else sound_.start(soundSamples_, soundFormat_, position_);
    }
    reportPlaying();
}

void DesktopMoviePlayer::pause() {
    if (!playing_) return;
    playing_ = false;
    // Draws the sound's limit back to one second before the position instead of stopping it:
    // paused at 5 s, the limit is 4 s.
    sound_.allowUntil(position_ - 1);
    reportPlaying();
}

void DesktopMoviePlayer::seek(int ms) {
    if (!loaded()) return;
    // Dividing by 1000.0 keeps the fraction (2500 ms is 2.5 s), and requests outside the movie
    // land on its start or end. playing_ stays as it was, so seeking does not pause or resume.
    position_ = std::clamp(ms / 1000.0, 0.0, duration());
    completed_ = false;
    if (sound_.started()) sound_.moveTo(position_);
}

void DesktopMoviePlayer::step(double dt) {
    if (!loaded()) return;
    // Decoded before the position moves, so the first step shows time 0. It also runs while
    // paused, which is how a seek becomes visible without playing.
    if (!decoder_.pictureAt(position_, picture_)) {
        fail("the movie stopped decoding");
        return;
    }
    if (!playing_) return;
    sound_.allowUntil(position_);
    // Many additions of dt can end a hair below the duration; the tolerance keeps that rounding
    // from costing an extra step.
    if (position_ + 1e-6 >= duration()) {
        // The flags change before the event is sent, so complete is reported once and a handler
        // that seeks or loads is not overwritten afterwards.
        playing_ = false;
        completed_ = true;
        sound_.stop();
        if (events_.complete) events_.complete();
        return;
    }
    position_ += dt;
}

void DesktopMoviePlayer::draw(unsigned framebuffer, int width, int height) {
    if (!loaded() || picture_.empty() || width <= 0 || height <= 0) return;
    fillBlack(framebuffer, width, height);
    const MoviePlacement at = placeMovie(viewMode_, picture_.width, picture_.height, width, height);
    preview_.draw(picture_, framebuffer, width, height, at.x, at.y, at.width, at.height, at.u0, at.v0, at.u1, at.v1);
}

}  // namespace host
