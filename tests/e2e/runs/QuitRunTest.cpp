// Quitting keeps the work: SIGTERM or SIGINT in the middle of a run ends it
// through the app's pause path, with status 0, instead of killing it.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/e2e/support/HostRun.h"
#include "tests/e2e/support/PngFile.h"

namespace {

// Colours page 2:0, marks the moment with a screenshot, then would wait an hour.
const char* const kColourThenWait =
    "wait 1\n"
    "drag 0 300 900 700 1000 0.5\n"
    "drag 0 700 1000 300 1100 0.5\n"
    "wait 0.5\n"
    "screenshot coloured.png\n"
    "wait 3600\n";

bool waitForFile(const std::string& path, int seconds) {
    for (int i = 0; i < seconds * 10; ++i) {
        if (std::filesystem::exists(path)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

TEST(QuitRun, ASignalEndsTheRunThroughThePausePathWithStatusZero) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        const std::string dir = e2e::freshDirectory("quit_signal_" + std::to_string(signal));
        e2e::writeText(dir + "/run.txt", kColourThenWait);
        const int pid = e2e::startHost({"--headless", "--size", "1080x1920", "--page", "2:0", "--data-dir",
                                        dir + "/data", "--script", "run.txt"},
                                       dir);
        ASSERT_GT(pid, 0);
        const bool coloured = waitForFile(dir + "/coloured.png", 120);
        // The screenshot is written atomically, so the run is past it.
        kill(pid, signal);
        const e2e::HostRunResult run = e2e::finishHost(pid, dir);
        ASSERT_TRUE(coloured) << run.err;
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err.find("still saving"), std::string::npos) << run.err;
    }
}

// The stroke of kColourThenWait, sampled along its first drag.
int matchingAlongTheStroke(const e2e::PngFile& a, const e2e::PngFile& b, int tolerance) {
    int same = 0;
    for (int i = 0; i <= 20; ++i) {
        const int x = 300 + 20 * i, y = 900 + 5 * i;
        same += e2e::channelDistance(a.at(x, y), b.at(x, y)) <= tolerance;
    }
    return same;
}

// SIGTERM after strokes: the page's files are written on the way out, and
// the next launch on the same data folder shows the picture again.
TEST(QuitRun, APageColouredBeforeSigtermIsThereAtTheNextLaunch) {
    const std::string dir = e2e::freshDirectory("quit_resume");
    e2e::writeText(dir + "/run.txt", kColourThenWait);
    const std::vector<std::string> page = {"--headless", "--size", "1080x1920", "--page", "2:0"};
    std::vector<std::string> args = page;
    args.insert(args.end(), {"--data-dir", dir + "/data", "--script", "run.txt"});
    const int pid = e2e::startHost(args, dir);
    ASSERT_GT(pid, 0);
    const bool coloured = waitForFile(dir + "/coloured.png", 120);
    kill(pid, SIGTERM);
    e2e::HostRunResult run = e2e::finishHost(pid, dir);
    ASSERT_TRUE(coloured) << run.err;
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const char* file : {"last_2_0_d.png", "last_2_0_s.png", "customThumb_02_00.png"}) {
        EXPECT_TRUE(std::filesystem::exists(dir + "/data/" + file)) << file;
    }

    // The next launch, and a first launch for comparison.
    e2e::writeText(dir + "/again.txt", "wait 1.5\nscreenshot again.png\n");
    args = page;
    args.insert(args.end(), {"--data-dir", dir + "/data", "--script", "again.txt"});
    run = e2e::runHost(args, dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    args = page;
    e2e::writeText(dir + "/fresh.txt", "wait 1.5\nscreenshot fresh.png\n");
    args.insert(args.end(), {"--data-dir", dir + "/fresh", "--script", "fresh.txt"});
    run = e2e::runHost(args, dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    e2e::PngFile before, again, fresh;
    ASSERT_TRUE(e2e::readPng(dir + "/coloured.png", before));
    ASSERT_TRUE(e2e::readPng(dir + "/again.png", again));
    ASSERT_TRUE(e2e::readPng(dir + "/fresh.png", fresh));
    EXPECT_GE(matchingAlongTheStroke(before, again, 8), 19);  // the stroke is back
    EXPECT_LE(matchingAlongTheStroke(before, fresh, 8), 10);  // and a fresh page has none of it
}

}  // namespace
