// Logging with a tag, at debug priority or as a warning. The desktop sink
// writes "D/<tag>: <message>" or "W/<tag>: <message>" to stderr; with the
// environment variable COLORING_LOG=quiet (an interactive desktop run) it
// writes the warnings only. Tests install a capture sink, which gets both.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

struct LogLine {
    std::string tag;
    std::string message;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(const std::string& tag, const std::string& message) = 0;
    // Something a user may need to know (no sound device); a debug line
    // unless the sink says otherwise.
    virtual void writeWarning(const std::string& tag, const std::string& message) { write(tag, message); }
};

// printf-style; messages are cut at 4 KiB.
void logDebug(const char* tag, const char* fmt, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;
void logDebugText(const std::string& tag, const std::string& message);
void logWarning(const char* tag, const char* fmt, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

// Replaces the process-wide sink; null restores the platform sink. The sink
// is not owned.
void setLogSink(LogSink* sink);

// Collects lines for assertions; thread-safe because the texture loader and
// file writers log from their own threads.
class CaptureLogSink : public LogSink {
public:
    void write(const std::string& tag, const std::string& message) override;
    std::vector<LogLine> lines() const;
    bool contains(const std::string& fragment) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

// Installs a capture sink for the lifetime of the object.
class ScopedLogCapture {
public:
    ScopedLogCapture() { setLogSink(&sink_); }
    ~ScopedLogCapture() { setLogSink(nullptr); }
    CaptureLogSink& sink() { return sink_; }
    bool contains(const std::string& fragment) const { return sink_.contains(fragment); }

private:
    CaptureLogSink sink_;
};

}  // namespace engine
