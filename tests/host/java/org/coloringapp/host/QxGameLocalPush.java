// Recording double of the host class QxGameLocalPush: every call is kept in order
// with its arguments; answers and failures come from the test.
package org.coloringapp.host;

import org.coloringapp.hosttest.Recorder;

public final class QxGameLocalPush {
    private QxGameLocalPush() {}

    public static void addLocalPush(String a0, String a1, String a2, int a3, String a4) {
        Recorder.call("QxGameLocalPush.addLocalPush", a0, a1, a2, a3, a4);
    }

    public static void removeLocalPush(String a0) {
        Recorder.call("QxGameLocalPush.removeLocalPush", a0);
    }

    public static void removeAllLocalPushes() {
        Recorder.call("QxGameLocalPush.removeAllLocalPushes");
    }
}
