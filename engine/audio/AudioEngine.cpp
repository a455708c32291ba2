// The audio engine: sound bookkeeping, the background hold and the preload
// thread over one back end.
#include "engine/audio/AudioEngine.h"

#include <vector>

#include "engine/audio/PlatformAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

const char* const kTag = "AudioEngine";

std::unique_ptr<AudioEngine>& instanceSlot() {
    static std::unique_ptr<AudioEngine> instance;
    return instance;
}

float clampVolume(float v) {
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
    engine->processAsyncCompletions();
    engine->backend_->update(dt);
}

AudioEngine::AudioEngine(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    // The loader reads through FileUtils until it is joined in our
    // destructor, so FileUtils must be built first and outlive us at exit.
    FileUtils::getInstance();
    backend_->setEffectsVolume(effectsVolume_);
    backend_->setMusicVolume(musicVolume_);
}

AudioEngine::~AudioEngine() {
    stopLoader();
    completions_.clear();  // their sounds belong to the back end
    dropAllSounds();
}

std::string AudioEngine::resolve(const std::string& path) {
    if (path.empty()) return std::string();
    return FileUtils::getInstance()->fullPathForFilename(path);
}

void AudioEngine::reportOnce(const std::string& fullPath, const char* what, const std::string& detail) {
    if (!reported_.insert(std::string(what) + '\n' + fullPath).second) return;
    if (detail.empty()) logDebug(kTag, "%s: %s; it plays nothing", what, fullPath.c_str());
    else logDebug(kTag, "%s (%s): %s; it plays nothing", what, detail.c_str(), fullPath.c_str());
}

// --- background music ------------------------------------------------------

bool AudioEngine::loadMusic(const std::string& fullPath) {
    if (music_ && musicPath_ == fullPath) return true;
    std::vector<uint8_t> bytes = FileUtils::getInstance()->getFileData(fullPath);
    if (bytes.empty()) {
        reportOnce(fullPath, "empty or unreadable music file");
        return false;
    }
    std::string error;
    std::unique_ptr<AudioBackend::Sound> music = backend_->loadMusic(fullPath, std::move(bytes), error);
    if (!music) {
        reportOnce(fullPath, "not a playable music file", error);
        return false;
    }
    // One track at a time: the old one ends here.
    if (music_ && backend_->musicState() != AudioBackend::State::Stopped) backend_->stopMusic();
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
    musicHeld_ = false;
    if (!backend_->playMusic(*music_, loop)) {
        logDebug(kTag, "cannot start music %s", fullPath.c_str());
        return false;
    }
    if (inBackground_) {
        backend_->pauseMusic();
        musicHeld_ = true;
    }
    return true;
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    musicHeld_ = false;
    if (!music_) return;
    if (backend_->musicState() != AudioBackend::State::Stopped) backend_->stopMusic();
    if (releaseData) {
        music_.reset();
        musicPath_.clear();
    }
}

void AudioEngine::pauseBackgroundMusic() {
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
    AudioBackend::Sound* raw = sound.get();
    effects_[fullPath] = std::move(sound);
    return raw;
}

bool AudioEngine::preloadEffect(const std::string& path) {
    const std::string fullPath = resolve(path);
    return !fullPath.empty() && loadEffect(fullPath) != nullptr;
}

void AudioEngine::preloadEffectAsync(const std::string& path, PreloadCallback done) {
    Request request;
    request.fullPath = resolve(path);
    request.done = std::move(done);
    if (!request.fullPath.empty()) request.generation = generations_[request.fullPath];
    std::lock_guard<std::mutex> lock(mutex_);
    if (request.fullPath.empty() || effects_.count(request.fullPath)) {
        // Missing or already loaded: answered in the next frame, never now.
        completions_.push_back(Completion{std::move(request), nullptr, false, std::string()});
        return;
    }
    requests_.push_back(std::move(request));
    if (!loader_.joinable()) {
        stopping_ = false;
        loader_ = std::thread([this] { loaderMain(); });
    }
    wake_.notify_one();
}

void AudioEngine::processAsyncCompletions() {
    std::deque<Completion> done;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        done.swap(completions_);
    }
    for (Completion& c : done) {
        const std::string& fullPath = c.request.fullPath;
        bool loaded = false;
        if (!fullPath.empty()) {
            if (effects_.count(fullPath)) {
                loaded = true;  // a synchronous load came first
            } else if (generations_[fullPath] != c.request.generation) {
                loaded = false;  // unloaded while it was decoding
            } else if (c.sound) {
                effects_[fullPath] = std::move(c.sound);
                loaded = true;
            } else if (c.unreadable) {
                reportOnce(fullPath, "empty or unreadable sound file");
            } else {
                reportOnce(fullPath, "not a playable sound file", c.error);
            }
        }
        if (c.request.done) c.request.done(loaded);
    }
}

void AudioEngine::waitForAsyncIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return requests_.empty() && !busy_; });
}

void AudioEngine::stopLoader() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        requests_.clear();
    }
    wake_.notify_all();
    if (loader_.joinable()) loader_.join();
}

void AudioEngine::loaderMain() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !requests_.empty(); });
        if (stopping_) break;
        Request request = std::move(requests_.front());
        requests_.pop_front();
        busy_ = true;
        AudioBackend* backend = backend_.get();
        lock.unlock();
        Completion done{std::move(request), nullptr, false, std::string()};
        std::vector<uint8_t> bytes = FileUtils::getInstance()->getFileData(done.request.fullPath);
        done.unreadable = bytes.empty();
        if (!done.unreadable) done.sound = backend->decodeEffect(done.request.fullPath, std::move(bytes), done.error);
        lock.lock();
        completions_.push_back(std::move(done));
        busy_ = false;
        if (requests_.empty()) idle_.notify_all();
    }
    busy_ = false;
    idle_.notify_all();
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop) {
    const std::string fullPath = resolve(path);
    if (fullPath.empty()) return 0;
    AudioBackend::Sound* sound = loadEffect(fullPath);
    if (!sound) return 0;
    pruneEffects();
    const unsigned id = nextId_++;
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
    if (backend_->effectState(id) != AudioBackend::State::Stopped) backend_->stopEffect(id);
    liveEffects_.erase(it);
}

bool AudioEngine::isEffectPlaying(unsigned id) {
    return liveEffects_.count(id) && backend_->effectState(id) == AudioBackend::State::Playing;
}

void AudioEngine::pruneEffects() {
    for (auto it = liveEffects_.begin(); it != liveEffects_.end();) {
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
    for (const auto& live : liveEffects_) pauseEffect(live.first);
}

void AudioEngine::resumeAllEffects() {
    pruneEffects();
    for (const auto& live : liveEffects_) resumeEffect(live.first);
}

void AudioEngine::stopAllEffects() {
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
        if (liveEffects_.count(id) && backend_->effectState(id) == AudioBackend::State::Paused) {
            backend_->resumeEffect(id);
        }
    }
    heldEffects_.clear();
    if (musicHeld_ && music_ && backend_->musicState() == AudioBackend::State::Paused) backend_->resumeMusic();
    musicHeld_ = false;
}

}  // namespace engine
