// fork/exec of the host with stdout and stderr sent to files.
#include "tests/e2e/support/HostRun.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace e2e {
namespace {

std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Sanitizer settings for the host process (it inherits the rest). Under the
// race detector Mesa's software rasteriser runs without worker threads:
// they are built without instrumentation and would only report races
// inside Mesa.
void prepareSanitizers() {
    // The last argument 0 keeps a value the caller has already exported, so a run can override
    // these defaults from outside.
    setenv("ASAN_OPTIONS", "detect_leaks=1", 0);
    setenv("UBSAN_OPTIONS", "print_stacktrace=1", 0);
#if defined(__SANITIZE_THREAD__)
    // The last argument 1 replaces an inherited value, unlike the two settings above.
    setenv("LP_NUM_THREADS", "0", 1);
#endif
}

}  // namespace

int startHost(const std::vector<std::string>& args, const std::string& workDir,
              const std::vector<std::string>& launcher) {
    // The folder has to exist before the fork, because the child changes into it and opens its
    // output files there.
    std::filesystem::create_directories(workDir);
    const std::string outPath = workDir + "/host.stdout", errPath = workDir + "/host.stderr";
    pid_t pid = fork();
    // From here to _exit only the child runs. Its environment changes and redirections leave the
    // test process untouched, so later runs start from the same state.
    if (pid == 0) {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        prepareSanitizers();
        // _exit skips the exit handlers and stdio buffers copied from the test process, which
        // would otherwise run or be flushed twice. Status 126 means the setup failed and 127 below
        // that the exec failed; finishHost reports either as the exit code.
        if (chdir(workDir.c_str()) != 0) _exit(126);
        int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0) _exit(126);
        dup2(out, 1);
        dup2(err, 2);
        // The launcher's words come first, so with an empty launcher the host binary itself
        // becomes argv[0].
        std::vector<std::string> words = launcher;
        words.push_back(COLORING_HOST_BINARY);
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        // argv borrows pointers into the strings of words, so words must not change between here
        // and the exec.
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return pid > 0 ? static_cast<int>(pid) : -1;
}

HostRunResult finishHost(int pid, const std::string& workDir) {
    HostRunResult result;
    int status = 0;
    // The pid check matters: waitpid with -1, which startHost returns on failure, would wait for
    // any child of the test process. A host killed by a signal fails WIFEXITED and keeps the exit
    // code at -1.
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    // Reading after the wait gives everything the host itself wrote to the two files.
    result.out = slurp(workDir + "/host.stdout");
    result.err = slurp(workDir + "/host.stderr");
    return result;
}

HostRunResult runHost(const std::vector<std::string>& args, const std::string& workDir,
                      const std::vector<std::string>& launcher) {
    return finishHost(startHost(args, workDir, launcher), workDir);
}

std::vector<std::string> virtualDisplayLauncher() {
    namespace fs = std::filesystem;
    for (const char* tool : {"/usr/bin/xvfb-run", "/usr/bin/Xvfb", "/usr/bin/openbox"}) {
        if (!fs::exists(tool)) return {};
    }
    // A full-HD screen; the window manager is what applies sizes and full
    // screen, as on a desktop.
    return {"/usr/bin/xvfb-run", "-a", "-s", "-screen 0 1920x1080x24", COLORING_E2E_SCRIPTS "/with-window-manager.sh"};
}

std::string freshDirectory(const std::string& name) {
    std::string dir = std::string(COLORING_TEST_OUTPUT) + "/" + name;
    // Removing the old tree keeps a screenshot or saved page of an earlier run from satisfying a
    // test that waits for or checks that file.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const std::string& contentPack() {
#ifdef COLORING_CONTENT_PACK
    static const std::string pack = COLORING_CONTENT_PACK;
#else
    static const std::string pack;
#endif
    return pack;
}

size_t countOf(const std::string& text, const std::string& what) {
    size_t n = 0;
    // The search resumes one character after each hit, so overlapping matches count: "aa" occurs
    // twice in "aaa".
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

std::string logTail(const std::string& log) { return log.size() > 3000 ? log.substr(log.size() - 3000) : log; }

}  // namespace e2e
