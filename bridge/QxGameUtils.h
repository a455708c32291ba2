// Device and time utilities of the host: the clock (seconds since 1970),
// the app version, and helpers the app does not call.
#pragma once

#include <string>

// A stateless front for the QxGU functions declared below, which do the calls into Java. Calling
// either gives the same result; the methods only spare callers the conversion from std::string.
class QxGameUtils {
public:
    static QxGameUtils* sharedInstance();
    virtual ~QxGameUtils() = default;

    // Returns 0 when the call fails.
    double timeFrom1970();
    std::string getAppVersion();
    // Time texts: 14 digits, year to second, local time.
    std::string getLocalTimeWithDelta(int seconds);
    std::string getTimeWithDelta(const std::string& time, int seconds);
    // The result is an int, so it can span about 68 years. It is 0 for equal times and also when
    // the call fails.
    int getElapsedTimeInSec(const std::string& from, const std::string& to);
    std::string convertTimeFrom1970Time(double seconds);
    int getTimeZoneOffsetInSec();
    int getNetworkState();
    void terminateApp();
    // False also covers a call that failed before any mail could be prepared.
    bool sendCSEmail(const char* to, const char* subject, const char* body, bool attachLog);
    std::string getDevice();
    std::string getOSVersion();
    // Empty when the call fails.
    std::string getUniqueDeviceId();
    std::string getCountryCode();
    void openWebPage(const char* url);
    bool getIsTVMode();

private:
    // Private, so other code has to go through sharedInstance().
    QxGameUtils() = default;
};

double QxGUTimeFrom1970();
std::string QxGUGetAppVersion();
std::string QxGUGetLocalTimeWithDelta(int seconds);
std::string QxGUGetTimeWithDelta(const char* time, int seconds);
int QxGUGetElapsedTimeInSec(const char* from, const char* to);
std::string QxGUConvertTimeFrom1970Time(double seconds);
int QxGUGetTimeZoneOffsetInSec();
int QxGUGetNetworkState();
void QxGUTerminateApp();
bool QxGUSendCSEmail(const char* to, const char* subject, const char* body, bool attachLog);
std::string QxGUGetDevice();
std::string QxGUGetOSVersion();
std::string QxGUGetUniqueDeviceId();
std::string QxGUGetCountryCode();
void QxGUOpenWebPage(const char* url);
bool QxGUGetIsTVMode();
