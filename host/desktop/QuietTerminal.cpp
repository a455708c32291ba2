// COLORING_LOG=quiet for the library and the Java host classes, and a
// silent error handler for ALSA, which prints every failed probe of a sound
// card straight to stderr.
#include "host/desktop/QuietTerminal.h"

#include <dlfcn.h>

#include <cstdlib>

namespace host {
namespace {

extern "C" void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void quietTerminal() {
    ::setenv("COLORING_LOG", "quiet", 1);
    // The same libasound the sound library will open later in this process;
    // none on the machine is fine.
    if (void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL)) {
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(ignoreAlsaError);
        // Kept open: the handler must stay installed.
    }
}

}  // namespace host
