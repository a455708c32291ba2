// A local patcher: the configuration document is "config.json" of the patch
// directory and a remote file is the file of the same name there. A run
// asks the app which files it wants, reports progress per file and then
// completion, all through the per-frame pump.
package org.coloringapp.host;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

public final class QxGamePatcher {
    static final String CONFIG_FILE = "config.json";
    static final String EMPTY_CONFIG = "{\"config\":[]}";
    private static final Pattern QUOTED = Pattern.compile("\"((?:[^\"\\\\]|\\\\.)*)\"");

    private QxGamePatcher() {}

    public static void initPatcher(String cmsId, String marketId) {
        HostRuntime.log("QxGamePatcher", "patch run for " + cmsId + " / " + marketId);
        final String config = getListConfig();
        HostRuntime.post(() -> {
            String wanted = onCheckToBeUpdatedFile(config);
            List<String> urls = quotedTexts(wanted);
            int total = urls.size();
            for (int done = 1; done <= total; ++done) {
                final int d = done;
                HostRuntime.post(() -> onNotiDownloadStatus(d, total));
            }
            HostRuntime.post(QxGamePatcher::onPatchComplete);
        });
    }

    public static String getListConfig() {
        Path file = patchFile(CONFIG_FILE);
        if (file == null) return EMPTY_CONFIG;
        try {
            return new String(Files.readAllBytes(file), StandardCharsets.UTF_8);
        } catch (IOException e) {
            HostRuntime.log("QxGamePatcher", "cannot read " + file + ": " + e.getMessage());
            return EMPTY_CONFIG;
        }
    }

    // The local copy of a remote file, or "" when the patch has none.
    public static String getPatchFilePath(String url) {
        Path file = patchFile(baseName(url));
        return file == null ? "" : file.toString();
    }

    public static void showEvents() {}

    public static boolean isPatchFileExist(String url) { return !getPatchFilePath(url).isEmpty(); }

    public static String getTextDataFromUrl(String url) {
        String path = getPatchFilePath(url);
        if (path.isEmpty()) return "";
        try {
            return new String(Files.readAllBytes(Paths.get(path)), StandardCharsets.UTF_8);
        } catch (IOException e) {
            return "";
        }
    }

    public static String calcMD5(String path) {
        try {
            java.security.MessageDigest md5 = java.security.MessageDigest.getInstance("MD5");
            byte[] digest = md5.digest(Files.readAllBytes(Paths.get(path)));
            StringBuilder hex = new StringBuilder();
            for (byte b : digest) hex.append(String.format("%02x", b));
            return hex.toString();
        } catch (IOException | java.security.NoSuchAlgorithmException | RuntimeException e) {
            return "";
        }
    }

    public static void setStartWithoutVersionInfo(boolean value) {}

    // Only plain names inside the patch directory: a URL cannot reach
    // anything outside it.
    private static Path patchFile(String name) {
        String dir = HostRuntime.patchDir();
        if (dir.isEmpty() || name.isEmpty() || name.equals(".") || name.equals("..")) return null;
        Path file = Paths.get(dir, name);
        return Files.isRegularFile(file) ? file : null;
    }

    private static String baseName(String url) {
        if (url == null) return "";
        String s = url;
        int cut = s.indexOf('?');
        if (cut >= 0) s = s.substring(0, cut);
        int slash = Math.max(s.lastIndexOf('/'), s.lastIndexOf('\\'));
        return s.substring(slash + 1);
    }

    // The quoted texts of the answer that look like remote addresses.
    static List<String> quotedTexts(String json) {
        List<String> out = new ArrayList<>();
        if (json == null) return out;
        Matcher m = QUOTED.matcher(json);
        while (m.find()) {
            String s = m.group(1);
            if (s.startsWith("http://") || s.startsWith("https://")) out.add(s);
        }
        return out;
    }

    public static native String onCheckToBeUpdatedFile(String configJson);
    public static native void onEventPopupClosed(boolean closed);
    public static native void onPatchComplete();
    public static native void onNotiDownloadStatus(int done, int total);
    public static native void onFirstTimeAppInstall();
}
