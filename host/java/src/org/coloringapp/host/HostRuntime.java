// The desktop host's shared state: the folders and files the runner hands
// over, the queue of callbacks to the library and the per-frame pump that
// delivers them on the GL thread, as a device's host does.
package org.coloringapp.host;

import java.io.File;
import java.util.ArrayDeque;
import java.util.HashSet;
import java.util.Set;

public final class HostRuntime {
    private static final ArrayDeque<Runnable> queue = new ArrayDeque<>();
    private static String dataDir = ".";
    private static String photoFile = "";
    private static String patchDir = "";
    private static String shareDir = "";
    private static String picturesDir = "";
    private static String appVersion = "1.0.0";
    private static final Set<Integer> deniedPermissions = new HashSet<>();

    private HostRuntime() {}

    // Loads the library from a class of the host's own class loader, so the
    // native methods of the host classes bind to it; its JNI_OnLoad runs.
    public static void loadLibrary(String path) { System.load(path); }

    // Folders and files of this run; an empty text leaves a feature off.
    public static synchronized void configure(String data, String photo, String patch, String share, String pictures,
                                              String version) {
        dataDir = data.isEmpty() ? "." : data;
        photoFile = photo;
        patchDir = patch;
        shareDir = share;
        picturesDir = pictures.isEmpty() ? new File(dataDir, "Pictures").getPath() : pictures;
        if (!version.isEmpty()) appVersion = version;
    }

    // The permission kinds this run refuses (the runner's --deny); every
    // other kind is granted.
    public static synchronized void denyPermissions(int[] kinds) {
        deniedPermissions.clear();
        for (int kind : kinds) deniedPermissions.add(kind);
    }

    public static synchronized boolean isPermissionDenied(int kind) { return deniedPermissions.contains(kind); }

    // The refused kinds, ascending.
    public static synchronized int[] deniedPermissionKinds() {
        return deniedPermissions.stream().mapToInt(Integer::intValue).sorted().toArray();
    }

    public static synchronized String dataDir() { return dataDir; }
    public static synchronized String photoFile() { return photoFile; }
    public static synchronized String patchDir() { return patchDir; }
    public static synchronized String shareDir() { return shareDir; }
    public static synchronized String picturesDir() { return picturesDir; }
    public static synchronized String appVersion() { return appVersion; }

    // Queues a callback to the library; any thread.
    public static void post(Runnable callback) {
        synchronized (queue) {
            queue.add(callback);
        }
    }

    // Delivers the callbacks queued before this frame; the runner calls it
    // once per frame on the GL thread. A callback queued while delivering
    // waits for the next frame. Returns how many were delivered.
    public static int pump() {
        int count;
        synchronized (queue) {
            count = queue.size();
        }
        for (int i = 0; i < count; ++i) {
            Runnable next;
            synchronized (queue) {
                next = queue.poll();
            }
            if (next == null) break;
            try {
                next.run();
            } catch (RuntimeException | LinkageError e) {
                log("HostRuntime", "callback failed: " + e);
            }
        }
        return count;
    }

    // The clock the host reports: the system's, or the seconds the runner
    // set for a run at a fixed step.
    private static double fixedClock = Double.NaN;

    public static synchronized void setClock(double secondsSince1970) { fixedClock = secondsSince1970; }

    public static synchronized double clockSeconds() {
        return Double.isNaN(fixedClock) ? System.currentTimeMillis() / 1000.0 : fixedClock;
    }

    // An interactive desktop run keeps the terminal for warnings and errors.
    private static final boolean QUIET = "quiet".equals(System.getenv("COLORING_LOG"));

    public static void log(String tag, String message) {
        if (!QUIET) System.err.println("D/" + tag + ": " + message);
    }
}
