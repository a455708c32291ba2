// Message boxes: the desktop prints each box and keeps it open until an
// answer comes (answer(), which the runner's script reaches); the result
// goes back through the per-frame pump.
package org.coloringapp.host;

import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.List;

public final class QxGameMsgBox {
    private static final List<String> buttons = new ArrayList<>();
    private static final ArrayDeque<int[]> open = new ArrayDeque<>();  // {seqId, input ? 1 : 0}

    private QxGameMsgBox() {}

    public static synchronized void reset() { buttons.clear(); }

    public static synchronized void addBtn(String text) { buttons.add(text); }

    public static synchronized void showMsgBox(String title, String message, int seqId, int msgId) {
        show(title, message, seqId, msgId, false);
    }

    public static synchronized void showMsgInputBox(String title, String message, int seqId, int msgId) {
        show(title, message, seqId, msgId, true);
    }

    // Answers the oldest open box with the 0-based button (and the text of
    // an input box). False when no box is open.
    public static synchronized boolean answer(int button, String text) {
        int[] box = open.poll();
        if (box == null) return false;
        final int seqId = box[0];
        if (box[1] == 1) {
            final String value = text == null ? "" : text;
            HostRuntime.post(() -> onQxGameMsgInputBoxResult(seqId, button, value));
        } else {
            HostRuntime.post(() -> onQxGameMsgBoxResult(seqId, button));
        }
        return true;
    }

    public static synchronized int openBoxes() { return open.size(); }

    private static void show(String title, String message, int seqId, int msgId, boolean input) {
        HostRuntime.log("QxGameMsgBox", "box " + msgId + " \"" + title + "\": " + message + " " + buttons
                        + (input ? " (with a text field)" : ""));
        open.add(new int[] {seqId, input ? 1 : 0});
    }

    public static native void onQxGameMsgBoxResult(int seqId, int button);
    public static native void onQxGameMsgInputBoxResult(int seqId, int button, String text);
}
