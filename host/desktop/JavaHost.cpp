// The embedded VM: libjvm is opened at run time, so a machine without a
// Java runtime gets a message instead of a failure to start the program.
#include "host/desktop/JavaHost.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace host {
namespace {

// Opens a Java VM inside this process and carries calls from the host into static Java methods.
// start runs in a fixed order: open libjvm, create the VM, look up the runtime class, configure
// it, hand over the refused permissions, let Java load the library, and only then attach library_
// to it. The later calls share env_ and runtime_, which start fills, and check for null before
// using them. After a call into Java a pending exception is turned into text by takeException, or
// dropped, so that it cannot spoil the next JNI call.
constexpr char kRuntimeClass[] = "org/coloringapp/host/HostRuntime";
constexpr char kJavaHint[] = " (install openjdk-17-jre-headless, or point --jvm at a libjvm.so)";

using CreateJavaVM = jint(JNICALL*)(JavaVM**, void**, void*);

// The text of the pending exception, which is cleared.
std::string takeException(JNIEnv* env) {
    // The order matters: JNI allows only a few calls while an exception is pending, so it is
    // fetched and cleared before FindClass. The local reference keeps the object alive for
    // toString.
    jthrowable error = env->ExceptionOccurred();
    env->ExceptionClear();
    if (!error) return "unknown error";
    std::string text = "exception";
    jclass objectClass = env->FindClass("java/lang/Object");
    jmethodID toString = objectClass ? env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;") : nullptr;
    jstring s = toString ? static_cast<jstring>(env->CallObjectMethod(error, toString)) : nullptr;
    if (s && !env->ExceptionCheck()) {
        const char* chars = env->GetStringUTFChars(s, nullptr);
        if (chars) {
            text = chars;
            env->ReleaseStringUTFChars(s, chars);
        }
    }
    // toString or the lookups may have thrown in turn; that second exception is dropped and the
    // text stays "exception".
    env->ExceptionClear();
    if (s) env->DeleteLocalRef(s);
    if (objectClass) env->DeleteLocalRef(objectClass);
    env->DeleteLocalRef(error);
    return text;
}

}  // namespace

bool JavaHost::start(const JavaHostSettings& settings, std::string& error) {
    // RTLD_GLOBAL lets libraries loaded later find the VM's symbols. The handle is not closed,
    // since the VM runs from this code until the process ends.
    void* jvm = dlopen(settings.jvmPath.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!jvm) {
        const char* why = dlerror();
        error = "cannot load the Java VM " + settings.jvmPath + ": " + (why ? why : "unknown error") + kJavaHint;
        return false;
    }
    auto create = reinterpret_cast<CreateJavaVM>(dlsym(jvm, "JNI_CreateJavaVM"));
    if (!create) {
        error = settings.jvmPath + " is not a Java VM (no JNI_CreateJavaVM)" + kJavaHint;
        return false;
    }
    // The VM starts even when a class path entry does not exist, so without this check a missing
    // jar would only show up later as a class that cannot be found.
    if (!std::filesystem::is_regular_file(settings.hostJar)) {
        error = "the Java host classes " + settings.hostJar + " do not exist (build the coloring_host_jar target)";
        return false;
    }
    // The options keep a bare pointer into this string, so it has to live, unchanged, until create
    // returns.
    std::string classPath = "-Djava.class.path=" + settings.hostJar;
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        // The runner keeps its own signal handling (Ctrl-C ends it).
        {const_cast<char*>("-Xrs"), nullptr},
        {const_cast<char*>("-Djava.awt.headless=true"), nullptr},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = sizeof(options) / sizeof(options[0]);
    args.options = options;
    // An option the VM does not know makes create fail instead of being skipped silently.
    args.ignoreUnrecognized = JNI_FALSE;
    // env_ belongs to the thread that runs this line; the other methods use it too and so must be
    // called on the same thread.
    jint rc = create(&vm_, reinterpret_cast<void**>(&env_), &args);
    if (rc != JNI_OK) {
        error = "the Java VM " + settings.jvmPath + " did not start (JNI error " + std::to_string(rc) + ")";
        return false;
    }
    jclass runtime = env_->FindClass(kRuntimeClass);
    if (!runtime) {
        error = settings.hostJar + " has no " + kRuntimeClass + ": " + takeException(env_);
        return false;
    }
    // FindClass gives only a local reference; the global one keeps the class loaded, and with it
    // the method IDs cached below.
    runtime_ = static_cast<jclass>(env_->NewGlobalRef(runtime));
    env_->DeleteLocalRef(runtime);
    pump_ = env_->GetStaticMethodID(runtime_, "pump", "()I");
    if (!pump_) {
        error = settings.hostJar + " has no HostRuntime.pump: " + takeException(env_);
        return false;
    }
    setClock_ = env_->GetStaticMethodID(runtime_, "setClock", "(D)V");
    if (!setClock_) {
        error = settings.hostJar + " has no HostRuntime.setClock: " + takeException(env_);
        return false;
    }
    jstring strings[6] = {};
    // The order must match the parameters of HostRuntime.configure. All are strings, so a swap
    // would neither fail to compile nor raise an error in JNI.
    const std::string* values[6] = {&settings.dataDir,  &settings.photoFile,   &settings.patchDir,
                                    &settings.shareDir, &settings.picturesDir, nullptr};
    static const std::string kNoVersion;
    values[5] = &kNoVersion;
    for (int i = 0; i < 6; ++i) strings[i] = env_->NewStringUTF(values[i]->c_str());
    bool configured = callStatic("configure",
                                 "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
                                 "Ljava/lang/String;Ljava/lang/String;)V",
                                 error, strings[0], strings[1], strings[2], strings[3], strings[4], strings[5]);
    // No Java frame returns here to free local references, so each is deleted by hand or it would
    // stay until the process ends.
    for (jstring s : strings) env_->DeleteLocalRef(s);
    if (!configured) return false;
    const jsize deniedCount = static_cast<jsize>(settings.deniedPermissions.size());
    jintArray denied = env_->NewIntArray(deniedCount);
    if (denied) env_->SetIntArrayRegion(denied, 0, deniedCount, settings.deniedPermissions.data());
    // With nothing refused, deniedCount is 0 and Java still gets an array, an empty one, not null.
    const bool permissionsSet = denied && callStatic("denyPermissions", "([I)V", error, denied);
    if (denied) env_->DeleteLocalRef(denied);
    if (!permissionsSet) {
        // callStatic writes a message whenever it fails, so an empty error here means that the
        // array could not be created.
        if (error.empty()) error = "cannot hand the refused permissions to Java: " + takeException(env_);
        return false;
    }

    // Java loads the library, so its JNI_OnLoad runs and the host classes'
    // native methods bind to it; the runner then takes the C entries from
    // the same loaded library.
    jstring path = env_->NewStringUTF(settings.libraryPath.c_str());
    bool loaded = callStatic("loadLibrary", "(Ljava/lang/String;)V", error, path);
    env_->DeleteLocalRef(path);
    if (!loaded) {
        // The reason from callStatic is kept as the tail of the longer message.
        error = "Java cannot load " + settings.libraryPath + ": " + error;
        return false;
    }
    return library_.attach(settings.libraryPath, error);
}

// Looks the method up by name on each call, which suits the few calls of start. The signature must
// return void and describe the extra arguments exactly, because neither the compiler nor JNI
// checks them against it. A missing method and a thrown exception both end as false with the text
// in error.
bool JavaHost::callStatic(const char* method, const char* signature, std::string& error, ...) {
    jmethodID id = env_->GetStaticMethodID(runtime_, method, signature);
    if (!id) {
        error = std::string("HostRuntime has no ") + method + ": " + takeException(env_);
        return false;
    }
    va_list args;
    va_start(args, error);
    env_->CallStaticVoidMethodV(runtime_, id, args);
    va_end(args);
    if (env_->ExceptionCheck()) {
        error = takeException(env_);
        return false;
    }
    return true;
}

bool JavaHost::surfaceCreated(int width, int height, const std::string& envJson, std::string& error) {
    jclass renderer = env_ ? env_->FindClass("org/coloringapp/host/ColoringRenderer") : nullptr;
    if (!renderer) {
        error = "the host jar has no ColoringRenderer: " + (env_ ? takeException(env_) : std::string("no VM"));
        return false;
    }
    jmethodID created = env_->GetStaticMethodID(renderer, "surfaceCreated", "(IILjava/lang/String;)V");
    if (!created) {
        error = "ColoringRenderer has no surfaceCreated: " + takeException(env_);
        env_->DeleteLocalRef(renderer);
        return false;
    }
    jstring json = env_->NewStringUTF(envJson.c_str());
    env_->CallStaticVoidMethod(renderer, created, static_cast<jint>(width), static_cast<jint>(height), json);
    bool ok = !env_->ExceptionCheck();
    // takeException also clears the exception, so a failed surface leaves env_ usable.
    if (!ok) error = "nativeInit failed: " + takeException(env_);
    env_->DeleteLocalRef(json);
    env_->DeleteLocalRef(renderer);
    return ok;
}

// False also covers a missing class or method and an exception in Java, which is printed to
// stderr. A caller that loops must stop on false.
bool JavaHost::answerMessageBox(int button, const std::string& text) {
    jclass box = env_ ? env_->FindClass("org/coloringapp/host/QxGameMsgBox") : nullptr;
    if (!box) {
        if (env_) std::fprintf(stderr, "coloring: no message boxes: %s\n", takeException(env_).c_str());
        return false;
    }
    jmethodID answer = env_->GetStaticMethodID(box, "answer", "(ILjava/lang/String;)Z");
    bool answered = false;
    if (answer) {
        jstring value = env_->NewStringUTF(text.c_str());
        answered = env_->CallStaticBooleanMethod(box, answer, static_cast<jint>(button), value) != JNI_FALSE;
        env_->DeleteLocalRef(value);
    }
    // Catches both the error left by a failed method lookup and an exception thrown by answer
    // itself.
    if (env_->ExceptionCheck()) {
        std::fprintf(stderr, "coloring: answering the message box failed: %s\n", takeException(env_).c_str());
        answered = false;
    }
    env_->DeleteLocalRef(box);
    return answered;
}

// Blocks the calling thread while a dialog is up, so no frame is drawn meanwhile. A missing class
// or method makes it return quietly.
void JavaHost::showMessageBoxDialogs(SDL_Window* window) {
    jclass box = env_ ? env_->FindClass("org/coloringapp/host/QxGameMsgBox") : nullptr;
    jmethodID oldest = box ? env_->GetStaticMethodID(box, "oldestOpenBox", "()[Ljava/lang/String;") : nullptr;
    if (!oldest) {
        if (env_ && env_->ExceptionCheck()) takeException(env_);
        if (box) env_->DeleteLocalRef(box);
        return;
    }
    // Each round asks for the oldest box afresh, so a box opened by the answer to the last one is
    // shown too. It ends when there is none left.
    for (;;) {
        auto texts = static_cast<jobjectArray>(env_->CallStaticObjectMethod(box, oldest));
        if (env_->ExceptionCheck()) takeException(env_);
        if (!texts) break;
        std::vector<std::string> words;
        for (jsize i = 0; i < env_->GetArrayLength(texts); ++i) {
            auto s = static_cast<jstring>(env_->GetObjectArrayElement(texts, i));
            const char* chars = s ? env_->GetStringUTFChars(s, nullptr) : nullptr;
            // A null element becomes an empty string, which keeps the later ones at their index.
            words.push_back(chars ? chars : "");
            if (chars) env_->ReleaseStringUTFChars(s, chars);
            if (s) env_->DeleteLocalRef(s);
        }
        env_->DeleteLocalRef(texts);
        if (words.size() < 2) break;
        if (words.size() == 2) words.push_back("OK");
        std::vector<SDL_MessageBoxButtonData> buttons;
        // Words are title, text, then buttons. For {"Save", "Keep it?", "Yes", "No"} Yes gets id 0
        // and the Return key, No gets id 1 and Escape; a single button gets both keys.
        for (size_t i = 2; i < words.size(); ++i) {
            Uint32 flags = 0;
            if (i == 2) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
            if (i + 1 == words.size()) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
            // The button points into words, which must not grow from here until the dialog has
            // closed.
            buttons.push_back({flags, static_cast<int>(i - 2), words[i].c_str()});
        }
        SDL_MessageBoxData data{SDL_MESSAGEBOX_INFORMATION, window, words[0].c_str(), words[1].c_str(),
                                static_cast<int>(buttons.size()), buttons.data(), nullptr};
        int pressed = -1;
        // A dialog closed without a button, or one that cannot be shown,
        // takes the last button (the "later" or "cancel" of a box) rather
        // than leave the app waiting.
        if (SDL_ShowMessageBox(&data, &pressed) != 0 || pressed < 0) pressed = static_cast<int>(buttons.size()) - 1;
        // An unanswered box would come back as the oldest again, so going on here could show the
        // same dialog forever.
        if (!answerMessageBox(pressed, "")) break;
    }
    env_->DeleteLocalRef(box);
}

void JavaHost::setClock(double secondsSince1970) {
    // Null until start has found the method, so an earlier call does nothing.
    if (!setClock_) return;
    env_->CallStaticVoidMethod(runtime_, setClock_, static_cast<jdouble>(secondsSince1970));
    if (env_->ExceptionCheck()) std::fprintf(stderr, "coloring: the Java host's clock failed: %s\n", takeException(env_).c_str());
}

// The count pump returns is ignored. An exception is printed and cleared, so the frames go on.
void JavaHost::pump() {
    if (!pump_) return;
    env_->CallStaticIntMethod(runtime_, pump_);
    if (env_->ExceptionCheck()) std::fprintf(stderr, "coloring: the Java host's pump failed: %s\n", takeException(env_).c_str());
}

}  // namespace host
