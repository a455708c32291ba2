// Pictures of the engine demo, drawn in code into straight-alpha images and
// turned into textures through the texture cache.
#include "demo/DemoPictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/TextureCache.h"

namespace demo {

using namespace engine;

namespace {

constexpr float kPi = 3.14159265f;

// Pictures drawn in code: a straight-alpha RGBA canvas with anti-aliased
// shapes ("over" compositing of a coverage value per pixel).

class Drawing {
public:
    Drawing(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 4, 0) {}

    // coverage(x, y) in 0..1 for the pixel centre (x, y).
    void fill(const std::function<float(float, float)>& coverage, Color4B c) {
        for (int y = 0; y < h_; ++y) {
            for (int x = 0; x < w_; ++x) blend(x, y, coverage(x + 0.5f, y + 0.5f), c);
        }
    }
    void circle(float cx, float cy, float r, Color4B c) {
        fill([=](float x, float y) { return edge(r - std::hypot(x - cx, y - cy)); }, c);
    }
    // Supersampled polygon (even-odd rule).
    void polygon(const std::vector<Vec2>& pts, Color4B c) {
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

    static float edge(float d) { return std::clamp(d + 0.5f, 0.f, 1.f); }

private:
    static bool inside(const std::vector<Vec2>& p, float x, float y) {
        bool in = false;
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
        if (a <= 0) return;
        uint8_t* d = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
        float da = d[3] / 255.f, oa = a + da * (1 - a);
        const uint8_t src[3] = {c.r, c.g, c.b};
        for (int i = 0; i < 3; ++i) d[i] = static_cast<uint8_t>((src[i] * a + d[i] * da * (1 - a)) / oa + 0.5f);
        d[3] = static_cast<uint8_t>(oa * 255 + 0.5f);
    }

    int w_, h_;
    std::vector<uint8_t> px_;
};

std::vector<Vec2> starPoints(float cx, float cy, float outer, float inner, int spikes = 5) {
    std::vector<Vec2> pts;
    for (int i = 0; i < spikes * 2; ++i) {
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
    d.fill([=](float x, float y) {
        float r = std::hypot(x - cx, y - (cy + 0.02f * s));
        float ring = Drawing::edge(0.05f * s - std::fabs(r - 0.3f * s));
        return y > cy + 0.12f * s ? ring : 0.f;
    }, ink);
}

}  // namespace

Image drawSun() {
    Drawing d(128, 128);
    std::vector<Vec2> rays;
    for (int i = 0; i < 24; ++i) {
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
        d.circle(64 + 34 * std::cos(a), 64 + 34 * std::sin(a), 26, Color4B(250, 110, 170, 255));
    }
    d.circle(64, 64, 28, Color4B(255, 200, 50, 255));
    face(d, 64, 64, 26);
    return d.image();
}

Image drawCloud() {
    Drawing d(192, 96);
    for (const Vec2& c : {Vec2(52, 60), Vec2(92, 44), Vec2(136, 58), Vec2(96, 66)}) {
        d.circle(c.x, c.y, 32, Color4B(255, 255, 255, 235));
    }
    return d.image();
}

// Four small shapes in a row of 64x64 cells, drawn white so sprites tint
// them: a dot, a star, a heart, a diamond.
Image drawAtlas() {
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
        return r >= 1 ? 0.f : 1 - std::pow(r, 6.f);
    }, Color4B(255, 255, 255, 255));
    return d.image();
}

// A crayon standing up, drawn white with a lighter-grey paper band, so a
// tinted sprite shows the colour with a darker band.
Image drawCrayon() {
    Drawing d(48, 64);
    const Color4B white(255, 255, 255, 255);
    d.polygon({Vec2(14, 20), Vec2(24, 3), Vec2(34, 20)}, white);
    d.fill([](float x, float y) {
        float inX = Drawing::edge(std::min(x - 12.f, 36.f - x)), inY = Drawing::edge(std::min(y - 18.f, 61.f - y));
        return inX * inY;
    }, white);
    d.fill([](float x, float y) {
        float inX = Drawing::edge(std::min(x - 12.f, 36.f - x)), inY = Drawing::edge(std::min(y - 30.f, 48.f - y));
        return inX * inY;
    }, Color4B(180, 180, 180, 255));
    d.circle(19, 10, 2.5f, Color4B(255, 255, 255, 200));
    return d.image();
}

// A soft glowing dot for sparkles: full in the middle, fading out.
Image drawSpark() {
    Drawing d(32, 32);
    d.fill([](float x, float y) {
        float r = std::hypot(x - 16, y - 16) / 15.f;
        return r >= 1 ? 0.f : std::pow(1 - r, 1.6f);
    }, Color4B(255, 255, 255, 255));
    return d.image();
}

namespace {

// A round button with a circular "start again" arrow.
Image drawRoundButton(Color4B rim, Color4B face, Color4B arrow) {
    Drawing d(72, 72);
    d.circle(36, 36, 34, rim);
    d.circle(36, 36, 30, face);
    d.fill([](float x, float y) {
        float r = std::hypot(x - 36, y - 36);
        float ring = Drawing::edge(4.f - std::fabs(r - 15.f));
        float a = std::atan2(y - 36, x - 36);
        // A gap at the top right where the arrow head sits.
        return a > -kPi / 2 && a < -kPi / 8 ? 0.f : ring;
    }, arrow);
    d.polygon({Vec2(36, 11), Vec2(50, 21), Vec2(36, 31)}, arrow);
    return d.image();
}

}  // namespace

Image drawButton() {
    return drawRoundButton(Color4B(200, 80, 30, 255), Color4B(255, 150, 60, 255), Color4B(255, 255, 255, 255));
}

Image drawButtonPressed() {
    return drawRoundButton(Color4B(160, 60, 20, 255), Color4B(225, 110, 40, 255), Color4B(255, 235, 210, 255));
}

Image drawButtonDisabled() {
    return drawRoundButton(Color4B(150, 150, 150, 255), Color4B(200, 200, 200, 255), Color4B(240, 240, 240, 255));
}

RefPtr<Texture2D> texture(const char* key, Image (*draw)()) {
    TextureCache* cache = TextureCache::getInstance();
    if (Texture2D* cached = cache->textureForKey(key)) return cached;
    return cache->addImage(draw(), key);
}


}  // namespace demo
