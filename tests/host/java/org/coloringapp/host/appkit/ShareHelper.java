// Recording double of the host class ShareHelper: every call is kept in order
// with its arguments; answers and failures come from the test.
package org.coloringapp.host.appkit;

import org.coloringapp.hosttest.Recorder;

public final class ShareHelper {
    private ShareHelper() {}

    public static boolean checkShareTarget(int a0) {
        return Recorder.asBool(Recorder.call("ShareHelper.checkShareTarget", a0));
    }

    public static void shareImage(int a0, String a1, String a2) {
        Recorder.call("ShareHelper.shareImage", a0, a1, a2);
    }

    public static native void nativeOnShareImageResult(int a0);
}
