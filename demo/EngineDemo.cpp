// The engine demo: a sky (colour layer) with friendly animated shapes, a
// title label (with its words in Korean, Japanese and Chinese), sparkles
// circling the sun and star confetti from the flower (particle systems), and
// a round button in a menu that starts the picture again with a burst of
// confetti; a paper canvas (render texture) in the middle that was painted
// with a rainbow and partly erased again; below it a crayon box (a
// horizontal table view) and a meadow of small sprites in one batch. Every
// picture is drawn in code. Touches paint soft stamps into the canvas, one
// colour per finger until a crayon is picked; the back key starts the
// picture again.
#include "demo/EngineDemo.h"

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
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/ui/Menu.h"
#include "demo/DemoPalette.h"
#include "demo/DemoPictures.h"

namespace demo {
namespace {

using namespace engine;

constexpr float kPi = 3.14159265f;

// ---------------------------------------------------------------------------

const Color3B kPalette[] = {{235, 64, 80},  {255, 150, 40}, {250, 210, 40}, {80, 190, 90},
                            {50, 150, 235}, {150, 90, 220}, {255, 120, 190}};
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
    // Fingers that go down from now on paint in this colour (until then each
    // finger takes the next colour of the palette).
    void setPaintColour(const Color3B& colour) {
        paintColour_ = colour;
        colourChosen_ = true;
    }

private:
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
    std::vector<Stamp> pending_;
    int nextColor_ = 0;
    Color3B paintColour_;
    bool colourChosen_ = false;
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
    if (!shadow || !frame || !paper || !target_ || !brush_ || !eraserStar_) return false;
    shadow->setPosition(area.origin.x - border + 5 * unit, area.origin.y - border - 7 * unit);
    frame->setPosition(area.origin.x - border, area.origin.y - border);
    paper->setPosition(area.origin);
    target_->setPosition(area.getMidX(), area.getMidY());
    target_->clear(0, 0, 0, 0);
    addChild(shadow);
    addChild(frame);
    addChild(paper);
    addChild(target_);
    prepaint();
    flush();
    setTouchEnabled(true);
    setKeypadEnabled(true);
    scheduleUpdate();
    return true;
}

void DemoCanvas::keyBackClicked() {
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
    const float outer = std::min(w * 0.46f, h * 0.85f), band = outer * 0.075f;
    for (int b = 0; b < 6; ++b) {
        float r = outer - b * band;
        int steps = static_cast<int>(kPi * r / (band * 0.35f));
        for (int i = 0; i <= steps; ++i) {
            float a = kPi * i / steps;
            pending_.push_back({centre + Vec2(std::cos(a), std::sin(a)) * r, kPalette[b], band / 48.f,
                                BlendFunc::ALPHA_PREMULTIPLIED});
        }
    }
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
        pending_.push_back({Vec2(x, h * 0.3f + std::sin(x / w * 4 * kPi) * h * 0.06f), Color3B::WHITE,
                            eraserScale, BlendFunc::ERASE});
    }
    Vec2 hole = centre + Vec2(std::cos(kPi * 0.3f), std::sin(kPi * 0.3f)) * (outer - 2.5f * band);
    pending_.push_back({hole, Color3B::WHITE, band * 4.f / 110.f, BlendFunc::ERASE, true});
}

bool DemoCanvas::onTouchBegan(Touch* touch) {
    if (!area_.containsPoint(touch->getLocation())) return false;
    Color3B color = colourChosen_ ? paintColour_ : kPalette[nextColor_++ % kPaletteSize];
    fingers_.emplace_back(touch->getId(), color);
    strokeTo(touch->getLocation(), touch->getLocation(), color);
    return true;
}

void DemoCanvas::onTouchMoved(Touch* touch) {
    for (const auto& finger : fingers_) {
        if (finger.first == touch->getId()) strokeTo(touch->getPreviousLocation(), touch->getLocation(), finger.second);
    }
}

// Stamps every few pixels, so a fast finger still leaves a line.
void DemoCanvas::strokeTo(const Vec2& from, const Vec2& to, Color3B color) {
    const float scale = 0.6f * unit_, spacing = 6.f * unit_;
    int steps = std::max(1, static_cast<int>(from.distance(to) / spacing));
    for (int i = 1; i <= steps; ++i) {
        Vec2 p = from + (to - from) * (static_cast<float>(i) / steps);
        pending_.push_back({p - area_.origin, color, scale, BlendFunc::ALPHA_PREMULTIPLIED});
    }
}

void DemoCanvas::forget(int finger) {
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(),
                                  [finger](const std::pair<int, Color3B>& f) { return f.first == finger; }),
                   fingers_.end());
}

void DemoCanvas::flush() {
    if (pending_.empty()) return;
    target_->begin();
    for (const Stamp& s : pending_) {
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
    void addTitle(const Size& win, float unit);
    void addSparkles(float unit);
    void addStartAgainButton(const Size& win, float unit);
    void addCrayonBox(const Size& win, float unit);
    void burstAt(const Vec2& at);

    float time_ = 0;
    RefPtr<DemoCanvas> canvas_;
    RefPtr<Sprite> sun_, star_, ball_, flower_;
    std::vector<RefPtr<Sprite>> clouds_;
    std::vector<RefPtr<Sprite>> meadow_;
    std::vector<Vec2> meadowHome_;
    float ballHomeY_ = 0, unit_ = 1, winWidth_ = 0;
};

bool DemoScene::init() {
    if (!Scene::init()) return false;
    Size win = Director::getInstance()->getWinSize();
    unit_ = std::min(win.width / 540.f, win.height / 960.f);
    winWidth_ = win.width;
    RefPtr<LayerColor> sky = LayerColor::create(Color4B(150, 205, 250, 255));
    if (!sky) return false;
    addChild(sky, -10);
    addSky(win, unit_);
    addMeadow(win, unit_);
    Rect area(std::round(win.width * 0.06f), std::round(win.height * 0.27f), std::round(win.width * 0.88f),
              std::round(win.height * 0.46f));
    canvas_ = DemoCanvas::create(area, unit_);
    if (!canvas_) return false;
    addChild(canvas_, 0);
    addTitle(win, unit_);
    addSparkles(unit_);
    addStartAgainButton(win, unit_);
    addCrayonBox(win, unit_);
    scheduleUpdate();
    return true;
}

void DemoScene::addSky(const Size& win, float unit) {
    const float top = win.height * 0.835f;
    for (int i = 0; i < 2; ++i) {
        RefPtr<Sprite> cloud = Sprite::createWithTexture(texture("demo/cloud", drawCloud).get());
        if (!cloud) continue;
        cloud->setPosition(win.width * (0.3f + 0.5f * i), top + (i ? -30 : 40) * unit);
        cloud->setScale(unit * (i ? 0.8f : 1.f));
        addChild(cloud, -5);
        clouds_.push_back(cloud);
    }
    struct { RefPtr<Sprite>* slot; const char* key; Image (*draw)(); float x; } shapes[] = {
        {&sun_, "demo/sun", drawSun, 0.14f}, {&star_, "demo/star", drawStar, 0.38f},
        {&ball_, "demo/ball", drawBall, 0.62f}, {&flower_, "demo/flower", drawFlower, 0.86f}};
    for (auto& s : shapes) {
        *s.slot = Sprite::createWithTexture(texture(s.key, s.draw).get());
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
    RefPtr<SpriteBatchNode> batch = atlas ? SpriteBatchNode::createWithTexture(atlas.get(), 160) : nullptr;
    if (!batch) return;
    addChild(batch, 2);
    // The lower part of the meadow; the crayon box stands above it.
    const int columns = 16, rows = 4;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            int kind = (r * 3 + c) % 4;
            RefPtr<Sprite> s = Sprite::createWithTexture(atlas.get(), Rect(kind * 64.f, 0, 64, 64));
            if (!s) continue;
            Vec2 home(win.width * (c + 0.5f + (r % 2) * 0.5f) / columns, grassTop * (0.08f + 0.36f * r / (rows - 1)));
            s->setPosition(home);
            s->setScale(unit * (0.28f + 0.05f * ((r + c) % 3)));
            s->setColor(kPalette[(r + 2 * c) % kPaletteSize]);
            batch->addChild(s);
            meadow_.push_back(s);
            meadowHome_.push_back(home);
        }
    }
}

// A title in white with a soft shadow, and the same words in Korean,
// Japanese and Chinese under it.
void DemoScene::addTitle(const Size& win, float unit) {
    const Vec2 at(win.width / 2, win.height - 34 * unit);
    RefPtr<Label> shadow = Label::create("Let's colour!", "system", std::round(34 * unit));
    RefPtr<Label> title = Label::create("Let's colour!", "system", std::round(34 * unit));
    RefPtr<Label> others = Label::create("\xEC\x83\x89\xEC\xB9\xA0\xED\x95\xB4\xEC\x9A\x94 \xC2\xB7 "
                                         "\xE3\x81\xAC\xE3\x82\x8A\xE3\x81\x88 \xC2\xB7 \xE6\xB6\x82\xE8\x89\xB2",
                                         "system", std::round(16 * unit));  // 색칠해요 · ぬりえ · 涂色
    if (!shadow || !title || !others) return;
    shadow->setColor(Color3B(40, 80, 150));
    shadow->setOpacity(110);
    shadow->setPosition(at + Vec2(2, -3) * unit);
    title->setPosition(at);
    others->setColor(Color3B(40, 80, 150));
    others->setPosition(at - Vec2(0, 30 * unit));
    addChild(shadow, 3);
    addChild(title, 4);
    addChild(others, 4);
}

// Sparkles circling the sun (radius mode) and star confetti bubbling out of
// the flower (gravity mode); both stay in the sky, above the canvas.
void DemoScene::addSparkles(float unit) {
    RefPtr<Texture2D> spark = texture("demo/spark", drawSpark);
    RefPtr<Texture2D> atlas = texture("demo/atlas", drawAtlas);
    RefPtr<ParticleSystem> ring = ParticleSystem::create(90);
    RefPtr<ParticleSystem> confetti = ParticleSystem::create(60);
    if (!spark || !atlas || !ring || !confetti || !sun_ || !flower_) return;

    ring->setTexture(spark.get());
    ring->setMode(ParticleSystem::Mode::Radius);
    ring->setPosition(sun_->getPosition());
    ring->setEmissionRate(40);
    ring->setLife(1.6f);
    ring->setLifeVar(0.4f);
    ring->setAngle(0);
    ring->setAngleVar(180);
    ring->setStartRadius(62 * unit);
    ring->setStartRadiusVar(4 * unit);
    ring->setEndRadius(36 * unit);
    ring->setRotatePerSecond(50);
    ring->setStartSize(20 * unit);
    ring->setStartSizeVar(6 * unit);
    ring->setEndSize(4 * unit);
    ring->setStartColor(Color4F(1, 0.95f, 0.6f, 1));
    ring->setStartColorVar(Color4F(0, 0.05f, 0.3f, 0));
    ring->setEndColor(Color4F(1, 0.6f, 0.2f, 0));

    confetti->setTextureWithRect(atlas.get(), Rect(64, 0, 64, 64));
    confetti->setPosition(flower_->getPosition() + Vec2(0, 30 * unit));
    confetti->setEmissionRate(30);
    confetti->setLife(1.4f);
    confetti->setLifeVar(0.3f);
    confetti->setAngle(90);
    confetti->setAngleVar(35);
    confetti->setSpeed(95 * unit);
    confetti->setSpeedVar(25 * unit);
    confetti->setGravity(Vec2(0, -150 * unit));
    confetti->setStartSize(24 * unit);
    confetti->setStartSizeVar(6 * unit);
    confetti->setEndSize(10 * unit);
    confetti->setStartSpin(0);
    confetti->setStartSpinVar(90);
    confetti->setEndSpin(360);
    confetti->setEndSpinVar(180);
    confetti->setStartColor(Color4F(0.8f, 0.5f, 0.6f, 1));
    confetti->setStartColorVar(Color4F(0.2f, 0.5f, 0.4f, 0));
    confetti->setEndColor(Color4F(1, 1, 1, 0.2f));

    // Already sparkling in the first frame, not starting from nothing.
    for (ParticleSystem* ps : {ring.get(), confetti.get()}) {
        for (int i = 0; i < 120; ++i) ps->update(1.f / 60);
    }
    addChild(ring, 0);
    addChild(confetti, 0);
}

// A menu with one image button in the top-right corner: it starts the
// picture again (like the back key) with a burst of confetti.
void DemoScene::addStartAgainButton(const Size& win, float unit) {
    RefPtr<Sprite> normal = Sprite::createWithTexture(texture("demo/button", drawButton).get());
    RefPtr<Sprite> pressed = Sprite::createWithTexture(texture("demo/button-pressed", drawButtonPressed).get());
    RefPtr<Sprite> disabled = Sprite::createWithTexture(texture("demo/button-disabled", drawButtonDisabled).get());
    if (!normal || !pressed || !disabled) return;
    // The pressed picture sits a little lower, as if pushed in.
    pressed->setPosition(0, -3);
    DemoScene* self = this;
    RefPtr<MenuItemSprite> button = MenuItemSprite::create(normal.get(), pressed.get(), disabled.get(), [self](Ref* sender) {
        if (self->canvas_) self->canvas_->keyBackClicked();
        if (auto* item = dynamic_cast<Node*>(sender)) self->burstAt(item->getPosition());
    });
    RefPtr<Menu> menu = button ? Menu::create({button.get()}) : nullptr;
    if (!menu) return;
    button->setScale(0.8f * unit);
    button->setPosition(win.width - 40 * unit, win.height - 40 * unit);
    menu->setPosition(0, 0);
    addChild(menu, 5);
}

void DemoScene::burstAt(const Vec2& at) {
    RefPtr<Texture2D> atlas = texture("demo/atlas", drawAtlas);
    RefPtr<ParticleSystem> burst = atlas ? ParticleSystem::create(40) : nullptr;
    if (!burst) return;
    burst->setTextureWithRect(atlas.get(), Rect(0, 0, 64, 64));
    burst->setPosition(at);
    burst->setDuration(0.15f);
    burst->setEmissionRate(260);
    burst->setLife(0.7f);
    burst->setLifeVar(0.2f);
    burst->setAngleVar(180);
    burst->setSpeed(190 * unit_);
    burst->setSpeedVar(50 * unit_);
    burst->setGravity(Vec2(0, -260 * unit_));
    burst->setStartSize(20 * unit_);
    burst->setStartSizeVar(6 * unit_);
    burst->setEndSize(6 * unit_);
    burst->setStartColor(Color4F(0.9f, 0.5f, 0.5f, 1));
    burst->setStartColorVar(Color4F(0.1f, 0.5f, 0.5f, 0));
    burst->setEndColor(Color4F(1, 1, 1, 0));
    burst->setAutoRemoveOnFinish(true);
    addChild(burst, 4);  // out from behind the button
}

// The crayon box: a strip above the meadow that scrolls sideways; a tap
// picks the colour of the next stroke.
void DemoScene::addCrayonBox(const Size& win, float unit) {
    const Size size(win.width - 24 * unit, std::round(win.height * 0.09f));
    DemoCanvas* canvas = canvas_.get();
    RefPtr<DemoPalette> box = DemoPalette::create(size, unit, [canvas](const Color3B& c) { canvas->setPaintColour(c); });
    if (!box) return;
    box->setPosition(12 * unit, std::round(win.height * 0.115f));
    addChild(box, 3);
}

void DemoScene::update(float dt) {
    time_ += dt;
    if (sun_) sun_->setRotation(time_ * 12);
    if (star_) star_->setScale(unit_ * 0.85f * (1 + 0.07f * std::sin(time_ * 3)));
    if (ball_) ball_->setPositionY(ballHomeY_ + std::fabs(std::sin(time_ * 2.2f)) * 22 * unit_);
    if (flower_) flower_->setRotation(std::sin(time_ * 1.5f) * 12);
    for (size_t i = 0; i < clouds_.size(); ++i) {
        float x = clouds_[i]->getPositionX() + dt * (10 + 6 * i) * unit_;
        clouds_[i]->setPositionX(x > winWidth_ + 100 * unit_ ? -100 * unit_ : x);
    }
    for (size_t i = 0; i < meadow_.size(); ++i) {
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
    director->setDesignResolutionSize(static_cast<float>(width), static_cast<float>(height));
    director->setAnimationInterval(1.0 / 60.0);
    director->setProjection2D();
    director->setDepthTest(false);
    if (!demoApp) demoApp = new DemoApp();
    demoApp->run();
}

}  // namespace demo
