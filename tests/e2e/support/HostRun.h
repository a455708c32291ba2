// Runs the real `coloring` binary for the end-to-end tests, without a
// display, and captures its exit code and output.
#pragma once

#include <string>
#include <vector>

namespace e2e {

struct HostRunResult {
    int exitCode = -1;  // -1 when the process did not exit normally
    std::string out;
    std::string err;
};

// Runs the host with `args` in `workDir` (created if missing), with DISPLAY
// and WAYLAND_DISPLAY removed from its environment. A `launcher` (a command
// and its arguments, such as a virtual display's) is run with the host's
// path and arguments after its own.
HostRunResult runHost(const std::vector<std::string>& args, const std::string& workDir,
                      const std::vector<std::string>& launcher = {});

// The same, started without waiting: the process id, or -1.
int startHost(const std::vector<std::string>& args, const std::string& workDir,
              const std::vector<std::string>& launcher = {});
// Waits for a host started so and collects what runHost returns.
HostRunResult finishHost(int pid, const std::string& workDir);

// The launcher of a windowed run on a virtual X display with a window
// manager, or empty when this machine has none (Xvfb, openbox).
std::vector<std::string> virtualDisplayLauncher();

// A fresh, empty directory under the test output folder.
std::string freshDirectory(const std::string& name);

// Writes `text` to `path`.
void writeText(const std::string& path, const std::string& text);
// The whole file, or "" when it cannot be read.
std::string readText(const std::string& path);

// The generated content pack the runs use, or "" when the build has none.
const std::string& contentPack();
// How many times `what` occurs in `text`.
size_t countOf(const std::string& text, const std::string& what);
// The end of a run's log, short enough for a failure's message.
std::string logTail(const std::string& log);

}  // namespace e2e
