// Recording double of the host class QxGamePush: every call is kept in order
// with its arguments; answers and failures come from the test.
package org.coloringapp.host;

import org.coloringapp.hosttest.Recorder;

public final class QxGamePush {
    private QxGamePush() {}

    public static void setBadgeCnt(int a0) {
        Recorder.call("QxGamePush.setBadgeCnt", a0);
    }

    public static void registerPush() {
        Recorder.call("QxGamePush.registerPush");
    }

    public static void unregisterPush() {
        Recorder.call("QxGamePush.unregisterPush");
    }
}
