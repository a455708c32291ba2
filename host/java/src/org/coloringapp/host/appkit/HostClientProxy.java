// Keyed messages between the app and the desktop host: a toast is printed
// and kept; the start-up permission check is answered "SUCCESS_ALL"; the
// rest is logged. Permission requests of the engine are granted unless the
// run refuses their kind, and answered in the next frame.
package org.coloringapp.host.appkit;

import java.util.ArrayList;
import java.util.List;
import org.coloringapp.host.HostRuntime;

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
            HostRuntime.post(() -> nativeSendMessageToClient("check_permission", "SUCCESS_ALL"));
        } else {
            HostRuntime.log("HostClientProxy", "message " + key + " " + value);
        }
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
