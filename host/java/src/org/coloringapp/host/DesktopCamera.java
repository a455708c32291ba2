// The desktop runner's live camera, reached through native methods the
// runner registers when it starts (it then calls setLive). Without them (the
// host classes loaded by a test, say) the camera proxy falls back to its
// still picture.
package org.coloringapp.host;

public final class DesktopCamera {
    private static boolean live = false;

    private DesktopCamera() {}

    public static synchronized void setLive(boolean on) { live = on; }
    public static synchronized boolean isLive() { return live; }

    // The preview area as fractions of the screen from its top-left.
    public static native void nativeSetPreview(float x, float y, float width, float height);
    // False when the camera cannot be opened.
    public static native boolean nativeStart();
    public static native void nativeStop();
    // The next configured source; false when it cannot be opened.
    public static native boolean nativeSwitchFace();
    // Writes what the preview shows as a PNG file at path.
    public static native boolean nativeCapture(String path);
}
