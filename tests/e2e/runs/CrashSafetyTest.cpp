// A run killed with SIGKILL at any moment loses nothing it had saved: the
// data directory holds only whole pictures (or none of a name), and the next
// launch opens the page, resumes its last saved state and paints.
#include <gtest/gtest.h>
#include <png.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "tests/e2e/support/HostRun.h"
#include "tests/e2e/support/PngFile.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Paints without a pause (every stroke writes an undo state), then the back
// key, which leaves the page and saves it where leaving is built.
std::string paintingScript() {
    std::string s = "wait 0.3\n";
    for (int i = 0; i < 8; ++i) {
        const int y = 410 + (i % 6) * 20;
        s += "drag 0 130 " + std::to_string(y) + " 410 " + std::to_string(y + 15) + " 0.15\n";
    }
    return s + "back\nwait 0.3\n";
}

// Opens the page again: what it resumed, then a stroke elsewhere.
const char* const kCheckScript =
    "wait 0.3\n"
    "screenshot resumed.png\n"
    "drag 0 150 650 400 675 0.2\n"
    "wait 0.1\n"
    "screenshot painted.png\n";

std::vector<std::string> hostArgs(const std::string& data, const std::string& script) {
    // A small window: the canvas and its files keep the page's size.
    return {"--headless", "--size", "540x960", "--page", "2:0", "--data-dir", data, "--script", script};
}

// Pixels of `a` and `b` that differ by more than a few steps, in a box.
int differing(const e2e::PngFile& a, const e2e::PngFile& b, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) n += e2e::channelDistance(a.at(x, y), b.at(x, y)) > 8;
    }
    return n;
}

// A saved page as the colouring scene writes one: page 2:0's paint layer,
// the whole page in one colour (upright, straight alpha).
bool writeSavedPaintLayer(const std::string& path) {
    const int width = 768, height = 1024;
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = 17;
        rgba[i + 1] = 200;
        rgba[i + 2] = 240;
        rgba[i + 3] = 255;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

// Under AddressSanitizer every run is several times slower: the sanitizer
// suite takes the first five of the same seeded moments.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kKills = 5;
#else
constexpr int kKills = 20;
#endif

TEST(CrashSafety, KillsAtTwentySeededMomentsLeaveWholePicturesAndAResumablePage) {
    const std::string dir = e2e::freshDirectory("crash_safety");
    const std::string data = dir + "/data";
    e2e::writeText(dir + "/paint.txt", paintingScript());
    e2e::writeText(dir + "/check.txt", kCheckScript);

    // The blank page, for comparison; then a page saved earlier, and one
    // whole run that tells how long a run takes on this machine.
    e2e::HostRunResult blank = e2e::runHost(hostArgs(dir + "/blank-data", "check.txt"), dir);
    ASSERT_EQ(blank.exitCode, 0) << blank.err;
    fs::rename(dir + "/resumed.png", dir + "/blank.png");
    fs::create_directories(data);
    ASSERT_TRUE(writeSavedPaintLayer(data + "/last_2_0_d.png"));
    const auto start = Clock::now();
    e2e::HostRunResult whole = e2e::runHost(hostArgs(data, "paint.txt"), dir);
    const double runSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    ASSERT_EQ(whole.exitCode, 0) << whole.err;
    e2e::PngFile blankShot;
    ASSERT_TRUE(e2e::readPng(dir + "/blank.png", blankShot));

    std::mt19937 random(20261225);
    std::uniform_real_distribution<double> moment(0.05, runSeconds);
    for (int kill = 0; kill < kKills; ++kill) {
        const double at = moment(random);
        SCOPED_TRACE("kill " + std::to_string(kill) + " after " + std::to_string(at) + " s");
        const int pid = e2e::startHost(hostArgs(data, "paint.txt"), dir);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::duration<double>(at));
        ::kill(pid, SIGKILL);
        e2e::finishHost(pid, dir);

        // Whole pictures or none: a temporary may be left, a torn PNG never.
        for (const auto& entry : fs::directory_iterator(data)) {
            const std::string name = entry.path().filename().string();
            if (entry.path().extension() != ".png") continue;
            e2e::PngFile picture;
            EXPECT_TRUE(e2e::readPng(entry.path().string(), picture)) << name;
        }

        // The next launch removes what the kill left half-done, resumes the
        // saved page and takes a stroke.
        ::unlink((dir + "/resumed.png").c_str());
        ::unlink((dir + "/painted.png").c_str());
        e2e::HostRunResult next = e2e::runHost(hostArgs(data, "check.txt"), dir);
        ASSERT_EQ(next.exitCode, 0) << next.err;
        for (const auto& entry : fs::directory_iterator(data)) {
            EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
        }
        e2e::PngFile resumed, painted;
        ASSERT_TRUE(e2e::readPng(dir + "/resumed.png", resumed));
        ASSERT_TRUE(e2e::readPng(dir + "/painted.png", painted));
        EXPECT_GT(differing(resumed, blankShot, 130, 410, 410, 545), 2000) << "the saved page did not come back";
        EXPECT_GT(differing(painted, resumed, 150, 645, 400, 680), 300) << "the page took no stroke";
    }
}

}  // namespace
