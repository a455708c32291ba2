// Recording double of the host class QxGameProperty: every call is kept in order
// with its arguments; answers and failures come from the test.
package org.coloringapp.host;

import org.coloringapp.hosttest.Recorder;

public final class QxGameProperty {
    private QxGameProperty() {}

    public static void setBool(String a0, boolean a1) {
        Recorder.call("QxGameProperty.setBool", a0, a1);
    }

    public static void setString(String a0, String a1) {
        Recorder.call("QxGameProperty.setString", a0, a1);
    }

    public static void setInt(String a0, int a1) {
        Recorder.call("QxGameProperty.setInt", a0, a1);
    }

    public static void setDouble(String a0, double a1) {
        Recorder.call("QxGameProperty.setDouble", a0, a1);
    }

    public static boolean getBool(String a0, boolean a1) {
        return Recorder.asBool(Recorder.call("QxGameProperty.getBool", a0, a1));
    }

    public static String getString(String a0, String a1) {
        return Recorder.asString(Recorder.call("QxGameProperty.getString", a0, a1));
    }

    public static int getInt(String a0, int a1) {
        return Recorder.asInt(Recorder.call("QxGameProperty.getInt", a0, a1));
    }

    public static double getDouble(String a0, double a1) {
        return Recorder.asDouble(Recorder.call("QxGameProperty.getDouble", a0, a1));
    }
}
