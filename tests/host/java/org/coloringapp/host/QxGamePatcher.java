// Recording double of the host class QxGamePatcher: every call is kept in order
// with its arguments; answers and failures come from the test.
package org.coloringapp.host;

import org.coloringapp.hosttest.Recorder;

public final class QxGamePatcher {
    private QxGamePatcher() {}

    public static void initPatcher(String a0, String a1) {
        Recorder.call("QxGamePatcher.initPatcher", a0, a1);
    }

    public static String getListConfig() {
        return Recorder.asString(Recorder.call("QxGamePatcher.getListConfig"));
    }

    public static String getPatchFilePath(String a0) {
        return Recorder.asString(Recorder.call("QxGamePatcher.getPatchFilePath", a0));
    }

    public static void showEvents() {
        Recorder.call("QxGamePatcher.showEvents");
    }

    public static boolean isPatchFileExist(String a0) {
        return Recorder.asBool(Recorder.call("QxGamePatcher.isPatchFileExist", a0));
    }

    public static String getTextDataFromUrl(String a0) {
        return Recorder.asString(Recorder.call("QxGamePatcher.getTextDataFromUrl", a0));
    }

    public static String calcMD5(String a0) {
        return Recorder.asString(Recorder.call("QxGamePatcher.calcMD5", a0));
    }

    public static void setStartWithoutVersionInfo(boolean a0) {
        Recorder.call("QxGamePatcher.setStartWithoutVersionInfo", a0);
    }

    public static native String onCheckToBeUpdatedFile(String a0);
    public static native void onEventPopupClosed(boolean a0);
    public static native void onPatchComplete();
    public static native void onNotiDownloadStatus(int a0, int a1);
    public static native void onFirstTimeAppInstall();
}
