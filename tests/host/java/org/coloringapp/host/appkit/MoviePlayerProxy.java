// Recording double of the host class MoviePlayerProxy: every call is kept in order
// with its arguments; answers and failures come from the test.
package org.coloringapp.host.appkit;

import org.coloringapp.hosttest.Recorder;

public final class MoviePlayerProxy {
    private MoviePlayerProxy() {}

    public static void startMoviePlayer() {
        Recorder.call("MoviePlayerProxy.startMoviePlayer");
    }

    public static void endMoviePlayer() {
        Recorder.call("MoviePlayerProxy.endMoviePlayer");
    }

    public static void loadMovie(String a0) {
        Recorder.call("MoviePlayerProxy.loadMovie", a0);
    }

    public static void loadMovieNPK(String a0, String a1, String a2) {
        Recorder.call("MoviePlayerProxy.loadMovieNPK", a0, a1, a2);
    }

    public static void play() {
        Recorder.call("MoviePlayerProxy.play");
    }

    public static void pause() {
        Recorder.call("MoviePlayerProxy.pause");
    }

    public static void seek(int a0) {
        Recorder.call("MoviePlayerProxy.seek", a0);
    }

    public static void setViewMode(int a0) {
        Recorder.call("MoviePlayerProxy.setViewMode", a0);
    }

    public static native void nativeNotifyOnPrepareComplete(boolean a0, int a1, int a2);
    public static native void nativeNotifyOnPlayingInfo(boolean a0, int a1, int a2);
    public static native void nativeNotifyOnMoviePlayerComplete();
    public static native void nativeNotifyOnMoviePlayerError();
    public static native void nativeNotifyOnScreenShotReceived(byte[] a0);
}
