// Binds the Java host's DesktopCamera natives to the runner's camera, so the
// CameraProxy the app drives opens, shows and captures it.
#pragma once

#include <jni.h>

#include <string>

namespace host {

class DesktopCamera;

// `camera` must outlive the VM's use of it (the runner's whole life). False
// with a message when the host classes have no DesktopCamera.
bool registerCameraNatives(JNIEnv* env, DesktopCamera* camera, std::string& error);

}  // namespace host
