// What the runner's bridges to the Java host (camera, movie player) share:
// binding a host class's native methods to the runner and telling the class
// that the runner's part is live, so it stops falling back to its stand-in.
#pragma once

#include <jni.h>

namespace host {

// RegisterNatives, then the class's static setLive(true); false (with any
// Java exception cleared) when either fails.
bool bindLiveNatives(JNIEnv* env, jclass cls, const JNINativeMethod* methods, int count);

}  // namespace host
