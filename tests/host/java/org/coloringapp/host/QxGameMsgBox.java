// Recording double of the host class QxGameMsgBox: every call is kept in order
// with its arguments; answers and failures come from the test.
package org.coloringapp.host;

import org.coloringapp.hosttest.Recorder;

public final class QxGameMsgBox {
    private QxGameMsgBox() {}

    public static void reset() {
        Recorder.call("QxGameMsgBox.reset");
    }

    public static void addBtn(String a0) {
        Recorder.call("QxGameMsgBox.addBtn", a0);
    }

    public static void showMsgBox(String a0, String a1, int a2, int a3) {
        Recorder.call("QxGameMsgBox.showMsgBox", a0, a1, a2, a3);
    }

    public static void showMsgInputBox(String a0, String a1, int a2, int a3) {
        Recorder.call("QxGameMsgBox.showMsgInputBox", a0, a1, a2, a3);
    }

    public static native void onQxGameMsgBoxResult(int a0, int a1);
    public static native void onQxGameMsgInputBoxResult(int a0, int a1, String a2);
}
