// Recording double of the host class HostClientProxy: every call is kept in order
// with its arguments; answers and failures come from the test.
package org.coloringapp.host.appkit;

import org.coloringapp.hosttest.Recorder;

public final class HostClientProxy {
    private HostClientProxy() {}

    public static void onMessageFromClient(String a0, String a1) {
        Recorder.call("HostClientProxy.onMessageFromClient", a0, a1);
    }

    public static boolean requestPermission(int a0, int a1, String a2, String a3, String a4) {
        return Recorder.asBool(Recorder.call("HostClientProxy.requestPermission", a0, a1, a2, a3, a4));
    }

    public static native void nativeSendMessageToClient(String a0, String a1);
    public static native void nativeOnRequestPermissionResult(int a0, boolean a1, boolean a2);
}
