// The desktop's movie player. In the runner it is real (DesktopMovie): the
// runner decodes the movie, shows it over the app's frame and plays its
// sound, and reports back through the report methods below, which queue
// each callback for the next frame's pump, as every host callback is
// delivered. Without the runner's player (host classes loaded on their
// own) a loaded movie reports that it was prepared and finished at once,
// so the app moves on to its cover.
package org.coloringapp.host.appkit;

import org.coloringapp.host.DesktopMovie;
import org.coloringapp.host.HostRuntime;

public final class MoviePlayerProxy {
    private MoviePlayerProxy() {}

    public static void startMoviePlayer() {
        if (DesktopMovie.isLive()) DesktopMovie.nativeStart();
    }

    public static void endMoviePlayer() {
        if (DesktopMovie.isLive()) DesktopMovie.nativeEnd();
    }

    public static void loadMovie(String path) {
        String movie = path == null ? "" : path;
        if (DesktopMovie.isLive()) {
            HostRuntime.log("MoviePlayerProxy", "movie " + movie);
            DesktopMovie.nativeLoad(movie);
            return;
        }
        HostRuntime.log("MoviePlayerProxy", "movie " + movie + " (not played without the runner)");
        HostRuntime.post(() -> nativeNotifyOnPrepareComplete(true, 0, 0));
        HostRuntime.post(MoviePlayerProxy::nativeNotifyOnMoviePlayerComplete);
    }

    public static void loadMovieNPK(String pack, String name, String key) { loadMovie(pack + ":" + name); }

    public static void play() {
        if (DesktopMovie.isLive()) DesktopMovie.nativePlay();
    }

    public static void pause() {
        if (DesktopMovie.isLive()) DesktopMovie.nativePause();
    }

    public static void seek(int position) {
        if (DesktopMovie.isLive()) DesktopMovie.nativeSeek(position);
    }

    public static void setViewMode(int mode) {
        if (DesktopMovie.isLive()) DesktopMovie.nativeSetViewMode(mode);
    }

    // The runner's player reports here, on the GL thread. Prepared carries
    // the picture's width and height; playing info whether it plays, the
    // position and the length in milliseconds.
    static void reportPrepared(int width, int height) {
        HostRuntime.post(() -> nativeNotifyOnPrepareComplete(true, width, height));
    }

    static void reportPlayingInfo(boolean playing, int positionMs, int durationMs) {
        HostRuntime.post(() -> nativeNotifyOnPlayingInfo(playing, positionMs, durationMs));
    }

    static void reportComplete() {
        HostRuntime.log("MoviePlayerProxy", "movie complete");
        HostRuntime.post(MoviePlayerProxy::nativeNotifyOnMoviePlayerComplete);
    }

    static void reportError(String why) {
        HostRuntime.log("MoviePlayerProxy", "movie error: " + why);
        HostRuntime.post(MoviePlayerProxy::nativeNotifyOnMoviePlayerError);
    }

    public static native void nativeNotifyOnPrepareComplete(boolean ok, int first, int second);
    public static native void nativeNotifyOnPlayingInfo(boolean playing, int first, int second);
    public static native void nativeNotifyOnMoviePlayerComplete();
    public static native void nativeNotifyOnMoviePlayerError();
    public static native void nativeNotifyOnScreenShotReceived(byte[] bytes);
}
