// Collects and logs layout-file problems.
#include "engine/layout/LayoutDiagnostics.h"

#include "engine/base/Log.h"

namespace engine {

namespace {
// Keeps layout problems in the order they arrive, counts the errors among them and turns them into
// text. Both error() and warning() go through add(), the one place that logs, counts and stores.
const char* kTag = "Layout";
}

std::string LayoutIssue::toString() const {
    std::string text = file + ": " + (path.empty() ? "/" : path) + ": ";
    if (severity == Severity::Warning) text += "warning: ";
    return text + message;
}

void LayoutDiagnostics::error(const std::string& file, const std::string& path, const std::string& message) {
    add({LayoutIssue::Severity::Error, file, path, message});
}

void LayoutDiagnostics::warning(const std::string& file, const std::string& path, const std::string& message) {
    add({LayoutIssue::Severity::Warning, file, path, message});
}

void LayoutDiagnostics::add(LayoutIssue issue) {
    // Logging and counting come before the push, which moves the issue's strings away.
    if (logging_) logDebugText(kTag, issue.toString());
    if (issue.severity == LayoutIssue::Severity::Error) ++errors_;
    issues_.push_back(std::move(issue));
}

void LayoutDiagnostics::clear() {
    issues_.clear();
    // The count must be reset together with the list; the logging setting stays.
    errors_ = 0;
}

// Recurses to the parent first, so the text grows from the top down: root, "children", 2 gives
// "/root/children/2". The top itself gives an empty string.
std::string JsonPath::toString() const {
    if (!parent_) return std::string();
    std::string text = parent_->toString();
    text += '/';
    if (key_) {
        text += key_;
    } else {
        text += std::to_string(index_);
    }
    return text;
}

}  // namespace engine
