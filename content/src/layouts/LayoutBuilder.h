// Small builders for layout files (docs/layout-format.md): nodes, sprites,
// sub-files, particle systems, timelines, tracks and keyframes as JSON
// values, so each file of the pack reads like its own description.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "content/src/core/JsonValue.h"

namespace contentgen::layouts {

JsonValue point(double x, double y);
JsonValue colour3(int r, int g, int b);
JsonValue colour4(double r, double g, double b, double a);

struct NodeDef {
    std::string cls = "Node";
    std::string id;                     // for timeline tracks; may be empty
    JsonValue properties = JsonValue::object();
    std::vector<JsonValue> children;
};

JsonValue node(const NodeDef& def);
// A sprite at a position; `tag` < 0 leaves the tag unset.
NodeDef sprite(const std::string& id, const std::string& picture, double x, double y, int tag = -1);
NodeDef subFile(const std::string& id, const std::string& file, double x, double y, int tag = -1);
NodeDef plainNode(const std::string& id, double x, double y, int tag = -1);

struct Key {
    double time;
    JsonValue value;
    std::string easing = "linear";
};

JsonValue track(const std::string& nodeId, const std::string& property, std::initializer_list<Key> keys);
JsonValue track(const std::string& nodeId, const std::string& property, const std::vector<Key>& keys);

struct TimelineDef {
    int id = 0;
    std::string name;
    double length = 1.0;
    bool autoPlay = false;
    int next = -1;
    std::vector<JsonValue> tracks;
};
JsonValue timeline(const TimelineDef& def);

// The whole document; root is the file's root node.
std::string document(const JsonValue& root, const std::vector<JsonValue>& timelines);

}  // namespace contentgen::layouts
