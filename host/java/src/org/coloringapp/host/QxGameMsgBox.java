// Message boxes: the desktop prints each box and keeps it open until an
// answer comes (answer(): from the runner's dialog in a window, from the
// script in scripted runs); the result goes back through the per-frame pump.
package org.coloringapp.host;

import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.List;

public final class QxGameMsgBox {
    private static final List<String> buttons = new ArrayList<>();
    private static final ArrayDeque<Box> open = new ArrayDeque<>();

    private static final class Box {
        final int seqId;
        final boolean input;
        final String[] texts;  // title, message, then the buttons
        final Runnable hostAnswer;  // the host's own box: what its answer does

        Box(int seqId, boolean input, String[] texts, Runnable hostAnswer) {
            this.seqId = seqId;
            this.input = input;
            this.texts = texts;
            this.hostAnswer = hostAnswer;
        }
    }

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
        Box box = open.poll();
        if (box == null) return false;
        if (box.hostAnswer != null) {
            HostRuntime.post(box.hostAnswer);
            return true;
        }
        final int seqId = box.seqId;
        if (box.input) {
            final String value = text == null ? "" : text;
            HostRuntime.post(() -> onQxGameMsgInputBoxResult(seqId, button, value));
        } else {
            HostRuntime.post(() -> onQxGameMsgBoxResult(seqId, button));
        }
        return true;
    }

    // A box of the host itself, with one button, queued with the app's boxes
    // (so a dialog or a script answers it the same way); its answer runs
    // `onAnswer` in the next frame instead of reaching the app.
    public static synchronized void showHostBox(String title, String message, String button, Runnable onAnswer) {
        HostRuntime.log("QxGameMsgBox", "host box \"" + title + "\": " + message + " [" + button + "]");
        open.add(new Box(0, false, new String[] {title, message, button}, onAnswer));
    }

    public static synchronized int openBoxes() { return open.size(); }

    // The oldest open box for a dialog: title, message, then the button
    // texts; null when none is open.
    public static synchronized String[] oldestOpenBox() {
        Box box = open.peek();
        return box == null ? null : box.texts.clone();
    }

    private static void show(String title, String message, int seqId, int msgId, boolean input) {
        HostRuntime.log("QxGameMsgBox", "box " + msgId + " \"" + title + "\": " + message + " " + buttons
                        + (input ? " (with a text field)" : ""));
        String[] texts = new String[buttons.size() + 2];
        texts[0] = title == null ? "" : title;
        texts[1] = message == null ? "" : message;
        for (int i = 0; i < buttons.size(); ++i) texts[i + 2] = buttons.get(i) == null ? "" : buttons.get(i);
        open.add(new Box(seqId, input, texts, null));
    }

    public static native void onQxGameMsgBoxResult(int seqId, int button);
    public static native void onQxGameMsgInputBoxResult(int seqId, int button, String text);
}
