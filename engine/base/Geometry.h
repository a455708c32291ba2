// Points, sizes, rectangles and 2D affine transforms in points (GL
// coordinates: origin at the bottom left, y up).
#pragma once

#include <cmath>

namespace engine {

// A point or an offset, passed by value. The operators work on each axis separately and check
// nothing, so dividing by 0 gives infinities or NaN.
struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison; results of float arithmetic are better compared with fuzzyEquals.
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    // The tolerance holds per axis, not for the distance: with eps 1, (0, 0) and (1, 1) are equal
    // though 1.41 apart.
    bool fuzzyEquals(const Vec2& o, float eps) const {
        return std::fabs(x - o.x) <= eps && std::fabs(y - o.y) <= eps;
    }
};
using Point = Vec2;

// Width and height without a position. Negative values are accepted as they come, and equality is
// exact.
struct Size {
    float width = 0.f;
    float height = 0.f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
};

// Stored as the minimum corner plus a size, with the other edges computed on each call. Nothing
// normalises a negative size: getMaxX() then lies left of getMinX() and containsPoint() is false
// for every point.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width * 0.5f; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height * 0.5f; }
    float getMaxY() const { return origin.y + size.height; }

    // Edges count as inside, as the hit tests of the app expect.
    bool containsPoint(const Vec2& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Looks for a gap on either axis. Touching edges count as meeting, in line with
    // intersection(): x 0..10 and 10..20 intersect.
    bool intersectsRect(const Rect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() ||
                 getMaxY() < r.getMinY() || r.getMaxY() < getMinY());
    }
    // Overlap of two rectangles; an empty rectangle at the origin when apart.
    Rect intersection(const Rect& r) const;
    Rect unionWithRect(const Rect& r) const;
    // Compares origin and size exactly, so two rectangles computed in different ways may differ by
    // a rounding error.
    bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    bool operator!=(const Rect& o) const { return !(*this == o); }
};

// | a  c  tx |
// | b  d  ty |
// | 0  0  1  |
struct AffineTransform {
    // The defaults are the identity, so a default-built transform leaves points where they are.
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f;
    float tx = 0.f, ty = 0.f;

    static AffineTransform identity() { return {}; }
    // Takes the matrix column by column: (a, b) is where the x axis goes, (c, d) where the y axis
    // goes, then the offset.
    static AffineTransform make(float a, float b, float c, float d, float tx, float ty) {
        AffineTransform t;
        t.a = a; t.b = b; t.c = c; t.d = d; t.tx = tx; t.ty = ty;
        return t;
    }

    // With a and d 2, tx 5 and the rest 0, (3, 4) becomes (11, 8).
    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out tx and ty, since a size has no position. Rotation can make a side negative: 90
    // degrees turns 10 by 20 into about -20 by 10; applyToRect gives proper bounds instead.
    Size applyToSize(const Size& s) const { return {a * s.width + c * s.height, b * s.width + d * s.height}; }
    // Axis-aligned bounds of the transformed rectangle.
    Rect applyToRect(const Rect& r) const;

    // this then other: (other ∘ this).
    AffineTransform concat(const AffineTransform& other) const;
    // Needs a non-zero determinant; a singular transform comes back unchanged, with no other sign
    // of failure.
    AffineTransform invert() const;
    // translate, scale and rotate take effect before this transform, the opposite order to
    // concat(), and return a copy.
    AffineTransform translate(float x, float y) const;
    AffineTransform scale(float sx, float sy) const;
    // Angle in radians, counter-clockwise.
    AffineTransform rotate(float radians) const;

    // Exact, so a transform concatenated with its inverse may not equal identity().
    bool operator==(const AffineTransform& o) const {
        return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
    }
};

// Column-major 4x4 matrix, the layout GL expects for uniforms.
struct Mat4 {
    // Element (row, col) is m[col * 4 + row], which puts the translation in m[12] to m[14]. It
    // starts as the identity, so the builders set only the entries that differ.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 identity() { return {}; }
    static Mat4 fromAffine(const AffineTransform& t);
    static Mat4 orthographic(float left, float right, float bottom, float top, float near, float far);
    static Mat4 translation(float x, float y, float z);

    // The right operand acts first: projection * model moves a point by the model, then projects
    // it.
    Mat4 operator*(const Mat4& o) const;
    // Treats the point as lying at z 0 and drops the resulting z.
    Vec2 transformPoint(const Vec2& p) const;
};

// The factor is pi / 180, so 180 gives about 3.14159; the one below is its inverse, and a round
// trip may lose the last digits.
inline float degreesToRadians(float deg) { return deg * 0.01745329252f; }
inline float radiansToDegrees(float rad) { return rad * 57.29577951f; }

}  // namespace engine
