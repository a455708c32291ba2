// Turns the JSON text of a layout file into a LayoutDocument, checking every
// key and value against the classes of a loader registry. What is wrong is
// reported and left out; the result is null only when nothing usable is
// there (not JSON, not a layout file, no root node).
#pragma once

#include <memory>
#include <set>
#include <string>

#include "engine/layout/LayoutDiagnostics.h"
#include "engine/layout/LayoutDocument.h"

namespace engine {

class NodeLoaderRegistry;

struct LayoutParseOptions {
    // Class names accepted without a loader (read as plain nodes, checked
    // for the plain node's properties only); the validator uses it for
    // classes the app registers.
    std::set<std::string> extraClasses;
};

class LayoutParser {
public:
    static constexpr int kFormatVersion = 1;
    static constexpr int kMaxNodeDepth = 200;
    // Times and lengths above this (a day) are refused.
    static constexpr float kMaxTime = 86400.f;
    // Sub-files stretch their times at most this much.
    static constexpr float kMaxStretch = 1000.f;

    LayoutParser(const NodeLoaderRegistry& registry, LayoutDiagnostics& diagnostics,
                 LayoutParseOptions options = {});

    // `file` names the text in messages.
    std::unique_ptr<LayoutDocument> parse(const std::string& text, const std::string& file);

private:
    const NodeLoaderRegistry& registry_;
    LayoutDiagnostics& diagnostics_;
    LayoutParseOptions options_;
};

}  // namespace engine
