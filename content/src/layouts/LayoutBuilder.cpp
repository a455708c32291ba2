// JSON values behind LayoutBuilder.h.
#include "content/src/layouts/LayoutBuilder.h"

namespace contentgen::layouts {

// Builds layout JSON from the inside out. sprite, subFile and plainNode fill a NodeDef that the
// caller may still extend; node turns it into JSON, which then goes into a parent's children. In
// the same way track makes the entries of a TimelineDef, timeline converts that, and document
// joins the root and the timelines into the text of a file. Properties and children have to be
// complete before node is called on their NodeDef.
JsonValue point(double x, double y) {
    JsonValue v = JsonValue::array();
    v.append(x);
    v.append(y);
    return v;
}

JsonValue colour3(int r, int g, int b) {
    JsonValue v = JsonValue::array();
    v.append(r);
    v.append(g);
    v.append(b);
    return v;
}

JsonValue colour4(double r, double g, double b, double a) {
    JsonValue v = JsonValue::array();
    v.append(r);
    v.append(g);
    v.append(b);
    v.append(a);
    return v;
}

JsonValue node(const NodeDef& def) {
    JsonValue n = JsonValue::object();
    n.set("class", def.cls);
    // Empty parts are left out of the JSON, so a bare NodeDef becomes just its class. A node
    // without an id cannot be named by a track.
    if (!def.id.empty()) n.set("id", def.id);
    if (!def.properties.empty()) n.set("properties", def.properties);
    if (!def.children.empty()) {
        JsonValue children = JsonValue::array();
        for (const JsonValue& c : def.children) children.append(c);
        n.set("children", children);
    }
    return n;
}

NodeDef sprite(const std::string& id, const std::string& picture, double x, double y, int tag) {
    NodeDef s;
    s.cls = "Sprite";
    s.id = id;
    s.properties.set("picture", picture);
    s.properties.set("position", point(x, y));
    // Tag 0 is a real tag and is written; a negative one leaves the property out.
    if (tag >= 0) s.properties.set("tag", tag);
    return s;
}

NodeDef subFile(const std::string& id, const std::string& file, double x, double y, int tag) {
    NodeDef s;
    s.cls = "SubFile";
    s.id = id;
    s.properties.set("file", file);
    s.properties.set("position", point(x, y));
    if (tag >= 0) s.properties.set("tag", tag);
    return s;
}

NodeDef plainNode(const std::string& id, double x, double y, int tag) {
    NodeDef s;
    s.id = id;
    s.properties.set("position", point(x, y));
    if (tag >= 0) s.properties.set("tag", tag);
    return s;
}

// Keys are written in the order given, neither sorted nor checked, so callers list them by rising
// time. Easing is written when it differs from "linear".
JsonValue track(const std::string& nodeId, const std::string& property, const std::vector<Key>& keys) {
    JsonValue t = JsonValue::object();
    t.set("node", nodeId);
    t.set("property", property);
    JsonValue frames = JsonValue::array();
    for (const Key& k : keys) {
        JsonValue f = JsonValue::object();
        f.set("time", k.time);
        f.set("value", k.value);
        if (k.easing != "linear") f.set("easing", k.easing);
        frames.append(f);
    }
    t.set("keyframes", frames);
    return t;
}

// Lets callers write keys as a braced list. The explicit vector selects the other overload;
// passing keys on directly would call this one again.
JsonValue track(const std::string& nodeId, const std::string& property, std::initializer_list<Key> keys) {
    return track(nodeId, property, std::vector<Key>(keys));
}

JsonValue timeline(const TimelineDef& def) {
    JsonValue t = JsonValue::object();
    t.set("id", def.id);
    t.set("name", def.name);
    t.set("length", def.length);
    if (def.autoPlay) t.set("autoPlay", true);
    // 0 is a valid timeline id, so the test is for negative numbers. A timeline may name its own
    // id here.
    if (def.next >= 0) t.set("next", def.next);
    JsonValue tracks = JsonValue::array();
    for (const JsonValue& tr : def.tracks) tracks.append(tr);
    t.set("tracks", tracks);
    return t;
}

std::string document(const JsonValue& root, const std::vector<JsonValue>& timelines) {
    JsonValue doc = JsonValue::object();
    doc.set("format", "layout");
    doc.set("version", 1);
    doc.set("root", root);
    JsonValue list = JsonValue::array();
    for (const JsonValue& t : timelines) list.append(t);
    doc.set("timelines", list);
    return styledJson(doc, 6) + "\n";
}

}  // namespace contentgen::layouts
