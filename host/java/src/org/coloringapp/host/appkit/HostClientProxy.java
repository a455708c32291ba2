// Keyed messages between the app and the desktop host: a toast is printed
// and kept; the start-up permission check is answered "SUCCESS_ALL" when
// the run refuses nothing; the rest is logged. Permission requests of the
// engine are granted unless the run refuses their kind, and answered in the
// next frame.
//
// A refusal at the start-up check is answered with what was refused
// ("DENIED:camera"), and the host's own box says so; its answer settles the
// check with "SUCCESS_ALL", since every permission the run can refuse is
// one the app asks for again where it needs it and copes without (the
// camera scene's box, the album's save), so the child is never left on the
// cover without a word.
package org.coloringapp.host.appkit;

import java.util.ArrayList;
import java.util.List;
import org.coloringapp.host.HostRuntime;
import org.coloringapp.host.QxGameMsgBox;

public final class HostClientProxy {
    private static final List<String> toasts = new ArrayList<>();

    private HostClientProxy() {}

    public static void onMessageFromClient(String key, String value) {
        String k = key == null ? "" : key.toLowerCase(java.util.Locale.ROOT);
        if (k.equals("toast")) {
            synchronized (toasts) {
                toasts.add(value);
            }
            System.out.println("toast: " + value);
        } else if (k.equals("check_permission")) {
            checkPermissions();
        } else {
            HostRuntime.log("HostClientProxy", "message " + key + " " + value);
        }
    }

    static final String SUCCESS = "SUCCESS_ALL";
    static final String BOX_TITLE = "Permissions";
    static final String BOX_BUTTON = "OK";

    private static void checkPermissions() {
        final String refused = refusedNames();
        if (refused.isEmpty()) {
            HostRuntime.post(() -> nativeSendMessageToClient("check_permission", SUCCESS));
            return;
        }
        HostRuntime.log("HostClientProxy", "check_permission: refused " + refused);
        HostRuntime.post(() -> nativeSendMessageToClient("check_permission", "DENIED:" + refused));
        QxGameMsgBox.showHostBox(BOX_TITLE,
                "Tintwick may not use: " + refused.replace(",", ", ")
                        + ". You can colour all the same; what needs it will ask again.",
                BOX_BUTTON, () -> nativeSendMessageToClient("check_permission", SUCCESS));
    }

    // The kinds the run refuses, by name, in kind order.
    private static String refusedNames() {
        StringBuilder names = new StringBuilder();
        for (int kind : HostRuntime.deniedPermissionKinds()) {
            if (names.length() > 0) names.append(',');
            names.append(kind == 1 ? "camera" : kind == 3 ? "storage" : "permission " + kind);
        }
        return names.toString();
    }

    public static boolean requestPermission(int id, int kind, String permission, String title, String message) {
        final boolean granted = !HostRuntime.isPermissionDenied(kind);
        HostRuntime.log("HostClientProxy", "permission " + kind + " (" + permission + ") "
                + (granted ? "granted" : "refused"));
        // A refusal by the run stands: the host would not ask again.
        HostRuntime.post(() -> nativeOnRequestPermissionResult(id, granted, !granted));
        return true;
    }

    public static List<String> toasts() {
        synchronized (toasts) {
            return new ArrayList<>(toasts);
        }
    }

    public static native void nativeSendMessageToClient(String key, String value);
    public static native void nativeOnRequestPermissionResult(int id, boolean granted, boolean permanently);
}
