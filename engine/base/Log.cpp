/*
 * Sends log lines to one process-wide sink, stderr by default. The printf-style calls format into
 * a fixed buffer and hand the text to the current sink, while logDebugText passes its text on
 * directly. A capturing sink stores lines under a mutex so they can be searched later.
 */
#include "engine/base/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

class StderrSink : public LogSink {
public:
    void write(const std::string& tag, const std::string& message) override {
        // Quiet mode drops debug lines only; warnings are still written.
        if (!quiet_) std::fprintf(stderr, "D/%s: %s\n", tag.c_str(), message.c_str());
    }
    void writeWarning(const std::string& tag, const std::string& message) override {
        std::fprintf(stderr, "W/%s: %s\n", tag.c_str(), message.c_str());
    }

private:
    // Read once: the host sets it before the library is loaded.
    const bool quiet_ = [] {
        const char* level = std::getenv("COLORING_LOG");
        return level && std::strcmp(level, "quiet") == 0;
    }();
};

// Longer messages are cut.
constexpr size_t kMaxMessage = 4096;

StderrSink g_stderrSink;
// Atomic, so the sink can be swapped while other threads log. The pointer is not owned: a sink
// must outlive its use here.
std::atomic<LogSink*> g_sink{&g_stderrSink};

}  // namespace

// Null brings back the stderr sink, so the pointer is never null.
void setLogSink(LogSink* sink) { g_sink.store(sink ? sink : &g_stderrSink); }

void logDebugText(const std::string& tag, const std::string& message) {
    g_sink.load()->write(tag, message);
}

namespace {

void logFormatted(bool warning, const char* tag, const char* fmt, va_list ap) {
    char buf[kMaxMessage];
    // Cuts to 4095 characters plus the terminator.
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    LogSink* sink = g_sink.load();
    // A null tag becomes "", as a std::string cannot be built from null.
    if (warning) sink->writeWarning(tag ? tag : "", buf);
    else sink->write(tag ? tag : "", buf);
}

}  // namespace

void logDebug(const char* tag, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    logFormatted(false, tag, fmt, ap);
    va_end(ap);
}

void logWarning(const char* tag, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    logFormatted(true, tag, fmt, ap);
    va_end(ap);
}

void CaptureLogSink::write(const std::string& tag, const std::string& message) {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.push_back({tag, message});
}

std::vector<LogLine> CaptureLogSink::lines() const {
    // Returns a copy made under the lock, so callers can walk it while others log.
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}

bool CaptureLogSink::contains(const std::string& fragment) const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Tag and message are searched separately; an empty fragment matches any stored line.
    for (const LogLine& l : lines_)
        if (l.message.find(fragment) != std::string::npos || l.tag.find(fragment) != std::string::npos)
            return true;
    return false;
}

void CaptureLogSink::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.clear();
}

}  // namespace engine
