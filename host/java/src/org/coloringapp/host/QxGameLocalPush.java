// Local notifications: the desktop keeps and logs them; nothing is shown.
package org.coloringapp.host;

import java.util.LinkedHashMap;
import java.util.Map;

public final class QxGameLocalPush {
    private static final Map<String, String> scheduled = new LinkedHashMap<>();

    private QxGameLocalPush() {}

    public static synchronized void addLocalPush(String identifier, String fireTime, String message, int number,
                                                 String extra) {
        scheduled.put(identifier, fireTime + " " + message);
        HostRuntime.log("QxGameLocalPush", "scheduled " + identifier + " at " + fireTime + ": " + message);
    }

    public static synchronized void removeLocalPush(String identifier) { scheduled.remove(identifier); }

    public static synchronized void removeAllLocalPushes() { scheduled.clear(); }

    public static synchronized int count() { return scheduled.size(); }
}
