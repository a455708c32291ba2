// Local notifications of the host. No flow of the app schedules one; the
// bridge is offered complete.
#pragma once

#include <string>

struct QxGameLocalPushItem {
    std::string identifier;
    std::string fireTime;  // 14 digits, year to second, local time
    std::string message;
    int number = 0;
    std::string extra1;  // the three texts the host is not given
    std::string extra2;
    std::string extra3;
    std::string lastText;
};

class QxGameLocalPush {
public:
    static QxGameLocalPush* sharedInstance();
    virtual ~QxGameLocalPush() = default;

    void addLocalPush(QxGameLocalPushItem& item);
    void removeLocalPush(const char* identifier);
    void removeAllLocalPushes();

private:
    QxGameLocalPush() = default;
};

void QxGLPAddLocalPush(const char* identifier, const char* fireTime, const char* message, int number,
                       const char* lastText);
void QxGLPRemoveLocalPush(const char* identifier);
void QxGLPRemoveAllLocalPushes();
