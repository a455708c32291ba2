// A tiny content folder for colouring-scene tests: a 96 x 128 page with a
// transparent line art, a colour image (red left half, blue right half), an
// opaque 16 x 16 square as the stamp tip, the white picture, colour files and
// a photo frame. Square stamps make coverage exact to the pixel.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "DrawScene.h"
#include "UserDataManager.h"
#include "engine/base/Random.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "support/AppEnvironment.h"
#include "support/GLTest.h"
#include "support/TouchDriver.h"
#include "unit/TempDir.h"

namespace drawtest {

constexpr int kPageW = 96;
constexpr int kPageH = 128;
constexpr int kStamp = 16;

struct Rgba {
    uint8_t r, g, b, a;
};

inline std::string png(int w, int h, const std::function<Rgba(int x, int y)>& pixel) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Rgba p = pixel(x, y);  // y counted from the top row
            uint8_t* d = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            d[0] = p.r, d[1] = p.g, d[2] = p.b, d[3] = p.a;
        }
    }
    engine::Image image;
    image.initWithRawData(w, h, rgba.data(), false);
    std::vector<uint8_t> bytes;
    image.encodePNG(bytes);
    return std::string(bytes.begin(), bytes.end());
}

inline std::string solidPng(int w, int h, Rgba c) {
    return png(w, h, [c](int, int) { return c; });
}

// Pixels of a render texture in canvas coordinates (origin bottom left).
class Pixels {
public:
    explicit Pixels(engine::RenderTexture* texture) {
        auto image = texture ? texture->newImage() : nullptr;
        if (!image) return;
        w_ = image->width();
        h_ = image->height();
        data_.assign(image->data(), image->data() + static_cast<size_t>(w_) * h_ * 4);
    }
    Rgba at(int x, int y) const {
        const uint8_t* p = &data_[(static_cast<size_t>(h_ - 1 - y) * w_ + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    int alpha(int x, int y) const { return at(x, y).a; }
    // The smallest rectangle (x0, y0, x1, y1 exclusive) of pixels whose alpha
    // passes the test; all -1 when none does.
    std::array<int, 4> box(const std::function<bool(const Rgba&)>& test) const {
        std::array<int, 4> b{-1, -1, -1, -1};
        for (int y = 0; y < h_; ++y) {
            for (int x = 0; x < w_; ++x) {
                if (!test(at(x, y))) continue;
                if (b[0] < 0) b = {x, y, x + 1, y + 1};
                b[0] = std::min(b[0], x), b[1] = std::min(b[1], y);
                b[2] = std::max(b[2], x + 1), b[3] = std::max(b[3], y + 1);
            }
        }
        return b;
    }
    int countIf(const std::function<bool(const Rgba&)>& test) const {
        int n = 0;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) n += test(at(x, y)) ? 1 : 0;
        return n;
    }
    int width() const { return w_; }
    int height() const { return h_; }

private:
    int w_ = 0, h_ = 0;
    std::vector<uint8_t> data_;
};

class DrawSceneTest : public testsupport::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        writeContent();
        // Saved pictures and undo states stay inside the test's folder.
        recording = testsupport::AppEnvironment{{dir.path()}, dir / "data", dir.path()}.start();
        engine::Random::seed(7);
    }
    void TearDown() override {
        scene = nullptr;
        layer = nullptr;
        testsupport::AppEnvironment::stop();
        UserDataManager::g_strSpecificLanguageCode.clear();
        GLTest::TearDown();
    }

    void setWindow(float w, float h) { engine::Director::getInstance()->setFrameSize(w, h); }

    virtual void writeContent() {
        const Rgba white{255, 255, 255, 255};
        dir.write("images/white.png", solidPng(4, 4, white));
        dir.write("images/draw/source/crayon/crayon.png", solidPng(kStamp, kStamp, white));
        dir.write("images/draw/panel/line/2/01.png", solidPng(kPageW, kPageH, {0, 0, 0, 0}));
        dir.write("images/draw/panel/color/2/01.png", png(kPageW, kPageH, [](int x, int) {
                      return x < kPageW / 2 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255};
                  }));
        dir.write("json/color_2.json", R"({"colors":{"count":2,"color1":"#ff8000","color2":"#00ff00"}})");
        dir.write("json/particleColor.json", R"({"colors":{"count":1,"color1":"#102030"}})");
        dir.write("images/ui/play_gra_eraser.png", solidPng(40, 40, white));
        dir.write("images/ui/pad/play_gra_eraser.png", solidPng(40, 40, white));
        for (const char* s : {"painting1", "painting2", "glitter_new", "glitter_new2", "short", "pattern1",
                              "pattern2", "pattern3", "eraser", "eraser_bar", "sticker_stick"}) {
            dir.write(std::string("sound/tool/") + s + ".mp3", "sound bytes");
        }
    }

    DrawScene* open(int category = 2, int page = 0, const std::string& photo = "") {
        scene = DrawScene::scene(category, page, photo);
        if (!scene) return nullptr;
        layer = static_cast<DrawScene*>(scene->getChildByTag(DrawScene::kLayerTag));
        engine::Director::getInstance()->runWithScene(scene.get());
        engine::Director::getInstance()->mainLoop(0.f);
        return layer;
    }

    // Where a canvas point is on the screen, for the fingers below.
    engine::Vec2 onCanvas(engine::Vec2 canvasPoint) const { return layer->getCanvas()->convertToWorldSpace(canvasPoint); }

    // Fingers through the touch dispatcher: `fingers` steps a frame after
    // every event as a device does; `events` leaves the frames to the test
    // (to look at what a burst of events queued before the drain).
    testsupport::TouchDriver fingers;
    testsupport::TouchDriver events = fingers.eventsOnly();

    // A touch at a point of the canvas, handed to a handler directly (the
    // undo tests still use it).
    engine::RefPtr<engine::Touch> touchAt(engine::Vec2 canvasPoint, int id = 1) {
        auto t = engine::makeRef<engine::Touch>();
        moveTo(t.get(), canvasPoint, id);
        return t;
    }
    void moveTo(engine::Touch* t, engine::Vec2 canvasPoint, int id = 1) {
        const engine::Vec2 w = layer->getCanvas()->convertToWorldSpace(canvasPoint);
        t->setTouchInfo(id, w.x, w.y);
    }
    void clearTextures() {
        layer->getPaintTexture()->clear(0, 0, 0, 0);
        layer->getStickerTexture()->clear(0, 0, 0, 0);
    }
    int plays(const std::string& name) const {
        int n = 0;
        for (const auto& call : recording->calls()) {
            if (call.rfind("play ", 0) == 0 && call.find("/" + name + ".mp3") != std::string::npos) ++n;
        }
        return n;
    }

    engine::testing::TempDir dir;
    engine::RecordingAudioBackend* recording = nullptr;
    engine::RefPtr<engine::Scene> scene;
    DrawScene* layer = nullptr;
};

}  // namespace drawtest
