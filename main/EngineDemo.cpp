// The engine demo: a sky (colour layer) with friendly animated shapes on the
// top, a paper canvas (render texture) in the middle that was painted with a
// rainbow and partly erased again, and a meadow of small sprites in one
// batch at the bottom. Every picture is drawn in code. Touches paint soft
// stamps into the canvas, one colour per finger; the back key starts the
// picture again.
#include "main/EngineDemo.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/HostEntries.h"
#include "engine/input/Touch.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RectNode.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

namespace coloring {
namespace {

using namespace engine;

// Pictures are rasterised on the CPU, one coverage function per shape, and reach the sprites as
// textures through the texture cache. The canvas layer does not paint when a touch arrives: the
// opening picture and the strokes both queue stamps, and one flush per update draws the queue into
// the render texture in order. The scene lays out sky, canvas and meadow from the window size and
// moves its sprites from a running clock. The entry function must set the director's size before
// it runs the app, because the scene's layout reads that size.
constexpr float kPi = 3.14159265f;
// Adds nothing and multiplies what is there by one minus the stamp's alpha: alpha 1 clears the
// pixel, 0.25 leaves three quarters. The stamp's colour has no effect.
const BlendFunc kErase = {GL_ZERO, GL_ONE_MINUS_SRC_ALPHA};

// ---------------------------------------------------------------------------
// Pictures drawn in code: a straight-alpha RGBA canvas with anti-aliased
// shapes ("over" compositing of a coverage value per pixel).

class Drawing {
public:
    Drawing(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 4, 0) {}

    // coverage(x, y) in 0..1 for the pixel centre (x, y).
    void fill(const std::function<float(float, float)>& coverage, Color4B c) {
        // The whole canvas is visited for each shape, 16384 coverage calls at 128x128. Coverage is
        // asked for existing pixels alone, so a shape reaching past the border is cut off there.
        for (int y = 0; y < h_; ++y) {
            for (int x = 0; x < w_; ++x) blend(x, y, coverage(x + 0.5f, y + 0.5f), c);
        }
    }
    void circle(float cx, float cy, float r, Color4B c) {
        // The distance to the rim is positive inside the circle. With r 10, a pixel centre 10.25
        // away gives -0.25, which edge turns into a coverage of 0.25.
        fill([=](float x, float y) { return edge(r - std::hypot(x - cx, y - cy)); }, c);
    }
    // Supersampled polygon (even-odd rule).
    void polygon(const std::vector<Vec2>& pts, Color4B c) {
        // Tests a 4x4 grid of points inside the pixel, at offsets from -0.375 to 0.375; 8 hits
        // give a coverage of 0.5. Capturing pts by reference works because fill has finished with
        // the function when it returns.
        fill([&](float x, float y) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) hits += inside(pts, x - 0.375f + sx * 0.25f, y - 0.375f + sy * 0.25f);
            return hits / 16.f;
        }, c);
    }
    Image image() const {
        Image img;
        img.initWithRawData(w_, h_, px_.data(), false);
        return img;
    }

    // Turns a signed distance in pixels into a ramp one pixel wide: -0.5 gives 0, 0 gives 0.5, and
    // 0.5 or more gives 1.
    static float edge(float d) { return std::clamp(d + 0.5f, 0.f, 1.f); }

private:
    static bool inside(const std::vector<Vec2>& p, float x, float y) {
        bool in = false;
        // Counts the edges crossed to the right of the point, flipping the answer at each one. j
        // starts at the last point so that the outline closes. The first test also rules out level
        // edges, which would make the division below divide by zero.
        for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
            if ((p[i].y > y) != (p[j].y > y) &&
                x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x) {
                in = !in;
            }
        }
        return in;
    }
    void blend(int x, int y, float coverage, Color4B c) {
        float a = coverage * c.a / 255.f;
        // Needed as more than a shortcut: over an empty pixel, zero alpha would make oa zero and
        // the colour division below would fail.
        if (a <= 0) return;
        uint8_t* d = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
        float da = d[3] / 255.f, oa = a + da * (1 - a);
        const uint8_t src[3] = {c.r, c.g, c.b};
        // Each colour is weighted by its alpha and divided by the joint alpha, as the buffer holds
        // straight alpha. Half-covering white over opaque black gives 128; over an empty pixel the
        // source colour stays whole and just the alpha is low, so rims do not darken.
        for (int i = 0; i < 3; ++i) d[i] = static_cast<uint8_t>((src[i] * a + d[i] * da * (1 - a)) / oa + 0.5f);
        d[3] = static_cast<uint8_t>(oa * 255 + 0.5f);
    }

    int w_, h_;
    std::vector<uint8_t> px_;
};

std::vector<Vec2> starPoints(float cx, float cy, float outer, float inner, int spikes = 5) {
    std::vector<Vec2> pts;
    for (int i = 0; i < spikes * 2; ++i) {
        // Points alternate between tip and notch, 36 degrees apart for five spikes. Rows run
        // downwards here, so the starting angle of -90 degrees puts the first tip at the top.
        float r = i % 2 ? inner : outer, a = -kPi / 2 + i * kPi / spikes;
        pts.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return pts;
}

// Eyes and a smile, so the shapes look back at the child.
void face(Drawing& d, float cx, float cy, float s) {
    const Color4B ink(60, 40, 40, 255);
    d.circle(cx - 0.32f * s, cy - 0.1f * s, 0.09f * s, ink);
    d.circle(cx + 0.32f * s, cy - 0.1f * s, 0.09f * s, ink);
    d.circle(cx - 0.5f * s, cy + 0.18f * s, 0.11f * s, Color4B(255, 130, 140, 140));
    d.circle(cx + 0.5f * s, cy + 0.18f * s, 0.11f * s, Color4B(255, 130, 140, 140));
    // The smile is the lower part of a ring. For s = 40 the ring has radius 12 and is about 4
    // pixels thick, and what lies above cy + 4.8 is dropped.
    d.fill([=](float x, float y) {
        float r = std::hypot(x - cx, y - (cy + 0.02f * s));
        float ring = Drawing::edge(0.05f * s - std::fabs(r - 0.3f * s));
        return y > cy + 0.12f * s ? ring : 0.f;
    }, ink);
}

Image drawSun() {
    Drawing d(128, 128);
    std::vector<Vec2> rays;
    for (int i = 0; i < 24; ++i) {
        // 24 points, 15 degrees apart, alternate between radius 62 and 44, which makes twelve
        // rays. The notches end just outside the disc of radius 42 drawn over them.
        float a = i * kPi / 12, r = i % 2 ? 44.f : 62.f;
        rays.emplace_back(64 + r * std::cos(a), 64 + r * std::sin(a));
    }
    d.polygon(rays, Color4B(255, 170, 40, 255));
    d.circle(64, 64, 42, Color4B(240, 140, 30, 255));
    d.circle(64, 64, 38, Color4B(255, 214, 60, 255));
    face(d, 64, 64, 40);
    return d.image();
}

Image drawStar() {
    Drawing d(128, 128);
    // The lower tips reach about 50 below the centre while the top one reaches 62 above it, so a
    // centre at y 68 spans roughly 6 to 118. The canvas also uses this picture as its star eraser,
    // where its alpha alone counts.
    d.polygon(starPoints(64, 68, 62, 27), Color4B(230, 120, 20, 255));
    d.polygon(starPoints(64, 68, 55, 23), Color4B(255, 220, 70, 255));
    face(d, 64, 72, 24);
    return d.image();
}

Image drawBall() {
    Drawing d(128, 128);
    d.circle(64, 64, 60, Color4B(40, 60, 140, 255));
    const Color4B stripes[] = {{235, 70, 80, 255}, {255, 255, 255, 255}, {60, 140, 235, 255}, {255, 210, 60, 255}};
    for (int band = 0; band < 4; ++band) {
        d.fill([=](float x, float y) {
            if (std::hypot(x - 64, y - 64) > 56) return 0.f;
            // Diagonal stripes: x + y = 100 gives b = 4, which is band 0 again. A pixel matches
            // exactly one band, so the four passes leave no gaps. Their radius of 56 leaves a 4
            // pixel outline of the dark disc.
            int b = static_cast<int>(std::floor((x + y) / 22.f));
            return ((b % 4) + 4) % 4 == band ? 1.f : 0.f;
        }, stripes[band]);
    }
    d.circle(46, 44, 12, Color4B(255, 255, 255, 120));
    return d.image();
}

Image drawFlower() {
    Drawing d(128, 128);
    for (int i = 0; i < 6; ++i) {
        float a = i * kPi / 3;
        // Petals reach 34 + 26 = 60 from the centre and so stay inside the picture. Inwards they
        // stop 8 short of it, and the middle disc covers that hole.
        d.circle(64 + 34 * std::cos(a), 64 + 34 * std::sin(a), 26, Color4B(250, 110, 170, 255));
    }
    d.circle(64, 64, 28, Color4B(255, 200, 50, 255));
    face(d, 64, 64, 26);
    return d.image();
}

Image drawCloud() {
    Drawing d(192, 96);
    for (const Vec2& c : {Vec2(52, 60), Vec2(92, 44), Vec2(136, 58), Vec2(96, 66)}) {
        // The puffs are slightly see-through, so overlaps build up: one layer has alpha 235, two
        // have 253.
        d.circle(c.x, c.y, 32, Color4B(255, 255, 255, 235));
    }
    return d.image();
}

// Four small shapes in a row of 64x64 cells, drawn white so sprites tint
// them: a dot, a star, a heart, a diamond.
Image drawAtlas() {
    // The cell order and the 64 pixel pitch must match the rectangles cut in addMeadow. The shapes
    // keep about five clear pixels or more from the sides of their cells, so a neighbour does not
    // bleed in when the texture is filtered.
    Drawing d(256, 64);
    const Color4B white(255, 255, 255, 255);
    d.circle(32, 32, 22, white);
    d.polygon(starPoints(96, 34, 28, 12), white);
    d.circle(150, 26, 13, white);
    d.circle(170, 26, 13, white);
    d.polygon({Vec2(138.5f, 32), Vec2(181.5f, 32), Vec2(160, 54)}, white);
    d.polygon({Vec2(224, 6), Vec2(246, 32), Vec2(224, 58), Vec2(202, 32)}, white);
    return d.image();
}

// A soft round stamp: full in the middle, fading at the rim.
Image drawBrush() {
    Drawing d(64, 64);
    d.fill([](float x, float y) {
        float r = std::hypot(x - 32, y - 32) / 30.f;
        // The sixth power keeps the stamp nearly solid until close to the rim: about 0.98 at half
        // the radius, 0.47 at nine tenths.
        return r >= 1 ? 0.f : 1 - std::pow(r, 6.f);
    }, Color4B(255, 255, 255, 255));
    return d.image();
}

// Through the texture cache, which keeps the image so the texture comes back
// after a lost context; each picture is drawn once.
RefPtr<Texture2D> texture(const char* key, Image (*draw)()) {
    TextureCache* cache = TextureCache::getInstance();
    // The key alone decides: a cached key returns its texture without calling draw, so one key
    // must always stand for the same draw function. The sky and the canvas share "demo/star" this
    // way.
    if (Texture2D* cached = cache->textureForKey(key)) return cached;
    return cache->addImage(draw(), key);
}

// ---------------------------------------------------------------------------

const Color3B kPalette[] = {{235, 64, 80},  {255, 150, 40}, {250, 210, 40}, {80, 190, 90},
                            {50, 150, 235}, {150, 90, 220}, {255, 120, 190}};
// Used to wrap colour indexes. The rainbow indexes the palette directly with 0 to 5, so the
// palette needs at least six entries.
constexpr int kPaletteSize = sizeof kPalette / sizeof kPalette[0];

// The paper with its render texture; touches paint into it.
class DemoCanvas : public Layer {
public:
    static RefPtr<DemoCanvas> create(const Rect& area, float unit) {
        RefPtr<DemoCanvas> c = makeRef<DemoCanvas>();
        return c->initWithArea(area, unit) ? c : nullptr;
    }

    bool initWithArea(const Rect& area, float unit);
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override { forget(touch->getId()); }
    void onTouchCancelled(Touch* touch) override { forget(touch->getId()); }
    void update(float) override { flush(); }
    // The back key starts the picture again.
    void keyBackClicked() override;

private:
    // One print of a brush, positioned from the canvas's lower left corner rather than the
    // window's.
    struct Stamp {
        Vec2 at;
        Color3B color;
        float scale;
        BlendFunc blend;
        bool star = false;  // the star-shaped eraser instead of the round brush
    };
    void prepaint();
    void strokeTo(const Vec2& from, const Vec2& to, Color3B color);
    void forget(int finger);
    void flush();

    Rect area_;
    float unit_ = 1;
    RefPtr<RenderTexture> target_;
    RefPtr<Sprite> brush_;
    RefPtr<Sprite> eraserStar_;
    // Drawn in queue order, which matters: an eraser stamp removes what was queued before it and
    // leaves later paint alone.
    std::vector<Stamp> pending_;
    int nextColor_ = 0;
    // Fingers painting now, each with the colour it got on landing. An entry lives from an
    // accepted touch until that touch ends or is cancelled.
    std::vector<std::pair<int, Color3B>> fingers_;
};

bool DemoCanvas::initWithArea(const Rect& area, float unit) {
    if (!Layer::init()) return false;
    area_ = area;
    unit_ = unit;
    const float border = std::round(6 * unit);
    const Size framed(area.size.width + 2 * border, area.size.height + 2 * border);
    RefPtr<RectNode> shadow = RectNode::create(framed, Color4B(30, 60, 110, 70));
    RefPtr<RectNode> frame = RectNode::create(framed, Color4B(90, 110, 190, 255));
    RefPtr<RectNode> paper = RectNode::create(area.size, Color4B(255, 251, 238, 255));
    target_ = RenderTexture::create(static_cast<int>(area.size.width), static_cast<int>(area.size.height));
    brush_ = Sprite::createWithTexture(texture("demo/brush", drawBrush).get());
    eraserStar_ = Sprite::createWithTexture(texture("demo/star", drawStar).get());
    // Checked before the first use of any of them; a failure here makes create return null and
    // DemoScene::init fail.
    if (!shadow || !frame || !paper || !target_ || !brush_ || !eraserStar_) return false;
    shadow->setPosition(area.origin.x - border + 5 * unit, area.origin.y - border - 7 * unit);
    frame->setPosition(area.origin.x - border, area.origin.y - border);
    paper->setPosition(area.origin);
    // The render texture is placed by its centre while the rectangles are placed by their lower
    // left corner, so both calls cover the same area.
    target_->setPosition(area.getMidX(), area.getMidY());
    target_->clear(0, 0, 0, 0);
    // Siblings draw in the order they are added: shadow, frame, paper, then the painting, whose
    // clear parts let the paper show.
    addChild(shadow);
    addChild(frame);
    addChild(paper);
    addChild(target_);
    prepaint();
    // Paints the opening picture now rather than at the first update, so that the canvas is not
    // blank when first shown.
    flush();
    setTouchEnabled(true);
    setKeypadEnabled(true);
    scheduleUpdate();
    return true;
}

void DemoCanvas::keyBackClicked() {
    // Strokes still waiting would otherwise land on the fresh picture. The new stamps wait for the
    // next update, and fingers that are down keep their colours and go on painting.
    pending_.clear();
    target_->clear(0, 0, 0, 0);
    prepaint();
}

// A rainbow and confetti, then a wavy path and a star rubbed out again, so
// the paper shows through: stamps with (ONE, ONE_MINUS_SRC_ALPHA), the
// eraser with (ZERO, ONE_MINUS_SRC_ALPHA).
void DemoCanvas::prepaint() {
    const float w = area_.size.width, h = area_.size.height;
    const Vec2 centre(w / 2, h * 0.08f);
    // The arc is limited by whichever side is tighter. On a 475x442 canvas outer is 218.5, from
    // the width, and band about 16.4.
    const float outer = std::min(w * 0.46f, h * 0.85f), band = outer * 0.075f;
    for (int b = 0; b < 6; ++b) {
        float r = outer - b * band;
        // Stamps sit about a third of a band apart. Both lengths scale with outer, so the counts
        // do not depend on the canvas size: 119 steps on the outermost arc and 74 on the
        // innermost.
        int steps = static_cast<int>(kPi * r / (band * 0.35f));
        for (int i = 0; i <= steps; ++i) {
            float a = kPi * i / steps;
            // The brush's visible width is 60 texture pixels, so this scale makes a stamp 1.25
            // bands wide and neighbouring colours overlap without gaps.
            pending_.push_back({centre + Vec2(std::cos(a), std::sin(a)) * r, kPalette[b], band / 48.f,
                                BlendFunc::ALPHA_PREMULTIPLIED});
        }
    }
    // A fixed seed puts the confetti back in the same places each time the picture is restarted.
    // Unsigned arithmetic wraps by definition, and the 16 bits taken give a value from 0 to 1.
    unsigned seed = 7;
    auto next = [&seed] { seed = seed * 1103515245u + 12345u; return (seed >> 8 & 0xffff) / 65535.f; };
    for (int i = 0; i < 40; ++i) {
        pending_.push_back({Vec2(next() * w, h * (0.55f + next() * 0.42f)), kPalette[i % kPaletteSize],
                            (0.2f + next() * 0.25f) * unit_, BlendFunc::ALPHA_PREMULTIPLIED});
    }
    // Eraser stamps close enough together to cut one smooth band.
    const float eraserScale = band * 0.7f / 30.f;
    const int eraserSteps = static_cast<int>(w * 0.9f / (eraserScale * 64 * 0.15f));
    for (int i = 0; i <= eraserSteps; ++i) {
        float x = w * (0.05f + 0.9f * i / eraserSteps);
        // Two full waves across the width, swinging 6% of the height around the 30% level.
        pending_.push_back({Vec2(x, h * 0.3f + std::sin(x / w * 4 * kPi) * h * 0.06f), Color3B::WHITE,
                            eraserScale, kErase});
    }
    // 54 degrees along the arc, midway between the third and fourth of the six bands. The star is
    // about four bands across, so it cuts into several colours.
    Vec2 hole = centre + Vec2(std::cos(kPi * 0.3f), std::sin(kPi * 0.3f)) * (outer - 2.5f * band);
    pending_.push_back({hole, Color3B::WHITE, band * 4.f / 110.f, kErase, true});
}

bool DemoCanvas::onTouchBegan(Touch* touch) {
    if (!area_.containsPoint(touch->getLocation())) return false;
    Color3B color = kPalette[nextColor_++ % kPaletteSize];
    fingers_.emplace_back(touch->getId(), color);
    // A stroke of zero length still yields one stamp, so a tap leaves a dot.
    strokeTo(touch->getLocation(), touch->getLocation(), color);
    return true;
}

void DemoCanvas::onTouchMoved(Touch* touch) {
    for (const auto& finger : fingers_) {
        // Strokes are not checked against the paper, so a finger may slide off and come back;
        // stamps beyond the texture are clipped.
        if (finger.first == touch->getId()) strokeTo(touch->getPreviousLocation(), touch->getLocation(), finger.second);
    }
}

// Stamps every few pixels, so a fast finger still leaves a line.
void DemoCanvas::strokeTo(const Vec2& from, const Vec2& to, Color3B color) {
    const float scale = 0.6f * unit_, spacing = 6.f * unit_;
    // A move of 20 at unit 1 gives 3 steps of about 6.7. Gaps stay below 12, well under the
    // stamp's visible width of 36, so the line has no breaks.
    int steps = std::max(1, static_cast<int>(from.distance(to) / spacing));
    // Starts at 1 because the previous call already stamped the starting point.
    for (int i = 1; i <= steps; ++i) {
        Vec2 p = from + (to - from) * (static_cast<float>(i) / steps);
        pending_.push_back({p - area_.origin, color, scale, BlendFunc::ALPHA_PREMULTIPLIED});
    }
}

void DemoCanvas::forget(int finger) {
    // Touch ids are reused. An entry left behind would match a later finger too, and onTouchMoved
    // would then stamp its strokes in both colours.
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(),
                                  [finger](const std::pair<int, Color3B>& f) { return f.first == finger; }),
                   fingers_.end());
}

void DemoCanvas::flush() {
    if (pending_.empty()) return;
    target_->begin();
    for (const Stamp& s : pending_) {
        // Two sprites serve all stamps and keep their last values, so position, scale, colour and
        // blend must be set anew each time. They are not children of the layer and are drawn just
        // here, between begin and end.
        Sprite* sprite = s.star ? eraserStar_.get() : brush_.get();
        sprite->setPosition(s.at);
        sprite->setScale(s.scale);
        sprite->setColor(s.color);
        sprite->setBlendFunc(s.blend);
        sprite->visit();
    }
    target_->end();
    pending_.clear();
}

// ---------------------------------------------------------------------------

class DemoScene : public Scene {
public:
    bool init() override;
    void update(float dt) override;

private:
    void addSky(const Size& win, float unit);
    void addMeadow(const Size& win, float unit);

    float time_ = 0;
    RefPtr<Sprite> sun_, star_, ball_, flower_;
    std::vector<RefPtr<Sprite>> clouds_;
    std::vector<RefPtr<Sprite>> meadow_;
    // Rest positions, index for index with meadow_; the two must grow together.
    std::vector<Vec2> meadowHome_;
    float ballHomeY_ = 0, unit_ = 1, winWidth_ = 0;
};

bool DemoScene::init() {
    if (!Scene::init()) return false;
    Size win = Director::getInstance()->getWinSize();
    // The layout is measured for 540x960 and scaled by the tighter side: 1080x1920 gives 2,
    // 1080x960 gives 1.
    unit_ = std::min(win.width / 540.f, win.height / 960.f);
    winWidth_ = win.width;
    RefPtr<LayerColor> sky = LayerColor::create(Color4B(150, 205, 250, 255));
    if (!sky) return false;
    // Drawing order from back to front: sky -10, clouds -5, grass -4, hill -3, canvas 0, shapes 1,
    // meadow sprites 2.
    addChild(sky, -10);
    addSky(win, unit_);
    addMeadow(win, unit_);
    Rect area(std::round(win.width * 0.06f), std::round(win.height * 0.27f), std::round(win.width * 0.88f),
              std::round(win.height * 0.46f));
    RefPtr<DemoCanvas> canvas = DemoCanvas::create(area, unit_);
    // The demo cannot start without its canvas, whereas a missing cloud, shape or meadow sprite is
    // skipped.
    if (!canvas) return false;
    addChild(canvas, 0);
    scheduleUpdate();
    return true;
}

void DemoScene::addSky(const Size& win, float unit) {
    const float top = win.height * 0.87f;
    for (int i = 0; i < 2; ++i) {
        RefPtr<Sprite> cloud = Sprite::createWithTexture(texture("demo/cloud", drawCloud).get());
        if (!cloud) continue;
        cloud->setPosition(win.width * (0.3f + 0.5f * i), top + (i ? -30 : 40) * unit);
        cloud->setScale(unit * (i ? 0.8f : 1.f));
        addChild(cloud, -5);
        clouds_.push_back(cloud);
    }
    // Pairs each member with its picture and its place across the window; the loop fills the
    // members through the slot pointers.
    struct { RefPtr<Sprite>* slot; const char* key; Image (*draw)(); float x; } shapes[] = {
        {&sun_, "demo/sun", drawSun, 0.14f}, {&star_, "demo/star", drawStar, 0.38f},
        {&ball_, "demo/ball", drawBall, 0.62f}, {&flower_, "demo/flower", drawFlower, 0.86f}};
    for (auto& s : shapes) {
        *s.slot = Sprite::createWithTexture(texture(s.key, s.draw).get());
        // The member stays null, which update checks before moving it.
        if (!*s.slot) continue;
        (*s.slot)->setPosition(win.width * s.x, top);
        (*s.slot)->setScale(unit * 0.85f);
        addChild(*s.slot, 1);
    }
    ballHomeY_ = top;
}

void DemoScene::addMeadow(const Size& win, float unit) {
    const float grassTop = win.height * 0.22f;
    RefPtr<RectNode> grass = RectNode::create(Size(win.width, grassTop), Color4B(120, 200, 110, 255));
    RefPtr<RectNode> hill = RectNode::create(Size(win.width, 10 * unit), Color4B(90, 170, 85, 255));
    if (grass) addChild(grass, -4);
    if (hill) {
        hill->setPosition(0, grassTop - 10 * unit);
        addChild(hill, -3);
    }
    RefPtr<Texture2D> atlas = texture("demo/atlas", drawAtlas);
    // Room for 160 sprites, above the 16 x 7 = 112 added below. A batch draws from a single
    // texture, hence the shared atlas.
    RefPtr<SpriteBatchNode> batch = atlas ? SpriteBatchNode::createWithTexture(atlas.get(), 160) : nullptr;
    if (!batch) return;
    addChild(batch, 2);
    const int columns = 16, rows = 7;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // Shifts the pattern from row to row: row 0 starts with the dot, row 1 with the
            // diamond.
            int kind = (r * 3 + c) % 4;
            RefPtr<Sprite> s = Sprite::createWithTexture(atlas.get(), Rect(kind * 64.f, 0, 64, 64));
            if (!s) continue;
            // Odd rows move right by half a column, which puts their last sprite on the window's
            // right edge. Rows spread from 12% to 84% of the grass height.
            Vec2 home(win.width * (c + 0.5f + (r % 2) * 0.5f) / columns, grassTop * (0.12f + 0.72f * r / (rows - 1)));
            s->setPosition(home);
            s->setScale(unit * (0.28f + 0.05f * ((r + c) % 3)));
            s->setColor(kPalette[(r + 2 * c) % kPaletteSize]);
            batch->addChild(s);
            meadow_.push_back(s);
            meadowHome_.push_back(home);
        }
    }
}

void DemoScene::update(float dt) {
    // Apart from the clouds, each motion is computed from this total rather than added up, so
    // uneven frames cause no drift.
    time_ += dt;
    if (sun_) sun_->setRotation(time_ * 12);
    if (star_) star_->setScale(unit_ * 0.85f * (1 + 0.07f * std::sin(time_ * 3)));
    // The absolute sine makes a bounce: the ball touches its home height about every 1.4 seconds
    // and does not go below it.
    if (ball_) ball_->setPositionY(ballHomeY_ + std::fabs(std::sin(time_ * 2.2f)) * 22 * unit_);
    if (flower_) flower_->setRotation(std::sin(time_ * 1.5f) * 12);
    for (size_t i = 0; i < clouds_.size(); ++i) {
        float x = clouds_[i]->getPositionX() + dt * (10 + 6 * i) * unit_;
        // A cloud is at most 192 units wide, so 100 units past the edge it is wholly out of sight,
        // and the jump to the other side does not show.
        clouds_[i]->setPositionX(x > winWidth_ + 100 * unit_ ? -100 * unit_ : x);
    }
    for (size_t i = 0; i < meadow_.size(); ++i) {
        // Offsets are taken from the rest position, not the last one. The 0.7 step in phase per
        // sprite makes the sway run through the meadow as a wave.
        meadow_[i]->setPosition(meadowHome_[i] + Vec2(0, std::sin(time_ * 2.5f + i * 0.7f) * 4 * unit_));
        meadow_[i]->setRotation(std::sin(time_ * 1.3f + i) * 15);
    }
}

// Pause stops the animation as the app will; the director then draws nothing.
class DemoApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        RefPtr<DemoScene> scene = makeRef<DemoScene>();
        if (!scene->init()) return false;
        Director::getInstance()->runWithScene(scene.get());
        return true;
    }
    void applicationDidEnterBackground() override { Director::getInstance()->stopAnimation(); }
    void applicationWillEnterForeground() override { Director::getInstance()->startAnimation(); }
};

// Lives until the process ends, as the app object will.
DemoApp* demoApp = nullptr;

}  // namespace

void startEngineDemo(int width, int height) {
    hostSetFrameSize(width, height);
    Director* director = Director::getInstance();
    // The design size equals the frame size, so layout units are frame pixels.
    director->setDesignResolutionSize(static_cast<float>(width), static_cast<float>(height));
    director->setAnimationInterval(1.0 / 60.0);
    director->setProjection2D();
    director->setDepthTest(false);
    // A repeated call reuses the app object and runs it again with the new size.
    if (!demoApp) demoApp = new DemoApp();
    demoApp->run();
}

}  // namespace coloring
