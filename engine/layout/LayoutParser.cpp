// Reads layout-file JSON into the document model, one problem report per
// thing left out.
#include "engine/layout/LayoutParser.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <map>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "engine/layout/NodeLoaderRegistry.h"

namespace engine {

namespace {

using Json = rapidjson::Value;

// Turns layout JSON into a LayoutDocument and reports what it has to leave out.
// LayoutParser::parse makes a Parse for one text; its run() checks the header, reads the node tree
// through node() and properties(), then the timelines through timeline() and track(). Node
// properties and keyframe values share readValue(), which converts a JSON value according to a
// PropertyDef. The nodes must be read first, because they fill the id table that tracks are
// checked against. A JsonPath is passed down alongside the JSON so that every report can name its
// place.
std::string quoted(const std::string& s) { return "'" + s + "'"; }

// Times in messages as authors write them: 0.5, -1, 1e+30.
std::string number(float f) {
    // %g writes at most six significant digits, so text such as -1.17549e-38 fits easily.
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(f));
    return text;
}

// Integral numbers that fit an int, also when written as 3.0.
bool readInt(const Json& v, int& out) {
    if (v.IsInt()) {
        out = v.GetInt();
        return true;
    }
    if (!v.IsNumber()) return false;
    double d = v.GetDouble();
    // The range is tested before the cast, because converting a double that does not fit an int is
    // undefined. 3.0 gives 3, 3.5 fails the floor test and 2147483648 fails the range test.
    if (!std::isfinite(d) || d != std::floor(d) || d < -2147483648.0 || d > 2147483647.0) return false;
    out = static_cast<int>(d);
    return true;
}

bool readFloat(const Json& v, float& out) {
    if (!v.IsNumber()) return false;
    double d = v.GetDouble();
    // The limit lies a little below the largest float, so the cast cannot overflow: 1e39 is a
    // finite double but is refused. On failure `out` is left as it was, and callers rely on that
    // to keep defaults.
    if (!std::isfinite(d) || std::fabs(d) > 3.0e38) return false;
    out = static_cast<float>(d);
    return true;
}

// Takes an array of exactly two numbers. If the second is bad, `a` has already been written, so a
// caller must drop the whole value on false.
bool readFloatPair(const Json& v, float& a, float& b) {
    return v.IsArray() && v.Size() == 2 && readFloat(v[0], a) && readFloat(v[1], b);
}

// "points" or "percent"; false for anything else.
bool readUnit(const Json& v, bool& percent) {
    if (!v.IsString()) return false;
    std::string u = v.GetString();
    if (u == "points") {
        percent = false;
        return true;
    }
    if (u == "percent") {
        percent = true;
        return true;
    }
    return false;
}

// {"x", "y", "unit", "unitX", "unitY"} (or width/height for a size).
bool readRelative(const Json& v, const char* a, const char* b, PropertyValue& out, std::string& why) {
    // Builds the per-axis key by raising the first letter: "x" gives "unitX" and "width" gives
    // "unitWidth". This needs names that start with a lowercase ASCII letter.
    std::string unitA = std::string("unit") + static_cast<char>(a[0] - 'a' + 'A') + (a + 1);
    std::string unitB = std::string("unit") + static_cast<char>(b[0] - 'a' + 'A') + (b + 1);
    bool percent = false;
    for (auto it = v.MemberBegin(); it != v.MemberEnd(); ++it) {
        std::string key = it->name.GetString();
        if (key != a && key != b && key != "unit" && key != unitA && key != unitB) {
            // An unknown key refuses the whole value here, whereas allowKeys() just warns about
            // one.
            why = "unknown key " + quoted(key) + " in a relative value";
            return false;
        }
    }
    auto ia = v.FindMember(a);
    auto ib = v.FindMember(b);
    if (ia == v.MemberEnd() || ib == v.MemberEnd() || !readFloat(ia->value, out.x) || !readFloat(ib->value, out.y)) {
        why = std::string("needs numbers \"") + a + "\" and \"" + b + "\"";
        return false;
    }
    auto iu = v.FindMember("unit");
    if (iu != v.MemberEnd() && !readUnit(iu->value, percent)) {
        why = "\"unit\" must be \"points\" or \"percent\"";
        return false;
    }
    // The shared unit is set on both axes first and the per-axis keys then override it, so the
    // order matters. With "unit" percent and "unitY" points, x is a percentage and y is in points.
    // With no unit key at all, both are points.
    out.percentX = out.percentY = percent;
    auto iux = v.FindMember(unitA.c_str());
    if (iux != v.MemberEnd() && !readUnit(iux->value, out.percentX)) {
        why = "\"" + unitA + "\" must be \"points\" or \"percent\"";
        return false;
    }
    auto iuy = v.FindMember(unitB.c_str());
    if (iuy != v.MemberEnd() && !readUnit(iuy->value, out.percentY)) {
        why = "\"" + unitB + "\" must be \"points\" or \"percent\"";
        return false;
    }
    return true;
}

// One typed value; `why` gets a short reason when it is refused.
bool readValue(const Json& v, const PropertyDef& def, PropertyValue& out, std::string& why) {
    // Starts from a fresh value, so nothing from an earlier use of `out` remains beside the new
    // type.
    out = PropertyValue();
    out.type = def.type;
    switch (def.type) {
        case PropertyType::Bool:
            if (!v.IsBool()) return false;
            out.boolValue = v.GetBool();
            return true;
        case PropertyType::Int:
            return readInt(v, out.intValue);
        case PropertyType::Float:
            return readFloat(v, out.floatValue);
        case PropertyType::Byte:
            // Bytes are kept in intValue; 255 passes and 256 is refused rather than wrapped.
            return readInt(v, out.intValue) && out.intValue >= 0 && out.intValue <= 255;
        case PropertyType::String:
        case PropertyType::Picture:
        case PropertyType::LayoutFile:
            if (!v.IsString()) return false;
            // Assigning with the length keeps text that contains a zero character whole.
            out.text.assign(v.GetString(), v.GetStringLength());
            // An empty string is a valid String, but a picture or layout file needs a path.
            if (def.type != PropertyType::String && out.text.empty()) {
                why = "an empty path";
                return false;
            }
            return true;
        case PropertyType::Choice:
            if (!v.IsString()) return false;
            out.text = v.GetString();
            if (std::find(def.choices.begin(), def.choices.end(), out.text) == def.choices.end()) {
                why = "must be one of";
                // Lists the choices after the reason, for example: must be one of "left",
                // "center", "right".
                for (size_t i = 0; i < def.choices.size(); ++i) why += (i ? ", \"" : " \"") + def.choices[i] + "\"";
                return false;
            }
            return true;
        case PropertyType::Point:
            // The object form carries units; the plain [x, y] form leaves the percent flags at
            // their defaults.
            if (v.IsObject()) return readRelative(v, "x", "y", out, why);
            return readFloatPair(v, out.x, out.y);
        case PropertyType::Size:
            if (v.IsObject()) return readRelative(v, "width", "height", out, why);
            return readFloatPair(v, out.x, out.y);
        case PropertyType::AbsPoint:
        case PropertyType::Fraction2:
            return readFloatPair(v, out.x, out.y);
        case PropertyType::Scale:
            // One number scales both axes, so 2 gives (2, 2). An array fails readFloat without
            // touching `out` and is then tried as a pair.
            if (readFloat(v, out.x)) {
                out.y = out.x;
                return true;
            }
            return readFloatPair(v, out.x, out.y);
        case PropertyType::Color3: {
            if (!v.IsArray() || v.Size() != 3) return false;
            int c[3];
            for (unsigned i = 0; i < 3; ++i) {
                // Checked before the casts below, where 256 would otherwise become 0.
                if (!readInt(v[i], c[i]) || c[i] < 0 || c[i] > 255) return false;
            }
            out.color3 = Color3B(static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]), static_cast<uint8_t>(c[2]));
            return true;
        }
        case PropertyType::Color4F: {
            if (!v.IsArray() || v.Size() != 4) return false;
            float c[4];
            for (unsigned i = 0; i < 4; ++i) {
                // These channels are fractions from 0 to 1, unlike the 0 to 255 integers of
                // Color3.
                if (!readFloat(v[i], c[i]) || c[i] < 0.f || c[i] > 1.f) return false;
            }
            out.color4 = Color4F(c[0], c[1], c[2], c[3]);
            return true;
        }
        case PropertyType::Blend: {
            if (!v.IsArray() || v.Size() != 2 || !v[0].IsString() || !v[1].IsString()) return false;
            unsigned src = 0, dst = 0;
            // The source factor comes first, then the destination. Both names must be known, or
            // the whole value is refused.
            if (!blendFactorFromName(v[0].GetString(), src) || !blendFactorFromName(v[1].GetString(), dst)) {
                why = "unknown blend factor name";
                return false;
            }
            out.blend = BlendFunc{src, dst};
            return true;
        }
    }
    // Reached for a type that has no case above: the value is refused without a reason.
    return false;
}

using KeyList = std::initializer_list<const char*>;
// The array behind an initializer_list declared at namespace scope lives as long as the list
// itself, so allowKeys() can take these by value: the copy refers to the same strings.
const KeyList kNodeKeys = {"class", "id", "member", "memberTarget", "properties", "children"};
const KeyList kTimelineKeys = {"id", "name", "length", "next", "autoPlay", "tracks", "callbacks", "sounds"};
const KeyList kTrackKeys = {"node", "property", "keyframes"};
const KeyList kKeyframeKeys = {"time", "value", "easing"};
const KeyList kCallbackKeys = {"time", "text", "target"};
const KeyList kSoundKeys = {"time", "file", "gain"};

// The parse of one document; keeps the ids seen so that tracks can be
// checked against them.
class Parse {
public:
    // Holds references to all four arguments, so they must outlive the Parse. LayoutParser::parse
    // keeps it within a single call.
    Parse(const NodeLoaderRegistry& registry, LayoutDiagnostics& diagnostics, const LayoutParseOptions& options,
          const std::string& file)
        : registry_(registry), diag_(diagnostics), options_(options), file_(file) {}

    std::unique_ptr<LayoutDocument> run(const std::string& text);

private:
    void error(const JsonPath& path, const std::string& message) { diag_.error(file_, path.toString(), message); }
    void warning(const JsonPath& path, const std::string& message) { diag_.warning(file_, path.toString(), message); }
    // Keys an object may have; others are reported and ignored.
    void allowKeys(const Json& obj, const JsonPath& path, KeyList keys, const char* what) {
        for (auto it = obj.MemberBegin(); it != obj.MemberEnd(); ++it) {
            const char* key = it->name.GetString();
            // The lists hold C strings, so the contents are compared with strcmp; == would compare
            // pointers.
            bool known = std::any_of(keys.begin(), keys.end(), [&](const char* k) { return std::strcmp(k, key) == 0; });
            if (!known) warning(JsonPath(path, key), "unknown key " + quoted(key) + " in " + what + ": ignored");
        }
    }

    std::unique_ptr<NodeDescription> node(const Json& v, const JsonPath& path, int depth);
    void properties(const Json& v, const JsonPath& path, const NodeLoader& loader, const std::string& className,
                    NodeDescription& out);
    bool timeline(const Json& v, const JsonPath& path, TimelineDescription& out);
    void track(const Json& v, const JsonPath& path, float length, TimelineDescription& out);
    bool time(const Json& obj, const JsonPath& path, float length, float& out);
    bool easing(const Json& v, const JsonPath& path, Easing& out);
    bool target(const Json& obj, const char* key, const JsonPath& path, LayoutTarget& out);

    const NodeLoaderRegistry& registry_;
    LayoutDiagnostics& diag_;
    const LayoutParseOptions& options_;
    const std::string& file_;
    // Maps each accepted node id to the loader used for that node. node() fills it and track()
    // reads it. The loader is null when the registry has no plain Node to fall back on.
    std::map<std::string, const NodeLoader*> ids_;
};

// Gives null when the document as a whole cannot be used: bad JSON, wrong format or version, or no
// usable root. Problems in the timelines cost at most those timelines, and the document is still
// returned.
std::unique_ptr<LayoutDocument> Parse::run(const std::string& text) {
    JsonPath top;
    rapidjson::Document json;
    // Iterative parsing: a deeply nested text cannot exhaust the stack.
    json.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (json.HasParseError()) {
        size_t offset = std::min(json.GetErrorOffset(), text.size());
        // The line is one more than the newlines before the offset.
        size_t line = 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n'));
        // The search starts one before the offset, so an error on a newline belongs to the line
        // that it ends. For "{", newline, two spaces and "x" with the error at offset 4, the
        // newline is at 1, the line is 2 and the column is 4 - 2 + 1 = 3. Offset 0 gives column 1.
        size_t lineStart = text.rfind('\n', offset == 0 ? 0 : offset - 1);
        size_t column = offset - (lineStart == std::string::npos || offset == 0 ? 0 : lineStart + 1) + 1;
        error(top, std::string("not JSON: ") + rapidjson::GetParseError_En(json.GetParseError()) + " (line " +
                       std::to_string(line) + ", column " + std::to_string(column) + ")");
        return nullptr;
    }
    if (!json.IsObject()) {
        error(top, "the document must be a JSON object");
        return nullptr;
    }
    auto format = json.FindMember("format");
    if (format == json.MemberEnd() || !format->value.IsString() || std::string(format->value.GetString()) != "layout") {
        error(JsonPath(top, "format"), "not a layout file: \"format\" must be \"layout\"");
        return nullptr;
    }
    auto version = json.FindMember("version");
    int v = 0;
    // readInt also accepts 1.0. Missing, fractional and below-1 versions all get the same report.
    if (version == json.MemberEnd() || !readInt(version->value, v) || v < 1) {
        error(JsonPath(top, "version"), "\"version\" must be an integer (1)");
        return nullptr;
    }
    // Versions from 1 up to kFormatVersion are read by the same code below; the number is not used
    // again.
    if (v > LayoutParser::kFormatVersion) {
        error(JsonPath(top, "version"), "version " + std::to_string(v) + " is newer than this reader (" +
                                            std::to_string(LayoutParser::kFormatVersion) + ")");
        return nullptr;
    }
    for (auto it = json.MemberBegin(); it != json.MemberEnd(); ++it) {
        std::string key = it->name.GetString();
        if (key != "format" && key != "version" && key != "root" && key != "timelines") {
            warning(JsonPath(top, it->name.GetString()), "unknown key " + quoted(key) + ": ignored");
        }
    }
    auto rootIt = json.FindMember("root");
    if (rootIt == json.MemberEnd()) {
        error(top, "no \"root\" node");
        return nullptr;
    }
    auto doc = std::make_unique<LayoutDocument>();
    // This has to run before the timelines, since it fills ids_ for track(). The root counts as
    // depth 1.
    doc->root = node(rootIt->value, JsonPath(top, "root"), 1);
    if (!doc->root) return nullptr;

    auto tl = json.FindMember("timelines");
    // Timelines are optional; the document then has an empty list.
    if (tl == json.MemberEnd()) return doc;
    JsonPath tlPath(top, "timelines");
    if (!tl->value.IsArray()) {
        error(tlPath, "\"timelines\" must be an array: no timelines read");
        return doc;
    }
    std::vector<JsonPath> paths;
    for (rapidjson::SizeType i = 0; i < tl->value.Size(); ++i) {
        JsonPath p(tlPath, i);
        TimelineDescription t;
        if (!timeline(tl->value[i], p, t)) continue;
        bool clash = false;
        // The first timeline keeps the id and the name, and a later one that repeats either is
        // dropped. The comparison covers kept timelines, so the id and name of a dropped one
        // remain free.
        for (const TimelineDescription& other : doc->timelines) {
            if (other.id == t.id) {
                error(JsonPath(p, "id"), "timeline id " + std::to_string(t.id) + " is used twice: timeline left out");
                clash = true;
                break;
            }
            if (other.name == t.name) {
                error(JsonPath(p, "name"), "timeline name " + quoted(t.name) + " is used twice: timeline left out");
                clash = true;
                break;
            }
        }
        if (clash) continue;
        if (t.autoPlay) {
            for (const TimelineDescription& other : doc->timelines) {
                if (other.autoPlay) {
                    error(JsonPath(p, "autoPlay"), "a second auto-play timeline (" + quoted(other.name) +
                                                       " is the first): not auto-played");
                    // The timeline itself stays; it just loses the flag, so at most one kept
                    // timeline has autoPlay set.
                    t.autoPlay = false;
                    break;
                }
            }
        }
        doc->timelines.push_back(std::move(t));
    }
    // A pass of its own after all timelines are read, because "next" may name one written further
    // down. A timeline dropped above counts as missing, and one that names itself passes.
    for (TimelineDescription& t : doc->timelines) {
        if (t.next < 0) continue;
        bool found = std::any_of(doc->timelines.begin(), doc->timelines.end(),
                                 [&](const TimelineDescription& o) { return o.id == t.next; });
        if (!found) {
            // The JsonPath of the timeline is gone by now, so the text stored in t.path is used.
            diag_.error(file_, t.path + "/next",
                        "\"next\" names timeline id " + std::to_string(t.next) + ", which does not exist: no chaining");
            t.next = -1;
        }
    }
    return doc;
}

// Reads one node and its subtree. Null means that the node is left out together with its children;
// most other problems cost just the key concerned.
std::unique_ptr<NodeDescription> Parse::node(const Json& v, const JsonPath& path, int depth) {
    if (!v.IsObject()) {
        error(path, "a node must be an object: left out");
        return nullptr;
    }
    // The JSON parser accepts any nesting, so this test is what bounds the recursion below.
    if (depth > LayoutParser::kMaxNodeDepth) {
        error(path, "nodes nest deeper than " + std::to_string(LayoutParser::kMaxNodeDepth) + " levels: left out");
        return nullptr;
    }
    auto out = std::make_unique<NodeDescription>();
    // Stored as text because JsonPath objects live on the stack and point to their parents.
    out->path = path.toString();
    allowKeys(v, path, kNodeKeys, "a node");
    auto cls = v.FindMember("class");
    const NodeLoader* loader = nullptr;
    if (cls == v.MemberEnd() || !cls->value.IsString()) {
        error(JsonPath(path, "class"), "a node needs a \"class\" string: read as a plain Node");
        out->className = NodeLoaderRegistry::kPlainNode;
    } else {
        out->className = cls->value.GetString();
        loader = registry_.find(out->className);
        // A class listed in extraClasses gets no error, but it is still read with the plain Node's
        // loader. Properties that this loader does not know are then reported as unknown and
        // ignored.
        if (!loader && !options_.extraClasses.count(out->className)) {
            error(JsonPath(path, "class"), "unknown class " + quoted(out->className) + ": read as a plain Node");
        }
    }
    // Must come before the fallback on the next line: afterwards a non-null loader would no longer
    // mean that the class was found, and loaderName would get the unknown name.
    out->loaderName = loader ? out->className : NodeLoaderRegistry::kPlainNode;
    if (!loader) loader = registry_.find(NodeLoaderRegistry::kPlainNode);

    auto id = v.FindMember("id");
    if (id != v.MemberEnd()) {
        // A node with a refused id is kept without one. For a repeated id the first node keeps it,
        // so tracks that name the id refer to that node.
        if (!id->value.IsString() || id->value.GetStringLength() == 0) {
            error(JsonPath(path, "id"), "\"id\" must be a non-empty string: ignored");
        } else if (ids_.count(id->value.GetString())) {
            error(JsonPath(path, "id"), "id " + quoted(id->value.GetString()) + " is used twice: ignored here");
        } else {
            out->id = id->value.GetString();
            // Tracks need the loader later to know whether the node can show a picture.
            ids_[out->id] = loader;
        }
    }
    auto member = v.FindMember("member");
    if (member != v.MemberEnd()) {
        if (member->value.IsString()) {
            out->member.assign(member->value.GetString(), member->value.GetStringLength());
        } else {
            error(JsonPath(path, "member"), "\"member\" must be a string: ignored");
        }
    }
    target(v, "memberTarget", path, out->memberTarget);

    auto props = v.FindMember("properties");
    // The loader is still null if the registry has no plain Node either; the properties are then
    // skipped without a report.
    if (props != v.MemberEnd() && loader) {
        JsonPath pp(path, "properties");
        if (props->value.IsObject()) {
            properties(props->value, pp, *loader, out->className, *out);
        } else {
            error(pp, "\"properties\" must be an object: none read");
        }
    }
    // Runs after the properties are read, because find() sees accepted values. A "file" that was
    // refused, such as an empty path, is therefore reported here as well.
    if (loader && loader->embedsFile() && !out->find("file")) {
        error(JsonPath(path, "properties"), "a " + out->className + " needs a \"file\": it stays empty");
    }
    auto children = v.FindMember("children");
    if (children != v.MemberEnd()) {
        JsonPath cp(path, "children");
        if (!children->value.IsArray()) {
            error(cp, "\"children\" must be an array: none read");
        } else {
            for (rapidjson::SizeType i = 0; i < children->value.Size(); ++i) {
                // The temporary JsonPath lives until the end of this statement, which covers the
                // whole recursive call.
                auto child = node(children->value[i], JsonPath(cp, i), depth + 1);
                // A child that was left out does not stop its siblings. Later children then have a
                // smaller index in the vector than in the file, while their stored paths keep the
                // file's index.
                if (child) out->children.push_back(std::move(child));
            }
        }
    }
    return out;
}

// Converts the properties one by one in file order and keeps the good ones. A refused value is
// simply absent from `out`, which is how the node comes to keep its default. A key written twice
// is stored twice, and NodeDescription::find then gives the first.
void Parse::properties(const Json& v, const JsonPath& path, const NodeLoader& loader, const std::string& className,
                       NodeDescription& out) {
    out.properties.reserve(v.MemberCount());
    for (auto it = v.MemberBegin(); it != v.MemberEnd(); ++it) {
        std::string name(it->name.GetString(), it->name.GetStringLength());
        // The path points at the name inside the JSON, not at the local string, so it does not
        // depend on `name`, which is moved away below.
        JsonPath p(path, it->name.GetString());
        const PropertyDef* def = loader.findProperty(name);
        if (!def) {
            warning(p, "unknown property " + quoted(name) + " of class " + className + ": ignored");
            continue;
        }
        PropertyValue value;
        std::string why;
        if (!readValue(it->value, *def, value, why)) {
            error(p, quoted(name) + " must be " + propertyTypeName(def->type) + (why.empty() ? "" : " (" + why + ")") +
                         ": left at its default");
            continue;
        }
        out.properties.emplace_back(std::move(name), std::move(value));
    }
}

// Reads an "owner" or "root" choice. A missing key is fine, and in that case or on an error `out`
// keeps the caller's default: Owner for a node's member, Root for a callback.
bool Parse::target(const Json& obj, const char* key, const JsonPath& path, LayoutTarget& out) {
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd()) return true;
    // A value that is not a string becomes an empty text, which matches neither name and is
    // reported below.
    std::string t = it->value.IsString() ? it->value.GetString() : "";
    if (t == "owner") {
        out = LayoutTarget::Owner;
    } else if (t == "root") {
        out = LayoutTarget::Root;
    } else {
        error(JsonPath(path, key), std::string("\"") + key + "\" must be \"owner\" or \"root\": default kept");
        return false;
    }
    return true;
}

// Reads the time of a track, callback or sound keyframe and checks it against the timeline. Both
// ends are allowed: with a length of 2, the times 0 and 2 pass and 2.5 is refused. False tells the
// caller to skip the keyframe.
bool Parse::time(const Json& obj, const JsonPath& path, float length, float& out) {
    auto it = obj.FindMember("time");
    JsonPath p(path, "time");
    if (it == obj.MemberEnd() || !readFloat(it->value, out)) {
        error(p, "\"time\" must be a number: keyframe left out");
        return false;
    }
    if (out < 0.f) {
        error(p, "negative time " + number(out) + ": keyframe left out");
        return false;
    }
    if (out > length) {
        error(p, "time " + number(out) + " is beyond the timeline's length " + number(length) +
                     ": keyframe left out");
        return false;
    }
    return true;
}

// Accepts a bare name such as "inOut" or an object such as {"type": "inOut", "rate": 3}. `out` is
// usable whatever is returned, since a failure leaves it linear; track() passes in a default
// Easing and ignores the result.
bool Parse::easing(const Json& v, const JsonPath& path, Easing& out) {
    const Json* name = &v;
    if (v.IsObject()) {
        auto t = v.FindMember("type");
        if (t == v.MemberEnd()) {
            error(path, "an easing object needs a \"type\": linear used");
            return false;
        }
        name = &t->value;
        for (auto it = v.MemberBegin(); it != v.MemberEnd(); ++it) {
            std::string key = it->name.GetString();
            // Points at the field that the key sets. It is null for "type" as well, so that key
            // has to be skipped before the null test.
            float* slot = key == "rate" ? &out.rate : key == "period" ? &out.period : nullptr;
            if (key == "type") continue;
            if (!slot) {
                warning(JsonPath(path, it->name.GetString()), "unknown key " + quoted(key) + " in an easing: ignored");
                continue;
            }
            float f = 0.f;
            // Read into a local first, so a refused value leaves the default in place. Values
            // above 0 up to and including 100 pass.
            if (!readFloat(it->value, f) || f <= 0.f || f > 100.f) {
                error(JsonPath(path, it->name.GetString()), quoted(key) + " must be a number above 0: default kept");
                continue;
            }
            *slot = f;
        }
    }
    if (!name->IsString() || !Easing::kindFromName(name->GetString(), out.kind)) {
        error(path, "unknown easing: linear used");
        // Also drops a rate or period that was read before the name turned out to be bad.
        out = Easing();
        return false;
    }
    return true;
}

// Reads one timeline. The id, name and length are required, and false means that the timeline is
// left out; a problem in the other keys costs just that key or entry. Clashes with other timelines
// and the target of "next" are left to run(), which sees them all.
bool Parse::timeline(const Json& v, const JsonPath& path, TimelineDescription& out) {
    out.path = path.toString();
    if (!v.IsObject()) {
        error(path, "a timeline must be an object: left out");
        return false;
    }
    allowKeys(v, path, kTimelineKeys, "a timeline");
    auto id = v.FindMember("id");
    if (id == v.MemberEnd() || !readInt(id->value, out.id) || out.id < 0) {
        error(JsonPath(path, "id"), "a timeline needs an \"id\" (an integer from 0): timeline left out");
        return false;
    }
    auto name = v.FindMember("name");
    if (name == v.MemberEnd() || !name->value.IsString() || name->value.GetStringLength() == 0) {
        error(JsonPath(path, "name"), "a timeline needs a non-empty \"name\": timeline left out");
        return false;
    }
    out.name = name->value.GetString();
    auto length = v.FindMember("length");
    // The length must be known before the tracks, callbacks and sounds, as their times are checked
    // against it. 0 is allowed, and then just keyframes at time 0 fit.
    if (length == v.MemberEnd() || !readFloat(length->value, out.length) || out.length < 0.f ||
        out.length > LayoutParser::kMaxTime) {
        error(JsonPath(path, "length"), "\"length\" must be a number of seconds from 0 to 86400: timeline left out");
        return false;
    }
    auto next = v.FindMember("next");
    if (next != v.MemberEnd() && (!readInt(next->value, out.next) || out.next < -1)) {
        error(JsonPath(path, "next"), "\"next\" must be a timeline id or -1: no chaining");
        // Needed for a number such as -5, which readInt has already stored.
        out.next = -1;
    }
    auto autoPlay = v.FindMember("autoPlay");
    if (autoPlay != v.MemberEnd()) {
        if (autoPlay->value.IsBool()) {
            out.autoPlay = autoPlay->value.GetBool();
        } else {
            error(JsonPath(path, "autoPlay"), "\"autoPlay\" must be a bool: not auto-played");
        }
    }
    auto tracks = v.FindMember("tracks");
    if (tracks != v.MemberEnd()) {
        JsonPath tp(path, "tracks");
        if (!tracks->value.IsArray()) {
            error(tp, "\"tracks\" must be an array: none read");
        } else {
            for (rapidjson::SizeType i = 0; i < tracks->value.Size(); ++i) {
                // track() appends to out.tracks itself, and nothing is added for a track it
                // refuses.
                track(tracks->value[i], JsonPath(tp, i), out.length, out);
            }
        }
    }
    auto callbacks = v.FindMember("callbacks");
    if (callbacks != v.MemberEnd()) {
        JsonPath cp(path, "callbacks");
        if (!callbacks->value.IsArray()) {
            error(cp, "\"callbacks\" must be an array: none read");
        } else {
            for (rapidjson::SizeType i = 0; i < callbacks->value.Size(); ++i) {
                const Json& c = callbacks->value[i];
                JsonPath p(cp, i);
                CallbackDescription cb;
                if (!c.IsObject()) {
                    error(p, "a callback keyframe must be an object: left out");
                    continue;
                }
                allowKeys(c, p, kCallbackKeys, "a callback keyframe");
                if (!time(c, p, out.length, cb.time)) continue;
                auto text = c.FindMember("text");
                if (text == c.MemberEnd() || !text->value.IsString()) {
                    error(JsonPath(p, "text"), "a callback keyframe needs a \"text\" string: left out");
                    continue;
                }
                cb.text.assign(text->value.GetString(), text->value.GetStringLength());
                // The result is ignored on purpose of keeping the callback: with a bad target it
                // still runs against the default, Root.
                target(c, "target", p, cb.target);
                out.callbacks.push_back(std::move(cb));
            }
        }
    }
    auto sounds = v.FindMember("sounds");
    if (sounds != v.MemberEnd()) {
        JsonPath sp(path, "sounds");
        if (!sounds->value.IsArray()) {
            error(sp, "\"sounds\" must be an array: none read");
        } else {
            for (rapidjson::SizeType i = 0; i < sounds->value.Size(); ++i) {
                const Json& s = sounds->value[i];
                JsonPath p(sp, i);
                SoundDescription sd;
                if (!s.IsObject()) {
                    error(p, "a sound keyframe must be an object: left out");
                    continue;
                }
                allowKeys(s, p, kSoundKeys, "a sound keyframe");
                if (!time(s, p, out.length, sd.time)) continue;
                auto file = s.FindMember("file");
                if (file == s.MemberEnd() || !file->value.IsString() || file->value.GetStringLength() == 0) {
                    error(JsonPath(p, "file"), "a sound keyframe needs a \"file\": left out");
                    continue;
                }
                sd.file = file->value.GetString();
                auto gain = s.FindMember("gain");
                if (gain != s.MemberEnd() && (!readFloat(gain->value, sd.gain) || sd.gain < 0.f || sd.gain > 1.f)) {
                    error(JsonPath(p, "gain"), "\"gain\" must be a number from 0 to 1: 1 used");
                    // readFloat may already have stored the refused number, for example 1.5, so
                    // the default is put back. The sound is kept.
                    sd.gain = 1.f;
                }
                out.sounds.push_back(std::move(sd));
            }
        }
    }
    auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    // Callbacks and sounds may be written in any order. The stable sort puts them in order of time
    // and keeps the file's order for equal times.
    std::stable_sort(out.callbacks.begin(), out.callbacks.end(), byTime);
    std::stable_sort(out.sounds.begin(), out.sounds.end(), byTime);
    return true;
}

// Reads one track and appends it to the timeline. An unknown node, a bad property or a repeated
// pair refuses the whole track, while a bad keyframe is dropped on its own.
void Parse::track(const Json& v, const JsonPath& path, float length, TimelineDescription& out) {
    if (!v.IsObject()) {
        error(path, "a track must be an object: left out");
        return;
    }
    allowKeys(v, path, kTrackKeys, "a track");
    TrackDescription t;
    auto node = v.FindMember("node");
    if (node == v.MemberEnd() || !node->value.IsString()) {
        error(JsonPath(path, "node"), "a track needs the \"node\" id it animates: track left out");
        return;
    }
    t.node = node->value.GetString();
    // Finds ids of accepted nodes; the id of a node that was left out is unknown here.
    auto loader = ids_.find(t.node);
    if (loader == ids_.end()) {
        error(JsonPath(path, "node"), "no node has the id " + quoted(t.node) + ": track left out");
        return;
    }
    auto prop = v.FindMember("property");
    if (prop == v.MemberEnd() || !prop->value.IsString() || !trackPropertyFromName(prop->value.GetString(), t.property)) {
        error(JsonPath(path, "property"),
              "a track's \"property\" must be position, scale, rotation, opacity, visible, color or picture: track left "
              "out");
        return;
    }
    // The stored loader can be null, so it is tested before the call.
    if (t.property == TrackProperty::Picture && !(loader->second && loader->second->animatesPicture())) {
        error(JsonPath(path, "property"), "node " + quoted(t.node) + " shows no picture: track left out");
        return;
    }
    for (const TrackDescription& other : out.tracks) {
        // Each node has at most one track per property in a timeline. The first is kept, even if
        // the second covers other times.
        if (other.node == t.node && other.property == t.property) {
            error(path, std::string("a second ") + trackPropertyName(t.property) + " track for node " + quoted(t.node) +
                            ": track left out");
            return;
        }
    }
    // A definition made on the spot lets readValue() read keyframes by the same rules as node
    // properties, so a position may also be an object with units. No type used here is a Choice,
    // so the list of choices stays empty.
    PropertyDef def;
    switch (t.property) {
        case TrackProperty::Position: def.type = PropertyType::Point; break;
        case TrackProperty::Scale: def.type = PropertyType::Scale; break;
        case TrackProperty::Rotation: def.type = PropertyType::Float; break;
        case TrackProperty::Opacity: def.type = PropertyType::Byte; break;
        case TrackProperty::Visible: def.type = PropertyType::Bool; break;
        case TrackProperty::Color: def.type = PropertyType::Color3; break;
        case TrackProperty::Picture: def.type = PropertyType::Picture; break;
    }
    auto keys = v.FindMember("keyframes");
    JsonPath kp(path, "keyframes");
    if (keys == v.MemberEnd() || !keys->value.IsArray()) {
        error(kp, "a track needs a \"keyframes\" array: track left out");
        return;
    }
    t.keyframes.reserve(keys->value.Size());
    for (rapidjson::SizeType i = 0; i < keys->value.Size(); ++i) {
        const Json& k = keys->value[i];
        JsonPath p(kp, i);
        if (!k.IsObject()) {
            error(p, "a keyframe must be an object: left out");
            continue;
        }
        KeyframeDescription kf;
        if (!time(k, p, length, kf.time)) continue;
        // Compared with the last keyframe kept, and equal times pass. The times 0, 2, 1, 1.5, 3
        // keep 0, 2 and 3. Unlike callbacks and sounds, keyframes are not sorted, so this test is
        // what keeps their times from decreasing.
        if (!t.keyframes.empty() && kf.time < t.keyframes.back().time) {
            error(JsonPath(p, "time"), "keyframe time " + number(kf.time) +
                                           " comes before the previous keyframe's: left out");
            continue;
        }
        auto value = k.FindMember("value");
        std::string why;
        if (value == k.MemberEnd() || !readValue(value->value, def, kf.value, why)) {
            error(JsonPath(p, "value"), std::string("a ") + trackPropertyName(t.property) + " keyframe's \"value\" must be " +
                                            propertyTypeName(def.type) + (why.empty() ? "" : " (" + why + ")") +
                                            ": left out");
            continue;
        }
        auto easingIt = k.FindMember("easing");
        // A bad easing does not cost the keyframe, which stays with a linear one.
        if (easingIt != k.MemberEnd()) easing(easingIt->value, JsonPath(p, "easing"), kf.easing);
        // Comes after the checks, so a keyframe that was left out gets no extra warnings about its
        // keys.
        allowKeys(k, p, kKeyframeKeys, "a keyframe");
        t.keyframes.push_back(std::move(kf));
    }
    // Covers an empty array as well as one whose keyframes were all refused, so a stored track has
    // at least one keyframe.
    if (t.keyframes.empty()) {
        warning(path, "a track without keyframes: ignored");
        return;
    }
    out.tracks.push_back(std::move(t));
}

}  // namespace

// Searches in file order and gives the first match, or null when the property is absent or was
// refused. The pointer leads into `properties` and holds only while that vector is unchanged.
const PropertyValue* NodeDescription::find(const std::string& name) const {
    for (const auto& p : properties) {
        if (p.first == name) return &p.second;
    }
    return nullptr;
}

// The spelling used in files and messages alike. trackPropertyFromName compares against it, so a
// change here changes what files may contain.
const char* trackPropertyName(TrackProperty p) {
    switch (p) {
        case TrackProperty::Position: return "position";
        case TrackProperty::Scale: return "scale";
        case TrackProperty::Rotation: return "rotation";
        case TrackProperty::Opacity: return "opacity";
        case TrackProperty::Visible: return "visible";
        case TrackProperty::Color: return "color";
        case TrackProperty::Picture: return "picture";
    }
    return "?";
}

// Tries the listed properties against trackPropertyName, so the two directions cannot disagree. A
// new enum value must be added to this list to be readable. `out` is untouched when nothing
// matches.
bool trackPropertyFromName(const std::string& name, TrackProperty& out) {
    for (TrackProperty p : {TrackProperty::Position, TrackProperty::Scale, TrackProperty::Rotation,
                            TrackProperty::Opacity, TrackProperty::Visible, TrackProperty::Color,
                            TrackProperty::Picture}) {
        if (name == trackPropertyName(p)) {
            out = p;
            return true;
        }
    }
    return false;
}

// The registry and diagnostics are kept by reference and must outlive the parser; the options are
// its own copy.
LayoutParser::LayoutParser(const NodeLoaderRegistry& registry, LayoutDiagnostics& diagnostics,
                           LayoutParseOptions options)
    : registry_(registry), diagnostics_(diagnostics), options_(std::move(options)) {}

std::unique_ptr<LayoutDocument> LayoutParser::parse(const std::string& text, const std::string& file) {
    // A new Parse for each call starts with an empty id table, so ids from one document do not
    // clash with those of the next.
    Parse parse(registry_, diagnostics_, options_, file);
    return parse.run(text);
}

}  // namespace engine
