/*
 * Computes rectangle overlaps and bounds, composes and inverts 2D affine transforms, and builds
 * the 4x4 matrices for drawing. Rectangles are worked out from their minimum and maximum edges and
 * turned back into origin and size. The transforms return new values and leave their operands
 * alone. fromAffine carries a 2D transform into a Mat4, where it can be multiplied with a
 * projection.
 */
#include "engine/base/Geometry.h"

#include <algorithm>

namespace engine {

Rect Rect::intersection(const Rect& r) const {
    float x0 = std::max(getMinX(), r.getMinX());
    float y0 = std::max(getMinY(), r.getMinY());
    float x1 = std::min(getMaxX(), r.getMaxX());
    float y1 = std::min(getMaxY(), r.getMaxY());
    // Strictly less, so touching edges give a zero-width result at the shared edge: x 0..10 and
    // 10..20 give x 10, width 0.
    if (x1 < x0 || y1 < y0) return Rect();
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Covers any gap between the two. An empty rectangle is not skipped: a default one pulls the
// result out to the origin.
Rect Rect::unionWithRect(const Rect& r) const {
    float x0 = std::min(getMinX(), r.getMinX());
    float y0 = std::min(getMinY(), r.getMinY());
    float x1 = std::max(getMaxX(), r.getMaxX());
    float y1 = std::max(getMaxY(), r.getMaxY());
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

Rect AffineTransform::applyToRect(const Rect& r) const {
    // All four corners are needed, since a rotation can make any of them the extreme: a 10 by 10
    // square at the origin turned 90 degrees spans x -10..0.
    Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                 apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform AffineTransform::concat(const AffineTransform& o) const {
    // Order matters: scaling by 2 then moving by 5 gives tx 5, while moving by 5 then scaling by 2
    // gives tx 10.
    return make(a * o.a + b * o.c, a * o.b + b * o.d,
                c * o.a + d * o.c, c * o.b + d * o.d,
                tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty);
}

AffineTransform AffineTransform::invert() const {
    float det = a * d - b * c;
    if (det == 0.f) return *this;  // singular (scale 0): nothing sensible to return
    float inv = 1.f / det;
    // With scale 2 and tx 10, det is 4 and the result has scale 0.5 and tx -5, so 30 goes back to
    // 10.
    return make(inv * d, -inv * b, -inv * c, inv * a,
                inv * (c * ty - d * tx), inv * (b * tx - a * ty));
}

AffineTransform AffineTransform::translate(float x, float y) const {
    AffineTransform t = *this;
    // The offset passes through the existing axes: under scale 2, translate(3, 0) adds 6 to tx.
    t.tx += a * x + c * y;
    t.ty += b * x + d * y;
    return t;
}

AffineTransform AffineTransform::scale(float sx, float sy) const {
    return make(a * sx, b * sx, c * sy, d * sy, tx, ty);
}

AffineTransform AffineTransform::rotate(float radians) const {
    float s = std::sin(radians), co = std::cos(radians);
    // Turns points before this transform acts, so tx and ty stay. From identity, 90 degrees sends
    // (1, 0) to (0, 1).
    return make(a * co + c * s, b * co + d * s, c * co - a * s, d * co - b * s, tx, ty);
}

Mat4 Mat4::fromAffine(const AffineTransform& t) {
    Mat4 r;
    r.m[0] = t.a;  r.m[1] = t.b;
    r.m[4] = t.c;  r.m[5] = t.d;
    r.m[12] = t.tx; r.m[13] = t.ty;
    return r;
}

Mat4 Mat4::orthographic(float l, float r, float b, float t, float n, float f) {
    // Maps the box to -1..1 on each axis: for l 0 and r 800, x 0 gives -1 and x 800 gives 1.
    // Opposite sides must differ, or the divisions have a zero divisor.
    Mat4 o;
    o.m[0] = 2.f / (r - l);
    o.m[5] = 2.f / (t - b);
    o.m[10] = -2.f / (f - n);
    o.m[12] = -(r + l) / (r - l);
    o.m[13] = -(t + b) / (t - b);
    o.m[14] = -(f + n) / (f - n);
    return o;
}

Mat4 Mat4::translation(float x, float y, float z) {
    Mat4 o;
    o.m[12] = x; o.m[13] = y; o.m[14] = z;
    return o;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float s = 0.f;
            // Row of the left matrix times column of the right one, so the product applies `o`
            // first.
            for (int k = 0; k < 4; ++k) s += m[k * 4 + row] * o.m[col * 4 + k];
            r.m[col * 4 + row] = s;
        }
    return r;
}

Vec2 Mat4::transformPoint(const Vec2& p) const {
    float x = m[0] * p.x + m[4] * p.y + m[12];
    float y = m[1] * p.x + m[5] * p.y + m[13];
    float w = m[3] * p.x + m[7] * p.y + m[15];
    // Affine matrices give w 1 and skip the division; w 0 leaves the point undivided.
    if (w != 0.f && w != 1.f) { x /= w; y /= w; }
    return {x, y};
}

}  // namespace engine
