// The GL renderer's side of the library: a device's renderer calls
// nativeInit once its drawing surface exists and again whenever it had to
// make a new GL context. The desktop runner calls it the same way, through
// this class, on its GL thread.
package org.coloringapp.host;

public final class ColoringRenderer {
    private ColoringRenderer() {}

    public static native void nativeInit(int width, int height, String envJson);

    // What the runner calls: the surface exists (again).
    public static void surfaceCreated(int width, int height, String envJson) {
        nativeInit(width, height, envJson);
    }
}
