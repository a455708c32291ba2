// The desktop runner's movie player, reached through native methods the
// runner registers when it starts (it then calls setLive). Without them (the
// host classes loaded by a test, say) the movie player proxy reports a
// loaded movie as finished at once.
package org.coloringapp.host;

public final class DesktopMovie {
    private static boolean live = false;

    private DesktopMovie() {}

    public static synchronized void setLive(boolean on) { live = on; }
    public static synchronized boolean isLive() { return live; }

    public static native void nativeStart();
    // Stops and frees the movie.
    public static native void nativeEnd();
    public static native void nativeSetViewMode(int mode);
    // Reports prepared, or an error when the file cannot be played.
    public static native void nativeLoad(String path);
    public static native void nativePlay();
    public static native void nativePause();
    public static native void nativeSeek(int milliseconds);
}
