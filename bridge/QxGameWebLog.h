// Analytics events of the host: an event name with optional key/value pairs.
#pragma once

#include <cstdarg>

class QxGameWebLog {
public:
    static QxGameWebLog* sharedInstance();
    virtual ~QxGameWebLog() = default;

    // The variable arguments are C strings in pairs (key, value), ended by
    // a null pointer; a null key or value ends the list, and a key without
    // its value is not sent.
    void log(const char* event, ...);
    void logV(const char* event, va_list pairs);

private:
    QxGameWebLog() = default;
};

void QxGWLAddLogArgs(const char* key, const char* value);
void QxGWLSendLog(const char* event);
