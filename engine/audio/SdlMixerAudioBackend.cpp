// SDL_mixer calls behind the audio seam.
#include "engine/audio/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Tag on the debug lines this back end logs.
const char* const kTag = "SdlMixerAudio";
// Enough for every effect a screen overlaps; more are added when all are busy.
const int kChannels = 32;
// Growth stops here: playEffect doubles 32 to 64 to 128, and after that a play with all channels
// busy fails.
const int kMaxChannels = 128;

// Set once open() has fully succeeded and cleared last by the destructor, so a second open() fails
// in between.
bool g_open = false;

// Owns one decoded effect. playEffect casts to this type unchecked, so it may only be given sounds
// from decodeEffect.
class SdlChunk : public AudioBackend::Sound {
public:
    explicit SdlChunk(Mix_Chunk* chunk) : chunk(chunk) {}
    // Halts the channels that still play it.
    ~SdlChunk() override { Mix_FreeChunk(chunk); }
    Mix_Chunk* chunk;
};

// The stream is ours to close: some of SDL_mixer's decoders leak it when
// they fail on a stream they were told to close.
class SdlMusic : public AudioBackend::Sound {
public:
    // The order matters: the music reads from the stream and the stream reads from `bytes`. The
    // members go after this body, so the bytes outlive both. The null checks serve a load that
    // failed half way.
    ~SdlMusic() override {
        if (music) Mix_FreeMusic(music);
        if (rw) SDL_RWclose(rw);
    }
    std::vector<uint8_t> bytes;  // SDL_mixer streams from them while playing
    SDL_RWops* rw = nullptr;
    Mix_Music* music = nullptr;
};

// Scales 0..1 to SDL_mixer's integer range, rounding to nearest: 0.5 of 128 gives 64.
int mixVolume(float v) { return static_cast<int>(std::lround(v * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<AudioBackend> SdlMixerAudioBackend::open(std::string* error) {
    // Records the reason when the caller asked for one; the nullptr it returns becomes the empty
    // unique_ptr.
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return nullptr;
    };
    // Tested before any SDL call, so a refused open leaves the running back end's device alone.
    if (g_open) return fail("SDL_mixer is already open");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(std::string("SDL audio: ") + SDL_GetError());
    const int wanted = MIX_INIT_OGG | MIX_INIT_MP3;
    const int got = Mix_Init(wanted);
    // Not fatal: the device still opens, and the formats that do have a decoder still play.
    if ((got & wanted) != wanted) logDebug(kTag, "some decoders are missing: %s", Mix_GetError());
    // 44100 Hz stereo with 1024 sample frames per buffer, about 23 ms of sound at a time.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // Copied before the clean-up calls, which could replace the error text.
        std::string why = std::string("SDL_mixer: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    // SDL_mixer marks a paused channel with SDL's millisecond count, so a
    // pause in the first millisecond after SDL's clock started (a count of
    // 0) would not take: wait until the clock has left zero.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    std::unique_ptr<SdlMixerAudioBackend> backend(new SdlMixerAudioBackend());
    // Sized by the count SDL_mixer reports, so each channel has an entry. 0 marks a channel
    // without an owner, so a voice id must not be 0.
    backend->owners_.assign(static_cast<size_t>(Mix_AllocateChannels(kChannels)), 0);
    g_open = true;
    logDebug(kTag, "opened on driver %s", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?");
    return backend;
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    // Undoes open() in reverse: playback stops, then the device closes, then the decoders and
    // SDL's audio subsystem go.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

std::unique_ptr<AudioBackend::Sound> SdlMixerAudioBackend::decodeEffect(const std::string& /*fullPath*/,
                                                                        std::vector<uint8_t> bytes,
                                                                        std::string& error) {
    // The stream points into `bytes` without copying them, so they must live until decoding ends.
    // An empty buffer gives no stream and ends in the error return.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // Decodes the whole sound into its own buffer; the bytes may go after.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
    // The 0 passed to the loader leaves the stream open, so it is closed here whether decoding
    // worked or not.
    if (rw) SDL_RWclose(rw);
    if (!chunk) {
        error = Mix_GetError();
        return nullptr;
    }
    return std::unique_ptr<Sound>(new SdlChunk(chunk));
}

std::unique_ptr<AudioBackend::Sound> SdlMixerAudioBackend::loadMusic(const std::string& /*fullPath*/,
                                                                     std::vector<uint8_t> bytes,
                                                                     std::string& error) {
    std::unique_ptr<SdlMusic> music(new SdlMusic());
    // The bytes move into the object first, because the stream keeps a pointer to them for as long
    // as the music lives.
    music->bytes = std::move(bytes);
    music->rw = SDL_RWFromConstMem(music->bytes.data(), static_cast<int>(music->bytes.size()));
    music->music = music->rw ? Mix_LoadMUS_RW(music->rw, 0) : nullptr;
    // On this return the half-built object's destructor closes the stream if there is one.
    if (!music->music) {
        error = Mix_GetError();
        return nullptr;
    }
    return music;
}

int SdlMixerAudioBackend::channelOf(unsigned id) const {
    // Finds an id even after its sound has ended, until the channel is reused or stopped;
    // effectState therefore also asks the mixer.
    for (size_t c = 0; c < owners_.size(); ++c) {
        if (owners_[c] == id) return static_cast<int>(c);
    }
    return -1;
}

bool SdlMixerAudioBackend::playEffect(unsigned id, Sound& sound, bool loop) {
    Mix_Chunk* chunk = static_cast<SdlChunk&>(sound).chunk;
    // Channel -1 means the first free one. Extra loops are counted here, so 0 plays once, unlike
    // in playMusic.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 && owners_.size() < static_cast<size_t>(kMaxChannels)) {
        // All channels are busy: double them, keep the table the same size as the mixer, and try
        // once more.
        const int count = Mix_AllocateChannels(static_cast<int>(owners_.size() * 2));
        owners_.resize(static_cast<size_t>(count), 0);
        // New channels start at full volume, so the current effects volume is applied again to all
        // of them.
        Mix_Volume(-1, mixVolume(effectsVolume_));
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0 || static_cast<size_t>(channel) >= owners_.size()) return false;
    // Replaces the id of the voice that ended here; pausing or stopping that old id then does
    // nothing.
    owners_[static_cast<size_t>(channel)] = id;
    return true;
}

void SdlMixerAudioBackend::pauseEffect(unsigned id) {
    const int channel = channelOf(id);
    if (channel >= 0) Mix_Pause(channel);
}

void SdlMixerAudioBackend::resumeEffect(unsigned id) {
    const int channel = channelOf(id);
    if (channel >= 0) Mix_Resume(channel);
}

void SdlMixerAudioBackend::stopEffect(unsigned id) {
    const int channel = channelOf(id);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    // Forgets the voice, so later calls with this id find no channel and effectState reports
    // Stopped.
    owners_[static_cast<size_t>(channel)] = 0;
}

AudioBackend::State SdlMixerAudioBackend::effectState(unsigned id) {
    const int channel = channelOf(id);
    // A paused channel still counts as playing in SDL_mixer, so Stopped is ruled out first and
    // Paused is told apart after.
    if (channel < 0 || !Mix_Playing(channel)) return State::Stopped;
    return Mix_Paused(channel) ? State::Paused : State::Playing;
}

void SdlMixerAudioBackend::setEffectsVolume(float volume) {
    // Kept for the channels that playEffect may add later.
    effectsVolume_ = volume;
    Mix_Volume(-1, mixVolume(volume));
}

bool SdlMixerAudioBackend::playMusic(Sound& music, bool loop) {
    // Loops -1 repeats for ever; 1 plays once.
    if (Mix_PlayMusic(static_cast<SdlMusic&>(music).music, loop ? -1 : 1) != 0) {
        logDebug(kTag, "cannot play music: %s", Mix_GetError());
        return false;
    }
    return true;
}

void SdlMixerAudioBackend::pauseMusic() { Mix_PauseMusic(); }

void SdlMixerAudioBackend::resumeMusic() { Mix_ResumeMusic(); }

void SdlMixerAudioBackend::stopMusic() { Mix_HaltMusic(); }

void SdlMixerAudioBackend::rewindMusic() { Mix_RewindMusic(); }

AudioBackend::State SdlMixerAudioBackend::musicState() {
    // As with effects, paused music still counts as playing, hence the second question.
    if (!Mix_PlayingMusic()) return State::Stopped;
    return Mix_PausedMusic() ? State::Paused : State::Playing;
}

void SdlMixerAudioBackend::setMusicVolume(float volume) { Mix_VolumeMusic(mixVolume(volume)); }

}  // namespace engine
