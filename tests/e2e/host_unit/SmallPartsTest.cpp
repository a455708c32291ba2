// Frame statistics, finger ids and screenshot PNG files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/desktop/FrameStats.h"
#include "host/desktop/InstallLayout.h"
#include "host/desktop/PngWriter.h"
#include "host/desktop/TouchIdMap.h"
#include "tests/e2e/support/PngFile.h"

namespace {

TEST(FrameStats, MedianAndWorst) {
    const struct {
        std::vector<double> times;
        double median, worst;
    } cases[] = {
        {{}, 0, 0},
        {{4}, 4, 4},
        {{9, 1, 5}, 5, 9},
        {{2, 8, 4, 6}, 5, 8},  // even count: mean of the middle pair
        {{16.7, 16.6, 50, 16.8, 16.7}, 16.7, 50},
    };
    for (const auto& c : cases) {
        host::FrameStats stats;
        for (double t : c.times) stats.add(t);
        EXPECT_EQ(stats.frames(), static_cast<int>(c.times.size()));
        EXPECT_DOUBLE_EQ(stats.medianMs(), c.median);
        EXPECT_DOUBLE_EQ(stats.worstMs(), c.worst);
    }
    host::FrameStats stats;
    for (double t : {1.0, 2.0, 30.0}) stats.add(t);
    EXPECT_EQ(stats.report(), "frames 3, median 2.000 ms, worst 30.000 ms");
}

TEST(TouchIdMap, FingersTakeTheLowestFreeIdAboveTheMouse) {
    host::TouchIdMap map;
    EXPECT_EQ(map.acquire(9001), 1);
    EXPECT_EQ(map.acquire(-5), 2);
    EXPECT_EQ(map.acquire(9001), 1);  // already down
    EXPECT_EQ(map.acquire(77), 3);
    EXPECT_EQ(map.release(-5), 2);
    EXPECT_EQ(map.find(-5), -1);
    EXPECT_EQ(map.acquire(123456789012345), 2);  // the freed id comes back
    EXPECT_EQ(map.find(77), 3);
    EXPECT_EQ(map.release(555), -1);  // never down
    EXPECT_EQ(map.ids(), (std::vector<int>{1, 2, 3}));
    map.clear();
    EXPECT_TRUE(map.empty());
}

std::string outputPath(const std::string& name) { return std::string(COLORING_TEST_OUTPUT) + "/" + name; }

TEST(PngWriter, WritesOpaqueRgbRowsTopDownIntoNewDirectories) {
    const std::string dir = outputPath("pngwriter");
    std::filesystem::remove_all(dir);
    const std::string path = dir + "/deeper/shot.png";
    // 3x2: distinct pixels, some translucent; alpha must not leak into the file.
    std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0,
                                 10, 20, 30, 255, 40, 50, 60, 1, 250, 251, 252, 255};
    std::string error;
    ASSERT_TRUE(host::writeRgbPng(path, 3, 2, rgba, error)) << error;
    e2e::PngFile png;
    ASSERT_TRUE(e2e::readPng(path, png));
    ASSERT_EQ(png.width, 3);
    ASSERT_EQ(png.height, 2);
    for (int i = 0; i < 6; ++i) {
        for (int c = 0; c < 3; ++c) EXPECT_EQ(png.rgba[i * 4 + c], rgba[i * 4 + c]) << i << "/" << c;
        EXPECT_EQ(png.rgba[i * 4 + 3], 255) << i;
    }
    // Nothing but the picture is left beside it.
    int files = 0;
    for (auto& entry : std::filesystem::directory_iterator(dir + "/deeper")) files += entry.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST(PngWriter, RefusesBadInputAndUnwritablePlaces) {
    std::string error;
    std::vector<uint8_t> one = {1, 2, 3, 4};
    EXPECT_FALSE(host::writeRgbPng(outputPath("bad.png"), 2, 2, one, error));  // too few bytes
    EXPECT_FALSE(host::writeRgbPng(outputPath("bad.png"), 0, 1, {}, error));
    // A directory where the file should go, and a parent that is a file.
    const std::string dir = outputPath("pngwriter_blocked");
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/taken.png");
    EXPECT_FALSE(host::writeRgbPng(dir + "/taken.png", 1, 1, one, error));
    EXPECT_NE(error.find("taken.png"), std::string::npos);
    ASSERT_TRUE(host::writeRgbPng(dir + "/file.png", 1, 1, one, error)) << error;
    EXPECT_FALSE(host::writeRgbPng(dir + "/file.png/inner.png", 1, 1, one, error));
}

}  // namespace

// An installed host finds the library, the classes and the pack beside
// itself and keeps pictures in the user's data folder; anything else runs
// on the build tree's paths.
TEST(InstallLayout, AnInstalledHostUsesItsPrefixAndTheUsersDataFolder) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(COLORING_TEST_OUTPUT) / "install-layout";
    fs::remove_all(root);
    fs::create_directories(root / "usr/bin");
    fs::create_directories(root / "usr/share/coloring/content");
    fs::create_directories(root / "elsewhere/bin");
    std::ofstream(root / "usr/share/coloring/content/manifest.json") << "{}";
    const host::DefaultPaths build{"/b/libcoloring.so", "/b/libcoloring_demo.so", "/b/pack", "/b/host.jar", "/b/data"};

    const std::string exe = (root / "usr/bin/coloring").string();
    host::DefaultPaths p = host::defaultPaths(exe, build, "", "/home/kid");
    EXPECT_EQ(p.library, (root / "usr/lib/coloring/libcoloring.so").string());
    EXPECT_EQ(p.demoLibrary, (root / "usr/lib/coloring/libcoloring_demo.so").string());
    EXPECT_EQ(p.contentDir, (root / "usr/share/coloring/content").string());
    EXPECT_EQ(p.hostJar, (root / "usr/share/coloring/coloring-host.jar").string());
    EXPECT_EQ(p.dataDir, "/home/kid/.local/share/coloring");
    EXPECT_EQ(host::defaultPaths(exe, build, "/xdg", "/home/kid").dataDir, "/xdg/coloring");
    // A relative XDG_DATA_HOME is ignored, as the base directory rule says.
    EXPECT_EQ(host::defaultPaths(exe, build, "xdg", "/home/kid").dataDir, "/home/kid/.local/share/coloring");

    // No pack beside it, not in a bin folder, or no executable known.
    for (const std::string& other : {(root / "elsewhere/bin/coloring").string(), (root / "usr/coloring").string(),
                                     std::string()}) {
        SCOPED_TRACE(other);
        p = host::defaultPaths(other, build, "", "/home/kid");
        EXPECT_EQ(p.library, build.library);
        EXPECT_EQ(p.contentDir, build.contentDir);
        EXPECT_EQ(p.dataDir, build.dataDir);
    }
}
