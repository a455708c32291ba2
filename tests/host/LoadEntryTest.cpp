// The library's load entry and its exports: JNI_OnLoad keeps the VM and
// answers JNI 1.4, and libcoloring.so itself exports every callback the host
// classes declare, under the JNI name of our package.
#include <gtest/gtest.h>
#include <jni.h>

#include <dlfcn.h>

#include <string>

#include "engine/platform/JavaVMHolder.h"
#include "support/JvmFixture.h"

extern "C" jint JNI_OnLoad(JavaVM* vm, void* reserved);

namespace {

TEST(LoadEntry, KeepsTheVmAndAnswersJni14) {
    JavaVM* vm = hosttest::vm();
    engine::JavaVMHolder::setJavaVM(nullptr);
    EXPECT_EQ(JNI_OnLoad(vm, nullptr), 0x00010004);
    EXPECT_EQ(engine::JavaVMHolder::getJavaVM(), vm);
}

TEST(LoadEntry, TheLibraryExportsEveryCallbackOfTheHostClasses) {
    void* library = dlopen(HOSTTEST_COLORING_LIBRARY, RTLD_LAZY | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    const char* const names[] = {
        "JNI_OnLoad",
        "Java_org_coloringapp_host_QxGamePatcher_onCheckToBeUpdatedFile",
        "Java_org_coloringapp_host_QxGamePatcher_onEventPopupClosed",
        "Java_org_coloringapp_host_QxGamePatcher_onPatchComplete",
        "Java_org_coloringapp_host_QxGamePatcher_onNotiDownloadStatus",
        "Java_org_coloringapp_host_QxGamePatcher_onFirstTimeAppInstall",
        "Java_org_coloringapp_host_QxGameMsgBox_onQxGameMsgBoxResult",
        "Java_org_coloringapp_host_QxGameMsgBox_onQxGameMsgInputBoxResult",
        "Java_org_coloringapp_host_appkit_ShareHelper_nativeOnShareImageResult",
        "Java_org_coloringapp_host_appkit_CameraProxy_nativeNotifyOnCameraProxyState",
        "Java_org_coloringapp_host_appkit_CameraProxy_nativeNotifyOnCameraProxyCaptureComplete",
        "Java_org_coloringapp_host_appkit_CameraProxy_nativeNotifyOnCameraProxyRegisterPhotoAlbumComplete",
        "Java_org_coloringapp_host_appkit_MoviePlayerProxy_nativeNotifyOnPrepareComplete",
        "Java_org_coloringapp_host_appkit_MoviePlayerProxy_nativeNotifyOnPlayingInfo",
        "Java_org_coloringapp_host_appkit_MoviePlayerProxy_nativeNotifyOnMoviePlayerComplete",
        "Java_org_coloringapp_host_appkit_MoviePlayerProxy_nativeNotifyOnMoviePlayerError",
        "Java_org_coloringapp_host_appkit_MoviePlayerProxy_nativeNotifyOnScreenShotReceived",
        "Java_org_coloringapp_host_appkit_HostClientProxy_nativeSendMessageToClient",
    };
    for (const char* name : names) EXPECT_NE(dlsym(library, name), nullptr) << name;
    // The bridges' own functions stay inside.
    EXPECT_EQ(dlsym(library, "_Z11QxGPSetBoolPKcb"), nullptr);
}

}  // namespace
