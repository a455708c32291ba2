// Recording double of the host class QxGameWebLog: every call is kept in order
// with its arguments; answers and failures come from the test.
package org.coloringapp.host;

import org.coloringapp.hosttest.Recorder;

public final class QxGameWebLog {
    private QxGameWebLog() {}

    public static void addLogArgs(String a0, String a1) {
        Recorder.call("QxGameWebLog.addLogArgs", a0, a1);
    }

    public static void sendLog(String a0) {
        Recorder.call("QxGameWebLog.sendLog", a0);
    }
}
