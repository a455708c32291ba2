// The colouring canvas on a headless context: fingers through the touch
// dispatcher become queued segments, the drain stamps them into the paint
// and sticker textures, and pixels are read back to see what a child would
// see.
#include <gtest/gtest.h>

#include "DrawSceneFixture.h"
#include "ToolType.h"
#include "engine/render/GLStateCache.h"
#include "engine/scene/LayerColor.h"

namespace drawtest {
namespace {

using engine::Vec2;

// Helpers take page coordinates and map them through onCanvas before touching. In these tests,
// input sent through events leaves segments in the queue until a frame or a lift drains them, so
// tests that inspect the queue use events rather than fingers.
class DrawSceneStrokes : public DrawSceneTest {
protected:
    void writeContent() override {
        DrawSceneTest::writeContent();
        // Solid green, so any stamp filled from this pattern reads back as exactly {0, 160, 0,
        // 255} wherever it lands on the page.
        dir.write("pattern.png", solidPng(kPageW, kPageH, {0, 160, 0, 255}));
        // The sparkle test reads these sizes back: startSize 10 and endSizeVariance 1 must arrive
        // multiplied by four times the UI scale. Changing them here means changing the numbers
        // there.
        dir.write("animation/particle.ccbi", R"({"format":"layout","version":1,"timelines":[],
            "root":{"class":"Node","children":[{"class":"ParticleSystem","properties":{"tag":1,
            "totalParticles":50,"duration":-1.0,"life":0.5,"startSize":10.0,"startSizeVariance":2.0,
            "endSize":4.0,"endSizeVariance":1.0}}]}})");
        // The wiper sparkle test depends on three values here: tag 1 finds the particle system, x
        // = 7 must survive for a band moving along y, and angle 45 must survive when the band has
        // not moved.
        dir.write("animation/play_particle_02.ccbi", R"({"format":"layout","version":1,"timelines":[],
            "root":{"class":"Node","properties":{"position":[7,8]},"children":[{"class":"ParticleSystem",
            "properties":{"tag":1,"totalParticles":20,"duration":-1.0,"life":0.5,"angle":45.0}}]}})");
    }
    void tap(Vec2 c) { fingers.tap(onCanvas(c)); }
    // Needs at least one point, since front() and back() are undefined on an empty vector. The
    // lift repeats the last point, so a single point gives a press and a lift with no move.
    void stroke(const std::vector<Vec2>& points) {
        fingers.down(onCanvas(points.front()));
        for (size_t i = 1; i < points.size(); ++i) fingers.move(onCanvas(points[i]));
        fingers.up(onCanvas(points.back()));
    }
    // Reads the texture back on every call, so the count reflects whatever has been drained so
    // far; segments still queued are not in it.
    int painted() const { return Pixels(layer->getPaintTexture()).countIf([](const Rgba& p) { return p.a != 0; }); }
    // The box is half-open, {left, top, right, bottom} with the last two excluded. With a 16 pixel
    // stamp, (30, 70) gives {22, 62, 38, 78}, which is 16 pixels each way. Fractions in the centre
    // are cut off.
    std::array<int, 4> stampBox(Vec2 c) const {
        const int x = static_cast<int>(c.x), y = static_cast<int>(c.y);
        return {x - kStamp / 2, y - kStamp / 2, x + kStamp / 2, y + kStamp / 2};
    }
    // Replaces the one source that glitter, pattern and magic all fill from. A test that goes back
    // to magic afterwards has to put the colour image back itself.
    void usePattern() { layer->strokes().setPatternSource(engine::Sprite::create("pattern.png").get()); }
};

TEST_F(DrawSceneStrokes, NewPageOpensInMagicWithTheColourImage) {
    ASSERT_TRUE(open());
    EXPECT_EQ(layer->strokes().paintMode(), PAINT_MAGIC);
    ASSERT_NE(layer->strokes().patternSource(), nullptr);
    EXPECT_EQ(layer->getColorImagePath(), "images/draw/panel/color/2/01.png");
    Pixels paint(layer->getPaintTexture());
    // Checked before counting, because a readback with no pixels would also count zero painted
    // ones.
    ASSERT_EQ(paint.width(), kPageW);
    EXPECT_EQ(paint.countIf([](const Rgba& p) { return p.a != 0; }), 0);
}

struct TapCase {
    const char* name;
    int mode;
    Rgba expected;  // what the stamp leaves in the paint texture
};

// One open page serves all the modes, so every case clears the textures and sets its own mode,
// colours and source. Nothing may depend on what the previous case left behind.
TEST_F(DrawSceneStrokes, ATapLeavesExactlyOneStampInEveryMode) {
    const TapCase cases[] = {
        {"crayon", PAINT_CRAYON, {200, 10, 10, 255}}, {"brush", PAINT_BRUSH, {10, 10, 200, 255}},
        {"glitter", PAINT_GLITTER, {0, 160, 0, 255}}, {"pattern", PAINT_PATTERN, {0, 160, 0, 255}},
        {"magic", PAINT_MAGIC, {255, 0, 0, 255}},     {"eraser", PAINT_ERASER, {0, 0, 0, 0}},
    };
    ASSERT_TRUE(open());
    const Vec2 c(30, 70);  // in the colour image's red half
    for (const TapCase& tc : cases) {
        SCOPED_TRACE(tc.name);
        clearTextures();
        layer->strokes().setPaintMode(tc.mode);
        // Both colours are set in every case and differ in red and blue, so a mode that picked up
        // the other tool's colour would fail the channel checks below.
        layer->strokes().setCrayonColor({200, 10, 10});
        layer->strokes().setBrushColor({10, 10, 200});
        if (tc.mode == PAINT_GLITTER || tc.mode == PAINT_PATTERN) usePattern();
        // The glitter and pattern cases have left the green sprite as the source; without this,
        // magic would stamp green instead of the red half of the colour image.
        if (tc.mode == PAINT_MAGIC) layer->strokes().setPatternSource(engine::Sprite::create(layer->getColorImagePath()).get());
        // The eraser needs something to remove. An opaque blue page makes its mark visible as the
        // pixels whose alpha has dropped to 0, which is why marked turns its test round for this
        // mode.
        if (tc.mode == PAINT_ERASER) layer->getPaintTexture()->clear(0, 0, 1, 1);
        tap(c);
        // The lift inside the tap has already drained the queue, so the texture can be read
        // without running another frame.
        EXPECT_EQ(layer->strokes().pendingCount(), 0u);
        Pixels paint(layer->getPaintTexture());
        auto marked = [&](const Rgba& p) { return tc.mode == PAINT_ERASER ? p.a == 0 : p.a != 0; };
        // Box and count work together. The box alone would accept a stamp with holes, and the
        // count alone a stamp of another shape; 256 marked pixels inside a 16 by 16 box can only
        // be a full square.
        EXPECT_EQ(paint.box(marked), stampBox(c));
        EXPECT_EQ(paint.countIf(marked), kStamp * kStamp);
        const Rgba got = paint.at(30, 70);
        EXPECT_EQ(got.r, tc.expected.r);
        EXPECT_EQ(got.g, tc.expected.g);
        EXPECT_EQ(got.b, tc.expected.b);
        EXPECT_EQ(got.a, tc.expected.a);
    }
}

TEST_F(DrawSceneStrokes, BrushListDoublesTheTipOfCrayonBrushEraserAndMagic) {
    const struct {
        int mode;
        // Expected width of the mark. At (48, 64) a doubled tip covers 32..64 by 48..80, a plain
        // one 40..56 by 56..72.
        int side;
    } cases[] = {{PAINT_CRAYON, 2 * kStamp}, {PAINT_BRUSH, 2 * kStamp},  {PAINT_ERASER, 2 * kStamp},
                 {PAINT_MAGIC, 2 * kStamp},  {PAINT_GLITTER, kStamp},    {PAINT_PATTERN, kStamp}};
    ASSERT_TRUE(open());
    // Holds a reference to the colour image the page opened with, so it stays usable for the magic
    // case even if the source has been replaced in between.
    auto magic = engine::RefPtr<engine::Sprite>(layer->strokes().patternSource());
    // Has to come before setPaintMode in the loop, because choosing a list also selects that
    // list's item and would override the mode.
    layer->setTab2List(TOOL_BRUSH);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        clearTextures();
        if (c.mode == PAINT_ERASER) layer->getPaintTexture()->clear(0, 0, 1, 1);
        if (c.mode == PAINT_MAGIC) layer->strokes().setPatternSource(magic.get());
        // The pattern case runs right after glitter and reuses this source, so moving it ahead of
        // glitter would make it fill from the magic image.
        if (c.mode == PAINT_GLITTER) usePattern();
        layer->strokes().setPaintMode(c.mode);
        tap({48, 64});
        Pixels paint(layer->getPaintTexture());
        const auto box = paint.box([&](const Rgba& p) { return c.mode == PAINT_ERASER ? p.a == 0 : p.a != 0; });
        EXPECT_EQ(box, (std::array<int, 4>{48 - c.side / 2, 64 - c.side / 2, 48 + c.side / 2, 64 + c.side / 2}));
    }
}

TEST_F(DrawSceneStrokes, SparkleFollowsTheFingerAndStopsWithIt) {
    ASSERT_TRUE(open());
    layer->strokes().setPaintMode(PAINT_CRAYON);
    engine::Node* effect = layer->getParticleEffect();
    engine::ParticleSystem* system = layer->getParticleSystem();
    ASSERT_NE(system, nullptr);
    // Sizes grow with the screen: 4 x the UI scale.
    const float k = 4 * layer->getLayout().uiScale;
    // The factor applies to sizes and their variances alike: 10 and 1 are the values written in
    // particle.ccbi.
    EXPECT_FLOAT_EQ(system->getStartSize(), 10 * k);
    EXPECT_FLOAT_EQ(system->getEndSizeVar(), 1 * k);
    // Loading the effect must not start it. The rate is 0 until a finger draws, and goes back to 0
    // at the lift.
    EXPECT_EQ(system->getEmissionRate(), 0);

    fingers.down(onCanvas({30, 40}));
    // The finger is given in page coordinates while the effect's position is compared in world
    // space, so the point goes through the canvas transform first. The tolerance absorbs float
    // rounding.
    const auto expectAtFinger = [&](Vec2 c) {
        const Vec2 world = layer->getCanvas()->convertToWorldSpace(c);
        EXPECT_NEAR(effect->getPosition().x, world.x, 1e-3);
        EXPECT_NEAR(effect->getPosition().y, world.y, 1e-3);
    };
    expectAtFinger({30, 40});
    EXPECT_EQ(system->getEmissionRate(), 80);
    // The only particle colour, fully opaque at the start, fading out.
    EXPECT_NEAR(system->getStartColor().r, 0x10 / 255.f, 1e-6);
    EXPECT_EQ(system->getEndColor().a, 0);
    fingers.move(onCanvas({60, 90}));
    expectAtFinger({60, 90});
    fingers.up(onCanvas({60, 90}));
    EXPECT_EQ(system->getEmissionRate(), 0);

    // The eraser leaves no sparkle.
    layer->strokes().setPaintMode(PAINT_ERASER);
    fingers.down(onCanvas({10, 10}));
    EXPECT_EQ(system->getEmissionRate(), 0);
    expectAtFinger({60, 90});  // where the crayon left it
    fingers.up(onCanvas({10, 10}));
}

TEST_F(DrawSceneStrokes, StampCountFollowsTheSegmentLength) {
    ASSERT_TRUE(open());
    layer->strokes().setPaintMode(PAINT_CRAYON);
    layer->strokes().setCrayonColor({0, 0, 0});
    const Vec2 start(20, 60);
    events.down(onCanvas(start));
    // Drains the dot made by the press, so the queue is empty and the next move is the only
    // pending segment. Clearing the texture then removes the dot from the boxes measured below.
    events.frames(1);
    clearTextures();

    // Shorter than half a stamp: one stamp, at the new point.
    events.move(onCanvas(Vec2(27, 60)));
    ASSERT_EQ(layer->strokes().pendingCount(), 1u);
    // The move is 7 pixels and half a stamp is 8. A short move must still leave one stamp, or slow
    // drawing would leave gaps.
    EXPECT_EQ(layer->strokes().pending().back().count, 1);
    events.frames(1);
    EXPECT_EQ(Pixels(layer->getPaintTexture()).box([](const Rgba& p) { return p.a != 0; }), stampBox({27, 60}));
    // Without this the stamp at 27 would remain and put the left edge at 19, hiding where the next
    // segment's first stamp really starts.
    clearTextures();

    // Exactly three stamp widths: 12 stamps, a quarter stamp apart, the last
    // at the new point and none at the old one.
    events.move(onCanvas(Vec2(27 + 3 * kStamp, 60)));
    ASSERT_EQ(layer->strokes().pendingCount(), 1u);
    // Three stamp widths are 48 pixels; at a spacing of 16 / 4 = 4 that makes 12 stamps, centred
    // at 31, 35 and so on up to 75.
    EXPECT_EQ(layer->strokes().pending().back().count, 12);
    events.frames(1);
    const auto box = Pixels(layer->getPaintTexture()).box([](const Rgba& p) { return p.a != 0; });
    // 27 + 4 - 8 = 23. A stamp repeated at the old point would move this edge to 19. The right
    // edge is 27 + 48 + 8 = 83.
    EXPECT_EQ(box[0], 27 + kStamp / 4 - kStamp / 2);  // first stamp a quarter stamp on
    EXPECT_EQ(box[2], 27 + 3 * kStamp + kStamp / 2);  // last stamp on the new point
    events.up(onCanvas(Vec2(27 + 3 * kStamp, 60)));
}

TEST_F(DrawSceneStrokes, CrayonCutsThroughAStickerAndEraserClearsBoth) {
    ASSERT_TRUE(open());
    // A placed sticker: an opaque yellow block over the whole page.
    layer->getStickerTexture()->clear(1, 1, 0, 1);
    layer->strokes().setPaintMode(PAINT_CRAYON);
    layer->strokes().setCrayonColor({0, 0, 255});
    // With a 16 pixel stamp this covers rows 56 to 71, so row 64 is under the stroke and row 100
    // is well clear of it.
    stroke({{20, 64}, {76, 64}});
    Pixels sticker(layer->getStickerTexture());
    Pixels paint(layer->getPaintTexture());
    EXPECT_EQ(sticker.alpha(48, 64), 0);     // cut out under the stroke
    EXPECT_EQ(sticker.alpha(48, 100), 255);  // intact away from it
    EXPECT_EQ(paint.at(48, 64).b, 255);
    EXPECT_EQ(paint.alpha(48, 100), 0);

    // Both textures are made opaque again, so the eraser's result does not rest on the hole the
    // crayon has just cut.
    layer->getPaintTexture()->clear(1, 0, 0, 1);
    layer->getStickerTexture()->clear(1, 1, 0, 1);
    layer->strokes().setPaintMode(PAINT_ERASER);
    stroke({{20, 30}, {76, 30}});
    EXPECT_EQ(Pixels(layer->getPaintTexture()).alpha(48, 30), 0);
    EXPECT_EQ(Pixels(layer->getStickerTexture()).alpha(48, 30), 0);
    EXPECT_EQ(Pixels(layer->getPaintTexture()).alpha(48, 100), 255);
}

TEST_F(DrawSceneStrokes, MagicRevealsExactlyTheColourImageUnderTheStroke) {
    ASSERT_TRUE(open());
    ASSERT_EQ(layer->strokes().paintMode(), PAINT_MAGIC);
    // The source is not set here: the stroke relies on the colour image that a new page loads.
    stroke({{16, 64}, {80, 64}});  // across both halves
    Pixels paint(layer->getPaintTexture());
    EXPECT_EQ(paint.box([](const Rgba& p) { return p.a != 0; }), (std::array<int, 4>{8, 56, 88, 72}));
    // Walks every column of the box along the stroke's middle row. Stamps a quarter width apart
    // overlap heavily, so exact values also show that repeated stamping neither blends the colours
    // nor changes the alpha.
    for (int x = 8; x < 88; ++x) {
        const Rgba p = paint.at(x, 64);
        const bool left = x < kPageW / 2;
        ASSERT_EQ(p.r, left ? 255 : 0) << x;
        ASSERT_EQ(p.b, left ? 0 : 255) << x;
        ASSERT_EQ(p.a, 255) << x;
    }
}

TEST_F(DrawSceneStrokes, FillWithoutPatternDrawsNothingAndTheQueueFlowsOn) {
    ASSERT_TRUE(open());
    // Stays null for all three modes, since nothing in the loop sets a source again.
    layer->strokes().setPatternSource(nullptr);
    layer->strokes().setCrayonColor({0, 0, 0});
    for (int mode : {PAINT_GLITTER, PAINT_PATTERN, PAINT_MAGIC}) {
        SCOPED_TRACE(mode);
        clearTextures();
        layer->strokes().setPaintMode(mode);
        // One drain at the lift sees both groups.
        events.down(onCanvas({30, 30}));
        layer->strokes().setPaintMode(PAINT_CRAYON);  // a crayon group queued behind the fill
        events.move(onCanvas({60, 30}));
        // One segment from the press and one from the move, each in its own mode. If the first had
        // already been drained, the test would no longer show that an undrawable group lets the
        // next one through.
        ASSERT_EQ(layer->strokes().pendingCount(), 2u);
        events.up(onCanvas({60, 30}));
        EXPECT_EQ(layer->strokes().pendingCount(), 0u);
        Pixels paint(layer->getPaintTexture());
        // The fill's stamp (22..38) left nothing; the crayon's first stamp
        // starts at 26.
        EXPECT_EQ(paint.alpha(23, 30), 0);
        EXPECT_EQ(paint.alpha(60, 30), 255);  // the crayon after it was drawn
    }
}

TEST_F(DrawSceneStrokes, StickerDropsAtTheLiftPointIntoTheStickerTextureOnly) {
    dir.write("sticker.png", solidPng(20, 20, {250, 0, 250, 255}));
    ASSERT_TRUE(open());
    layer->strokes().setPaintMode(PAINT_STICKER);
    // Claimed anywhere but the knob, off the page too.
    fingers.down(onCanvas({-30, 10}));
    // The test keeps its own reference, so the sticker can still be asked for its parent after the
    // layer has let go of it.
    auto sticker = engine::Sprite::create("sticker.png");
    sticker->setScale(0.72f);
    layer->setDraggedSticker(sticker.get());
    events.move(onCanvas({50, 50}));
    EXPECT_TRUE(sticker->isVisible());
    EXPECT_EQ(layer->strokes().pendingCount(), 0u);
    fingers.up(onCanvas({50, 50}));
    EXPECT_EQ(layer->strokes().draggedSticker(), nullptr);
    EXPECT_EQ(sticker->getParent(), nullptr);
    Pixels stuck(layer->getStickerTexture());
    const auto box = stuck.box([](const Rgba& p) { return p.a != 0; });
    // 20 * 0.72 is 14.4, which cannot be a whole number of pixels, hence the tolerance of one
    // pixel on both width and centre.
    EXPECT_NEAR(box[2] - box[0], 20 * 0.72, 1.0);
    EXPECT_NEAR((box[0] + box[2]) / 2.0, 50, 1.0);
    EXPECT_EQ(Pixels(layer->getPaintTexture()).countIf([](const Rgba& p) { return p.a != 0; }), 0);
    EXPECT_EQ(plays("sticker_stick"), 1);

    // Without a dragged sticker nothing is stamped.
    fingers.tap(onCanvas({70, 70}));
    EXPECT_EQ(Pixels(layer->getStickerTexture()).alpha(70, 70), 0);
}

// Adds a window size as parameter while keeping the helpers of DrawSceneStrokes. The base is
// already a fixture, so only WithParamInterface is mixed in.
class DrawSceneWiper : public DrawSceneStrokes, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(DrawSceneWiper, KnobDragEndToEndClearsThePageAndRestoresTheTool) {
    // Set before the page opens. The test then asks the layout whether it became the phone or the
    // tablet arrangement instead of deciding from the size.
    setWindow(static_cast<float>(GetParam().first), static_cast<float>(GetParam().second));
    ASSERT_TRUE(open());
    const bool phone = layer->getLayout().phone;
    layer->strokes().setPaintMode(PAINT_BRUSH);
    layer->getPaintTexture()->clear(1, 0, 0, 1);
    layer->getStickerTexture()->clear(0, 1, 0, 1);

    engine::Sprite* knob = layer->getKnob();
    ASSERT_NE(knob, nullptr);
    // The knob's position is relative to its parent layer, while touches are sent in world
    // coordinates.
    const Vec2 onKnob = layer->getUILayer()->convertToWorldSpace(knob->getPosition());
    events.down(onKnob);
    EXPECT_EQ(layer->strokes().paintMode(), PAINT_WIPE);
    const CanvasLayout& l = layer->getLayout();
    // The wiper limits are in layout units; multiplying by the UI scale turns them into touch
    // coordinates.
    const float u = l.uiScale;
    // Start at one end, sweep to the other, with the other coordinate
    // wandering: the band must still span the whole page across.
    const float from = phone ? l.wiperMin : l.wiperMax, to = phone ? l.wiperMax + 50 : l.wiperMin - 50;
    // Takes 21 steps from one limit to 50 units beyond the other, so the sweep also covers a
    // finger that overshoots the end. On a phone the bar travels along x, otherwise along y.
    for (int i = 0; i <= 20; ++i) {
        const float k = (from + (to - from) * i / 20) * u;
        if (phone) events.move(Vec2(k, onKnob.y + (i % 2 ? 300 : -300)));
        else events.move(Vec2(onKnob.x + (i % 2 ? 300 : -300), k));
        // Refers straight into the queue, so it is only used before the next event, which may add
        // to the queue or drain it.
        const PendingDrawInfo& band = layer->strokes().pending().back();
        ASSERT_EQ(band.type, PAINT_WIPE);
        if (phone) {
            EXPECT_EQ(band.from.y, 0);
            EXPECT_EQ(band.to.y, kPageH);
        } else {
            EXPECT_EQ(band.from.x, 0);
            EXPECT_EQ(band.to.x, kPageW);
        }
    }
    events.up(onKnob);
    // The press on the knob replaced the brush with the wiper; the lift has to bring back the mode
    // that was active before it.
    EXPECT_EQ(layer->strokes().paintMode(), PAINT_BRUSH);
    EXPECT_EQ(Pixels(layer->getPaintTexture()).countIf([](const Rgba& p) { return p.a != 0; }), 0);
    EXPECT_EQ(Pixels(layer->getStickerTexture()).countIf([](const Rgba& p) { return p.a != 0; }), 0);
    // Only a lower bound: the number of repeats depends on how the sound is paced over the moves,
    // which is not what this test is about.
    EXPECT_GE(plays("eraser_bar"), 1);
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, DrawSceneWiper,
                         ::testing::Values(std::make_pair(1080, 1920), std::make_pair(1536, 2048)));

// A cancelled touch gets no lift, so the saved mode has to be restored on that path too; otherwise
// every later stroke would wipe.
TEST_F(DrawSceneStrokes, CancelledKnobDragDoesNotLeaveTheWiperMode) {
    ASSERT_TRUE(open());
    layer->strokes().setPaintMode(PAINT_CRAYON);
    const Vec2 onKnob = layer->getUILayer()->convertToWorldSpace(layer->getKnob()->getPosition());
    fingers.down(onKnob);
    ASSERT_EQ(layer->strokes().paintMode(), PAINT_WIPE);
    fingers.cancel(onKnob);
    EXPECT_EQ(layer->strokes().paintMode(), PAINT_CRAYON);
}

TEST_F(DrawSceneStrokes, FingersTheCanvasDoesNotTake) {
    ASSERT_TRUE(open());
    layer->strokes().setPaintMode(PAINT_CRAYON);
    layer->strokes().setCrayonColor({0, 0, 0});
    const auto inkAt = [&](Vec2 c) { return Pixels(layer->getPaintTexture()).alpha(int(c.x), int(c.y)); };

    // A second finger while the first draws leaves no line.
    fingers.down(onCanvas({20, 20}), 1);
    fingers.down(onCanvas({70, 100}), 2);
    fingers.move(onCanvas({70, 60}), 2);
    fingers.up(onCanvas({70, 60}), 2);
    fingers.up(onCanvas({20, 20}), 1);
    // (70, 80) lies on the second finger's way from y 100 to y 60, so a line from it would have
    // inked this point.
    EXPECT_EQ(inkAt({70, 80}), 0);
    EXPECT_EQ(inkAt({20, 20}), 255);

    // While the modal-popup slot is filled, in any mode, nothing is claimed
    // or queued.
    clearTextures();
    layer->setModalPopup(engine::LayerColor::create().get());
    // Sticker mode is included because it claims touches more widely than the drawing modes, even
    // off the page, and so could slip past a check made only for drawing.
    for (int mode : {PAINT_CRAYON, PAINT_STICKER}) {
        layer->strokes().setPaintMode(mode);
        // Sent through events so that no drain runs before the check: an empty queue then means
        // nothing was queued, not that it was already drawn.
        events.down(onCanvas({30, 30}));
        EXPECT_EQ(layer->strokes().pendingCount(), 0u);
        events.move(onCanvas({60, 30}));
        EXPECT_EQ(layer->strokes().pendingCount(), 0u);
        events.up(onCanvas({60, 30}));
    }
    // The slot has to be empty again, or the last check would pass because of the popup rather
    // than because of where the finger landed.
    layer->setModalPopup(nullptr);
    // The loop ends in sticker mode, which does claim touches off the page.
    layer->strokes().setPaintMode(PAINT_CRAYON);

    // A finger that lands off the page and off the knob draws nothing, even
    // when it slides onto the page.
    fingers.down(onCanvas({kPageW + 40.f, kPageH / 2.f}));
    fingers.move(onCanvas({kPageW / 2.f, kPageH / 2.f}));
    fingers.up(onCanvas({kPageW / 2.f, kPageH / 2.f}));
    EXPECT_EQ(painted(), 0);
}

TEST_F(DrawSceneStrokes, DrawingSoundsPaceTheMoves) {
    struct Case {
        int mode;
        // Move numbers, counted from 1, at which a sound is expected. The press plays one of its
        // own; after that crayon repeats every 40 moves and glitter every 20, the first repeat
        // coming one move early, at 39 and 19.
        std::vector<int> soundAfterMoves;
    };
    const Case cases[] = {{PAINT_CRAYON, {39, 79, 119}}, {PAINT_GLITTER, {19, 39, 59, 79, 99, 119}}};
    ASSERT_TRUE(open());
    usePattern();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        layer->strokes().setPaintMode(c.mode);
        recording->clearCalls();
        // Sums the alternative samples of a mode, so the result does not depend on which of them
        // was picked.
        auto count = [&] {
            return c.mode == PAINT_CRAYON ? plays("painting1") + plays("painting2")
                                          : plays("glitter_new") + plays("glitter_new2") + plays("short");
        };
        fingers.down(onCanvas({10, 10}));
        EXPECT_EQ(count(), 1);
        std::vector<int> heard;
        for (int move = 1; move <= 120; ++move) {
            const int before = count();
            // x runs through 10..59 and y rises slowly to 22, so each move goes to a new point and
            // stays on the page.
            fingers.move(onCanvas({10.f + move % 50, 10.f + move / 10}));
            if (count() > before) heard.push_back(move);
        }
        fingers.up(onCanvas({10, 10}));
        EXPECT_EQ(heard, c.soundAfterMoves);
    }
}

TEST_F(DrawSceneStrokes, OneDrawCallPerTargetPerGroup) {
    struct Case {
        const char* name;
        std::vector<int> modes;  // one group of 10 moves each, in one frame
        // The count goes with groups, not segments: ten crayon moves cost one call for the paint
        // and one for the sticker texture, and two groups cost 2 * 2 = 4.
        unsigned drawCalls;
    };
    const Case cases[] = {
        {"crayon", {PAINT_CRAYON}, 2},
        {"eraser", {PAINT_ERASER}, 2},
        // scratch (stamps, then the pattern through them), paint, sticker
        {"magic", {PAINT_MAGIC}, 4},
        {"crayon then brush", {PAINT_CRAYON, PAINT_BRUSH}, 4},
    };
    ASSERT_TRUE(open());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layer->strokes().setPaintMode(c.modes.front());
        events.down(onCanvas({10, 10}));
        // Drains the stamp of the press, so that only the moves below are in the measured queue.
        events.frames(1);
        for (int mode : c.modes) {
            layer->strokes().setPaintMode(mode);
            for (int i = 1; i <= 10; ++i) events.move(onCanvas({10.f + 7 * i, 10.f + 9 * i}));
        }
        EXPECT_EQ(layer->strokes().pendingCount(), 10u * c.modes.size());
        // Reset after queueing, and the drain is called directly rather than through a frame, so
        // drawing the rest of the scene does not enter the count.
        engine::GLStateCache::resetDrawCalls();
        layer->onUpdatePendingDraws(0);
        EXPECT_EQ(engine::GLStateCache::drawCalls(), c.drawCalls);
        events.up(onCanvas({80, 100}));
    }
}

TEST_F(DrawSceneStrokes, LeavingThePageFreesEverythingItMade) {
    // Lets go of the test's own pointers, then resets the director and empties the texture cache,
    // so objects held there are not counted as leaks. The window is set up again for the next
    // open().
    const auto leave = [&] {
        scene = nullptr;
        layer = nullptr;
        engine::Director::resetForTesting();
        setWindow(1080, 1920);
        engine::TextureCache::getInstance()->removeAllTextures();
    };
    // A first page warms the process-wide caches (shaders, loaders).
    ASSERT_TRUE(open());
    stroke({{20, 20}, {70, 90}});
    leave();
    // Taken after a full visit and departure, so objects that are created once and kept for the
    // whole process are already in the baseline.
    const long before = engine::Ref::liveCount();
    {
        ASSERT_TRUE(open());
        stroke({{20, 20}, {70, 90}});
        layer->strokes().setPaintMode(PAINT_STICKER);
        // This finger is never lifted: the page is left with a sticker still being dragged, so
        // whatever the drag holds must be released by the teardown alone.
        fingers.down(onCanvas({40, 40}));
        layer->setDraggedSticker(engine::Sprite::create("pattern.png").get());
        fingers.move(onCanvas({45, 40}));  // left mid-drag
        engine::Director::getInstance()->mainLoop(1.f / 60);
    }
    leave();
    EXPECT_EQ(engine::Ref::liveCount(), before);
}

TEST_F(DrawSceneStrokes, WiperSparkleMarksTheBandEdgeAndGoes) {
    ASSERT_TRUE(open());
    engine::Node* effects = layer->getEffectNode();
    const struct {
        char axis;
        float previous, next;
        // The angle depends on the direction: -90 when x grows, 90 when x or y falls. Equal values
        // leave the file's 45 untouched.
        float angle;
    } cases[] = {{'x', 10, 50, -90}, {'x', 50, 10, 90}, {'y', 30, 30, 45}, {'y', 60, 20, 90}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.axis) + std::to_string(c.previous) + ">" + std::to_string(c.next));
        const size_t had = effects->getChildrenCount();
        layer->effectLineEraser(c.previous, c.next, c.axis);
        ASSERT_EQ(effects->getChildrenCount(), had + 1);
        engine::Node* sparkle = effects->getChildren().back().get();
        auto* system = dynamic_cast<engine::ParticleSystem*>(sparkle->getChildByTag(1));
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->getAngle(), c.angle);
        EXPECT_EQ(system->getEmissionRate(), 10);
        EXPECT_EQ(system->getEndColor().a, 0);
        if (c.axis == 'x') {
            // A band moving along x is a vertical line, so the sparkle is turned by 90 degrees and
            // placed at the last point's x, with the spread of 500 running along the line.
            EXPECT_EQ(sparkle->getPosition(), Vec2(layer->strokes().lastPoint().x, 500));
            EXPECT_EQ(sparkle->getRotation(), 90);
            EXPECT_EQ(system->getPosVar(), Vec2(500, 10));
        } else {
            EXPECT_EQ(sparkle->getPosition(), Vec2(7, layer->strokes().lastPoint().y));  // x from the file
            EXPECT_EQ(system->getPosVar(), Vec2(750, 10));
        }
    }
    // 80 frames of 1/60 s are about 1.33 s, just past the sparkles' lifetime of 1.2 s.
    for (int i = 0; i < 80; ++i) engine::Director::getInstance()->mainLoop(1.f / 60);
    EXPECT_EQ(effects->getChildrenCount(), 0u);  // each gone after 1.2 s
}

TEST_F(DrawSceneStrokes, DrawingSoundOfEachMode) {
    const struct {
        int mode;
        // Matters for magic, which sounds like painting in lists 1 and 2 but is silent in list 4.
        int listType;
        std::vector<std::string> effects;  // one of these, or none when empty
    } cases[] = {
        {PAINT_CRAYON, 1, {"painting1", "painting2"}},
        {PAINT_BRUSH, 2, {"painting1", "painting2"}},
        {PAINT_MAGIC, 1, {"painting1", "painting2"}},
        {PAINT_MAGIC, 2, {"painting1", "painting2"}},
        {PAINT_MAGIC, 4, {}},
        {PAINT_GLITTER, 3, {"glitter_new", "glitter_new2", "short"}},
        {PAINT_PATTERN, 4, {"pattern1", "pattern2", "pattern3"}},
        {PAINT_ERASER, 1, {"eraser"}},
        {PAINT_WIPE, 1, {"eraser_bar"}},
        {PAINT_STICKER, 5, {}},
    };
    ASSERT_TRUE(open());
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.listType));
        layer->setTab2List(c.listType);  // chooses the list's item, so the mode comes after
        layer->strokes().setPaintMode(c.mode);
        recording->clearCalls();
        // Twelve calls must give exactly twelve sounds in total over the alternatives, so a call
        // that played nothing, or two samples at once, would show.
        for (int i = 0; i < 12; ++i) layer->playDrawingSound();
        int heard = 0;
        for (const auto& e : c.effects) heard += plays(e);
        EXPECT_EQ(heard, c.effects.empty() ? 0 : 12);
        for (const auto& call : recording->calls()) {
            // A prefix test: rfind limited to position 0 matches only calls that begin with "play
            // ". In the silent cases it catches any sound at all, not just the known names.
            if (call.rfind("play ", 0) == 0) {
                EXPECT_FALSE(c.effects.empty()) << call;
            }
        }
    }
    // Nothing at all while the celebration runs.
    layer->strokes().setPaintMode(PAINT_CRAYON);
    layer->setCelebrationLayer(engine::Node::create().get());
    recording->clearCalls();
    layer->playDrawingSound();
    EXPECT_EQ(plays("painting1") + plays("painting2"), 0);
    // The same state must also stop real touches: this stroke may neither sound nor paint. Until
    // here the test only called playDrawingSound directly, so the paint texture is still empty.
    fingers.down(onCanvas({30, 30}));
    fingers.move(onCanvas({60, 30}));
    fingers.up(onCanvas({60, 30}));
    EXPECT_EQ(plays("painting1") + plays("painting2"), 0);
    EXPECT_EQ(painted(), 0);
}

TEST_F(DrawSceneStrokes, EmptyParticleColourListSparklesWhite) {
    ASSERT_TRUE(open());
    // With no colours there is nothing to pick from, so getRandomColor has to fall back to opaque
    // white rather than index an empty list.
    layer->setParticleColors({});
    const engine::Color4F c = layer->getRandomColor();
    EXPECT_EQ(c.r, 1.f);
    EXPECT_EQ(c.g, 1.f);
    EXPECT_EQ(c.b, 1.f);
    EXPECT_EQ(c.a, 1.f);
    // A list of one makes the random choice predictable. Byte channels come back as fractions, so
    // 32 becomes 32 / 255, about 0.125.
    layer->setParticleColors({{16, 32, 48}});
    EXPECT_NEAR(layer->getRandomColor().g, 32 / 255.f, 1e-6);
}

}  // namespace
}  // namespace drawtest
