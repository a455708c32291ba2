/*
 * Puts the engine's shared singletons into a known state for a test and clears them again. start()
 * passes the environment's folders, a recording sound back-end and the window size to the engine,
 * and stop() undoes that. startOnContentPack() joins the pieces for page benchmarks: it checks the
 * GL context and the pack, starts on the scratch folder, then sets the search paths, which start()
 * would otherwise overwrite.
 */
#include "support/AppEnvironment.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/TextureCache.h"
#include "support/HeadlessGL.h"

namespace testsupport {

const std::string& contentPack() {
#ifdef COLORING_CONTENT_PACK
    static const std::string pack = COLORING_CONTENT_PACK;
#else
    static const std::string pack;
#endif
    return pack;
}

bool contentPackHas(const std::string& entry) {
    struct stat st {};
    // Without the check for an empty pack, the path would become "/" plus the entry and be looked
    // up from the root of the file system.
    return !contentPack().empty() && ::stat((contentPack() + "/" + entry).c_str(), &st) == 0;
}

void searchContentPack(const std::vector<std::string>& before) {
    std::vector<std::string> paths = before;
    paths.push_back(contentPack());
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths(paths);
    files->setSearchResolutionsOrder({{"res-low", 0.5f}});
}

const std::string& scratchFolder() {
    static const std::string folder = [] {
        // mkdtemp writes the folder's name over the X's, so the pattern is a writable array.
        char pattern[] = "/tmp/coloring-bench-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        return std::string(made ? made : "/tmp");
    }();
    return folder;
}

engine::RecordingAudioBackend* AppEnvironment::start() const {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->reset();
    files->setSearchPaths(searchPaths);
    if (!writablePath.empty()) files->setWritablePath(writablePath);
    engine::UserDefault::resetForTesting(settingsFolder);
    auto backend = std::make_unique<engine::RecordingAudioBackend>();
    // Taken before the move, which leaves `backend` empty; the caller gets a pointer it does not
    // own.
    engine::RecordingAudioBackend* recording = backend.get();
    engine::AudioEngine::resetWithBackend(std::move(backend));
    engine::Director::resetForTesting();
    engine::Director::getInstance()->setFrameSize(width, height);
    return recording;
}

void AppEnvironment::stop() {
    engine::Director::resetForTesting();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::AudioEngine::destroyInstance();
    engine::UserDefault::resetForTesting("");
    engine::FileUtils::getInstance()->reset();
}

std::string startOnContentPack() {
    if (!HeadlessGL::ensure()) return "no headless GL context";
    if (!contentPackHas("images/draw/panel/line/2/01.png")) return "no content pack with page pictures";
    AppEnvironment{{}, scratchFolder()}.start();
    searchContentPack();
    return "";
}

}  // namespace testsupport
