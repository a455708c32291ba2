// The effect runs on SDL's audio thread; registering and unregistering take
// the mixer's lock, so once stop() returns the samples are no longer read.
#include "host/desktop/MovieSound.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

namespace host {
namespace {

// How far the sound may run ahead of the last picture shown.
constexpr double kLeadSeconds = 0.25;

}  // namespace

bool MovieSound::mixerFormat(SoundFormat& format) {
    int rate = 0, channels = 0;
    Uint16 sampleFormat = 0;
    if (Mix_QuerySpec(&rate, &sampleFormat, &channels) == 0 || rate <= 0 || channels <= 0) return false;
    // mixIn adds samples straight onto the mixer's buffer and knows only these two layouts, so the
    // track has to be decoded to exactly this format.
    if (sampleFormat != AUDIO_S16SYS && sampleFormat != AUDIO_F32SYS) return false;
    format.rate = rate;
    format.channels = channels;
    format.isFloat = sampleFormat == AUDIO_F32SYS;
    return true;
}

size_t MovieSound::framesAt(double seconds) const {
    // Half a second at 44100 is frame 22050. Times at or below zero give 0, as a negative value
    // must not reach the unsigned cast.
    return seconds <= 0 ? 0 : static_cast<size_t>(seconds * format_.rate);
}

bool MovieSound::start(std::vector<uint8_t> samples, const SoundFormat& format, double fromSeconds) {
    // Ends any earlier effect before samples_ is replaced, since mixIn reads it from the audio
    // thread.
    stop();
    if (samples.empty()) return false;
    samples_ = std::move(samples);
    format_ = format;
    position_ = framesAt(fromSeconds);
    limit_ = framesAt(fromSeconds + kLeadSeconds);
    // Comes last because mixIn may run at once and needs the samples, format, position and limit
    // in place.
    registered_ = Mix_RegisterEffect(MIX_CHANNEL_POST, &MovieSound::mixIn, nullptr, this) != 0;
    return registered_;
}

// Has to be called as the pictures advance: once mixIn reaches the limit the sound waits there.
void MovieSound::allowUntil(double seconds) { limit_ = framesAt(seconds + kLeadSeconds); }

void MovieSound::moveTo(double seconds) {
    position_ = framesAt(seconds);
    limit_ = framesAt(seconds + kLeadSeconds);
}

void MovieSound::stop() {
    // Unregistered before the samples are cleared, so mixIn cannot read freed memory.
    if (registered_) Mix_UnregisterEffect(MIX_CHANNEL_POST, &MovieSound::mixIn);
    registered_ = false;
    samples_.clear();
}

// The stream already holds the mixer's output, so the movie is added to it. The length is in
// bytes: 4096 is 1024 frames of 16-bit stereo.
void MovieSound::mixIn(int, void* stream, int length, void* self) {
    auto* sound = static_cast<MovieSound*>(self);
    const size_t frameBytes = static_cast<size_t>(sound->format_.bytesPerFrame());
    const size_t total = sound->samples_.size() / frameBytes;
    const size_t at = sound->position_.load();
    const size_t until = std::min(total, sound->limit_.load());
    if (at >= until) return;
    // At frame 22000 with a limit of 22050, only 50 frames are added and the rest of the buffer
    // stays as it was.
    const size_t frames = std::min(static_cast<size_t>(length) / frameBytes, until - at);
    const size_t values = frames * static_cast<size_t>(sound->format_.channels);
    const uint8_t* from = sound->samples_.data() + at * frameBytes;
    if (sound->format_.isFloat) {
        auto* out = static_cast<float*>(stream);
        for (size_t i = 0; i < values; ++i) {
            float v;
            std::memcpy(&v, from + i * 4, 4);
            out[i] = std::clamp(out[i] + v, -1.0f, 1.0f);
        }
    } else {
        auto* out = static_cast<int16_t*>(stream);
        for (size_t i = 0; i < values; ++i) {
            int16_t v;
            std::memcpy(&v, from + i * 2, 2);
            // Summed as int, so 30000 + 5000 is held at 32767 instead of wrapping to a negative
            // value.
            out[i] = static_cast<int16_t>(std::clamp(int(out[i]) + int(v), -32768, 32767));
        }
    }
    sound->position_ = at + frames;
}

}  // namespace host
