// The `coloring` desktop host: starts a Java VM with the Java host classes,
// lets Java load libcoloring.so, makes a GL ES 2.0 surface (window or
// headless) and drives the library as a device's renderer would,
// interactively, for a fixed number of frames or by script.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include "host/desktop/CameraBridge.h"
#include "host/desktop/DesktopCamera.h"
#include "host/desktop/DesktopMoviePlayer.h"
#include "host/desktop/EnvironmentJson.h"
#include "host/desktop/HeadlessSurface.h"
#include "host/desktop/HostOptions.h"
#include "host/desktop/HostSession.h"
#include "host/desktop/InstallLayout.h"
#include "host/desktop/InteractiveLoop.h"
#include "host/desktop/JavaHost.h"
#include "host/desktop/MovieBridge.h"
#include "host/desktop/QuietTerminal.h"
#include "host/desktop/QuitSignals.h"
#include "host/desktop/ScriptRunner.h"
#include "host/desktop/WindowSurface.h"

#ifndef COLORING_LIBRARY_PATH
#define COLORING_LIBRARY_PATH "libcoloring.so"
#endif
#ifndef COLORING_DEFAULT_CONTENT_DIR
#define COLORING_DEFAULT_CONTENT_DIR "content"
#endif
#ifndef COLORING_DEFAULT_DATA_DIR
#define COLORING_DEFAULT_DATA_DIR "data"
#endif
#ifndef COLORING_JVM_LIBRARY
#define COLORING_JVM_LIBRARY "libjvm.so"
#endif
#ifndef COLORING_HOST_JAR
#define COLORING_HOST_JAR "coloring-host.jar"
#endif

namespace {

using namespace host;

// How long quitting waits for the page being written.
constexpr int kQuitSaveMilliseconds = 10000;

int fail(const std::string& message) {
    std::fprintf(stderr, "coloring: %s\n", message.c_str());
    return 1;
}

// Absolute paths, so the library sees the same place whatever it does with
// the current directory; the data directory is made if missing.
bool preparePaths(HostOptions& options, std::string& error) {
    namespace fs = std::filesystem;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    const DefaultPaths defaults = defaultPaths(
        currentExecutable(),
        {COLORING_LIBRARY_PATH, COLORING_DEMO_LIBRARY_PATH, COLORING_DEFAULT_CONTENT_DIR, COLORING_HOST_JAR,
         COLORING_DEFAULT_DATA_DIR},
        xdg ? xdg : "", home ? home : "");
    // The demo is a library of its own, beside the app's.
    if (options.libraryPath.empty()) options.libraryPath = options.demo ? defaults.demoLibrary : defaults.library;
    if (options.contentDir.empty()) options.contentDir = defaults.contentDir;
    if (options.dataDir.empty()) options.dataDir = defaults.dataDir;
    if (options.jvmPath.empty()) options.jvmPath = COLORING_JVM_LIBRARY;
    if (options.hostJar.empty()) options.hostJar = defaults.hostJar;
    std::error_code ec;
    for (std::string& source : options.cameraSources) {
        if (source.rfind("/dev/", 0) != 0) source = fs::absolute(source, ec).lexically_normal().string();
    }
    for (std::string* path : {&options.contentDir, &options.dataDir, &options.libraryPath, &options.hostJar,
                              &options.photoFile, &options.patchDir, &options.shareDir, &options.picturesDir}) {
        if (!path->empty()) *path = fs::absolute(*path, ec).lexically_normal().string();
    }
    fs::create_directories(options.dataDir, ec);
    if (ec || !fs::is_directory(options.dataDir)) {
        error = "cannot create the data directory " + options.dataDir;
        return false;
    }
    if (!fs::is_directory(options.contentDir)) {
        std::fprintf(stderr, "coloring: content directory %s does not exist (running without content)\n",
                     options.contentDir.c_str());
    }
    return true;
}

// Runs the chosen mode; returns the exit code.
int run(const HostOptions& options, const std::vector<ScriptCommand>& script, HostSession& session,
        GlSurface& surface) {
    int code = 0;
    if (!options.scriptPath.empty()) {
        ScriptResult result = runScript(script, session, surface);
        if (!result.ok) {
            code = fail(options.scriptPath + ":" + std::to_string(result.line) + ": " + result.message);
        }
    } else if (options.headless) {
        for (int i = 0; i < options.frames && !session.ended() && !session.quitting(); ++i) {
            session.frame(kScriptFrameSeconds);
        }
    } else {
        runInteractive(session, static_cast<WindowSurface&>(surface), options.frames);
    }
    std::string error;
    if (code == 0 && !options.screenshotPath.empty() && !session.screenshot(options.screenshotPath, error)) {
        code = fail(error);
    }
    // Asked to quit: as a device sends the app to the background before it
    // ends it, so the page being coloured is written first.
    if (session.quitting() && !session.ended()) {
        if (!session.endKeepingWork(kQuitSaveMilliseconds)) {
            std::fprintf(stderr, "coloring: still saving after %d s; quitting anyway\n", kQuitSaveMilliseconds / 1000);
        }
    } else {
        session.flush();
    }
    if (options.stats) {
        std::printf("coloring: %s, drawn %d, kept %d\n", session.stats().report().c_str(), session.appFramesDrawn(),
                    session.appFramesKept());
    }
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    installQuitSignals();
    HostOptions options;
    std::string error;
    if (!parseHostOptions(argc, argv, options, error)) {
        return fail(error);
    }
    if (options.help) {
        std::fputs(hostUsage(argv[0]).c_str(), stdout);
        return 0;
    }
    std::vector<ScriptCommand> script;
    ScriptError scriptError;
    if (!options.scriptPath.empty() && !loadScript(options.scriptPath, script, scriptError)) {
        return fail(options.scriptPath + ":" + std::to_string(scriptError.line) + ": " + scriptError.message);
    }
    if (!preparePaths(options, error)) return fail(error);
    // A headless run has no one listening: SDL's silent driver, unless the
    // caller chose one, rather than probing (and complaining about) ALSA.
    if (options.headless) ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Scripted and headless runs keep the whole log: their callers read it.
    const bool quiet = !options.verbose && !options.headless && options.scriptPath.empty();
    if (quiet) quietTerminal();
    std::string environment;
    if (!buildEnvironmentJson(options.envFile, options.envJson, environment, error, options.startPage)) {
        return fail(error);
    }

    JavaHost java;
    JavaHostSettings settings{options.jvmPath,  options.hostJar,  options.libraryPath, options.dataDir,
                              options.photoFile, options.patchDir, options.shareDir,    options.picturesDir,
                              options.deniedPermissions};
    if (!java.start(settings, error)) return fail(error);
    // The camera's sources: the --camera ones, then the photo as a still.
    std::vector<std::unique_ptr<CameraSource>> sources;
    for (const std::string& source : options.cameraSources) sources.push_back(makeFfmpegSource(source));
    if (!options.photoFile.empty()) sources.push_back(makeFfmpegSource(options.photoFile));
    DesktopCamera camera(std::move(sources));
    if (!options.demo && !registerCameraNatives(java.env(), &camera, error)) return fail(error);
    DesktopMoviePlayer movie(options.contentDir);
    if (!options.demo && !registerMovieNatives(java.env(), &movie, error)) return fail(error);
    if (!quiet) std::fprintf(stderr, "coloring: environment %s\n", environment.c_str());

    std::unique_ptr<GlSurface> surface;
    if (options.headless) surface = std::make_unique<HeadlessSurface>();
    else {
        auto window = std::make_unique<WindowSurface>();
        window->setStartFullscreen(options.fullscreen);
        surface = std::move(window);
    }
    if (!surface->create(options.width, options.height, error)) return fail(error);

    HostSession session(java.entries(), *surface, options.stats);
    session.setDPI(chooseDPI(options.dpi, surface->dpi()));
    if (options.headless || !options.scriptPath.empty()) {
        // These runs step a fixed 1/60 s however long a frame takes to draw:
        // the host's clock follows the steps, so what the app times with it
        // (a double press of back) happens the same way on a loaded machine.
        const double start = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
        // ... and each frame waits for the library's background work (loads,
        // saves), so a frame shows the same whatever the machine's load.
        java.entries().setFixedStep(1);
        session.setHostPump([&java, &session, start] {
            java.setClock(start + session.steppedSeconds());
            java.pump();
        });
    } else {
        // In a window an open message box becomes a dialog before the frame.
        auto* window = static_cast<WindowSurface*>(surface.get())->window();
        session.setHostPump([&java, window] {
            java.showMessageBoxDialogs(window);
            java.pump();
        });
    }
    // One picture of the camera per frame drawn, and the movie moved on by
    // the frame's step: a scripted run at its fixed step shows the same
    // pictures on any machine. The movie view lies over everything.
    session.setOverlay(
        [&camera, &movie](unsigned framebuffer, int width, int height, float dt) {
            camera.step();
            camera.draw(framebuffer, width, height);
            movie.step(dt);
            movie.draw(framebuffer, width, height);
            // A movie shown, or a camera preview, is the host's picture.
            return camera.running() || movie.loaded();
        },
        [&camera, &movie] {
            camera.contextLost();
            movie.contextLost();
        });
    session.setBoxAnswerer([&java](int button, const std::string& text) { return java.answerMessageBox(button, text); });
    if (!options.demo) {
        session.setSurfaceCreated([&java, &environment](int width, int height, std::string& why) {
            return java.surfaceCreated(width, height, environment, why);
        });
    }
    if (!session.start(options.contentDir, options.dataDir, error)) return fail(error);
    int code = run(options, script, session, *surface);
    std::fflush(stdout);
    return code;
}

// Sanitizer builds: the embedded Java VM uses SIGSEGV itself, and the leak
// checker cannot walk the VM's threads at exit. Settings given in
// ASAN_OPTIONS still take precedence.
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

// Race-detector builds: the Java VM is not built for the detector, and its
// own threads synchronise in ways it cannot see.
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libjvm.so\nrace:libjvm.so\nsignal:libjvm.so\n";
}
