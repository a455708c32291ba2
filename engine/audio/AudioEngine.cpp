// The audio engine: sound bookkeeping, the background hold and the
// asynchronous preloads over one back end.
#include "engine/audio/AudioEngine.h"

#include <vector>

#include "engine/audio/PlatformAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

// Keeps the bookkeeping between the app's calls and a single back end. A path is resolved to a
// full path, which keys the loaded effects, the unload generations and the music slot; a started
// effect is then known by its id in liveEffects_. Asynchronous preloads decode on the loader's
// worker, and frameStep brings their results back to finishPreload, which alone stores them.
// Voices are stopped before the sound data they use is dropped. While inBackground_ is set, new or
// resumed sounds are put on hold instead of being heard, and resumeFromBackground releases the
// held ones.
const char* const kTag = "AudioEngine";

std::unique_ptr<AudioEngine>& instanceSlot() {
    static std::unique_ptr<AudioEngine> instance;
    return instance;
}

float clampVolume(float v) {
    // The negated test is what catches NaN, since each comparison with NaN is false; v < 0 would
    // let it through. So -0.5 and NaN give 0, 1.7 gives 1 and 0.4 stays as it is.
    if (!(v >= 0.f)) return 0.f;  // also NaN
    return v > 1.f ? 1.f : v;
}

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new AudioEngine(createPlatformAudioBackend()));
    return slot.get();
}

AudioEngine* AudioEngine::peekInstance() { return instanceSlot().get(); }

void AudioEngine::destroyInstance() { instanceSlot().reset(); }

AudioEngine* AudioEngine::resetWithBackend(std::unique_ptr<AudioBackend> backend) {
    auto& slot = instanceSlot();
    // The old back end closes first: SDL_mixer can be open only once.
    slot.reset();
    slot.reset(new AudioEngine(backend ? std::move(backend) : createPlatformAudioBackend()));
    return slot.get();
}

void AudioEngine::frameStep(float dt) {
    AudioEngine* engine = peekInstance();
    if (!engine) return;
    // Completions run before the back end advances, so an effect started from a preload callback
    // already takes part in this frame's update.
    engine->loader_.drain();
    engine->backend_->update(dt);
}

AudioEngine::AudioEngine(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    // The loader reads through FileUtils until it is stopped in our
    // destructor, so FileUtils must be built first and outlive us at exit.
    FileUtils::getInstance();
    // A new back end is told the engine's stored volumes at once, so the getters and the back end
    // agree before any sound starts.
    backend_->setEffectsVolume(effectsVolume_);
    backend_->setMusicVolume(musicVolume_);
}

AudioEngine::~AudioEngine() {
    // The worker calls decodeEffect on the back end through a plain pointer, so it has to finish
    // before the sounds and then backend_ go away.
    loader_.stop();  // undelivered sounds belong to the back end
    dropAllSounds();
}

std::string AudioEngine::resolve(const std::string& path) {
    if (path.empty()) return std::string();
    return FileUtils::getInstance()->fullPathForFilename(path);
}

void AudioEngine::reportOnce(const std::string& fullPath, const char* what, const std::string& detail) {
    // The key joins the reason and the path, so one file can be logged once for each kind of
    // failure. The detail is not part of the key: a second decode error with other text stays
    // quiet.
    if (!reported_.insert(std::string(what) + '\n' + fullPath).second) return;
    if (detail.empty()) logDebug(kTag, "%s: %s; it plays nothing", what, fullPath.c_str());
    else logDebug(kTag, "%s (%s): %s; it plays nothing", what, detail.c_str(), fullPath.c_str());
}

// --- background music ------------------------------------------------------

bool AudioEngine::loadMusic(const std::string& fullPath) {
    // Asking for the loaded track again touches nothing, so preloading it while it plays does not
    // interrupt it.
    if (music_ && musicPath_ == fullPath) return true;
    std::vector<uint8_t> bytes = FileUtils::getInstance()->getFileData(fullPath);
    if (bytes.empty()) {
        reportOnce(fullPath, "empty or unreadable music file");
        return false;
    }
    std::string error;
    // The new track is loaded while the old one is still in place. When this fails, music_ and its
    // playback are left as they were, and the caller decides whether the old track goes on: a
    // preload lets it, a play stops it.
    std::unique_ptr<AudioBackend::Sound> music = backend_->loadMusic(fullPath, std::move(bytes), error);
    if (!music) {
        reportOnce(fullPath, "not a playable music file", error);
        return false;
    }
    // One track at a time: the old one ends here.
    if (music_ && backend_->musicState() != AudioBackend::State::Stopped) backend_->stopMusic();
    // The hold belonged to the track just stopped; left set, it would be carried over to the new
    // one.
    musicHeld_ = false;
    music_ = std::move(music);
    musicPath_ = fullPath;
    return true;
}

bool AudioEngine::preloadBackgroundMusic(const std::string& path) {
    const std::string fullPath = resolve(path);
    return !fullPath.empty() && loadMusic(fullPath);
}

bool AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    const std::string fullPath = resolve(path);
    if (fullPath.empty() || !loadMusic(fullPath)) {
        // The caller wanted another track; the old one must not go on.
        stopBackgroundMusic(false);
        return false;
    }
    // The same track may be on hold from the background. Playing starts it afresh, so the old hold
    // is dropped and set again below only if this start succeeds.
    musicHeld_ = false;
    if (!backend_->playMusic(*music_, loop)) {
        logDebug(kTag, "cannot start music %s", fullPath.c_str());
        return false;
    }
    // A track started in the background is started and paused at once, so it stands at its
    // beginning and becomes audible when the app returns.
    if (inBackground_) {
        backend_->pauseMusic();
        musicHeld_ = true;
    }
    return true;
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    musicHeld_ = false;
    if (!music_) return;
    // The voice must be stopped before music_ is reset, because the back end may still be reading
    // from the sound while it plays.
    if (backend_->musicState() != AudioBackend::State::Stopped) backend_->stopMusic();
    if (releaseData) {
        music_.reset();
        musicPath_.clear();
    }
}

void AudioEngine::pauseBackgroundMusic() {
    // Cleared even when the track is already paused by the background. A pause from the app then
    // wins: the state is Paused, no second pause is sent, and resumeFromBackground finds no hold
    // and leaves the track silent.
    musicHeld_ = false;
    if (music_ && backend_->musicState() == AudioBackend::State::Playing) backend_->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    if (!music_ || backend_->musicState() != AudioBackend::State::Paused) return;
    if (inBackground_) {
        musicHeld_ = true;  // goes on when the app comes back
        return;
    }
    backend_->resumeMusic();
}

void AudioEngine::rewindBackgroundMusic() {
    // A stopped track is left alone; playBackgroundMusic starts from the beginning anyway.
    if (music_ && backend_->musicState() != AudioBackend::State::Stopped) backend_->rewindMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() {
    return music_ && backend_->musicState() == AudioBackend::State::Playing;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    backend_->setMusicVolume(musicVolume_);
}

// --- effects -----------------------------------------------------------------

AudioBackend::Sound* AudioEngine::loadEffect(const std::string& fullPath) {
    auto it = effects_.find(fullPath);
    // The returned pointer is owned by effects_ and is good until the effect is unloaded. Failures
    // are not remembered, so a later call reads the file again, though reportOnce logs it only
    // once.
    if (it != effects_.end()) return it->second.get();
    std::vector<uint8_t> bytes = FileUtils::getInstance()->getFileData(fullPath);
    if (bytes.empty()) {
        reportOnce(fullPath, "empty or unreadable sound file");
        return nullptr;
    }
    std::string error;
    std::unique_ptr<AudioBackend::Sound> sound = backend_->decodeEffect(fullPath, std::move(bytes), error);
    if (!sound) {
        reportOnce(fullPath, "not a playable sound file", error);
        return nullptr;
    }
    // Taken before the move below, which leaves `sound` empty.
    AudioBackend::Sound* raw = sound.get();
    effects_[fullPath] = std::move(sound);
    return raw;
}

bool AudioEngine::preloadEffect(const std::string& path) {
    const std::string fullPath = resolve(path);
    return !fullPath.empty() && loadEffect(fullPath) != nullptr;
}

void AudioEngine::preloadEffectAsync(const std::string& path, PreloadCallback done) {
    std::string fullPath = resolve(path);
    // The lookup also creates the entry, at 0, when the path is new. unloadAllEffects bumps only
    // entries that exist, so this is what lets it cancel a preload still under way.
    const unsigned generation = fullPath.empty() ? 0 : generations_[fullPath];
    if (fullPath.empty() || effects_.count(fullPath)) {
        // Missing or already loaded: answered in a later frame, never now.
        loader_.deliver([this, fullPath, generation, done = std::move(done)] {
            finishPreload(fullPath, generation, nullptr, done);
        });
        return;
    }
    AudioBackend* backend = backend_.get();
    // The first function runs on the worker and uses only its own copies of the back-end pointer
    // and the path, never the engine's maps. The second runs on the GL thread and may therefore
    // change them.
    loader_.post(
        [backend, fullPath] {
            auto decoded = std::make_unique<Decoded>();
            std::vector<uint8_t> bytes = FileUtils::getInstance()->getFileData(fullPath);
            decoded->unreadable = bytes.empty();
            if (!decoded->unreadable) decoded->sound = backend->decodeEffect(fullPath, std::move(bytes), decoded->error);
            return decoded;
        },
        [this, fullPath, generation, done = std::move(done)](std::unique_ptr<Decoded> decoded) {
            finishPreload(fullPath, generation, decoded.get(), done);
        });
}

void AudioEngine::finishPreload(const std::string& fullPath, unsigned generation, Decoded* decoded,
                                const PreloadCallback& done) {
    bool loaded = false;
    if (!fullPath.empty()) {
        // Checked before the generation: if the effect was unloaded and then loaded again
        // meanwhile, it is ready and the answer is true. The sound decoded here is then thrown
        // away, as it also is when two preloads of one file overlap.
        if (effects_.count(fullPath)) {
            loaded = true;  // a synchronous load came first
        } else if (!decoded || generations_[fullPath] != generation) {
            loaded = false;  // unloaded while it was decoding
        } else if (decoded->sound) {
            effects_[fullPath] = std::move(decoded->sound);
            loaded = true;
        } else if (decoded->unreadable) {
            reportOnce(fullPath, "empty or unreadable sound file");
        } else {
            reportOnce(fullPath, "not a playable sound file", decoded->error);
        }
    }
    // Called last, once effects_ is up to date, so the callback can play the effect without
    // loading it again.
    if (done) done(loaded);
}

void AudioEngine::waitForAsyncIdle() {
    // Bounded so that a broken file system cannot hang a test for ever.
    if (!loader_.waitUntilIdle(std::chrono::seconds(60))) logDebug(kTag, "preloads still running after 60 s");
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop) {
    const std::string fullPath = resolve(path);
    if (fullPath.empty()) return 0;
    AudioBackend::Sound* sound = loadEffect(fullPath);
    if (!sound) return 0;
    // Ended voices are not announced by the back end; clearing them at each start keeps
    // liveEffects_ from growing with every effect played.
    pruneEffects();
    const unsigned id = nextId_++;
    // Unsigned overflow wraps to 0, which callers read as "nothing plays", so the count goes on
    // from 1. An id whose start fails below is used up all the same.
    if (nextId_ == 0) nextId_ = 1;
    if (!backend_->playEffect(id, *sound, loop)) {
        logDebug(kTag, "no voice free for %s", fullPath.c_str());
        return 0;
    }
    liveEffects_[id] = fullPath;
    if (inBackground_) {
        backend_->pauseEffect(id);
        heldEffects_.insert(id);
    }
    return id;
}

void AudioEngine::pauseEffect(unsigned id) {
    if (!liveEffects_.count(id)) return;
    // As with the music, an app's pause cancels the background hold, so the effect stays paused
    // after the return.
    heldEffects_.erase(id);
    if (backend_->effectState(id) == AudioBackend::State::Playing) backend_->pauseEffect(id);
}

void AudioEngine::resumeEffect(unsigned id) {
    if (!liveEffects_.count(id) || backend_->effectState(id) != AudioBackend::State::Paused) return;
    if (inBackground_) {
        heldEffects_.insert(id);  // goes on when the app comes back
        return;
    }
    backend_->resumeEffect(id);
}

void AudioEngine::stopEffect(unsigned id) {
    auto it = liveEffects_.find(id);
    if (it == liveEffects_.end()) return;
    heldEffects_.erase(id);
    // The voice may have ended by itself since the last prune; then only the bookkeeping is left
    // to remove.
    if (backend_->effectState(id) != AudioBackend::State::Stopped) backend_->stopEffect(id);
    liveEffects_.erase(it);
}

bool AudioEngine::isEffectPlaying(unsigned id) {
    return liveEffects_.count(id) && backend_->effectState(id) == AudioBackend::State::Playing;
}

void AudioEngine::pruneEffects() {
    for (auto it = liveEffects_.begin(); it != liveEffects_.end();) {
        // Paused voices are kept, since they can still be resumed.
        if (backend_->effectState(it->first) == AudioBackend::State::Stopped) {
            heldEffects_.erase(it->first);
            it = liveEffects_.erase(it);
        } else {
            ++it;
        }
    }
}

void AudioEngine::pauseAllEffects() {
    pruneEffects();
    // Safe to call while iterating because pauseEffect changes heldEffects_ but not liveEffects_;
    // the same holds for resumeEffect below.
    for (const auto& live : liveEffects_) pauseEffect(live.first);
}

void AudioEngine::resumeAllEffects() {
    pruneEffects();
    for (const auto& live : liveEffects_) resumeEffect(live.first);
}

void AudioEngine::stopAllEffects() {
    // The ids are copied first because stopEffect erases from liveEffects_, which would invalidate
    // the iterator of a loop over the map.
    std::vector<unsigned> ids;
    for (const auto& live : liveEffects_) ids.push_back(live.first);
    for (unsigned id : ids) stopEffect(id);
}

void AudioEngine::stopEffectsOf(const std::string& fullPath) {
    std::vector<unsigned> ids;
    for (const auto& live : liveEffects_) {
        if (live.second == fullPath) ids.push_back(live.first);
    }
    for (unsigned id : ids) stopEffect(id);
}

void AudioEngine::unloadEffect(const std::string& path) {
    // A loaded effect's full path works even when the file has gone since.
    const std::string fullPath = effects_.count(path) ? path : resolve(path);
    if (fullPath.empty()) return;
    stopEffectsOf(fullPath);
    effects_.erase(fullPath);
    // Bumped even when nothing was loaded, since a preload of this path may still be decoding and
    // must not bring the effect back.
    ++generations_[fullPath];
}

void AudioEngine::unloadAllEffects() {
    stopAllEffects();
    effects_.clear();
    for (auto& g : generations_) ++g.second;
}

bool AudioEngine::isEffectLoaded(const std::string& path) {
    const std::string fullPath = resolve(path);
    return !fullPath.empty() && effects_.count(fullPath) > 0;
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    backend_->setEffectsVolume(effectsVolume_);
}

void AudioEngine::dropAllSounds() {
    unloadAllEffects();
    stopBackgroundMusic(true);
    heldEffects_.clear();
    musicHeld_ = false;
}

// --- the host's pause and resume ------------------------------------------

void AudioEngine::pauseForBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    pruneEffects();
    for (const auto& live : liveEffects_) {
        // Voices the app had paused are not Playing, so they never enter heldEffects_ and stay
        // paused on return.
        if (backend_->effectState(live.first) == AudioBackend::State::Playing) {
            backend_->pauseEffect(live.first);
            heldEffects_.insert(live.first);
        }
    }
    if (music_ && backend_->musicState() == AudioBackend::State::Playing) {
        backend_->pauseMusic();
        musicHeld_ = true;
    }
}

void AudioEngine::resumeFromBackground() {
    if (!inBackground_) return;
    inBackground_ = false;
    for (unsigned id : heldEffects_) {
        // The state is asked again because a held id is only a note of what was playing; only a
        // voice that is still live and paused is resumed.
        if (liveEffects_.count(id) && backend_->effectState(id) == AudioBackend::State::Paused) {
            backend_->resumeEffect(id);
        }
    }
    heldEffects_.clear();
    if (musicHeld_ && music_ && backend_->musicState() == AudioBackend::State::Paused) backend_->resumeMusic();
    musicHeld_ = false;
}

}  // namespace engine
