// Sharing on the desktop: every target is available once a share folder is
// configured; a share copies the picture and writes the message there, then
// reports success (1; 0 when the copy failed).
package org.coloringapp.host.appkit;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;
import org.coloringapp.host.HostRuntime;

public final class ShareHelper {
    private static final String[] CODES = {"fb", "tw", "ig", "ks", "gp", "sw"};
    private static int shares = 0;

    private ShareHelper() {}

    public static boolean checkShareTarget(int target) {
        return target >= 0 && target < CODES.length && !HostRuntime.shareDir().isEmpty();
    }

    public static synchronized void shareImage(int target, String imagePath, String message) {
        int result = 0;
        if (checkShareTarget(target)) {
            String base = String.format("share-%03d-%s", ++shares, CODES[target]);
            Path dir = Paths.get(HostRuntime.shareDir());
            try {
                Files.createDirectories(dir);
                Files.copy(Paths.get(imagePath), dir.resolve(base + ".png"), StandardCopyOption.REPLACE_EXISTING);
                Files.write(dir.resolve(base + ".txt"), (message == null ? "" : message).getBytes(StandardCharsets.UTF_8));
                result = 1;
            } catch (IOException | RuntimeException e) {
                HostRuntime.log("ShareHelper", "cannot share " + imagePath + ": " + e.getMessage());
            }
        }
        final int r = result;
        HostRuntime.post(() -> nativeOnShareImageResult(r));
    }

    public static native void nativeOnShareImageResult(int result);
}
