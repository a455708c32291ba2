// No movie playback on the desktop: a loaded movie reports that it was
// prepared and finished at once, so the app moves on to its cover.
package org.coloringapp.host.appkit;

import org.coloringapp.host.HostRuntime;

public final class MoviePlayerProxy {
    private MoviePlayerProxy() {}

    public static void startMoviePlayer() {}

    public static void endMoviePlayer() {}

    public static void loadMovie(String path) {
        HostRuntime.log("MoviePlayerProxy", "movie " + path + " (not played on the desktop)");
        HostRuntime.post(() -> nativeNotifyOnPrepareComplete(true, 0, 0));
        HostRuntime.post(MoviePlayerProxy::nativeNotifyOnMoviePlayerComplete);
    }

    public static void loadMovieNPK(String pack, String name, String key) { loadMovie(pack + ":" + name); }

    public static void play() {}

    public static void pause() {}

    public static void seek(int position) {}

    public static void setViewMode(int mode) {}

    public static native void nativeNotifyOnPrepareComplete(boolean ok, int first, int second);
    public static native void nativeNotifyOnPlayingInfo(boolean playing, int first, int second);
    public static native void nativeNotifyOnMoviePlayerComplete();
    public static native void nativeNotifyOnMoviePlayerError();
    public static native void nativeNotifyOnScreenShotReceived(byte[] bytes);
}
