// Command-line parsing of the desktop host: `--name value` or `--name=value`.
#include "host/desktop/HostOptions.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace host {
namespace {

// Turns argv into HostOptions in one pass. parseHostOptions() splits off an inline value, tries
// the name as a flag, then asks takesValue() whether a value belongs to it and hands both to
// applyValue(), which checks and stores it. Options that exclude each other are compared after the
// loop, so their order on the command line does not matter. The first error stops the parse, and
// options read before it stay applied. A new option with a value must be added to both
// takesValue() and applyValue().
bool parsePositive(const std::string& text, long limit, int& value) {
    // strtol sets errno on overflow but does not clear it on success, so an older error would
    // otherwise be taken for this one.
    errno = 0;
    char* end = nullptr;
    // `end` stops at the first character that is not part of the number, so "12x" is refused below
    // for its leftover "x". Leading zeros are accepted: "007" is 7.
    long v = std::strtol(text.c_str(), &end, 10);
    // strtol would also take blanks and signs in front.
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0])) || *end != '\0' || errno != 0 ||
        v < 1 || v > limit) {
        return false;
    }
    value = static_cast<int>(v);
    return true;
}

// The permission kinds as the library numbers them.
struct PermissionKindName {
    const char* name;
    int kind;
};
constexpr PermissionKindName kPermissionKinds[] = {{"camera", 1}, {"storage", 3}};

// Options that take a value, and where the value goes.
bool applyValue(const std::string& name, const std::string& value, HostOptions& options,
                std::string& error) {
    if (name == "--size") {
        if (parseSize(value, options.width, options.height)) return true;
        error = "bad --size '" + value + "' (expected WxH, each 1.." + std::to_string(kMaxSurfaceSide) +
                ")";
        return false;
    }
    if (name == "--frames") {
        // Accepts 1 to 1000000. framesGiven records that the user chose the count, which the
        // headless default and the clash with --script depend on.
        if (parsePositive(value, 1000000, options.frames)) {
            options.framesGiven = true;
            return true;
        }
        error = "bad --frames '" + value + "' (expected a whole number from 1)";
        return false;
    }
    if (name == "--dpi") {
        if (parsePositive(value, kMaxDPI, options.dpi)) return true;
        error = "bad --dpi '" + value + "' (expected a whole number from 1 to " + std::to_string(kMaxDPI) + ")";
        return false;
    }
    if (name == "--deny") {
        if (parsePermissionKinds(value, options.deniedPermissions)) return true;
        error = "bad --deny '" + value + "' (expected a comma-separated list of camera, storage)";
        return false;
    }
    if (name == "--camera") {
        if (value.empty()) {
            error = "--camera needs a device or a file";
            return false;
        }
        options.cameraSources.push_back(value);
        return true;
    }
    if (name == "--env-json") {
        options.envJson = value;
        return true;
    }
    if (name == "--page") {
        if (value == "menu") {
            options.startPage = value;
            return true;
        }
        // Splits at the first colon: "2:13" gives "2" and "13". Without a colon both parts stay
        // empty, which the digit check refuses.
        size_t colon = value.find(':');
        std::string category = colon == std::string::npos ? std::string() : value.substr(0, colon);
        std::string page = colon == std::string::npos ? std::string() : value.substr(colon + 1);
        // At most four digits, and at least one, so the std::stoi below can neither throw nor
        // overflow.
        auto digits = [](const std::string& t) {
            return !t.empty() && t.size() <= 4 && t.find_first_not_of("0123456789") == std::string::npos;
        };
        int c = 0;
        // Categories 0 and 100 fail here and get the general message at the end of the branch; 12
        // to 99 pass and get the one that names the valid range.
        if (digits(category) && digits(page) && parsePositive(category, 99, c)) {
            if (c > kCategoryCount) {
                error = "bad --page '" + value + "': the categories are 1 to " + std::to_string(kCategoryCount);
                return false;
            }
            const int pages = pagesInCategory(c);
            // Pages count from 0: category 2 has 26 of them, so 2:25 is accepted and 2:26 refused.
            if (std::stoi(page) >= pages) {
                error = "bad --page '" + value + "': category " + std::to_string(c) + " has pages 0 to " +
                        std::to_string(pages - 1);
                return false;
            }
            options.startPage = value;
            return true;
        }
        error = "bad --page '" + value + "' (expected menu or CATEGORY:PAGE, e.g. 2:0)";
        return false;
    }
    // paths and names are matched by position. The static_assert compares only their lengths, so
    // an entry added or moved in one must take the same place in the other.
    std::string* paths[] = {&options.libraryPath, &options.dataDir,   &options.contentDir, &options.scriptPath,
                            &options.screenshotPath, &options.jvmPath, &options.hostJar,    &options.photoFile,
                            &options.patchDir,    &options.shareDir,  &options.picturesDir, &options.envFile};
    const char* names[] = {"--library", "--data-dir", "--content-dir", "--script",    "--screenshot",   "--jvm",
                           "--host-jar", "--photo",   "--patch-dir",   "--share-dir", "--pictures-dir", "--env"};
    static_assert(sizeof(paths) / sizeof(paths[0]) == sizeof(names) / sizeof(names[0]), "one name per path");
    for (size_t i = 0; i < sizeof(names) / sizeof(names[0]); ++i) {
        if (name != names[i]) continue;
        if (value.empty()) {
            error = name + " needs a non-empty path";
            return false;
        }
        *paths[i] = value;
        return true;
    }
    // Reached only when takesValue() lists a name that has no branch here.
    error = "unknown option '" + name + "' (see --help)";
    return false;
}

// Asked before the next argument is consumed, so an unknown name is reported as unknown and not as
// lacking a value.
bool takesValue(const std::string& name) {
    for (const char* n : {"--size", "--frames", "--library", "--data-dir", "--content-dir", "--script",
                          "--screenshot", "--jvm", "--host-jar", "--photo", "--patch-dir", "--share-dir",
                          "--pictures-dir", "--env", "--env-json", "--page", "--deny", "--dpi", "--camera"}) {
        if (name == n) return true;
    }
    return false;
}

// A false result changes nothing and lets the caller go on to the options with values. --help only
// sets its flag: the rest of the line is still parsed and can still fail.
bool applyFlag(const std::string& name, HostOptions& options) {
    if (name == "--help" || name == "-h") options.help = true;
    else if (name == "--headless") options.headless = true;
    else if (name == "--stats") options.stats = true;
    else if (name == "--demo") options.demo = true;
    else if (name == "--fullscreen") options.fullscreen = true;
    else if (name == "--verbose") options.verbose = true;
    else return false;
    return true;
}

}  // namespace

bool parsePermissionKinds(const std::string& text, std::vector<int>& kinds) {
    // Names are gathered here first, so an unknown one leaves `kinds` as it was.
    std::vector<int> parsed;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        // In "camera,storage" the comma is at 6, so the first item is "camera" and the next search
        // starts at 7. After a trailing comma `start` equals the text's length, which substr
        // allows and answers with an empty item.
        const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const PermissionKindName* known = nullptr;
        for (const PermissionKindName& k : kPermissionKinds) {
            if (item == k.name) known = &k;
        }
        // An empty item matches no name, so "", "camera," and "camera,,storage" are all refused.
        if (!known) return false;
        parsed.push_back(known->kind);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // Repeated --deny options add up. Sorting must come before std::unique, which drops only
    // neighbouring duplicates: "storage,camera" gives 3, 1 and ends as 1, 3, and a further
    // "camera" leaves that unchanged.
    kinds.insert(kinds.end(), parsed.begin(), parsed.end());
    std::sort(kinds.begin(), kinds.end());
    kinds.erase(std::unique(kinds.begin(), kinds.end()), kinds.end());
    return true;
}

// Zero or less counts as not known: (0, 96) gives 96 and (0, 0) gives 160.
int chooseDPI(int given, int surfaceDPI) {
    if (given > 0) return given;
    if (surfaceDPI > 0) return surfaceDPI;
    return kDefaultHeadlessDPI;
}

int pagesInCategory(int category) {
    if (category < 1 || category > kCategoryCount) return 0;
    return category == 1 ? 21 : category == 2 ? 26 : 20;
}

// Splits at the first lower-case x, so "540x960x2" fails on its second half, "960x2". Both sides
// go into locals first, so a bad height does not leave a new width behind.
bool parseSize(const std::string& text, int& width, int& height) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    if (!parsePositive(text.substr(0, x), kMaxSurfaceSide, w) ||
        !parsePositive(text.substr(x + 1), kMaxSurfaceSide, h)) {
        return false;
    }
    width = w;
    height = h;
    return true;
}

bool parseHostOptions(int argc, const char* const* argv, HostOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string name = arg, value;
        bool inlineValue = false;
        size_t eq = arg.find('=');
        // Only the first equals sign separates, so a value may contain more of them. An argument
        // without the leading dashes is never split.
        if (arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            inlineValue = true;
        }
        // Flags are tried only without an inline value, so "--demo=1" falls through and is
        // reported as the unknown option '--demo'.
        if (!inlineValue && applyFlag(name, options)) continue;
        if (!takesValue(name)) {
            error = "unknown option '" + name + "' (see --help)";
            return false;
        }
        if (!inlineValue) {
            if (i + 1 >= argc) {
                error = name + " needs a value";
                return false;
            }
            // The next argument is taken whatever it looks like: "--data-dir --stats" makes
            // "--stats" the directory. Advancing i keeps it from being parsed again as an option.
            value = argv[++i];
        }
        if (!applyValue(name, value, options, error)) return false;
    }
    // framesGiven is tested rather than frames, so only a count the user typed clashes with a
    // script.
    if (options.framesGiven && !options.scriptPath.empty()) {
        error = "--frames and --script cannot be combined (a script says how long it runs)";
        return false;
    }
    if (options.demo && !options.startPage.empty()) {
        error = "--demo and --page cannot be combined (the demo has no pages)";
        return false;
    }
    if (!options.envFile.empty() && !options.envJson.empty()) {
        error = "--env and --env-json cannot be combined (one environment JSON)";
        return false;
    }
    if (options.headless && options.fullscreen) {
        error = "--headless and --fullscreen cannot be combined (there is no screen)";
        return false;
    }
    // framesGiven stays false here, so the default of 30 can still be told from a count the user
    // gave. It is set in a headless run with a script as well.
    if (options.headless && !options.framesGiven) options.frames = kDefaultHeadlessFrames;
    return true;
}

std::string hostUsage(const char* program) {
    // A null program name falls back to a fixed one.
    std::string p = program ? program : "coloring";
    return "usage: " + p + " [options]\n"
           "Runs libcoloring.so in a window (OpenGL ES 2.0 through SDL2) or headless.\n"
           "\n"
           "  --headless            render on an EGL surfaceless context, no display needed\n"
           "  --size WxH            window size (default 540x960); headless: the app's surface\n"
           "  --fullscreen          start full screen (F11 switches in a window)\n"
           "  --verbose             print the app's debug log (scripted and headless runs always do)\n"
           "  --frames N            run N frames, then exit (headless default 30;\n"
           "                        in a window the default is until it is closed)\n"
           "  --script FILE         run a script of input commands at a fixed 1/60 s step\n"
           "  --screenshot PATH     write the last frame as PNG at exit\n"
           "  --stats               print frame statistics at exit (one line)\n"
           "  --dpi N               screen density reported to the app, dots per inch (default:\n"
           "                        the display's in a window, 160 headless)\n"
           "  --page C:P            a deep link: open page P (from 0) of category C at start;\n"
           "                        --page menu opens the main menu (default: the intro)\n"
           "  --demo                run the engine demo scene (libcoloring_demo.so) instead of the app\n"
           "  --data-dir DIR        writable directory (saved pages, settings)\n"
           "  --content-dir DIR     content pack directory\n"
           "  --library PATH        the library Java loads (default: the app's, or with --demo the\n"
           "                        demo's, in the build tree)\n"
           "  --jvm PATH            the Java VM library (default: OpenJDK 17's libjvm.so)\n"
           "  --host-jar PATH       the Java host classes (default: the jar in the build tree)\n"
           "  --env FILE            the environment JSON handed to the app, from a file\n"
           "  --env-json TEXT       the same as text; members left out take the defaults\n"
           "                        (cmsid, marketid, publishstore, camera_enable)\n"
           "  --camera SOURCE       a camera: /dev/videoN (a webcam) or any video or picture\n"
           "                        file; repeat it to have more faces to switch between\n"
           "                        (default: a generated moving picture)\n"
           "  --photo FILE          a still picture for the camera, after the --camera ones\n"
           "  --patch-dir DIR       the content patch: config.json and its files\n"
           "  --share-dir DIR       where shared pictures go (no share target without it)\n"
           "  --pictures-dir DIR    the photo album (default: Pictures in the data directory)\n"
           "  --deny KINDS          refuse these permissions (a list of camera, storage, e.g.\n"
           "                        --deny storage,camera); every other request is granted\n"
           "  --help                this text\n"
           "\n"
           "In a window: the mouse (button held) is touch 0, touchscreen fingers are\n"
           "touches 1.., Escape or Backspace is the back key, minimising pauses, F11\n"
           "switches full screen, Ctrl+Q or closing the window quits (the page being\n"
           "coloured is kept). The window may have any size: the picture keeps its shape,\n"
           "centred, chosen when the app starts (9:16 for tall windows, 3:4 otherwise).\n";
}

}  // namespace host
