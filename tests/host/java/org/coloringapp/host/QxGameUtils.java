// Recording double of the host class QxGameUtils: every call is kept in order
// with its arguments; answers and failures come from the test.
package org.coloringapp.host;

import org.coloringapp.hosttest.Recorder;

public final class QxGameUtils {
    private QxGameUtils() {}

    public static double timeFrom1970() {
        return Recorder.asDouble(Recorder.call("QxGameUtils.timeFrom1970"));
    }

    public static String getAppVersion() {
        return Recorder.asString(Recorder.call("QxGameUtils.getAppVersion"));
    }

    public static String getLocalTimeWithDelta(int a0) {
        return Recorder.asString(Recorder.call("QxGameUtils.getLocalTimeWithDelta", a0));
    }

    public static String getTimeWithDelta(String a0, int a1) {
        return Recorder.asString(Recorder.call("QxGameUtils.getTimeWithDelta", a0, a1));
    }

    public static int getElapsedTimeInSec(String a0, String a1) {
        return Recorder.asInt(Recorder.call("QxGameUtils.getElapsedTimeInSec", a0, a1));
    }

    public static String convertTimeFrom1970Time(double a0) {
        return Recorder.asString(Recorder.call("QxGameUtils.convertTimeFrom1970Time", a0));
    }

    public static int getTimeZoneOffsetInSec() {
        return Recorder.asInt(Recorder.call("QxGameUtils.getTimeZoneOffsetInSec"));
    }

    public static int getNetworkState() {
        return Recorder.asInt(Recorder.call("QxGameUtils.getNetworkState"));
    }

    public static void terminateApp() {
        Recorder.call("QxGameUtils.terminateApp");
    }

    public static boolean sendCSEmail(String a0, String a1, String a2, boolean a3) {
        return Recorder.asBool(Recorder.call("QxGameUtils.sendCSEmail", a0, a1, a2, a3));
    }

    public static String getDevice() {
        return Recorder.asString(Recorder.call("QxGameUtils.getDevice"));
    }

    public static String getOSVersion() {
        return Recorder.asString(Recorder.call("QxGameUtils.getOSVersion"));
    }

    public static String getUniqueDeviceId() {
        return Recorder.asString(Recorder.call("QxGameUtils.getUniqueDeviceId"));
    }

    public static String getCountryCode() {
        return Recorder.asString(Recorder.call("QxGameUtils.getCountryCode"));
    }

    public static void openWebPage(String a0) {
        Recorder.call("QxGameUtils.openWebPage", a0);
    }

    public static boolean getIsTVMode() {
        return Recorder.asBool(Recorder.call("QxGameUtils.getIsTVMode"));
    }
}
