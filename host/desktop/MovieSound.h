// Plays a movie's sound through the app's own SDL_mixer output: the decoded
// track is added to the mixed stream by a post-mix effect, so the app's
// music and effects keep their channels and nothing of them changes. The
// sound never runs more than a moment ahead of the pictures (it waits for
// them), so it stops with them when the host pauses. Without an open audio
// device the movie is silent.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "host/desktop/MovieDecoder.h"

namespace host {

class MovieSound {
public:
    MovieSound() = default;
    ~MovieSound() { stop(); }
    MovieSound(const MovieSound&) = delete;
    MovieSound& operator=(const MovieSound&) = delete;

    // The format the app's mixer plays in; false when no device is open or
    // its sample format is neither 16-bit nor float.
    static bool mixerFormat(SoundFormat& format);

    // Starts adding `samples` (in `format`, the mixer's) to the output from
    // `fromSeconds`; nothing plays beyond what allowUntil lets through.
    bool start(std::vector<uint8_t> samples, const SoundFormat& format, double fromSeconds);
    // The pictures have reached `seconds`: the sound may play up to a moment
    // past it.
    void allowUntil(double seconds);
    // Jumps to `seconds` (a seek).
    void moveTo(double seconds);
    void stop();
    bool started() const { return registered_; }
    // Sample frames mixed in so far, for tests.
    size_t framesPlayed() const { return position_.load(); }

private:
    static void mixIn(int channel, void* stream, int length, void* self);
    size_t framesAt(double seconds) const;

    std::vector<uint8_t> samples_;
    SoundFormat format_;
    std::atomic<size_t> position_{0};  // sample frames
    std::atomic<size_t> limit_{0};
    bool registered_ = false;
};

}  // namespace host
