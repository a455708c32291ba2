// End-to-end runs of the desktop host's Java side: the VM starts, Java loads
// the library (its JNI_OnLoad logs), the environment reaches the run, and a
// missing or broken Java runtime ends the run with a message, not a crash.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/support/HostRun.h"

namespace {

// Stopping after two frames keeps the run bounded. The log line is looked for in the run's stderr,
// so a clean exit alone does not pass.
TEST(JavaHost, AHeadlessRunStartsTheVmAndJavaLoadsTheLibrary) {
    e2e::HostRunResult run = e2e::runHost({"--headless", "--frames", "2"}, e2e::freshDirectory("java-start"));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("D/JniOnLoad: JNI_OnLoad"), std::string::npos) << run.err;
}

TEST(JavaHost, TheEnvironmentJsonIsCompletedWithDefaults) {
    const std::string dir = e2e::freshDirectory("java-env");
    e2e::writeText(dir + "/env.json", "{\"cmsid\":\"coloring_amazon\"}");
    // The same one-key environment goes in twice, once as a file and once inline, and both ways
    // must log the same completed JSON. The bare name env.json works because the file was written
    // to the run's own directory.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--headless", "--frames", "1", "--env", "env.json"},
          std::vector<std::string>{"--headless", "--frames", "1", "--env-json", "{\"cmsid\":\"coloring_amazon\"}"}}) {
        e2e::HostRunResult run = e2e::runHost(args, dir);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // Only cmsid was given, so camera_enable in front of it proves a default was merged in.
        // The fragment ends at the comma, leaving the later keys unpinned.
        EXPECT_NE(run.err.find("coloring: environment {\"camera_enable\":\"true\",\"cmsid\":\"coloring_amazon\","),
                  std::string::npos)
            << run.err;
    }
}

TEST(JavaHost, AMissingOrBrokenJavaRuntimeEndsTheRunWithAMessage) {
    // Each case needs an option and its value, since args[1] labels the failures below. The --jvm
    // cases go from a path that does not exist, to a file that is no library, to a real library
    // that is no VM.
    const struct {
        std::vector<std::string> args;
        const char* fragment;
    } cases[] = {
        {{"--jvm", "/nonexistent/libjvm.so"}, "cannot load the Java VM /nonexistent/libjvm.so"},
        {{"--jvm", "notalibrary.so"}, "cannot load the Java VM"},
        {{"--jvm", "/lib/x86_64-linux-gnu/libz.so.1"}, "is not a Java VM"},
        {{"--host-jar", "/nonexistent/host.jar"}, "the Java host classes /nonexistent/host.jar do not exist"},
        {{"--host-jar", "broken.jar"}, "has no org/coloringapp/host/HostRuntime"},
        {{"--env-json", "{\"cmsid\":"}, "--env-json is not valid JSON"},
    };
    for (const auto& c : cases) {
        const std::string dir = e2e::freshDirectory("java-broken");
        e2e::writeText(dir + "/notalibrary.so", "not a library");
        e2e::writeText(dir + "/broken.jar", "not a jar");
        std::vector<std::string> args = {"--headless", "--frames", "1"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        e2e::HostRunResult run = e2e::runHost(args, dir);
        // Exactly 1 is expected, as a run killed by a signal would not exit normally with that
        // status.
        EXPECT_EQ(run.exitCode, 1) << c.args[1];
        EXPECT_NE(run.err.find(c.fragment), std::string::npos) << c.args[1] << " -> " << run.err;
    }
}

}  // namespace

namespace {

TEST(JavaHost, AScriptAnswerWithoutAnOpenMessageBoxStopsAtItsLine) {
    const std::string dir = e2e::freshDirectory("java-answer");
    e2e::writeText(dir + "/answer.txt", "wait 0.05\nanswer 0\n");
    e2e::HostRunResult run = e2e::runHost({"--headless", "--script", "answer.txt"}, dir);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("answer.txt:2: no message box is open"), std::string::npos) << run.err;
}

}  // namespace
