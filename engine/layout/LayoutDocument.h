// A layout file as read from its JSON text, before any node exists: the node
// tree with typed property values and the timelines. Problems were already
// reported; what is here is what the reader builds.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/layout/Easing.h"
#include "engine/layout/PropertyValue.h"

namespace engine {

enum class LayoutTarget { Owner, Root };

struct NodeDescription {
    std::string className;        // as written (an unknown one was reported)
    std::string loaderName;       // the registered class whose loader is used
    std::string id;
    std::string member;
    LayoutTarget memberTarget = LayoutTarget::Owner;
    std::vector<std::pair<std::string, PropertyValue>> properties;  // file order
    std::vector<std::unique_ptr<NodeDescription>> children;
    std::string path;             // where it is in the document, for messages

    const PropertyValue* find(const std::string& name) const;
};

enum class TrackProperty { Position, Scale, Rotation, Opacity, Visible, Color, Picture };
const char* trackPropertyName(TrackProperty p);
bool trackPropertyFromName(const std::string& name, TrackProperty& out);

struct KeyframeDescription {
    float time = 0.f;
    PropertyValue value;
    Easing easing;
};

struct TrackDescription {
    std::string node;  // the node's id
    TrackProperty property = TrackProperty::Position;
    std::vector<KeyframeDescription> keyframes;  // increasing time
};

struct CallbackDescription {
    float time = 0.f;
    std::string text;
    LayoutTarget target = LayoutTarget::Root;
};

struct SoundDescription {
    float time = 0.f;
    std::string file;
    float gain = 1.f;
};

struct TimelineDescription {
    int id = 0;
    std::string name;
    float length = 0.f;
    int next = -1;
    bool autoPlay = false;
    std::vector<TrackDescription> tracks;
    std::vector<CallbackDescription> callbacks;
    std::vector<SoundDescription> sounds;
    std::string path;
};

struct LayoutDocument {
    std::unique_ptr<NodeDescription> root;
    std::vector<TimelineDescription> timelines;
};

}  // namespace engine
