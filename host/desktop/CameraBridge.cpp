// The natives of org.coloringapp.host.DesktopCamera: thin calls into the
// runner's DesktopCamera, on the GL thread (the app calls CameraProxy there).
#include "host/desktop/CameraBridge.h"

#include <cstdio>

#include "host/desktop/DesktopCamera.h"
#include "host/desktop/LiveNatives.h"

namespace host {
namespace {

// Connects the Java host's native methods to one DesktopCamera. registerCameraNatives finds the
// class, binds the five functions above it and only then stores the camera pointer they share.
// Until that has succeeded the pointer is null, and the natives do nothing or answer false.
// Failures reach Java as JNI_FALSE, while their text goes to stderr.
constexpr char kClass[] = "org/coloringapp/host/DesktopCamera";
// Borrowed, not owned: nothing here deletes it, and a later successful registration replaces it.
DesktopCamera* g_camera = nullptr;

void JNICALL setPreview(JNIEnv*, jclass, jfloat x, jfloat y, jfloat w, jfloat h) {
    if (g_camera) g_camera->setPreviewArea(PreviewArea{x, y, w, h});
}

jboolean JNICALL start(JNIEnv*, jclass) {
    std::string error;
    if (g_camera && g_camera->start(error)) return JNI_TRUE;
    std::fprintf(stderr, "coloring: the camera cannot be opened: %s\n", error.c_str());
    return JNI_FALSE;
}

void JNICALL stop(JNIEnv*, jclass) {
    if (g_camera) g_camera->stop();
}

jboolean JNICALL switchFace(JNIEnv*, jclass) {
    std::string error;
    if (g_camera && g_camera->switchFace(error)) return JNI_TRUE;
    std::fprintf(stderr, "coloring: the next camera cannot be opened: %s\n", error.c_str());
    return JNI_FALSE;
}

jboolean JNICALL capture(JNIEnv* env, jclass, jstring path) {
    if (!g_camera || !path) return JNI_FALSE;
    const char* chars = env->GetStringUTFChars(path, nullptr);
    if (!chars) return JNI_FALSE;
    // Copied so that the JVM's characters can be released at once, ahead of the capture and its
    // separate return paths.
    const std::string target = chars;
    env->ReleaseStringUTFChars(path, chars);
    std::string error;
    if (g_camera->capture(target, error)) return JNI_TRUE;
    std::fprintf(stderr, "coloring: the capture failed: %s\n", error.c_str());
    return JNI_FALSE;
}

}  // namespace

bool registerCameraNatives(JNIEnv* env, DesktopCamera* camera, std::string& error) {
    jclass cls = env->FindClass(kClass);
    if (!cls) {
        // A failed FindClass leaves a Java exception pending, and most JNI calls may not be made
        // until it is cleared.
        env->ExceptionClear();
        error = std::string("the host classes have no ") + kClass;
        return false;
    }
    // Each signature must match its C++ function: (FFFF)V is four jfloat and no result, ()Z a
    // jboolean without arguments. The leading JNIEnv and jclass parameters are not part of it.
    const JNINativeMethod methods[] = {
        {const_cast<char*>("nativeSetPreview"), const_cast<char*>("(FFFF)V"), reinterpret_cast<void*>(&setPreview)},
        {const_cast<char*>("nativeStart"), const_cast<char*>("()Z"), reinterpret_cast<void*>(&start)},
        {const_cast<char*>("nativeStop"), const_cast<char*>("()V"), reinterpret_cast<void*>(&stop)},
        {const_cast<char*>("nativeSwitchFace"), const_cast<char*>("()Z"), reinterpret_cast<void*>(&switchFace)},
        {const_cast<char*>("nativeCapture"), const_cast<char*>("(Ljava/lang/String;)Z"),
         reinterpret_cast<void*>(&capture)},
    };
    const bool ok = bindLiveNatives(env, cls, methods, sizeof methods / sizeof methods[0]);
    if (!ok) {
        error = std::string("cannot bind the natives of ") + kClass;
    } else {
        g_camera = camera;
    }
    env->DeleteLocalRef(cls);
    return ok;
}

}  // namespace host
