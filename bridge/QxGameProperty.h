// The host's persistent key-value store ("reviewed", "review_counter",
// "selectedlocale"). The default goes to the host with the key; the
// failure values (false, "", -1, -1.0) apply only when the call itself fails.
#pragma once

#include <string>

class QxGameProperty {
public:
    static QxGameProperty* sharedInstance();
    virtual ~QxGameProperty() = default;

    void setBool(const char* key, bool value);
    void setString(const char* key, const std::string& value);
    void setInt(const char* key, int value);
    void setDouble(const char* key, double value);
    bool getBool(const char* key, bool defaultValue);
    std::string getString(const char* key, const std::string& defaultValue);
    int getInt(const char* key, int defaultValue);
    double getDouble(const char* key, double defaultValue);

    // A prefix callers may put in front of their keys; nothing applies it
    // on its own.
    void setPrivateKey(const std::string& prefix) { privateKey_ = prefix; }
    std::string applyPrivateKey(const std::string& key) const { return privateKey_ + key; }

private:
    QxGameProperty() = default;
    std::string privateKey_;
};

void QxGPSetBool(const char* key, bool value);
void QxGPSetString(const char* key, const char* value);
void QxGPSetInt(const char* key, int value);
void QxGPSetDouble(const char* key, double value);
bool QxGPGetBool(const char* key, bool defaultValue);
std::string QxGPGetString(const char* key, const char* defaultValue);
int QxGPGetInt(const char* key, int defaultValue);
double QxGPGetDouble(const char* key, double defaultValue);
