// dlopen/dlsym of the library's extern "C" exports.
#include "host/desktop/LibraryLoader.h"

#include <dlfcn.h>

namespace host {
namespace {

// Fills the table of C entries by looking up each export by name. load opens the library itself,
// while attach takes a handle to one already in the process; both keep it in handle_ and go on to
// resolveAll. There the optional entries are looked up directly and may stay null, and the
// required ones go through resolve, which stops at the first missing name and reports it.
template <class Fn>
bool resolve(void* handle, const char* name, Fn& slot, std::string& error) {
    void* symbol = dlsym(handle, name);
    if (!symbol) {
        error = std::string("the library has no export ") + name;
        return false;
    }
    slot = reinterpret_cast<Fn>(symbol);
    return true;
}

}  // namespace

// On failure handle_ is null and the table is untouched.
bool LibraryLoader::load(const std::string& path, std::string& error) {
    // RTLD_NOW: a missing symbol fails here, not in the middle of a frame.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        error = "cannot load " + path + ": " + (why ? why : "unknown error");
        return false;
    }
    return resolveAll(error);
}

bool LibraryLoader::attach(const std::string& path, std::string& error) {
    // RTLD_NOLOAD maps nothing: it returns a handle only if the library is already loaded, so the
    // entries belong to the very copy Java bound to and not to a second one with its own state.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle_) {
        error = path + " was not loaded by Java";
        return false;
    }
    return resolveAll(error);
}

// The caller must test the optional entries for null before calling them.
bool LibraryLoader::resolveAll(std::string& error) {
    LibraryEntries& e = entries_;
    // Only the demo's library has the demo entry; the app starts through
    // the renderer's nativeInit instead.
    e.startDemo = reinterpret_cast<decltype(e.startDemo)>(dlsym(handle_, "coloringStartDemo"));
    e.finishBackgroundWork =
        reinterpret_cast<decltype(e.finishBackgroundWork)>(dlsym(handle_, "coloringFinishBackgroundWork"));
    // A library without them draws every frame, and the host steps it so.
    e.frameDrew = reinterpret_cast<decltype(e.frameDrew)>(dlsym(handle_, "coloringFrameDrew"));
    e.secondsToNextFrame = reinterpret_cast<decltype(e.secondsToNextFrame)>(dlsym(handle_, "coloringSecondsToNextFrame"));
    e.redraw = reinterpret_cast<decltype(e.redraw)>(dlsym(handle_, "coloringRedraw"));
    // The chain stops at the first failure: without coloringFrame, the three slots before it are
    // set and those from frame on keep their old value. After false the table must not be used.
    return resolve(handle_, "coloringSetPaths", e.setPaths, error) &&
           resolve(handle_, "coloringSetFrameSize", e.setFrameSize, error) &&
           resolve(handle_, "coloringSetDPI", e.setDPI, error) &&
           resolve(handle_, "coloringFrame", e.frame, error) &&
           resolve(handle_, "coloringTouchesBegin", e.touchesBegin, error) &&
           resolve(handle_, "coloringTouchesMove", e.touchesMove, error) &&
           resolve(handle_, "coloringTouchesEnd", e.touchesEnd, error) &&
           resolve(handle_, "coloringTouchesCancel", e.touchesCancel, error) &&
           resolve(handle_, "coloringBackKey", e.backKey, error) &&
           resolve(handle_, "coloringHasEnded", e.hasEnded, error) &&
           resolve(handle_, "coloringSetFixedStep", e.setFixedStep, error) &&
           resolve(handle_, "coloringPause", e.pause, error) &&
           resolve(handle_, "coloringResume", e.resume, error) &&
           resolve(handle_, "coloringContextRecreated", e.contextRecreated, error);
}

}  // namespace host
