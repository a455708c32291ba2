// Start-up of the test VM and the helpers around it.
#include "support/JvmFixture.h"


#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "bridge/JniString.h"
#include "engine/platform/JavaVMHolder.h"

namespace hosttest {
namespace {

// Runs one Java VM inside the test process and wraps the JNI calls the tests need. Whichever
// helper is used first passes through vmEnv() and envOfThread(), which start the VM once and give
// the calling thread its own environment. The recorder helpers then call static methods of the
// Java Recorder class, callStatic and callStaticString reach a class by its path, and runAgainst
// goes out to Java and back into native code. Class references kept between calls are global ones.
// An exception that a helper finds pending after a call ends the process through die().
JavaVM* gVm = nullptr;

[[noreturn]] void die(const char* what) {
    std::fprintf(stderr, "host tests: %s\n", what);
    std::abort();
}

// Meant to run right after a JNI call that can throw, because few JNI functions may be called
// while an exception is pending. ExceptionDescribe prints the Java stack trace first, since `what`
// tells only which step failed.
void check(JNIEnv* env, const char* what) {
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        die(what);
    }
}

void startVm() {
    // Named rather than temporary because the option below only points into it, and the text must
    // live until JNI_CreateJavaVM returns.
    std::string classPath = std::string("-Djava.class.path=") + HOSTTEST_CLASS_PATH;
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        // Misuse of JNI (a call with an exception pending, a bad
        // reference) stops the test instead of going unnoticed.
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("-Xrs"), nullptr},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = sizeof(options) / sizeof(options[0]);
    args.options = options;
    // An option the VM does not know makes the start fail here instead of being dropped quietly.
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&gVm, reinterpret_cast<void**>(&env), &args) != JNI_OK) die("cannot start the Java VM");
    jclass runtime = env->FindClass("org/coloringapp/hosttest/TestRuntime");
    check(env, "no TestRuntime class");
    // Java does the loading, since that is what makes the VM run JNI_OnLoad; a plain dlopen would
    // not.
    jmethodID load = env->GetStaticMethodID(runtime, "loadLibrary", "(Ljava/lang/String;)V");
    jstring path = env->NewStringUTF(HOSTTEST_BRIDGE_LIBRARY);
    env->CallStaticVoidMethod(runtime, load, path);
    check(env, "Java cannot load the bridge library");
    env->DeleteLocalRef(path);
    env->DeleteLocalRef(runtime);
    // The engine keeps its own VM pointer. Comparing it with gVm shows that JNI_OnLoad ran and
    // that bridge code will talk to this VM.
    if (engine::JavaVMHolder::getJavaVM() != gVm) die("JNI_OnLoad did not hand the VM over");
}

JNIEnv* envOfThread() {
    static std::once_flag once;
    // Other threads wait here until startVm has returned, so gVm is set before the line below
    // reads it.
    std::call_once(once, startVm);
    JNIEnv* env = nullptr;
    // The thread that created the VM is already attached and gets its environment at once. Any
    // other thread fails here the first time, is attached, and succeeds on later calls.
    if (gVm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK) {
        // A test thread: attach it for the helper's own use.
        gVm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
    }
    return env;
}

jclass recorder(JNIEnv* env) {
    // Set up once, with the environment of the first caller. The reference has to be global
    // because a local one belongs to a single thread and native frame, while later callers may be
    // on other threads.
    static jclass cls = [env] {
        jclass local = env->FindClass("org/coloringapp/hosttest/Recorder");
        check(env, "no Recorder class");
        jclass global = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
        return global;
    }();
    return cls;
}

void callRecorder(const char* method, const char* signature, const std::string* a, const std::string* b) {
    JNIEnv* env = vmEnv();
    jclass cls = recorder(env);
    jmethodID id = env->GetStaticMethodID(cls, method, signature);
    check(env, method);
    jstring ja = a ? bridge::newJavaString(env, *a) : nullptr;
    jstring jb = b ? bridge::newJavaString(env, *b) : nullptr;
    // Both strings are always passed, even for a signature with one parameter such as the one
    // failOn uses. The VM reads as many arguments as the signature names, so the extra null is
    // ignored.
    env->CallStaticVoidMethod(cls, id, ja, jb);
    check(env, method);
    if (ja) env->DeleteLocalRef(ja);
    if (jb) env->DeleteLocalRef(jb);
}

// Probe.run's body; the token is the address of the function to run.
void JNICALL probeRun(JNIEnv*, jclass, jlong token) {
    (*reinterpret_cast<const std::function<void()>*>(static_cast<intptr_t>(token)))();
}

// Loads and binds one probe class per kind and keeps it for later calls. WithoutMethods maps to
// index 0 and None to index 1.
jclass probeClass(HostClasses classes) {
    static jclass probes[2] = {nullptr, nullptr};
    int index = classes == HostClasses::WithoutMethods ? 0 : 1;
    if (probes[index]) return probes[index];
    JNIEnv* env = vmEnv();
    jclass runtime = env->FindClass("org/coloringapp/hosttest/TestRuntime");
    jmethodID probeFrom = env->GetStaticMethodID(runtime, "probeFrom", "([Ljava/lang/String;)Ljava/lang/Class;");
    jclass stringClass = env->FindClass("java/lang/String");
    // Index 0 lists two folders, the probe's and the one with the method-less host classes; index
    // 1 lists only the probe's, so host classes are not found there.
    jobjectArray dirs = env->NewObjectArray(index == 0 ? 2 : 1, stringClass, nullptr);
    jstring probeDir = env->NewStringUTF(HOSTTEST_PROBE_DIR);
    env->SetObjectArrayElement(dirs, 0, probeDir);
    if (index == 0) {
        jstring emptyDir = env->NewStringUTF(HOSTTEST_EMPTY_DIR);
        env->SetObjectArrayElement(dirs, 1, emptyDir);
        env->DeleteLocalRef(emptyDir);
    }
    jobject probe = env->CallStaticObjectMethod(runtime, probeFrom, dirs);
    check(env, "cannot load the probe class");
    // Natives are bound per class, so each of the two probe classes needs its own registration
    // before run can be called.
    JNINativeMethod run{const_cast<char*>("run"), const_cast<char*>("(J)V"), reinterpret_cast<void*>(probeRun)};
    env->RegisterNatives(static_cast<jclass>(probe), &run, 1);
    check(env, "cannot register Probe.run");
    // Stored only after both checks, so a filled slot always holds a class that is loaded and
    // bound.
    probes[index] = static_cast<jclass>(env->NewGlobalRef(probe));
    env->DeleteLocalRef(probe);
    env->DeleteLocalRef(probeDir);
    env->DeleteLocalRef(dirs);
    env->DeleteLocalRef(stringClass);
    env->DeleteLocalRef(runtime);
    return probes[index];
}

}  // namespace

JNIEnv* vmEnv() { return envOfThread(); }

JavaVM* vm() {
    // Called for its side effect: it makes sure the VM is started before gVm is returned.
    envOfThread();
    return gVm;
}

std::vector<std::string> recordedCalls() {
    JNIEnv* env = vmEnv();
    jclass cls = recorder(env);
    jmethodID id = env->GetStaticMethodID(cls, "calls", "()[Ljava/lang/String;");
    auto array = static_cast<jobjectArray>(env->CallStaticObjectMethod(cls, id));
    check(env, "Recorder.calls");
    std::vector<std::string> calls;
    jsize n = env->GetArrayLength(array);
    for (jsize i = 0; i < n; ++i) {
        auto s = static_cast<jstring>(env->GetObjectArrayElement(array, i));
        calls.push_back(bridge::toUtf8(env, s));
        // Released on each pass, so a long record does not pile up local references.
        env->DeleteLocalRef(s);
    }
    env->DeleteLocalRef(array);
    return calls;
}

void resetRecorder() {
    JNIEnv* env = vmEnv();
    jclass cls = recorder(env);
    env->CallStaticVoidMethod(cls, env->GetStaticMethodID(cls, "reset", "()V"));
    check(env, "Recorder.reset");
}

void answer(const std::string& method, const std::string& value) {
    callRecorder("answer", "(Ljava/lang/String;Ljava/lang/String;)V", &method, &value);
}

void failOn(const std::string& method) { callRecorder("fail", "(Ljava/lang/String;)V", &method, nullptr); }

// The address of `body` travels through Java as a long and comes back in probeRun, which calls it.
// The call is synchronous, so the borrowed reference stays valid throughout. An exception that
// `body` leaves pending stops the test at the check, so a body that expects one has to take it
// with takePendingException first.
void runAgainst(HostClasses classes, const std::function<void()>& body) {
    JNIEnv* env = vmEnv();
    jclass probe = probeClass(classes);
    jmethodID run = env->GetStaticMethodID(probe, "run", "(J)V");
    env->CallStaticVoidMethod(probe, run, static_cast<jlong>(reinterpret_cast<intptr_t>(&body)));
    check(env, "Probe.run");
}

namespace {
// A double's class (local reference) and static method; stops the test
// when either is missing.
jmethodID lookup(JNIEnv* env, const std::string& classPath, const char* method, const char* signature,
                 jclass& cls) {
    cls = env->FindClass(classPath.c_str());
    check(env, classPath.c_str());
    jmethodID id = env->GetStaticMethodID(cls, method, signature);
    check(env, method);
    return id;
}
}  // namespace

// The variable arguments go to the VM unconverted and must match `signature` exactly: "(I)V" needs
// one jint, and a Java string must already be a jstring.
void callStatic(const std::string& classPath, const char* method, const char* signature, ...) {
    JNIEnv* env = vmEnv();
    jclass cls = nullptr;
    jmethodID id = lookup(env, classPath, method, signature, cls);
    va_list args;
    va_start(args, signature);
    env->CallStaticVoidMethodV(cls, id, args);
    va_end(args);
    check(env, method);
    env->DeleteLocalRef(cls);
}

std::string callStaticString(const std::string& classPath, const char* method, const char* signature, ...) {
    JNIEnv* env = vmEnv();
    jclass cls = nullptr;
    jmethodID id = lookup(env, classPath, method, signature, cls);
    va_list args;
    va_start(args, signature);
    auto result = static_cast<jstring>(env->CallStaticObjectMethodV(cls, id, args));
    va_end(args);
    check(env, method);
    std::string text = bridge::toUtf8(env, result);
    // A Java null arrives as a null result, which has no reference to release.
    if (result) env->DeleteLocalRef(result);
    env->DeleteLocalRef(cls);
    return text;
}

// For calls that are expected to throw. It has to come before the next helper that uses check(),
// which would abort on the same exception.
bool takePendingException() {
    JNIEnv* env = vmEnv();
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

}  // namespace hosttest

// Race-detector builds: the Java VM is not built for the detector, and its
// own threads synchronise in ways it cannot see.
extern "C" const char* __tsan_default_suppressions() {
    // The detector's runtime finds this function by its C name and reads one suppression per line.
    return "called_from_lib:libjvm.so\nrace:libjvm.so\nsignal:libjvm.so\n";
}
