// The natives of org.coloringapp.host.DesktopMovie: thin calls into the
// runner's player, on the GL thread (the app calls MoviePlayerProxy there).
#include "host/desktop/MovieBridge.h"

#include <cstdio>

#include "host/desktop/DesktopMoviePlayer.h"
#include "host/desktop/LiveNatives.h"

namespace host {
namespace {

constexpr char kClass[] = "org/coloringapp/host/DesktopMovie";
constexpr char kProxyClass[] = "org/coloringapp/host/appkit/MoviePlayerProxy";

// The pointer is borrowed, and it is set only after registration has succeeded. While it is null
// every native below does nothing, so a call from Java that arrives before then is dropped.
DesktopMoviePlayer* g_player = nullptr;
JNIEnv* g_env = nullptr;
// FindClass gives a local reference that registerMovieNatives deletes before it returns. The
// reports run long after that, so they need the global one, which also keeps the class loaded and
// the method IDs below valid.
jclass g_proxy = nullptr;  // global reference
jmethodID g_prepared = nullptr, g_playingInfo = nullptr, g_complete = nullptr, g_error = nullptr;

// Runs after each call into Java. A pending exception would make the next JNI call invalid, so it
// is printed and cleared here, and the player carries on as if the report had arrived.
void reportJavaFailure(const char* what) {
    if (!g_env->ExceptionCheck()) return;
    g_env->ExceptionDescribe();
    g_env->ExceptionClear();
    std::fprintf(stderr, "coloring: the movie player's %s report failed in Java\n", what);
}

void JNICALL start(JNIEnv*, jclass) {
    if (g_player) g_player->start();
}
void JNICALL end(JNIEnv*, jclass) {
    if (g_player) g_player->end();
}
void JNICALL setViewMode(JNIEnv*, jclass, jint mode) {
    if (g_player) g_player->setViewMode(mode);
}
void JNICALL load(JNIEnv* env, jclass, jstring path) {
    if (!g_player) return;
    // A null path, or characters the VM cannot supply, leaves the text empty. The player is still
    // asked to load, with an empty path.
    std::string text;
    if (path) {
        const char* chars = env->GetStringUTFChars(path, nullptr);
        if (chars) {
            // Copied before the release, because the VM's characters may not be read after it.
            text = chars;
            env->ReleaseStringUTFChars(path, chars);
        }
    }
    g_player->load(text);
}
void JNICALL play(JNIEnv*, jclass) {
    if (g_player) g_player->play();
}
void JNICALL pause(JNIEnv*, jclass) {
    if (g_player) g_player->pause();
}
void JNICALL seek(JNIEnv*, jclass, jint ms) {
    if (g_player) g_player->seek(ms);
}

// The lambdas capture nothing and read the globals when they fire, so the environment, class and
// method IDs must be in place before the player is given these events.
MovieEvents javaEvents() {
    MovieEvents events;
    events.prepared = [](int width, int height) {
        g_env->CallStaticVoidMethod(g_proxy, g_prepared, jint(width), jint(height));
        reportJavaFailure("prepared");
    };
    events.playingInfo = [](bool playing, int positionMs, int durationMs) {
        g_env->CallStaticVoidMethod(g_proxy, g_playingInfo, jboolean(playing ? JNI_TRUE : JNI_FALSE), jint(positionMs),
                                    jint(durationMs));
        reportJavaFailure("playing");
    };
    events.complete = [] {
        g_env->CallStaticVoidMethod(g_proxy, g_complete);
        reportJavaFailure("complete");
    };
    events.error = [](const std::string& why) {
        jstring text = g_env->NewStringUTF(why.c_str());
        g_env->CallStaticVoidMethod(g_proxy, g_error, text);
        // A report made outside a call from Java has no returning native to free its local
        // references, so they would pile up in the VM.
        if (text) g_env->DeleteLocalRef(text);
        reportJavaFailure("error");
    };
    return events;
}

}  // namespace

bool registerMovieNatives(JNIEnv* env, DesktopMoviePlayer* player, std::string& error) {
    jclass cls = env->FindClass(kClass);
    jclass proxy = cls ? env->FindClass(kProxyClass) : nullptr;
    if (!cls || !proxy) {
        // A failed FindClass leaves an exception pending, which has to go before the next JNI
        // call.
        env->ExceptionClear();
        if (cls) env->DeleteLocalRef(cls);
        // The reference may already be deleted here; the pointer is only tested for null, to tell
        // which of the two lookups failed.
        error = std::string("the host classes have no ") + (cls ? kProxyClass : kClass);
        return false;
    }
    // Names and signatures must match the Java declarations exactly, or RegisterNatives fails.
    // "(I)V" takes one int and returns nothing, so its function here has a single jint after the
    // class.
    const JNINativeMethod methods[] = {
        {const_cast<char*>("nativeStart"), const_cast<char*>("()V"), reinterpret_cast<void*>(&start)},
        {const_cast<char*>("nativeEnd"), const_cast<char*>("()V"), reinterpret_cast<void*>(&end)},
        {const_cast<char*>("nativeSetViewMode"), const_cast<char*>("(I)V"), reinterpret_cast<void*>(&setViewMode)},
        {const_cast<char*>("nativeLoad"), const_cast<char*>("(Ljava/lang/String;)V"), reinterpret_cast<void*>(&load)},
        {const_cast<char*>("nativePlay"), const_cast<char*>("()V"), reinterpret_cast<void*>(&play)},
        {const_cast<char*>("nativePause"), const_cast<char*>("()V"), reinterpret_cast<void*>(&pause)},
        {const_cast<char*>("nativeSeek"), const_cast<char*>("(I)V"), reinterpret_cast<void*>(&seek)},
    };
    // The report methods first: once the class is live the app may load.
    g_prepared = env->GetStaticMethodID(proxy, "reportPrepared", "(II)V");
    // Each lookup runs only if the one before it succeeded, since a failed one leaves an exception
    // pending. A non-null g_error therefore means that all four were found.
    g_playingInfo = g_prepared ? env->GetStaticMethodID(proxy, "reportPlayingInfo", "(ZII)V") : nullptr;
    g_complete = g_playingInfo ? env->GetStaticMethodID(proxy, "reportComplete", "()V") : nullptr;
    g_error = g_complete ? env->GetStaticMethodID(proxy, "reportError", "(Ljava/lang/String;)V") : nullptr;
    if (!g_error) env->ExceptionClear();
    const bool ok = g_error && bindLiveNatives(env, cls, methods, sizeof methods / sizeof methods[0]);
    if (!ok) {
        error = std::string("cannot bind the natives of ") + kClass;
    } else {
        // Set before setEvents, so that no report can fire with a null environment or class.
        g_env = env;
        g_proxy = static_cast<jclass>(env->NewGlobalRef(proxy));
        g_player = player;
        player->setEvents(javaEvents());
    }
    env->DeleteLocalRef(proxy);
    env->DeleteLocalRef(cls);
    return ok;
}

}  // namespace host
