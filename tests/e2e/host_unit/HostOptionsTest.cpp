// The host's command line: defaults, every option, and refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/desktop/HostOptions.h"

namespace {

// Runs argument lists through host::parseHostOptions and checks the fields they set or the message
// that refuses them. The helper puts a program name in front, because the parser expects the
// layout of main's argv, with the options starting at index 1. It takes the list by value, so a
// caller's own list stays as it was, but the words pointed to must outlive the call. Most tests
// start from a fresh HostOptions, so a field set by one case cannot hide a failure in the next.
bool parse(std::vector<const char*> args, host::HostOptions& options, std::string& error) {
    args.insert(args.begin(), "coloring");
    return host::parseHostOptions(static_cast<int>(args.size()), args.data(), options, error);
}

TEST(HostOptions, DefaultsDependOnTheMode) {
    host::HostOptions windowed, headless;
    std::string error;
    ASSERT_TRUE(parse({}, windowed, error));
    EXPECT_FALSE(windowed.headless);
    EXPECT_EQ(windowed.width, 540);
    EXPECT_EQ(windowed.height, 960);
    EXPECT_EQ(windowed.frames, 0);  // until the window is closed
    ASSERT_TRUE(parse({"--headless"}, headless, error));
    EXPECT_TRUE(headless.headless);
    // Without a window there is nothing to close, so the headless default is a named count instead
    // of the windowed 0.
    EXPECT_EQ(headless.frames, host::kDefaultHeadlessFrames);
    EXPECT_EQ(windowed.dpi, 0);  // the display's, or the headless default
}

TEST(HostOptions, TheReportedDensityIsTheGivenOneElseTheDisplaysElseTheHeadlessDefault) {
    host::HostOptions o;
    std::string error;
    ASSERT_TRUE(parse({"--headless", "--dpi", "320"}, o, error)) << error;
    EXPECT_EQ(o.dpi, 320);
    // The first argument is the given density, the second the display's, and 0 stands for not
    // known: (320, 96) gives 320, (0, 96) gives 96, and (0, 0) falls through to 160.
    EXPECT_EQ(host::chooseDPI(320, 96), 320);
    EXPECT_EQ(host::chooseDPI(0, 96), 96);
    EXPECT_EQ(host::chooseDPI(0, 0), host::kDefaultHeadlessDPI);
    EXPECT_EQ(host::kDefaultHeadlessDPI, 160);
    EXPECT_NE(host::hostUsage("coloring").find("--dpi N"), std::string::npos);
}

TEST(HostOptions, EveryOptionInBothSpellings) {
    for (bool inlineValues : {false, true}) {
        std::vector<std::string> words;
        // Adds one word, "--size=1080x1920", or two, "--size" and "1080x1920", so both passes of
        // the loop must end in the same options.
        auto add = [&](const char* name, const char* value) {
            if (inlineValues) words.push_back(std::string(name) + "=" + value);
            else words.insert(words.end(), {name, value});
        };
        words.push_back("--headless");
        add("--size", "1080x1920");
        add("--frames", "7");
        add("--library", "/tmp/lib.so");
        add("--data-dir", "d");
        add("--content-dir", "c");
        add("--screenshot", "s.png");
        words.push_back("--stats");
        std::vector<const char*> args;
        // The pointers are taken only once words is complete: a later push_back could move the
        // strings and leave them dangling.
        for (const std::string& w : words) args.push_back(w.c_str());
        host::HostOptions o;
        std::string error;
        ASSERT_TRUE(parse(args, o, error)) << error;
        EXPECT_TRUE(o.headless && o.stats);
        EXPECT_EQ(o.width, 1080);
        EXPECT_EQ(o.height, 1920);
        EXPECT_EQ(o.frames, 7);
        EXPECT_EQ(o.libraryPath, "/tmp/lib.so");
        EXPECT_EQ(o.dataDir, "d");
        EXPECT_EQ(o.contentDir, "c");
        EXPECT_EQ(o.screenshotPath, "s.png");
    }
}

TEST(HostOptions, ThePageDeepLinkNamesAPageOrTheMenu) {
    for (const char* page : {"menu", "2:0", "11:19"}) {
        host::HostOptions o;
        std::string error;
        ASSERT_TRUE(parse({"--page", page}, o, error)) << page << ": " << error;
        // The page is kept as the text that was given, not split into numbers.
        EXPECT_EQ(o.startPage, page);
    }
}

TEST(HostOptions, ScriptAndHelp) {
    host::HostOptions o;
    std::string error;
    // --help does not make parsing fail or drop the other options; it only sets a flag for the
    // caller to act on.
    ASSERT_TRUE(parse({"--script", "demo.txt", "--help"}, o, error));
    EXPECT_EQ(o.scriptPath, "demo.txt");
    EXPECT_TRUE(o.help);
    EXPECT_NE(host::hostUsage("coloring").find("--script FILE"), std::string::npos);
}

TEST(HostOptions, BadOptionsAndValuesAreRefused) {
    struct Case {
        std::vector<const char*> args;
        const char* fragment;
    };
    // The page limits differ by category, and these cases sit one past the last page: category 2
    // ends at 25, so 2:26 is refused. A flag that takes no value refuses "=yes" as an unknown
    // option, named without the value. Fragments hold only the part of the message that matters.
    const Case cases[] = {
        {{"--full-screen"}, "unknown option '--full-screen'"},
        {{"--headless", "--fullscreen"}, "--headless and --fullscreen cannot be combined"},
        {{"--page", "12:0"}, "bad --page '12:0': the categories are 1 to 11"},
        {{"--page", "2:26"}, "bad --page '2:26': category 2 has pages 0 to 25"},
        {{"--page", "1:21"}, "category 1 has pages 0 to 20"},
        {{"--page", "5:20"}, "category 5 has pages 0 to 19"},
        {{"--page", "Menu"}, "bad --page 'Menu' (expected menu or CATEGORY:PAGE"},
        {{"-x"}, "unknown option"},
        {{"input.txt"}, "unknown option 'input.txt'"},
        {{"--headless=yes"}, "unknown option '--headless'"},
        {{"--size"}, "--size needs a value"},
        {{"--size", "540"}, "bad --size '540'"},
        {{"--size", "0x960"}, "bad --size"},
        {{"--size", "540x"}, "bad --size"},
        {{"--size", "-540x960"}, "bad --size"},
        {{"--size", "540x960x2"}, "bad --size"},
        {{"--size", "99999x960"}, "bad --size"},
        {{"--size", "540.5x960"}, "bad --size"},
        {{"--frames", "0"}, "bad --frames '0'"},
        {{"--frames", "ten"}, "bad --frames"},
        {{"--frames", "+5"}, "bad --frames"},
        {{"--dpi", "0"}, "bad --dpi '0'"},
        {{"--dpi", "2001"}, "bad --dpi"},
        {{"--dpi", "96.5"}, "bad --dpi"},
        {{"--dpi"}, "--dpi needs a value"},
        {{"--data-dir="}, "--data-dir needs a non-empty path"},
        {{"--script"}, "--script needs a value"},
        {{"--script", "a.txt", "--frames", "5"}, "cannot be combined"},
    };
    for (const Case& c : cases) {
        host::HostOptions o;
        std::string error;
        // The first argument labels a failure, so every case here needs at least one.
        EXPECT_FALSE(parse(c.args, o, error)) << c.args[0];
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.args[0] << " -> " << error;
    }
}

TEST(HostOptions, SizeLimits) {
    // 8192 is the largest side taken and 8193 the first refused. The separator is a small x, and a
    // leading blank is not skipped.
    const struct {
        const char* text;
        bool ok;
        int w, h;
    } cases[] = {{"1x1", true, 1, 1},         {"8192x8192", true, 8192, 8192}, {"8193x10", false, 0, 0},
                 {"x", false, 0, 0},          {"", false, 0, 0},               {"540X960", false, 0, 0},
                 {" 540x960", false, 0, 0}};
    for (const auto& c : cases) {
        int w = 0, h = 0;
        EXPECT_EQ(host::parseSize(c.text, w, h), c.ok) << c.text;
        // The numbers are compared only after a success, so the test asks nothing of w and h when
        // a size is refused.
        if (c.ok) {
            EXPECT_EQ(w, c.w);
            EXPECT_EQ(h, c.h);
        }
    }
}

}  // namespace

TEST(HostOptions, TheJavaSideAndTheEnvironment) {
    host::HostOptions o;
    std::string error;
    // Each value is different, so two options that wrote to each other's field would show up.
    ASSERT_TRUE(parse({"--jvm", "/j/libjvm.so", "--host-jar=h.jar", "--photo", "p.jpg", "--patch-dir", "patch",
                       "--share-dir", "share", "--pictures-dir", "pics", "--env", "env.json"},
                      o, error))
        << error;
    EXPECT_EQ(o.jvmPath, "/j/libjvm.so");
    EXPECT_EQ(o.hostJar, "h.jar");
    EXPECT_EQ(o.photoFile, "p.jpg");
    EXPECT_EQ(o.patchDir, "patch");
    EXPECT_EQ(o.shareDir, "share");
    EXPECT_EQ(o.picturesDir, "pics");
    EXPECT_EQ(o.envFile, "env.json");

    host::HostOptions text;
    ASSERT_TRUE(parse({"--env-json", "{\"cmsid\":\"x\"}"}, text, error)) << error;
    EXPECT_EQ(text.envJson, "{\"cmsid\":\"x\"}");

    host::HostOptions both;
    // Either source of the environment is accepted alone above; only the pair is refused.
    EXPECT_FALSE(parse({"--env", "e.json", "--env-json", "{}"}, both, error));
    EXPECT_NE(error.find("cannot be combined"), std::string::npos) << error;
}

TEST(HostOptions, DenyTakesAListOfPermissionKinds) {
    struct Case {
        std::vector<const char*> args;
        std::vector<int> kinds;
    };
    // The kinds are stored as numbers, camera as 1 and storage as 3, in ascending order whatever
    // the order given: "storage,camera" becomes {1, 3}. Without --deny the list is empty.
    const Case good[] = {
        {{}, {}},
        {{"--deny", "storage"}, {3}},
        {{"--deny=storage,camera"}, {1, 3}},
        // Repeated options add up; a kind named twice counts once.
        {{"--deny", "camera", "--deny", "camera,storage"}, {1, 3}},
    };
    for (const Case& c : good) {
        host::HostOptions o;
        std::string error;
        ASSERT_TRUE(parse(c.args, o, error)) << error;
        // The first case has no arguments, and back() on an empty vector is undefined, hence the
        // check.
        EXPECT_EQ(o.deniedPermissions, c.kinds) << (c.args.empty() ? "" : c.args.back());
    }
    // Names must match exactly: no capitals, no blanks, no empty entry at either end or in the
    // middle, and not the kind's number either.
    for (const char* bad : {"", "Storage", "storage,", ",camera", "storage,,camera", "microphone", "3",
                            "storage camera"}) {
        host::HostOptions o;
        std::string error;
        EXPECT_FALSE(parse({"--deny", bad}, o, error)) << bad;
        EXPECT_NE(error.find("--deny"), std::string::npos) << error;
        // "storage," names a good kind before the empty entry, yet nothing of a refused list may
        // stay in the options.
        EXPECT_TRUE(o.deniedPermissions.empty()) << bad;
    }
    host::HostOptions missing;
    std::string error;
    EXPECT_FALSE(parse({"--deny"}, missing, error));
}

namespace {

// Every --camera is one more source, in the order given.
TEST(HostOptions, CamerasAddUpInOrder) {
    host::HostOptions o;
    std::string error;
    ASSERT_TRUE(parse({"--camera", "/dev/video2", "--camera=clip.mkv", "--photo", "me.jpg"}, o, error)) << error;
    // Each --camera appends instead of replacing the one before, in either spelling. The extra
    // parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(o.cameraSources, (std::vector<std::string>{"/dev/video2", "clip.mkv"}));
    EXPECT_EQ(o.photoFile, "me.jpg");
    host::HostOptions empty;
    // An empty source is refused like a missing one, so it cannot become a blank entry in the
    // list.
    EXPECT_FALSE(parse({"--camera="}, empty, error));
    EXPECT_NE(error.find("--camera"), std::string::npos) << error;
    EXPECT_FALSE(parse({"--camera"}, empty, error));
}

}  // namespace
