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

}  // namespace
