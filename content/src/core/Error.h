// The generator's one kind of failure: a message and, when known, the file
// it concerns. Steps throw it (through Pack::fail or fatal); the runner adds
// the step's name, prints it and exits non-zero, so a bad input never leaves
// a silent gap in the pack.
#pragma once

#include <stdexcept>
#include <string>

namespace contentgen {

class ContentError : public std::runtime_error {
public:
    ContentError(const std::string& message, std::string file)
        : std::runtime_error(message), file_(std::move(file)) {}
    const std::string& file() const { return file_; }

private:
    std::string file_;
};

[[noreturn]] void fatal(const std::string& message, const std::string& file = "");

}  // namespace contentgen
