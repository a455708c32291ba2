// The stored VM and per-thread attachment.
#include "engine/platform/JavaVMHolder.h"

#include <atomic>

#include "engine/base/Log.h"

namespace engine {
namespace {

std::atomic<JavaVM*> gVm{nullptr};

// Detaches a thread that getEnv attached, when that thread ends.
struct ThreadAttachment {
    JavaVM* vm = nullptr;
    // vm stays null unless getEnv attached this thread, so a thread that the host attached itself
    // is not detached here.
    ~ThreadAttachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local ThreadAttachment tAttachment;

}  // namespace

void JavaVMHolder::setJavaVM(JavaVM* vm) { gVm.store(vm); }

JavaVM* JavaVMHolder::getJavaVM() { return gVm.load(); }

JNIEnv* JavaVMHolder::getEnv() {
    JavaVM* vm = gVm.load();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    jint rc = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (rc == JNI_OK) return env;
    // Only a detached thread can be helped by attaching; any other code, such as an unsupported
    // JNI version, is final.
    if (rc != JNI_EDETACHED) {
        logDebug("JavaVMHolder", "GetEnv failed: %d", static_cast<int>(rc));
        return nullptr;
    }
#if defined(__ANDROID__)
    jint attached = vm->AttachCurrentThread(&env, nullptr);  // NDK takes JNIEnv**
#else
    jint attached = vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
    if (attached != JNI_OK) {
        logDebug("JavaVMHolder", "cannot attach the current thread");
        return nullptr;
    }
    // Recorded only after attaching succeeds. Later calls on this thread get JNI_OK from GetEnv
    // and return early, so one detach at the end is enough.
    tAttachment.vm = vm;
    return env;
}

}  // namespace engine
