// The renderer's start-up entry: the host's GL renderer calls nativeInit once
// its drawing surface exists, and again whenever it had to make a new GL
// context. Runs on the host's GL thread.
#include <jni.h>

#include "Classes/ColoringApp.h"
#include "bridge/JavaPackage.h"
#include "bridge/JniString.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/HostEntries.h"

namespace {

// Set by the first call; the application object lives until the process ends.
ColoringApp* g_app = nullptr;

}  // namespace

BRIDGE_JNI_EXPORT void JNICALL BRIDGE_JNI_APP(ColoringRenderer, nativeInit)(JNIEnv* env, jclass, jint width,
                                                                             jint height, jstring envJson) {
    if (g_app) {
        // A new GL context: every GL object is made again from what was kept;
        // the scene, the environment and the application object stay.
        engine::logDebug("main", "nativeInit : second..");
        engine::hostGLContextRecreated();  // also posts "event_come_to_foreground"
        engine::Director::getInstance()->setGLDefaultValues();
        return;
    }
    engine::logDebug("main", "nativeInit : first..");
    engine::hostSetFrameSize(static_cast<int>(width), static_cast<int>(height));
    g_app = new ColoringApp();
    g_app->setEnvJson(bridge::toUtf8(env, envJson));
    g_app->run();
}
