// Analytics: one JSON line per event in "weblog.jsonl" of the data directory.
package org.coloringapp.host;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.nio.file.StandardOpenOption;
import java.util.LinkedHashMap;
import java.util.Map;

public final class QxGameWebLog {
    private static final Map<String, String> pending = new LinkedHashMap<>();

    private QxGameWebLog() {}

    public static synchronized void addLogArgs(String key, String value) { pending.put(key, value); }

    public static synchronized void sendLog(String event) {
        StringBuilder line = new StringBuilder("{\"event\":").append(quote(event)).append(",\"args\":{");
        boolean first = true;
        for (Map.Entry<String, String> e : pending.entrySet()) {
            if (!first) line.append(',');
            first = false;
            line.append(quote(e.getKey())).append(':').append(quote(e.getValue()));
        }
        line.append("}}\n");
        pending.clear();
        try {
            Files.write(Paths.get(HostRuntime.dataDir(), "weblog.jsonl"), line.toString().getBytes(StandardCharsets.UTF_8),
                        StandardOpenOption.CREATE, StandardOpenOption.APPEND);
        } catch (IOException e) {
            HostRuntime.log("QxGameWebLog", "cannot write the event " + event + ": " + e.getMessage());
        }
    }

    static String quote(String s) {
        if (s == null) return "null";
        StringBuilder out = new StringBuilder("\"");
        for (char c : s.toCharArray()) {
            if (c == '"' || c == '\\') out.append('\\').append(c);
            else if (c < 0x20) out.append(String.format("\\u%04x", (int) c));
            else out.append(c);
        }
        return out.append('"').toString();
    }
}
