// The property store: a properties file in the data directory. Every change
// is written to a temporary file in the same folder, flushed to disk and
// renamed over the old file, so a crash never leaves half a file; a file
// that cannot be read is set aside and the store starts empty.
package org.coloringapp.host;

import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;
import java.util.Properties;

public final class QxGameProperty {
    static final String FILE_NAME = "host.properties";
    private static Properties values;
    private static Path loadedFrom;

    private QxGameProperty() {}

    public static synchronized void setBool(String key, boolean value) { put(key, Boolean.toString(value)); }
    public static synchronized void setString(String key, String value) { put(key, value == null ? "" : value); }
    public static synchronized void setInt(String key, int value) { put(key, Integer.toString(value)); }
    public static synchronized void setDouble(String key, double value) { put(key, Double.toString(value)); }

    public static synchronized boolean getBool(String key, boolean fallback) {
        String v = get(key);
        if ("true".equals(v)) return true;
        if ("false".equals(v)) return false;
        return fallback;
    }

    public static synchronized String getString(String key, String fallback) {
        String v = get(key);
        return v != null ? v : fallback;
    }

    public static synchronized int getInt(String key, int fallback) {
        String v = get(key);
        try {
            return v != null ? Integer.parseInt(v) : fallback;
        } catch (NumberFormatException e) {
            return fallback;
        }
    }

    public static synchronized double getDouble(String key, double fallback) {
        String v = get(key);
        try {
            return v != null ? Double.parseDouble(v) : fallback;
        } catch (NumberFormatException e) {
            return fallback;
        }
    }

    private static Path file() { return Paths.get(HostRuntime.dataDir(), FILE_NAME); }

    private static Properties store() {
        Path path = file();
        if (values != null && path.equals(loadedFrom)) return values;
        values = new Properties();
        loadedFrom = path;
        if (!Files.exists(path)) return values;
        try (InputStream in = new FileInputStream(path.toFile())) {
            Properties read = new Properties();
            read.load(new java.io.InputStreamReader(in, StandardCharsets.UTF_8));
            values = read;
        } catch (IOException | IllegalArgumentException e) {
            HostRuntime.log("QxGameProperty", "cannot read " + path + " (" + e.getMessage() + "); starting empty");
            try {
                Files.move(path, path.resolveSibling(FILE_NAME + ".corrupt"), StandardCopyOption.REPLACE_EXISTING);
            } catch (IOException ignored) {
                // The next save replaces it anyway.
            }
        }
        return values;
    }

    private static String get(String key) { return key == null ? null : store().getProperty(key); }

    private static void put(String key, String value) {
        if (key == null) return;
        store().setProperty(key, value);
        save();
    }

    private static void save() {
        Path path = file();
        Path temp = path.resolveSibling(FILE_NAME + ".tmp");
        try {
            Files.createDirectories(path.getParent());
            try (FileOutputStream out = new FileOutputStream(temp.toFile())) {
                java.io.Writer writer = new java.io.OutputStreamWriter(out, StandardCharsets.UTF_8);
                values.store(writer, "coloring host properties");
                writer.flush();
                out.getFD().sync();
            }
            Files.move(temp, path, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
        } catch (IOException e) {
            HostRuntime.log("QxGameProperty", "cannot save " + path + ": " + e.getMessage());
        }
    }
}
