// Transforms, their inverses and rectangle tests that node hit-testing relies on.
#include <gtest/gtest.h>

#include "engine/base/Geometry.h"

namespace engine {
namespace {

// eps bounds the error on each axis separately, not the distance between the points. The default
// of 1e-4 suits coordinates up to about a hundred; callers with larger values pass a wider one.
void expectNear(const Vec2& a, const Vec2& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

TEST(Geometry, InverseUndoesEveryKindOfTransform) {
    struct Case {
        const char* what;
        AffineTransform t;
    };
    const AffineTransform id = AffineTransform::identity();
    // Each entry has a non-zero determinant, without which no inverse exists. The mirror's is
    // negative, and the chain mixes a quarter turn with unequal scales, so an inverse that only
    // negates or transposes parts would miss.
    const Case cases[] = {
        {"translate", id.translate(30.f, -12.f)},
        {"non-uniform scale", id.scale(2.f, 0.25f)},
        {"mirror", id.scale(-1.f, 1.f)},
        {"rotate", id.rotate(degreesToRadians(37.f))},
        {"node-like chain", id.translate(100.f, 50.f).rotate(degreesToRadians(-90.f))
                                .scale(0.5f, 3.f).translate(-8.f, -4.f)},
    };
    const Vec2 points[] = {{0.f, 0.f}, {1.f, 0.f}, {-7.5f, 13.f}, {540.f, 960.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AffineTransform inv = c.t.invert();
        for (const Vec2& p : points) {
            // The points go up to 960, where neighbouring floats lie about 6e-5 apart, and two
            // transforms add up their rounding, hence 1e-3 here.
            expectNear(inv.apply(c.t.apply(p)), p, 1e-3f);
            // Same order as the line above, t and then its inverse, but folded into one transform
            // first, so the product is tested as well as the two separate steps.
            expectNear(c.t.concat(inv).apply(p), p, 1e-3f);
        }
    }
}

TEST(Geometry, ConcatAppliesThisFirstThenOther) {
    AffineTransform moveRight = AffineTransform::identity().translate(10.f, 0.f);
    AffineTransform doubleIt = AffineTransform::identity().scale(2.f, 2.f);
    // (1, 1) is moved to (11, 1) and then doubled to (22, 2); the other order below doubles to (2,
    // 2) and then moves to (12, 2).
    expectNear(moveRight.concat(doubleIt).apply({1.f, 1.f}), {22.f, 2.f});
    expectNear(doubleIt.concat(moveRight).apply({1.f, 1.f}), {12.f, 2.f});
    // translate() acts in the transform's own (already scaled) space.
    expectNear(doubleIt.translate(10.f, 0.f).apply({0.f, 0.f}), {20.f, 0.f});
    // Rotation is counter-clockwise.
    expectNear(AffineTransform::identity().rotate(degreesToRadians(90.f)).apply({1.f, 0.f}), {0.f, 1.f});
}

TEST(Geometry, TransformedRectIsTheBoundsOfItsCorners) {
    // The rotation reaches the point first and the move second, so (x, y) becomes (5 - y, 5 + x).
    // The 4 by 2 rectangle thus spans x from 3 to 5 and y from 5 to 9, its width and height
    // swapped.
    AffineTransform t = AffineTransform::identity().translate(5.f, 5.f).rotate(degreesToRadians(90.f));
    Rect r = t.applyToRect(Rect(0.f, 0.f, 4.f, 2.f));
    EXPECT_NEAR(r.getMinX(), 3.f, 1e-4f);
    EXPECT_NEAR(r.getMaxX(), 5.f, 1e-4f);
    EXPECT_NEAR(r.getMinY(), 5.f, 1e-4f);
    EXPECT_NEAR(r.getMaxY(), 9.f, 1e-4f);
}

TEST(Geometry, MatrixFromAffineMovesPointsTheSameWay) {
    // Rotation, unequal scales and a mirrored axis leave no two entries of the linear part
    // interchangeable, so a swapped row or column in the conversion would show.
    AffineTransform t = AffineTransform::identity().translate(3.f, 4.f).rotate(0.7f).scale(2.f, -1.f);
    Mat4 m = Mat4::fromAffine(t);
    for (Vec2 p : {Vec2(0.f, 0.f), Vec2(5.f, -2.f), Vec2(100.f, 30.f)}) {
        expectNear(m.transformPoint(p), t.apply(p));
    }
    // The right-hand factor acts first: m moves the point, then the translation adds (1, 2)
    // unscaled. With the factors swapped, that offset would itself be rotated and scaled by t.
    Mat4 combined = Mat4::translation(1.f, 2.f, 0.f) * m;
    expectNear(combined.transformPoint({5.f, -2.f}), t.apply({5.f, -2.f}) + Vec2(1.f, 2.f));

    // Maps the given ranges onto -1 to 1: x = 270 gives 2 * 270 / 540 - 1 = 0, the centre.
    Mat4 ortho = Mat4::orthographic(0.f, 540.f, 0.f, 960.f, -1024.f, 1024.f);
    expectNear(ortho.transformPoint({0.f, 0.f}), {-1.f, -1.f});
    expectNear(ortho.transformPoint({540.f, 960.f}), {1.f, 1.f});
    expectNear(ortho.transformPoint({270.f, 480.f}), {0.f, 0.f});
}

TEST(Geometry, RectContainsAndIntersection) {
    // Covers x from 10 to 110 and y from 20 to 70. All edges count as inside, the far corner (110,
    // 70) included.
    const Rect r(10.f, 20.f, 100.f, 50.f);
    struct Hit {
        Vec2 p;
        bool inside;
    };
    const Hit hits[] = {
        {{10.f, 20.f}, true},  {{110.f, 70.f}, true},  {{60.f, 45.f}, true},
        {{9.99f, 45.f}, false}, {{60.f, 70.01f}, false}, {{-60.f, -45.f}, false},
    };
    for (const Hit& h : hits) EXPECT_EQ(r.containsPoint(h.p), h.inside) << h.p.x << "," << h.p.y;

    struct Overlap {
        Rect other;
        Rect expected;
        bool intersects;
    };
    // In the first case x runs from max(10, 50) to min(110, 150) and y from max(20, 40) to min(70,
    // 140), which gives 60 by 30. Rectangles that share only an edge still intersect, in a strip
    // of zero width, in keeping with the inclusive edges of containsPoint.
    const Overlap overlaps[] = {
        {Rect(50.f, 40.f, 100.f, 100.f), Rect(50.f, 40.f, 60.f, 30.f), true},
        {Rect(0.f, 0.f, 500.f, 500.f), r, true},                          // contains r
        {Rect(110.f, 20.f, 5.f, 5.f), Rect(110.f, 20.f, 0.f, 5.f), true},  // touching edge
        {Rect(200.f, 200.f, 5.f, 5.f), Rect(), false},                     // apart
    };
    for (const Overlap& o : overlaps) {
        EXPECT_EQ(r.intersection(o.other), o.expected);
        // Swapping the two rectangles must not change the overlap.
        EXPECT_EQ(o.other.intersection(r), o.expected);
        EXPECT_EQ(r.intersectsRect(o.other), o.intersects);
    }
    // The two rectangles do not touch, and the union takes in the gap: x from -10 to 110, y from 0
    // to 70.
    EXPECT_EQ(r.unionWithRect(Rect(-10.f, 0.f, 5.f, 5.f)), Rect(-10.f, 0.f, 120.f, 70.f));
}

}  // namespace
}  // namespace engine
