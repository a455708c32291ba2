// Other apps: nothing is installed on the desktop, and launching a link or a
// store page only records it (a child's app opens no browser by itself).
package org.coloringapp.host;

import java.util.ArrayList;
import java.util.List;

public final class QxGameAppLaunch {
    private static final List<String> launched = new ArrayList<>();

    private QxGameAppLaunch() {}

    public static boolean isInstalled(String packageName, String urlScheme) { return false; }

    public static synchronized boolean runApp(String packageName, String urlScheme) {
        record("run " + packageName + " " + urlScheme);
        return true;
    }

    public static synchronized boolean installApp(String market, String appId, String extra1, String extra2) {
        record("store page " + market + " " + appId);
        return true;
    }

    public static String getProperPkgName(String packageName, String urlScheme) { return ""; }

    public static synchronized List<String> launched() { return new ArrayList<>(launched); }

    private static void record(String what) {
        launched.add(what);
        HostRuntime.log("QxGameAppLaunch", what);
    }
}
