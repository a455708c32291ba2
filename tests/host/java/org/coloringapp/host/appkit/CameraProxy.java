// Recording double of the host class CameraProxy: every call is kept in order
// with its arguments; answers and failures come from the test.
package org.coloringapp.host.appkit;

import org.coloringapp.hosttest.Recorder;

public final class CameraProxy {
    private CameraProxy() {}

    public static void initCamera(float a0, float a1, float a2, float a3, boolean a4) {
        Recorder.call("CameraProxy.initCamera", a0, a1, a2, a3, a4);
    }

    public static void startCamera() {
        Recorder.call("CameraProxy.startCamera");
    }

    public static void endCamera() {
        Recorder.call("CameraProxy.endCamera");
    }

    public static void switchFace() {
        Recorder.call("CameraProxy.switchFace");
    }

    public static void capture(String a0) {
        Recorder.call("CameraProxy.capture", a0);
    }

    public static void registerToPhotoAlbum(String a0, String a1) {
        Recorder.call("CameraProxy.registerToPhotoAlbum", a0, a1);
    }

    public static native void nativeNotifyOnCameraProxyState(int a0);
    public static native void nativeNotifyOnCameraProxyCaptureComplete(String a0, boolean a1, String a2);
    public static native void nativeNotifyOnCameraProxyRegisterPhotoAlbumComplete(String a0, int a1);
}
