// The desktop host's command line. Pure text handling, tested without GL.
#pragma once

#include <string>
#include <vector>

namespace host {

constexpr int kDefaultWidth = 540;
constexpr int kDefaultHeight = 960;
constexpr int kDefaultHeadlessFrames = 30;
constexpr int kMaxSurfaceSide = 8192;
// The app's categories and their pages, as its page list counts them.
constexpr int kCategoryCount = 11;
// The density a headless run reports (no monitor to ask): a medium-density
// phone, on which one point is one pixel. A window reports its display's.
constexpr int kDefaultHeadlessDPI = 160;
constexpr int kMaxDPI = 2000;

struct HostOptions {
    bool help = false;
    bool headless = false;
    bool stats = false;
    // Start full screen (a window only).
    bool fullscreen = false;
    // Print the app's debug log in an interactive run too.
    bool verbose = false;
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    // Frames to run without a script: headless default kDefaultHeadlessFrames;
    // in a window 0 means "until the window is closed".
    int frames = 0;
    // --dpi: the screen density reported to the library; 0 when not given
    // (the display's, or kDefaultHeadlessDPI headless).
    int dpi = 0;
    bool framesGiven = false;
    std::string libraryPath;
    std::string dataDir;
    std::string contentDir;
    std::string scriptPath;
    std::string screenshotPath;
    // The Java side: the VM's library, the host classes, and what the host
    // classes work with. Empty paths take the build defaults (VM, jar) or
    // leave the feature off (photo: a generated picture; patch: no patch;
    // share: no share target; pictures: "Pictures" in the data directory).
    std::string jvmPath;
    std::string hostJar;
    std::string photoFile;
    // The camera's sources in the order switching faces goes through them
    // (--camera, repeatable): /dev/videoN or a video or picture file. The
    // photo, when given, comes after them; with neither, a generated moving
    // test picture.
    std::vector<std::string> cameraSources;
    std::string patchDir;
    std::string shareDir;
    std::string picturesDir;
    // Permission kinds the host refuses (--deny camera,storage), each once,
    // in ascending order; every other request is granted.
    std::vector<int> deniedPermissions;
    // The environment JSON as a file or as text (not both).
    std::string envFile;
    std::string envJson;
    // The page the app opens at start ("C:P", category and page index); the
    // environment member "start_page". Empty: the app opens its main menu.
    std::string startPage;
    // The engine demo scene instead of the app.
    bool demo = false;
};

// The density to report: the one given, else the surface's, else
// kDefaultHeadlessDPI.
int chooseDPI(int given, int surfaceDPI);

// Parses argv[1..]. Paths left empty are filled by the caller from the build
// defaults. Returns false with a one-line message on a bad option or value.
bool parseHostOptions(int argc, const char* const* argv, HostOptions& options, std::string& error);

// Parses a comma-separated list of permission kind names ("camera",
// "storage") into their numbers, added to `kinds` (sorted, each once).
bool parsePermissionKinds(const std::string& text, std::vector<int>& kinds);

// Pages of a category (the photo frames 21, the animals 26, the others 20);
// 0 for a category that does not exist.
int pagesInCategory(int category);

// Parses "WxH" with both sides in 1..kMaxSurfaceSide.
bool parseSize(const std::string& text, int& width, int& height);

// The --help text.
std::string hostUsage(const char* program);

}  // namespace host
