// Clock, version and device facts from the running system. Time texts are
// 14 digits, year to second, in local time.
package org.coloringapp.host;

import java.time.Duration;
import java.time.Instant;
import java.time.LocalDateTime;
import java.time.ZoneId;
import java.time.format.DateTimeFormatter;
import java.time.format.DateTimeParseException;
import java.util.Locale;
import java.util.TimeZone;
import java.util.UUID;

public final class QxGameUtils {
    private static final DateTimeFormatter TIME_TEXT = DateTimeFormatter.ofPattern("yyyyMMddHHmmss");

    private QxGameUtils() {}

    public static double timeFrom1970() { return HostRuntime.clockSeconds(); }

    public static String getAppVersion() { return HostRuntime.appVersion(); }

    public static String getLocalTimeWithDelta(int seconds) {
        return LocalDateTime.now().plusSeconds(seconds).format(TIME_TEXT);
    }

    public static String getTimeWithDelta(String time, int seconds) {
        LocalDateTime t = parse(time);
        return t == null ? "" : t.plusSeconds(seconds).format(TIME_TEXT);
    }

    public static int getElapsedTimeInSec(String from, String to) {
        LocalDateTime a = parse(from), b = parse(to);
        return a == null || b == null ? 0 : (int) Duration.between(a, b).getSeconds();
    }

    public static String convertTimeFrom1970Time(double seconds) {
        return LocalDateTime.ofInstant(Instant.ofEpochMilli((long) (seconds * 1000)), ZoneId.systemDefault())
            .format(TIME_TEXT);
    }

    public static int getTimeZoneOffsetInSec() {
        return TimeZone.getDefault().getOffset(System.currentTimeMillis()) / 1000;
    }

    // 1: a network is there (the desktop always counts as connected).
    public static int getNetworkState() { return 1; }

    public static void terminateApp() { HostRuntime.log("QxGameUtils", "terminateApp (left to the runner)"); }

    public static boolean sendCSEmail(String to, String subject, String body, boolean attachLog) {
        HostRuntime.log("QxGameUtils", "sendCSEmail to " + to + ": " + subject + " (not sent on the desktop)");
        return false;
    }

    public static String getDevice() { return System.getProperty("os.name") + " " + System.getProperty("os.arch"); }

    public static String getOSVersion() { return System.getProperty("os.version"); }

    public static String getUniqueDeviceId() {
        String id = QxGameProperty.getString("host_device_id", "");
        if (id.isEmpty()) {
            id = UUID.randomUUID().toString();
            QxGameProperty.setString("host_device_id", id);
        }
        return id;
    }

    public static String getCountryCode() { return Locale.getDefault().getCountry(); }

    // A child's app opens no browser by itself: the address is only logged.
    public static void openWebPage(String url) { HostRuntime.log("QxGameUtils", "openWebPage " + url); }

    public static boolean getIsTVMode() { return false; }

    private static LocalDateTime parse(String time) {
        try {
            return time == null ? null : LocalDateTime.parse(time, TIME_TEXT);
        } catch (DateTimeParseException e) {
            return null;
        }
    }
}
