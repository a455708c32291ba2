// The two steps around a lost GL context, in the order they must run, for
// the director and hosts to call.
#pragma once

namespace engine {

class GLContextRecovery {
public:
    // While the context is still alive (the app is going to the background):
    // keeps the pixels of every frame-buffer texture in memory.
    static void backupBeforeBackground();
    // After a new context is current: forgets cached GL state, rebuilds the
    // programs, reloads every cached texture and rebuilds every frame-buffer
    // texture with the kept pixels.
    static void recreateAfterContextLoss();
};

}  // namespace engine
