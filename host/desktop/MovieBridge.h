// Binds the Java host's DesktopMovie natives to the runner's movie player,
// and sends the player's reports back to MoviePlayerProxy, which queues
// them for the next frame's pump (so the app hears them on the GL thread,
// at the start of a frame, as every host callback).
#pragma once

#include <jni.h>

#include <string>

namespace host {

class DesktopMoviePlayer;

// `player` must outlive the VM's use of it (the runner's whole life); `env`
// is the GL thread's. False with a message when the host classes have no
// DesktopMovie or MoviePlayerProxy.
bool registerMovieNatives(JNIEnv* env, DesktopMoviePlayer* player, std::string& error);

}  // namespace host
