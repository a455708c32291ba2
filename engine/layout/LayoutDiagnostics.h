// Problems found while reading a layout file: each with the file, the place
// inside the document (a path such as "/root/children/2/properties/opacity")
// and a message. The reader logs every one; the validator prints them.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct LayoutIssue {
    enum class Severity { Warning, Error };
    Severity severity = Severity::Error;
    std::string file;
    std::string path;
    std::string message;

    // "file: path: message" ("warning: " before the message for warnings).
    std::string toString() const;
};

class LayoutDiagnostics {
public:
    void error(const std::string& file, const std::string& path, const std::string& message);
    void warning(const std::string& file, const std::string& path, const std::string& message);

    const std::vector<LayoutIssue>& issues() const { return issues_; }
    bool hasErrors() const { return errors_ > 0; }
    size_t errorCount() const { return errors_; }
    // Whether issues also go to the debug log as they arrive (default on).
    void setLogging(bool on) { logging_ = on; }
    void clear();

private:
    void add(LayoutIssue issue);

    std::vector<LayoutIssue> issues_;
    size_t errors_ = 0;
    bool logging_ = true;
};

// A place inside the JSON document, built on the stack as the reader walks
// down, and turned into text only when something is reported.
class JsonPath {
public:
    JsonPath() = default;
    JsonPath(const JsonPath& parent, const char* key) : parent_(&parent), key_(key) {}
    JsonPath(const JsonPath& parent, size_t index) : parent_(&parent), index_(static_cast<long>(index)) {}
    std::string toString() const;

private:
    const JsonPath* parent_ = nullptr;
    const char* key_ = nullptr;
    long index_ = -1;
};

}  // namespace engine
