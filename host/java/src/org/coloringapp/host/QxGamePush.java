// Remote push: there is no push service on the desktop; requests are logged.
package org.coloringapp.host;

public final class QxGamePush {
    private QxGamePush() {}

    public static void setBadgeCnt(int count) { HostRuntime.log("QxGamePush", "badge " + count); }

    public static void registerPush() { HostRuntime.log("QxGamePush", "registerPush"); }

    public static void unregisterPush() { HostRuntime.log("QxGamePush", "unregisterPush"); }
}
