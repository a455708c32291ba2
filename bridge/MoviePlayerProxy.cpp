// MoviePlayerProxy: the calls to the Java class and its callbacks.
#include "bridge/MoviePlayerProxy.h"

#include "bridge/BridgeClass.h"

// Sends playback commands to static methods of the host's Java class and passes what that class
// reports back to a single handler. Commands return nothing, so a missing method or a Java
// exception shows only in the log. Results arrive separately through the exported callbacks, which
// look up the handler on the shared instance and do nothing when none is set.
BRIDGE_CLASS(MoviePlayerProxy, bridge::kAppkitPackage)

namespace {
// Read afresh for each callback, so a change made with setHandler counts from the next callback
// on. The pointer is not owned: a handler must be unset before it is destroyed.
MoviePlayerProxyHandler* handler() { return MoviePlayerProxy::sharedInstance()->handler(); }
}  // namespace

void MoviePlayerProxy::startMoviePlayer() { bridge::callStaticVoid(javaClass(), "startMoviePlayer", "()V"); }
void MoviePlayerProxy::endMoviePlayer() { bridge::callStaticVoid(javaClass(), "endMoviePlayer", "()V"); }
// A null path reaches Java as a null reference, not as an empty string.
void MoviePlayerProxy::loadMovie(const char* path) {
    bridge::callStaticVoid(javaClass(), "loadMovie", "(Ljava/lang/String;)V", path);
}
void MoviePlayerProxy::loadMovieNPK(const char* first, const char* second, const char* third) {
    // The signature needs one String entry for each text passed. Arguments travel as untyped
    // jvalue entries, so the compiler does not notice when the two disagree.
    bridge::callStaticVoid(javaClass(), "loadMovieNPK", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                           first, second, third);
}
void MoviePlayerProxy::play() { bridge::callStaticVoid(javaClass(), "play", "()V"); }
void MoviePlayerProxy::pause() { bridge::callStaticVoid(javaClass(), "pause", "()V"); }
void MoviePlayerProxy::seek(int position) { bridge::callStaticVoid(javaClass(), "seek", "(I)V", position); }
void MoviePlayerProxy::setViewMode(int mode) { bridge::callStaticVoid(javaClass(), "setViewMode", "(I)V", mode); }

// Callbacks of the Java class, on the GL thread.
BRIDGE_JNI_EXPORT void JNICALL BRIDGE_JNI_APPKIT(MoviePlayerProxy, nativeNotifyOnPrepareComplete)(JNIEnv*, jclass,
                                                                                                 jboolean ok,
                                                                                                 jint first,
                                                                                                 jint second) {
    // The jboolean becomes a bool by comparison with JNI_FALSE, so a nonzero byte other than 1
    // still counts as true.
    if (MoviePlayerProxyHandler* h = handler()) h->onMoviePlayerPrepared(ok != JNI_FALSE, first, second);
}

BRIDGE_JNI_EXPORT void JNICALL BRIDGE_JNI_APPKIT(MoviePlayerProxy, nativeNotifyOnPlayingInfo)(JNIEnv*, jclass,
                                                                                             jboolean playing,
                                                                                             jint first,
                                                                                             jint second) {
    if (MoviePlayerProxyHandler* h = handler()) h->onMoviePlayerPlayingInfo(playing != JNI_FALSE, first, second);
}

BRIDGE_JNI_EXPORT void JNICALL BRIDGE_JNI_APPKIT(MoviePlayerProxy, nativeNotifyOnMoviePlayerComplete)(JNIEnv*,
                                                                                                     jclass) {
    if (MoviePlayerProxyHandler* h = handler()) h->onMoviePlayerComplete();
}

BRIDGE_JNI_EXPORT void JNICALL BRIDGE_JNI_APPKIT(MoviePlayerProxy, nativeNotifyOnMoviePlayerError)(JNIEnv*, jclass) {
    if (MoviePlayerProxyHandler* h = handler()) h->onMoviePlayerError();
}

// Hands the bytes of a Java array to the handler without keeping them. The handler is looked up
// first, so with none set the array is never touched.
BRIDGE_JNI_EXPORT void JNICALL BRIDGE_JNI_APPKIT(MoviePlayerProxy, nativeNotifyOnScreenShotReceived)(JNIEnv* env,
                                                                                                    jclass,
                                                                                                    jbyteArray bytes) {
    MoviePlayerProxyHandler* h = handler();
    if (!h) return;
    if (!bytes) {
        // A null array is still reported, as a null pointer with length 0, so the handler must
        // check before it reads.
        h->onScreenShotReceived(nullptr, 0);
        return;
    }
    jsize length = env->GetArrayLength(bytes);
    jbyte* elements = env->GetByteArrayElements(bytes, nullptr);
    // Null here means the VM could not provide the elements. The pending exception is cleared,
    // since it would otherwise be thrown in the Java caller once this function returns, and the
    // handler hears nothing.
    if (!elements) {
        bridge::clearJavaException(env, "MoviePlayerProxy");
        return;
    }
    h->onScreenShotReceived(elements, length);
    // Each successful GetByteArrayElements needs this release, or the copy or pin it made stays
    // behind.
    env->ReleaseByteArrayElements(bytes, elements, 0);  // copy back what the handler changed
}
