// Environment, lookups and exception clearing of the bridge call frame.
#include "bridge/JniCall.h"

#include "engine/base/Log.h"
#include "engine/platform/JavaVMHolder.h"

namespace bridge {
namespace {

// A thread the frame attached stays attached for the rest of its life and
// is detached as it ends: a thread that ends attached is never released by
// the VM (HotSpot then waits for it forever when it shuts down).
struct FrameAttachment {
    JavaVM* vm = nullptr;
    ~FrameAttachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local FrameAttachment tAttachment;

// The text of a throwable, through its toString().
std::string describe(JNIEnv* env, jthrowable error) {
    std::string text = "(no description)";
    jclass objectClass = env->FindClass("java/lang/Object");
    if (objectClass) {
        jmethodID toString = env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;");
        if (toString) {
            jobject s = env->CallObjectMethod(error, toString);
            if (!env->ExceptionCheck() && s) text = toUtf8(env, static_cast<jstring>(s));
            if (s) env->DeleteLocalRef(s);
        }
        env->DeleteLocalRef(objectClass);
    }
    // Describing must not leave an exception of its own behind.
    if (env->ExceptionCheck()) env->ExceptionClear();
    return text;
}

}  // namespace

JNIEnv* getJniEnv(const char* tag) {
    JavaVM* vm = engine::JavaVMHolder::getJavaVM();
    if (!vm) {
        engine::logDebug(tag, "Failed to get JNIEnv. The Java VM holder has no VM.");
        return nullptr;
    }
    JNIEnv* env = nullptr;
    jint rc = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    switch (rc) {
        case JNI_OK:
            break;
        case JNI_EDETACHED:
#if defined(__ANDROID__)
            rc = vm->AttachCurrentThread(&env, nullptr);  // the NDK takes JNIEnv**
#else
            rc = vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
            if (rc < 0) {
                engine::logDebug(tag, "Failed to get the environment using AttachCurrentThread()");
                return nullptr;
            }
            tAttachment.vm = vm;
            break;
        case JNI_EVERSION:
            engine::logDebug(tag, "JNI interface version 1.4 not supported");
            engine::logDebug(tag, "Failed to get the environment using GetEnv()");
            return nullptr;
        default:
            engine::logDebug(tag, "Failed to get the environment using GetEnv()");
            return nullptr;
    }
    return env;
}

bool clearJavaException(JNIEnv* env, const char* tag) {
    if (!env->ExceptionCheck()) return false;
    jthrowable error = env->ExceptionOccurred();
    env->ExceptionClear();
    engine::logDebug(tag, "Java exception: %s", describe(env, error).c_str());
    env->DeleteLocalRef(error);
    return true;
}

bool getStaticMethodInfo(const JavaClass& cls, const char* method, const char* signature, JniMethodInfo& info) {
    JNIEnv* env = getJniEnv(cls.tag);
    if (!env) return false;
    jclass classId = env->FindClass(cls.path.c_str());
    if (!classId) {
        engine::logDebug(cls.tag, "Failed to find class of %s", cls.path.c_str());
        clearJavaException(env, cls.tag);
        return false;
    }
    jmethodID methodId = env->GetStaticMethodID(classId, method, signature);
    if (!methodId) {
        engine::logDebug(cls.tag, "Failed to find static method id of %s", method);
        clearJavaException(env, cls.tag);
        env->DeleteLocalRef(classId);
        return false;
    }
    info.env = env;
    info.classId = classId;
    info.methodId = methodId;
    return true;
}

}  // namespace bridge
