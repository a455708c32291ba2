// The library's load entry: a Java VM that loads libcoloring.so (the
// device's app, or the desktop host's embedded VM) calls it first.
#include <jni.h>

#include "bridge/HostClientProxy.h"
#include "engine/base/Log.h"
#include "engine/platform/JavaVMHolder.h"
#include "engine/platform/PermissionService.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::JavaVMHolder::setJavaVM(vm);
    // A Java host loaded us: it answers the permission requests.
    engine::PermissionService::getInstance()->setBackend(HostClientProxy::permissionBackend());
    engine::logDebug("JniOnLoad", "JNI_OnLoad: the Java VM is kept for the bridges");
    return JNI_VERSION_1_4;
}
