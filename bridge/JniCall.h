// The one calling convention of every bridge: find the calling thread's
// JNI environment, the Java class and its static method, pass the
// arguments, make the call, bring the result back and release every local
// reference. A failure logs with the bridge's tag and yields the neutral
// value the bridge names; nothing is cached between calls.
//
// A pending Java exception (left by a failed lookup, or thrown by the host
// method) is described to the log and cleared before anything else touches
// JNI, and the call then yields its neutral value: calling JNI with an
// exception pending is undefined and aborts the process on a device.
#pragma once

#include <jni.h>

#include <cstdint>
#include <string>
#include <utility>

#include "bridge/JniString.h"

namespace bridge {

// What one call needs; lives for that call only.
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classId = nullptr;  // local reference
    jmethodID methodId = nullptr;
};

// One Java class of the host, with the bridge's log tag.
struct JavaClass {
    const char* tag;
    std::string path;  // slash-separated
};

// The calling thread's environment. A thread that is not attached is
// attached and stays so until it ends. Null after logging why.
JNIEnv* getJniEnv(const char* tag);

// Looks up class and static method; on success `info` holds a local class
// reference the caller deletes. False after logging.
bool getStaticMethodInfo(const JavaClass& cls, const char* method, const char* signature, JniMethodInfo& info);

// Logs a pending exception with the tag and clears it. True when there was one.
bool clearJavaException(JNIEnv* env, const char* tag);

namespace detail {

// The local references made for one call's arguments, deleted at its end.
class CallArguments {
public:
    explicit CallArguments(JNIEnv* env) : env_(env) {}
    ~CallArguments() {
        for (int i = count_ - 1; i >= 0; --i) env_->DeleteLocalRef(refs_[i]);
    }
    CallArguments(const CallArguments&) = delete;
    CallArguments& operator=(const CallArguments&) = delete;

    jvalue value(const char* text) { return keep(newJavaString(env_, text)); }
    jvalue value(const std::string& text) { return keep(newJavaString(env_, text)); }
    jvalue value(bool b) {
        jvalue v;
        v.z = b ? JNI_TRUE : JNI_FALSE;
        return v;
    }
    jvalue value(int i) {
        jvalue v;
        v.i = i;
        return v;
    }
    jvalue value(float f) {
        jvalue v;
        v.f = f;
        return v;
    }
    jvalue value(double d) {
        jvalue v;
        v.d = d;
        return v;
    }

    // More text arguments than any host method takes.
    static constexpr int kMaxRefs = 8;

private:
    jvalue keep(jstring s) {
        if (s && count_ < kMaxRefs) refs_[count_++] = s;
        jvalue v;
        v.l = s;
        return v;
    }
    JNIEnv* env_;
    jobject refs_[kMaxRefs] = {};
    int count_ = 0;
};

// The call form for each result type.
template <class R>
struct StaticCall;

template <>
struct StaticCall<void> {
    static void call(JNIEnv* env, jclass c, jmethodID m, const jvalue* a) { env->CallStaticVoidMethodA(c, m, a); }
};
template <>
struct StaticCall<bool> {
    static bool call(JNIEnv* env, jclass c, jmethodID m, const jvalue* a) {
        return env->CallStaticBooleanMethodA(c, m, a) != JNI_FALSE;
    }
};
template <>
struct StaticCall<int> {
    static int call(JNIEnv* env, jclass c, jmethodID m, const jvalue* a) { return env->CallStaticIntMethodA(c, m, a); }
};
template <>
struct StaticCall<int64_t> {
    static int64_t call(JNIEnv* env, jclass c, jmethodID m, const jvalue* a) {
        return env->CallStaticLongMethodA(c, m, a);
    }
};
template <>
struct StaticCall<double> {
    static double call(JNIEnv* env, jclass c, jmethodID m, const jvalue* a) {
        return env->CallStaticDoubleMethodA(c, m, a);
    }
};
template <>
struct StaticCall<std::string> {
    // The reference is converted only after the caller checked for an
    // exception, so this hands back the raw object.
    static jobject call(JNIEnv* env, jclass c, jmethodID m, const jvalue* a) {
        return env->CallStaticObjectMethodA(c, m, a);
    }
};

template <class R>
R finish(JniMethodInfo& info, const char* tag, R raw, R neutral) {
    return clearJavaException(info.env, tag) ? neutral : raw;
}

inline std::string finish(JniMethodInfo& info, const char* tag, jobject raw, std::string neutral) {
    std::string result = std::move(neutral);
    if (!clearJavaException(info.env, tag)) result = toUtf8(info.env, static_cast<jstring>(raw));
    if (raw) info.env->DeleteLocalRef(raw);
    return result;
}

}  // namespace detail

// Calls a static method returning R; `neutral` is the result of any failure.
template <class R, class... Args>
R callStatic(const JavaClass& cls, const char* method, const char* signature, R neutral, const Args&... args) {
    static_assert(sizeof...(Args) <= detail::CallArguments::kMaxRefs, "too many arguments for one call");
    JniMethodInfo info;
    if (!getStaticMethodInfo(cls, method, signature, info)) return neutral;
    R result = neutral;
    {
        detail::CallArguments locals(info.env);
        jvalue values[sizeof...(Args) + 1] = {locals.value(args)...};
        // A string that could not be made (out of memory) leaves an exception.
        if (clearJavaException(info.env, cls.tag)) {
            info.env->DeleteLocalRef(info.classId);
            return neutral;
        }
        result = detail::finish(info, cls.tag,
                                detail::StaticCall<R>::call(info.env, info.classId, info.methodId, values),
                                std::move(neutral));
    }
    info.env->DeleteLocalRef(info.classId);
    return result;
}

// The same for a method returning nothing.
template <class... Args>
void callStaticVoid(const JavaClass& cls, const char* method, const char* signature, const Args&... args) {
    static_assert(sizeof...(Args) <= detail::CallArguments::kMaxRefs, "too many arguments for one call");
    JniMethodInfo info;
    if (!getStaticMethodInfo(cls, method, signature, info)) return;
    {
        detail::CallArguments locals(info.env);
        jvalue values[sizeof...(Args) + 1] = {locals.value(args)...};
        if (!clearJavaException(info.env, cls.tag)) {
            detail::StaticCall<void>::call(info.env, info.classId, info.methodId, values);
            clearJavaException(info.env, cls.tag);
        }
    }
    info.env->DeleteLocalRef(info.classId);
}

// A Java string argument of a callback as UTF-8 text for the handler;
// valid while the object lives. A null string reads as "".
class CallbackText {
public:
    CallbackText(JNIEnv* env, jstring text) : text_(toUtf8(env, text)) {}
    const char* c_str() const { return text_.c_str(); }
    const std::string& str() const { return text_; }

private:
    std::string text_;
};

}  // namespace bridge
