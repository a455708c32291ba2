// Typed values of layout-file properties and keyframes, and the description
// of a property a node loader accepts (its name, type and when it is set).
#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/BlendFunc.h"

namespace engine {

enum class PropertyType {
    Bool,
    Int,
    Float,
    Byte,       // 0..255
    String,
    Choice,     // one of the strings the definition lists
    Point,      // [x, y] or a relative object
    AbsPoint,   // [x, y] only
    Size,       // [w, h] or a relative object
    Fraction2,  // [fx, fy]
    Scale,      // a number or [sx, sy]
    Color3,     // [r, g, b] bytes
    Color4F,    // [r, g, b, a] floats 0..1
    Picture,    // a file path
    Blend,      // [src, dst] factor names
    LayoutFile, // a layout file's path; the loader reads it as an embedded file
};

const char* propertyTypeName(PropertyType type);

struct PropertyValue {
    PropertyType type = PropertyType::Bool;
    bool boolValue = false;
    int intValue = 0;          // Int, Byte
    float floatValue = 0.f;    // Float
    std::string text;          // String, Choice, Picture, LayoutFile
    float x = 0.f, y = 0.f;    // Point, AbsPoint, Size (width, height), Fraction2, Scale
    bool percentX = false;     // x (or width) is percent of the parent's
    bool percentY = false;
    Color3B color3;
    Color4F color4;
    BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED;

    // Relative components resolved against the parent's size.
    Vec2 point(const Size& parent) const;
    engine::Size size(const Size& parent) const;
    bool isRelative() const { return percentX || percentY; }
};

// When the reader sets a property: pictures first (they give a sprite its
// size), then sizes (children and relative positions need them), then the
// rest in the file's order.
enum class PropertyOrder { First = 0, Size = 1, Normal = 2 };

struct PropertyDef {
    std::string name;
    PropertyType type = PropertyType::Bool;
    PropertyOrder order = PropertyOrder::Normal;
    std::vector<std::string> choices;  // Choice only
};

}  // namespace engine
