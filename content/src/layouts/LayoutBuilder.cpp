// JSON values behind LayoutBuilder.h.
#include "content/src/layouts/LayoutBuilder.h"

namespace contentgen::layouts {

Json::Value point(double x, double y) {
    Json::Value v(Json::arrayValue);
    v.append(x);
    v.append(y);
    return v;
}

Json::Value colour3(int r, int g, int b) {
    Json::Value v(Json::arrayValue);
    v.append(r);
    v.append(g);
    v.append(b);
    return v;
}

Json::Value colour4(double r, double g, double b, double a) {
    Json::Value v(Json::arrayValue);
    v.append(r);
    v.append(g);
    v.append(b);
    v.append(a);
    return v;
}

Json::Value node(const NodeDef& def) {
    Json::Value n(Json::objectValue);
    n["class"] = def.cls;
    if (!def.id.empty()) n["id"] = def.id;
    if (!def.properties.empty()) n["properties"] = def.properties;
    if (!def.children.empty()) {
        Json::Value children(Json::arrayValue);
        for (const Json::Value& c : def.children) children.append(c);
        n["children"] = children;
    }
    return n;
}

NodeDef sprite(const std::string& id, const std::string& picture, double x, double y, int tag) {
    NodeDef s;
    s.cls = "Sprite";
    s.id = id;
    s.properties["picture"] = picture;
    s.properties["position"] = point(x, y);
    if (tag >= 0) s.properties["tag"] = tag;
    return s;
}

NodeDef subFile(const std::string& id, const std::string& file, double x, double y, int tag) {
    NodeDef s;
    s.cls = "SubFile";
    s.id = id;
    s.properties["file"] = file;
    s.properties["position"] = point(x, y);
    if (tag >= 0) s.properties["tag"] = tag;
    return s;
}

NodeDef plainNode(const std::string& id, double x, double y, int tag) {
    NodeDef s;
    s.id = id;
    s.properties["position"] = point(x, y);
    if (tag >= 0) s.properties["tag"] = tag;
    return s;
}

Json::Value track(const std::string& nodeId, const std::string& property, const std::vector<Key>& keys) {
    Json::Value t(Json::objectValue);
    t["node"] = nodeId;
    t["property"] = property;
    Json::Value frames(Json::arrayValue);
    for (const Key& k : keys) {
        Json::Value f(Json::objectValue);
        f["time"] = k.time;
        f["value"] = k.value;
        if (k.easing != "linear") f["easing"] = k.easing;
        frames.append(f);
    }
    t["keyframes"] = frames;
    return t;
}

Json::Value track(const std::string& nodeId, const std::string& property, std::initializer_list<Key> keys) {
    return track(nodeId, property, std::vector<Key>(keys));
}

Json::Value timeline(const TimelineDef& def) {
    Json::Value t(Json::objectValue);
    t["id"] = def.id;
    t["name"] = def.name;
    t["length"] = def.length;
    if (def.autoPlay) t["autoPlay"] = true;
    if (def.next >= 0) t["next"] = def.next;
    Json::Value tracks(Json::arrayValue);
    for (const Json::Value& tr : def.tracks) tracks.append(tr);
    t["tracks"] = tracks;
    return t;
}

std::string document(const Json::Value& root, const std::vector<Json::Value>& timelines) {
    Json::Value doc(Json::objectValue);
    doc["format"] = "layout";
    doc["version"] = 1;
    doc["root"] = root;
    Json::Value list(Json::arrayValue);
    for (const Json::Value& t : timelines) list.append(t);
    doc["timelines"] = list;
    Json::StreamWriterBuilder writer;
    writer["indentation"] = " ";
    writer["precision"] = 6;
    return Json::writeString(writer, doc) + "\n";
}

}  // namespace contentgen::layouts
