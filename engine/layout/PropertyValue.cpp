// Relative sizes and positions, and type names for messages.
#include "engine/layout/PropertyValue.h"

namespace engine {

// Describes property types in words for messages and turns stored x and y numbers into points and
// sizes. Each axis has its own percent flag, so one value can mix a relative width with a fixed
// height.
const char* propertyTypeName(PropertyType type) {
    switch (type) {
        case PropertyType::Bool: return "a bool";
        case PropertyType::Int: return "an integer";
        case PropertyType::Float: return "a number";
        case PropertyType::Byte: return "an integer 0..255";
        case PropertyType::String: return "a string";
        case PropertyType::Choice: return "one of the listed names";
        case PropertyType::Point: return "a point [x, y] or {\"x\", \"y\", \"unit\"}";
        case PropertyType::AbsPoint: return "a point [x, y]";
        case PropertyType::Size: return "a size [width, height] or {\"width\", \"height\", \"unit\"}";
        case PropertyType::Fraction2: return "a pair [fx, fy]";
        case PropertyType::Scale: return "a number or [sx, sy]";
        case PropertyType::Color3: return "a colour [r, g, b] of integers 0..255";
        case PropertyType::Color4F: return "a colour [r, g, b, a] of numbers 0..1";
        case PropertyType::Picture: return "a picture path";
        case PropertyType::Blend: return "a blend function [src, dst]";
        case PropertyType::LayoutFile: return "a layout file path";
    }
    // Reached only by a value outside the listed types. With no default case in the switch, a
    // compiler can warn when a new type has no text.
    return "a value";
}

// With a parent of 320 by 480, x = 50 in percent and y = 20 without it give (160, 20).
Vec2 PropertyValue::point(const engine::Size& parent) const {
    return {percentX ? x * parent.width / 100.f : x, percentY ? y * parent.height / 100.f : y};
}

// Here x holds the width and y the height.
engine::Size PropertyValue::size(const engine::Size& parent) const {
    return {percentX ? x * parent.width / 100.f : x, percentY ? y * parent.height / 100.f : y};
}

}  // namespace engine
