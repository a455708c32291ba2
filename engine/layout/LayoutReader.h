// Reads a layout file into a node tree: nodes made by the loaders of a
// registry, the owner asked about member-variable names and selectors,
// embedded sub-files read in place, and the file's timelines attached to its
// root as a TimelineManager (the root's user object). A file that cannot be
// read gives null; a bad part is left out; both are logged.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/layout/LayoutDiagnostics.h"
#include "engine/layout/LayoutOwner.h"
#include "engine/layout/NodeLoaderRegistry.h"
#include "engine/layout/TimelineManager.h"

namespace engine {

class Node;

class LayoutReader {
public:
    // Sub-files nest at most this deep.
    static constexpr size_t kMaxFileDepth = 16;

    explicit LayoutReader(const NodeLoaderRegistry& registry = NodeLoaderRegistry::shared());

    // Asked when the owner does not answer (or is no assigner / resolver).
    void setMemberAssigner(LayoutMemberAssigner* assigner) { assigner_ = assigner; }
    void setSelectorResolver(LayoutSelectorResolver* resolver) { resolver_ = resolver; }
    void setNodeListener(LayoutNodeListener* listener) { listener_ = listener; }

    // `file` goes through FileUtils. Relative positions and sizes of the root
    // are measured in parentSize; the second form uses the window size.
    RefPtr<Node> readFile(const std::string& file, Ref* owner, const Size& parentSize);
    RefPtr<Node> readFile(const std::string& file, Ref* owner = nullptr);
    // The same for a text in memory; `name` stands for it in messages, and
    // its sub-files are looked up through FileUtils.
    RefPtr<Node> readText(const std::string& text, const std::string& name, Ref* owner, const Size& parentSize);

    // The problems of the last read (sub-files included).
    const LayoutDiagnostics& diagnostics() const { return diagnostics_; }

    // The timeline manager a read attached to a root, or null.
    static TimelineManager* timelineManagerOf(Node* root);

private:
    struct Read;
    RefPtr<Node> readNamed(const std::string& file, const Size& parentSize, bool autoPlay,
                           const std::string& referrer, const std::string& referrerPath);
    RefPtr<Node> readParsed(const std::string& text, const std::string& name, const Size& parentSize,
                            bool autoPlay);

    const NodeLoaderRegistry& registry_;
    LayoutMemberAssigner* assigner_ = nullptr;
    LayoutSelectorResolver* resolver_ = nullptr;
    LayoutNodeListener* listener_ = nullptr;
    LayoutDiagnostics diagnostics_;
    Ref* owner_ = nullptr;
    std::vector<std::string> openFiles_;  // full paths being read, outermost first
};

}  // namespace engine
