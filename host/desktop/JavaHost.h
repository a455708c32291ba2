// Starts the Java VM of the desktop host with the Java host classes on its
// class path, lets Java load libcoloring.so (so its JNI_OnLoad runs as on a
// device) and then takes the library's C entries from the loaded library.
// Pumps the Java host's queue of callbacks once per frame.
#pragma once

#include <SDL.h>
#include <jni.h>

#include <string>
#include <vector>

#include "host/desktop/LibraryEntries.h"
#include "host/desktop/LibraryLoader.h"

namespace host {

struct JavaHostSettings {
    std::string jvmPath;      // libjvm.so
    std::string hostJar;      // the Java host classes
    std::string libraryPath;  // libcoloring.so
    std::string dataDir;
    std::string photoFile;
    std::string patchDir;
    std::string shareDir;
    std::string picturesDir;
    std::vector<int> deniedPermissions;  // permission kinds the host refuses
};

class JavaHost {
public:
    JavaHost() = default;
    JavaHost(const JavaHost&) = delete;
    JavaHost& operator=(const JavaHost&) = delete;
    // The VM is not destroyed: the library keeps it to the end of the
    // process, as on a device.
    ~JavaHost() = default;

    // False with a message that says what is missing or broken.
    bool start(const JavaHostSettings& settings, std::string& error);
    const LibraryEntries& entries() const { return library_.entries(); }
    // The GL thread's environment, once started.
    JNIEnv* env() const { return env_; }

    // Delivers the queued host callbacks; on the GL thread, once per frame.
    void pump();
    // From now on the host's clock reads these seconds since 1970 instead
    // of the system's (runs at a fixed step keep their own time).
    void setClock(double secondsSince1970);
    // The renderer's surface exists (first call) or its GL context was made
    // again (later calls): ColoringRenderer.surfaceCreated, which calls the
    // library's nativeInit. False with a message when Java fails.
    bool surfaceCreated(int width, int height, const std::string& envJson, std::string& error);
    // Answers the oldest open message box; false when none is open.
    bool answerMessageBox(int button, const std::string& text);
    // In a window: shows the open message boxes as dialogs, one after the
    // other, and answers each with the button pressed.
    void showMessageBoxDialogs(SDL_Window* window);

private:
    bool callStatic(const char* method, const char* signature, std::string& error, ...);

    JavaVM* vm_ = nullptr;
    JNIEnv* env_ = nullptr;
    jclass runtime_ = nullptr;  // global reference to HostRuntime
    jmethodID pump_ = nullptr;
    jmethodID setClock_ = nullptr;
    LibraryLoader library_;
};

}  // namespace host
