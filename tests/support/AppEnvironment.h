// The engine state every app test and benchmark starts from and leaves
// behind: where files are found and written, the settings file, a sound
// back-end that records instead of playing, a fresh director with its
// window size; and the generated content pack, for the suites that read it
// (they are skipped where the build has none).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {
class RecordingAudioBackend;
}

namespace testsupport {

// The folder of the generated content pack; empty when the build has none.
const std::string& contentPack();
// Whether the pack is built and holds `entry` (a file or folder in it).
bool contentPackHas(const std::string& entry);
// Searches `before` first, then the pack, preferring its phone-sized
// pictures ("res-low") as the app does on a phone.
void searchContentPack(const std::vector<std::string>& before = {});

// A folder under /tmp made once per process, for benchmarks that write
// (undo states, saved pages) and must not touch the user's folder.
const std::string& scratchFolder();

struct AppEnvironment {
    // An empty writable path keeps the file utilities' own; an empty settings
    // folder keeps the settings file in the writable path.
    explicit AppEnvironment(std::vector<std::string> searchPaths = {}, std::string writablePath = "",
                            std::string settingsFolder = "", float width = 1080, float height = 1920)
        : searchPaths(std::move(searchPaths)),
          writablePath(std::move(writablePath)),
          settingsFolder(std::move(settingsFolder)),
          width(width),
          height(height) {}

    std::vector<std::string> searchPaths;
    std::string writablePath;
    std::string settingsFolder;
    float width, height;

    // Resets the file utilities, the settings, the sounds and the director as
    // described; returns the recording back-end now in use.
    engine::RecordingAudioBackend* start() const;
    // Drops the scene, every texture, the sounds, the settings folder and
    // the file utilities' paths.
    static void stop();
};

// For the benchmarks of a page: makes the headless GL context current and
// starts the environment on the content pack at the phone size, writing
// into the scratch folder. Returns why it could not, empty when it did.
std::string startOnContentPack();

}  // namespace testsupport

// Skips the running gtest test where the content pack is not built or has
// no `entry`.
#define SKIP_WITHOUT_CONTENT_PACK(entry)                                                            \
    if (!::testsupport::contentPackHas(entry))                                                      \
    GTEST_SKIP() << "no content pack with '" << (entry) << "' at '" << ::testsupport::contentPack() \
                 << "'"
