// Building node trees and timelines from layout documents.
#include "engine/layout/LayoutReader.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutParser.h"
#include "engine/layout/SubFileNode.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

const char* kTag = "Layout";

// Builds the loop shown in the message: with files a and b open and a asked for again, the result
// is "a -> b -> a".
std::string joinChain(const std::vector<std::string>& files, const std::string& last) {
    std::string chain;
    for (const std::string& f : files) chain += f + " -> ";
    return chain + last;
}

// Looks at direct children only. The child pointer is compared and not followed.
bool isChildOf(Node* child, Node* parent) {
    if (!child || !parent) return false;
    const auto& children = parent->getChildren();
    return std::any_of(children.begin(), children.end(), [&](const RefPtr<Node>& c) { return c == child; });
}

// Starts and stops an embedded file's auto-play timeline as the sub-file
// node and the embedded root are shown and hidden.
struct VisibilityStart {
    Node* subFileNode = nullptr;
    Node* embedded = nullptr;
    // The combined visibility last acted on. It starts false, so the first call with both nodes
    // visible starts the timeline, and a first call with either hidden does nothing.
    bool shown = false;

    void changed() {
        // Once the embedded root has been taken out of the sub-file node, visibility changes no
        // longer touch its timelines.
        if (!isChildOf(embedded, subFileNode)) return;
        bool now = subFileNode->isVisible() && embedded->isVisible();
        // Both nodes report here, and one may change without altering the combined state, as when
        // the embedded root is shown inside a hidden sub-file node. Returning keeps a running
        // timeline from being restarted.
        if (now == shown) return;
        shown = now;
        TimelineManager* manager = LayoutReader::timelineManagerOf(embedded);
        if (!manager) return;
        if (now) {
            manager->runAutoPlayTimeline(0.f);
        } else {
            manager->stopAllTimelines();
        }
    }
};

}  // namespace

// The state of reading one file.
struct LayoutReader::Read : public LoadContext {
    Read(LayoutReader& reader, const std::string& file) : reader(reader), file(file) {}

    // What a timeline track needs to know about a node with an id. The parent size is kept because
    // position keyframes are worked out against it after the tree is built.
    struct Built {
        Node* node = nullptr;
        Size parentSize;
    };

    LayoutReader& reader;
    // A reference, so the string passed in must outlive this object.
    const std::string& file;
    // The first node built. It is set before any property, so selectors aimed at the root resolve
    // even while the root's own properties are being set.
    Node* root = nullptr;
    // Filled by build() and read by buildTimelines(). It covers this file only, as each embedded
    // file gets its own Read.
    std::map<std::string, Built> ids;

    // Per node while its properties are set.
    const NodeDescription* current = nullptr;
    Size currentParentSize;

    RefPtr<Node> build(const NodeDescription& desc, const Size& parentSize);
    void buildTimelines(const LayoutDocument& doc, TimelineManager& manager);
    void embed(Node* subFileNode, const NodeDescription& desc, const Size& parentSize);
    void assignMember(const NodeDescription& desc, Node* node);
    // Root means the top node of the file being read, which inside a sub-file is the embedded
    // root. The owner is the same for the whole chain of files.
    Ref* targetOf(LayoutTarget target) const {
        return target == LayoutTarget::Root ? static_cast<Ref*>(root) : reader.owner_;
    }

    // LoadContext
    Size parentSize() const override { return currentParentSize; }
    const NodeDescription& description() const override { return *current; }
    // A failed load is reported at the property's place in the file and returned as null, so
    // callers must cope with a missing texture.
    RefPtr<Texture2D> loadPicture(const std::string& path, const std::string& property) override {
        RefPtr<Texture2D> texture = TextureCache::getInstance()->addImage(path);
        if (!texture) {
            reader.diagnostics_.error(file, current ? current->path + "/properties/" + property : std::string(),
                                      "picture '" + path + "' cannot be loaded: left out");
        }
        return texture;
    }
    SelectorCallback resolveMenuItemSelector(LayoutTarget target, Node* node, const std::string& name) override {
        return askResolvers(&LayoutSelectorResolver::resolveMenuItemSelector, targetOf(target), node, name);
    }
    SelectorCallback resolveControlSelector(LayoutTarget target, Node* node, const std::string& name) override {
        return askResolvers(&LayoutSelectorResolver::resolveControlSelector, targetOf(target), node, name);
    }
    // The owner first, then the reader's own resolver if the owner had none.
    template <class Answer, class... Params, class... Args>
    Answer askResolvers(Answer (LayoutSelectorResolver::*question)(Params...), const Args&... args) {
        // An empty callback or null pointer counts as no answer and lets the question move on. A
        // null owner fails the cast and goes straight to the reader's resolver.
        Answer answer{};
        if (auto* owner = dynamic_cast<LayoutSelectorResolver*>(reader.owner_)) answer = (owner->*question)(args...);
        if (!answer && reader.resolver_) answer = (reader.resolver_->*question)(args...);
        return answer;
    }
    void reportProperty(const std::string& property, const std::string& message) override {
        reader.diagnostics_.error(file, current ? current->path + "/properties/" + property : std::string(), message);
    }
    // For loaders that need a whole layout as a property value. It goes through the same open file
    // chain as embed(), so loops are caught, but unlike there the file's auto-play timeline starts
    // at once.
    RefPtr<Node> readLayoutFile(const std::string& path, const std::string& property,
                                const Size& parentSize) override {
        std::string where = current ? current->path + "/properties/" + property : std::string();
        return reader.readNamed(path, parentSize, true, file, where);
    }
};

// The defaults give no answer, so a resolver overrides just the questions it handles and
// askResolvers() passes the others on.
SelectorCallback LayoutSelectorResolver::resolveMenuItemSelector(Ref*, Node*, const std::string&) { return {}; }

SelectorCallback LayoutSelectorResolver::resolveControlSelector(Ref*, Node*, const std::string&) { return {}; }

RefPtr<Action> LayoutSelectorResolver::resolveCallbackSelector(Ref*, const std::string&) { return nullptr; }

LayoutReader::LayoutReader(const NodeLoaderRegistry& registry) : registry_(registry) {}

// The manager lives in the node's user object, where readParsed() and embed() put it. Null comes
// back for a null node or one that holds some other object.
TimelineManager* LayoutReader::timelineManagerOf(Node* root) {
    return root ? dynamic_cast<TimelineManager*>(root->getUserObject()) : nullptr;
}

RefPtr<Node> LayoutReader::readFile(const std::string& file, Ref* owner) {
    return readFile(file, owner, Director::getInstance()->getWinSize());
}

// Each top-level read drops the messages of the one before, so they have to be looked at first.
// The owner is held only while the read runs.
RefPtr<Node> LayoutReader::readFile(const std::string& file, Ref* owner, const Size& parentSize) {
    diagnostics_.clear();
    openFiles_.clear();
    owner_ = owner;
    RefPtr<Node> root = readNamed(file, parentSize, true, std::string(), std::string());
    owner_ = nullptr;
    return root;
}

RefPtr<Node> LayoutReader::readText(const std::string& text, const std::string& name, Ref* owner,
                                    const Size& parentSize) {
    diagnostics_.clear();
    openFiles_.clear();
    owner_ = owner;
    // The name takes the first place in the open file chain, so the text counts as one level
    // towards the depth limit and leads the chain printed for a loop.
    openFiles_.push_back(name);
    RefPtr<Node> root = readParsed(text, name, parentSize, true);
    openFiles_.clear();
    owner_ = nullptr;
    return root;
}

RefPtr<Node> LayoutReader::readNamed(const std::string& file, const Size& parentSize, bool autoPlay,
                                     const std::string& referrer, const std::string& referrerPath) {
    // Trouble with a sub-file is reported at the property that asked for it; a top-level file has
    // no referrer and is named itself.
    auto report = [&](const std::string& message) {
        if (referrer.empty()) {
            diagnostics_.error(file, std::string(), message);
        } else {
            diagnostics_.error(referrer, referrerPath, message);
        }
    };
    FileUtils* files = FileUtils::getInstance();
    std::string full = file.empty() ? std::string() : files->fullPathForFilename(file);
    if (full.empty()) {
        report("layout file '" + file + "' not found");
        return nullptr;
    }
    // The chain holds the files being read right now, not all those seen, so one file may be
    // embedded twice side by side but not inside itself.
    if (std::find(openFiles_.begin(), openFiles_.end(), full) != openFiles_.end()) {
        report("sub-file '" + file + "' embeds itself (" + joinChain(openFiles_, full) + "): left out");
        return nullptr;
    }
    // Checked before the new file is added: kMaxFileDepth files may be open at once, and the next
    // one is refused.
    if (openFiles_.size() >= kMaxFileDepth) {
        report("sub-files nest deeper than " + std::to_string(kMaxFileDepth) + " files: '" + file + "' left out");
        return nullptr;
    }
    std::string text = files->getStringFromFile(full);
    if (text.empty()) {
        report("layout file '" + file + "' is empty or cannot be read");
        return nullptr;
    }
    // Added only after every check has passed, so the early returns above leave the chain as it
    // was.
    openFiles_.push_back(full);
    RefPtr<Node> root = readParsed(text, file, parentSize, autoPlay);
    openFiles_.pop_back();
    return root;
}

RefPtr<Node> LayoutReader::readParsed(const std::string& text, const std::string& name, const Size& parentSize,
                                      bool autoPlay) {
    LayoutParser parser(registry_, diagnostics_);
    std::unique_ptr<LayoutDocument> doc = parser.parse(text, name);
    if (!doc) return nullptr;
    Read read(*this, name);
    // Never null, since build() falls back to a plain node. Timelines come after the whole tree
    // because their tracks look nodes up by id.
    RefPtr<Node> root = read.build(*doc->root, parentSize);
    auto manager = makeRef<TimelineManager>(root.get());
    read.buildTimelines(*doc, *manager);
    // If the root is itself a sub-file node, this replaces the embedded file's manager that
    // embed() put there; that one stays reachable through the embedded root.
    root->setUserObject(manager);
    if (autoPlay) manager->runAutoPlayTimeline(0.f);
    return root;
}

RefPtr<Node> LayoutReader::Read::build(const NodeDescription& desc, const Size& parentSize) {
    static const RefPtr<NodeLoader> fallbackLoader = makeRef<NodeLoader>();
    // Tries the loader named by the description, then the registered plain node loader, then a
    // built-in default, so a loader is there even with an empty registry.
    NodeLoader* loader = reader.registry_.find(desc.loaderName);
    if (!loader) loader = reader.registry_.find(NodeLoaderRegistry::kPlainNode);
    if (!loader) loader = fallbackLoader.get();

    // Set before createNode(), because the loader may ask for the description and parent size
    // through the context from then on.
    current = &desc;
    currentParentSize = parentSize;
    RefPtr<Node> node = loader->createNode(*this);
    if (!node) {
        reader.diagnostics_.error(file, desc.path, "class " + desc.className + " could not be made: a plain Node");
        node = Node::create();
    }
    if (!root) root = node.get();

    // Pictures first, then sizes, then the rest as written.
    struct Ranked {
        int rank;
        size_t index;
    };
    std::vector<Ranked> order;
    order.reserve(desc.properties.size());
    for (size_t i = 0; i < desc.properties.size(); ++i) {
        const PropertyDef* def = loader->findProperty(desc.properties[i].first);
        // A property the chosen loader does not know is skipped, which can happen when the plain
        // loader stands in for another class.
        if (def) order.push_back({static_cast<int>(def->order), i});
    }
    // The sort must be stable to keep the written order within a rank: ranks 2, 0, 1, 0 set the
    // properties at indexes 1, 3, 2, 0.
    std::stable_sort(order.begin(), order.end(), [](const Ranked& a, const Ranked& b) { return a.rank < b.rank; });
    for (const Ranked& r : order) {
        const auto& property = desc.properties[r.index];
        loader->setProperty(node.get(), property.first, property.second, *this);
    }
    loader->onPropertiesSet(node.get(), *this);
    // The listener hears of a node when its properties are set but before its children exist.
    if (reader.listener_) reader.listener_->onNodeLoaded(node.get(), loader);
    if (!desc.id.empty()) ids[desc.id] = {node.get(), parentSize};

    for (const auto& child : desc.children) {
        // The children's parent size is this node's content size, which is why its properties have
        // to be complete by now.
        RefPtr<Node> c = build(*child, node->getContentSize());
        node->addChild(c.get());
    }
    // Comes after the node's own children, so the embedded root is added behind them.
    if (loader->embedsFile()) embed(node.get(), desc, parentSize);
    // Building the children left this pointing at their descriptions.
    current = &desc;
    // Done last, so the receiver gets a node whose subtree, embedded file included, is complete.
    // Members of children are therefore assigned before their parent's.
    assignMember(desc, node.get());
    return node;
}

void LayoutReader::Read::embed(Node* subFileNode, const NodeDescription& desc, const Size& parentSize) {
    const PropertyValue* file = desc.find("file");
    if (!file) return;
    Size inner = subFileNode->getContentSize();
    // The outer parent size is used only when neither side is positive; a sub-file node of 0 by 50
    // keeps its own size.
    if (inner.width <= 0.f && inner.height <= 0.f) inner = parentSize;
    const PropertyValue* visibleStart = desc.find("startFromVisible");
    const PropertyValue* timelineName = desc.find("timelineName");
    const PropertyValue* stretch = desc.find("stretchFactor");
    // Auto-play is held back here because the timeline choice and stretch below must be applied
    // before anything starts.
    RefPtr<Node> embedded =
        reader.readNamed(file->text, inner, false, this->file, desc.path + "/properties/file");
    if (!embedded) return;
    subFileNode->addChild(embedded.get());
    if (auto* sub = dynamic_cast<SubFileNode*>(subFileNode)) sub->setEmbedded(file->text, embedded.get());
    TimelineManager* manager = timelineManagerOf(embedded.get());
    if (!manager) return;
    // The sub-file node answers for its file's timelines too: code finds an
    // embedded animation by the tag the outer file gives the sub-file node.
    if (!subFileNode->getUserObject()) subFileNode->setUserObject(RefPtr<Ref>(manager));
    if (timelineName && !timelineName->text.empty()) {
        const Timeline* t = manager->findTimeline(timelineName->text);
        if (t) {
            manager->setAutoPlayTimeline(t->id);
        } else {
            logDebug(kTag, "Unexpected timeline Name '%s'!", timelineName->text.c_str());
            // The message was logged just above, so logging is off while the same text is recorded
            // as a diagnostic.
            reader.diagnostics_.setLogging(false);
            reader.diagnostics_.error(this->file, desc.path + "/properties/timelineName",
                                      "Unexpected timeline Name '" + timelineName->text + "'! (the file keeps its own)");
            reader.diagnostics_.setLogging(true);
        }
    }
    if (stretch) {
        // 1000 is accepted, 0 and 1000.5 are not. A refused value leaves the file's times
        // untouched.
        if (stretch->floatValue > 0.f && stretch->floatValue <= LayoutParser::kMaxStretch) {
            manager->stretch(stretch->floatValue);
        } else {
            reader.diagnostics_.error(this->file, desc.path + "/properties/stretchFactor",
                                      "\"stretchFactor\" must be above 0 and at most 1000: 1 used");
        }
    }
    if (visibleStart && visibleStart->boolValue) {
        // Both listeners share one state, so they agree on what was last shown. It holds plain
        // pointers: counted ones would let the nodes keep themselves alive through their own
        // listeners.
        auto state = std::make_shared<VisibilityStart>();
        state->subFileNode = subFileNode;
        state->embedded = embedded.get();
        auto listener = [state](Node*, bool) { state->changed(); };
        subFileNode->setVisibilityListener(listener);
        embedded->setVisibilityListener(listener);
        // Covers nodes that are visible already, for which no change would be reported.
        state->changed();
    } else {
        manager->runAutoPlayTimeline(0.f);
    }
}

// The owner is asked first; the reader's assigner gets the member only if the owner cannot assign
// or returns false.
void LayoutReader::Read::assignMember(const NodeDescription& desc, Node* node) {
    if (desc.member.empty()) return;
    Ref* target = targetOf(desc.memberTarget);
    bool assigned = false;
    if (auto* owner = dynamic_cast<LayoutMemberAssigner*>(reader.owner_)) {
        assigned = owner->assignMemberVariable(target, desc.member, node);
    }
    if (!assigned && reader.assigner_) reader.assigner_->assignMemberVariable(target, desc.member, node);
}

void LayoutReader::Read::buildTimelines(const LayoutDocument& doc, TimelineManager& manager) {
    int autoPlay = TimelineManager::kNoTimeline;
    std::set<std::string> preloaded;
    for (const TimelineDescription& td : doc.timelines) {
        Timeline t;
        t.id = td.id;
        t.name = td.name;
        t.length = td.length;
        t.next = td.next;
        for (size_t ti = 0; ti < td.tracks.size(); ++ti) {
            const TrackDescription& trd = td.tracks[ti];
            auto it = ids.find(trd.node);
            // A track whose node id was not built in this file is dropped without a message.
            if (it == ids.end()) continue;
            TimelineTrack track;
            track.node = it->second.node;
            track.property = trd.property;
            for (size_t ki = 0; ki < trd.keyframes.size(); ++ki) {
                const KeyframeDescription& kd = trd.keyframes[ki];
                TimelineKeyframe k;
                k.time = kd.time;
                k.easing = kd.easing;
                const PropertyValue& v = kd.value;
                switch (trd.property) {
                    // Uses the parent size recorded when the node was built, so keyframes and the
                    // node's own position share one reference.
                    case TrackProperty::Position: k.value.vec = v.point(it->second.parentSize); break;
                    case TrackProperty::Scale: k.value.vec = Vec2(v.x, v.y); break;
                    case TrackProperty::Rotation: k.value.number = v.floatValue; break;
                    case TrackProperty::Opacity: k.value.number = static_cast<float>(v.intValue); break;
                    case TrackProperty::Visible: k.value.flag = v.boolValue; break;
                    case TrackProperty::Color: k.value.color = v.color3; break;
                    case TrackProperty::Picture:
                        k.value.picture = TextureCache::getInstance()->addImage(v.text);
                        if (!k.value.picture) {
                            reader.diagnostics_.error(file,
                                                      td.path + "/tracks/" + std::to_string(ti) + "/keyframes/" +
                                                          std::to_string(ki) + "/value",
                                                      "picture '" + v.text + "' cannot be loaded: keyframe left out");
                            // Continues the keyframe loop, not just the switch, so the failed
                            // keyframe is never added. The index still counts it, which keeps
                            // later message paths true to the file.
                            continue;
                        }
                        break;
                }
                track.keyframes.push_back(std::move(k));
            }
            // A track that lost all its keyframes is left out, while its timeline is still added.
            if (!track.keyframes.empty()) t.tracks.push_back(std::move(track));
        }
        for (const CallbackDescription& cd : td.callbacks) {
            TimelineCallback callback;
            callback.time = cd.time;
            callback.text = cd.text;
            // The callback is kept even if nobody resolves it; its action is then null and the
            // text remains.
            callback.action =
                askResolvers(&LayoutSelectorResolver::resolveCallbackSelector, targetOf(cd.target), cd.text);
            t.callbacks.push_back(std::move(callback));
        }
        for (const SoundDescription& sd : td.sounds) {
            t.sounds.push_back({sd.time, sd.file, sd.gain});
            const auto& preload = TimelineManager::soundHook().preload;
            // The set makes each sound preload once per layout file: three uses of one file give a
            // single call. Without a hook nothing is recorded.
            if (preload && preloaded.insert(sd.file).second) preload(sd.file);
        }
        // If several timelines are marked, the last one wins.
        if (td.autoPlay) autoPlay = td.id;
        manager.addTimeline(std::move(t));
    }
    // Runs before any timeline plays, while the nodes still have the values the file gave them,
    // and after all timelines have been added.
    manager.captureBaseValues();
    manager.setAutoPlayTimeline(autoPlay);
}

}  // namespace engine
