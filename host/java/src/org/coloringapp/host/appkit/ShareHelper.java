// Sharing on the desktop: every target is available once a share folder is
// configured (none without one, so the app shows its not-installed text); a
// share writes the picture and the message there as "share-NNN-CODE.png"
// and ".txt", each atomically, numbered after what the folder already
// holds, then reports success (1; 0 when nothing could be written).
package org.coloringapp.host.appkit;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.DirectoryStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import org.coloringapp.host.AtomicFiles;
import org.coloringapp.host.HostRuntime;

public final class ShareHelper {
    private static final String[] CODES = {"fb", "tw", "ig", "ks", "gp", "sw"};
    private static final Pattern SHARED = Pattern.compile("share-(\\d+)-.*");
    private static int shares = 0;

    private ShareHelper() {}

    public static boolean checkShareTarget(int target) {
        return target >= 0 && target < CODES.length && !HostRuntime.shareDir().isEmpty();
    }

    public static synchronized void shareImage(int target, String imagePath, String message) {
        int result = 0;
        if (checkShareTarget(target)) {
            Path dir = Paths.get(HostRuntime.shareDir());
            Path text = null;
            try {
                byte[] picture = Files.readAllBytes(Paths.get(imagePath));
                Files.createDirectories(dir);
                shares = Math.max(shares, highestNumber(dir)) + 1;
                String base = String.format("share-%03d-%s", shares, CODES[target]);
                // The message first: whoever waits for the picture finds both.
                text = dir.resolve(base + ".txt");
                AtomicFiles.write(text, (message == null ? "" : message).getBytes(StandardCharsets.UTF_8));
                AtomicFiles.write(dir.resolve(base + ".png"), picture);
                result = 1;
            } catch (IOException | RuntimeException e) {
                HostRuntime.log("ShareHelper", "cannot share " + imagePath + ": " + e.getMessage());
                if (text != null) {
                    try {
                        Files.deleteIfExists(text);
                    } catch (IOException ignored) {
                        // the message alone stays; nothing else can be done
                    }
                }
            }
        }
        final int r = result;
        HostRuntime.post(() -> nativeOnShareImageResult(r));
    }

    // The highest NNN of the shares already in the folder (an earlier run's).
    private static int highestNumber(Path dir) throws IOException {
        int highest = 0;
        try (DirectoryStream<Path> entries = Files.newDirectoryStream(dir, "share-*")) {
            for (Path entry : entries) {
                Matcher m = SHARED.matcher(entry.getFileName().toString());
                if (m.matches() && m.group(1).length() < 9) highest = Math.max(highest, Integer.parseInt(m.group(1)));
            }
        }
        return highest;
    }

    public static native void nativeOnShareImageResult(int result);
}
