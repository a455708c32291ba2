// Recording double of the host class QxGameAppLaunch: every call is kept in order
// with its arguments; answers and failures come from the test.
package org.coloringapp.host;

import org.coloringapp.hosttest.Recorder;

public final class QxGameAppLaunch {
    private QxGameAppLaunch() {}

    public static boolean isInstalled(String a0, String a1) {
        return Recorder.asBool(Recorder.call("QxGameAppLaunch.isInstalled", a0, a1));
    }

    public static boolean runApp(String a0, String a1) {
        return Recorder.asBool(Recorder.call("QxGameAppLaunch.runApp", a0, a1));
    }

    public static boolean installApp(String a0, String a1, String a2, String a3) {
        return Recorder.asBool(Recorder.call("QxGameAppLaunch.installApp", a0, a1, a2, a3));
    }

    public static String getProperPkgName(String a0, String a1) {
        return Recorder.asString(Recorder.call("QxGameAppLaunch.getProperPkgName", a0, a1));
    }
}
