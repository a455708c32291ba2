// Frame-buffer textures: nesting, read-back and save/load round trips, and
// surviving a lost GL context.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>

#include "engine/base/Log.h"
#include "engine/render/GLContextRecovery.h"
#include "engine/render/Image.h"
#include "engine/render/PixelRows.h"
#include "engine/render/TextureCache.h"
#include "support/DrawHelpers.h"
#include "support/GLTest.h"

using namespace engine;
using testsupport::drawTextureInto;
using testsupport::fillInto;
using testsupport::TempDir;

namespace {

// These tests fill frame-buffer textures and follow their pixels out and back: as raw bytes, as an
// upright image, as a PNG file and across a rebuilt GL context. A target holds premultiplied
// colour with row 0 at the bottom, while an Image made from it is straight alpha with row 0 at the
// top, so many checks turn on that conversion. Source pictures mostly come from makeSoftImage and
// are drawn with blending disabled, so that the target receives the texture's pixels unmixed.
// PixelRows carries the bytes in GL order without that conversion until it encodes them.
class RenderTargetTest : public testsupport::GLTest {};

// A straight-alpha picture with every alpha level and colours that stress
// rounding: soft edges are where darkening would show.
Image makeSoftImage(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    unsigned seed = 12345;
    for (size_t i = 0; i < px.size(); i += 4) {
        // A fixed seed gives the same picture on every run, and unsigned arithmetic makes the
        // wrap-around well defined. The colours are taken from bit 8 upwards because the lowest
        // bits of such a generator repeat after a few steps.
        seed = seed * 1103515245u + 12345u;
        px[i + 0] = uint8_t(seed >> 8);
        px[i + 1] = uint8_t(seed >> 16);
        px[i + 2] = uint8_t(seed >> 24);
        // Alpha counts up with the pixel index, so all 256 levels appear only from 256 pixels on:
        // 32x16 runs through them twice, while 4x4 has just 0 to 15.
        px[i + 3] = uint8_t((i / 4) % 256);
    }
    Image image;
    // The false marks the colours as straight, which leaves the premultiplying to the texture
    // upload.
    image.initWithRawData(w, h, px.data(), false);
    return image;
}

TEST_F(RenderTargetTest, NestedBeginEndRestoresBindingViewportAndMatrices) {
    auto outer = FrameBufferTexture::create(16, 8);
    auto inner = FrameBufferTexture::create(4, 4);
    ASSERT_TRUE(outer && inner);
    // Unusual values, so that end() cannot pass by setting some default viewport instead of the
    // saved one.
    glViewport(1, 2, 30, 40);
    const Mat4 screenProjection = Mat4::orthographic(0, 30, 0, 40, -1, 1);
    MatrixStack::load(MatrixMode::Projection, screenProjection);

    outer->beginWithClear(0, 0, 0, 0);
    // Taken while outer is active, as the state that inner's end() has to bring back.
    const Mat4 outerProjection = MatrixStack::top(MatrixMode::Projection);
    inner->beginWithClear(0, 1, 0, 1);
    GLint binding = 0, viewport[4];
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &binding);
    EXPECT_EQ(GLuint(binding), inner->frameBuffer());
    inner->end();

    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &binding);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(GLuint(binding), outer->frameBuffer());
    // The viewport is outer's own 16x8 again, not the 4x4 of inner and not yet the screen's.
    EXPECT_EQ(viewport[2], 16);
    EXPECT_EQ(viewport[3], 8);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(MatrixStack::top(MatrixMode::Projection).m[i], outerProjection.m[i]);
    outer->end();

    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &binding);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(binding, 0);
    EXPECT_EQ(viewport[0], 1);
    EXPECT_EQ(viewport[1], 2);
    EXPECT_EQ(viewport[2], 30);
    EXPECT_EQ(viewport[3], 40);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(MatrixStack::top(MatrixMode::Projection).m[i], screenProjection.m[i]);
    // A depth of one means that every matrix pushed by the two begins was popped again.
    EXPECT_EQ(MatrixStack::depth(MatrixMode::Projection), 1u);
    EXPECT_EQ(MatrixStack::depth(MatrixMode::ModelView), 1u);

    // Each target holds only what was drawn into it.
    EXPECT_EQ(inner->readPixels()[1], 255);
    EXPECT_EQ(outer->readPixels()[1], 0);
}

TEST_F(RenderTargetTest, NewImageIsUprightAndStraightAlpha) {
    auto target = FrameBufferTexture::create(2, 2);
    ASSERT_TRUE(target);
    target->beginWithClear(0, 0, 0, 0);
    target->end();
    // Top row (y = 1 in GL) half-transparent red, premultiplied in the target.
    fillInto(target.get(), 0, 1, 2, 2, Color4B(100, 0, 0, 128), BlendFunc::DISABLE);
    // newImage turns the rows over and divides colour by alpha, so the row filled at y = 1 becomes
    // the first row of the image.
    std::unique_ptr<Image> image = target->newImage();
    ASSERT_TRUE(image);
    const uint8_t* top = image->data();
    EXPECT_EQ(top[0], 199);  // 100 * 255 / 128, rounded
    EXPECT_EQ(top[3], 128);
    // Skips one row of two pixels at four bytes each.
    const uint8_t* bottom = image->data() + 2 * 4;
    EXPECT_EQ(bottom[3], 0);
}

TEST_F(RenderTargetTest, SaveAndLoadRoundTripsWithinOneStepAndNeverDarkens) {
    TempDir dir;
    const int w = 32, h = 16;
    const Image source = makeSoftImage(w, h);
    auto sourceTexture = Texture2D::createWithImage(source);
    ASSERT_TRUE(sourceTexture);
    auto first = FrameBufferTexture::create(w, h);
    ASSERT_TRUE(first);
    drawTextureInto(first.get(), sourceTexture.get(), BlendFunc::DISABLE);
    // The reference is read from the target and not taken from the source image, so the
    // premultiplying done by the first upload is already in it.
    const std::vector<uint8_t> original = first->readPixels();

    RefPtr<FrameBufferTexture> current = first;
    // Each trip starts from the target the previous one produced but is compared with the first,
    // so small losses would add up over the ten trips and show.
    for (int trip = 1; trip <= 10; ++trip) {
        SCOPED_TRACE("round trip " + std::to_string(trip));
        const std::string path = dir.file("page.png");
        ASSERT_TRUE(current->saveToFile(path, Image::Format::PNG));
        Image loaded;
        ASSERT_TRUE(loaded.initWithFile(path));
        auto texture = Texture2D::createWithImage(loaded);
        ASSERT_TRUE(texture);
        auto next = FrameBufferTexture::create(w, h);
        ASSERT_TRUE(next);
        drawTextureInto(next.get(), texture.get(), BlendFunc::DISABLE);
        const std::vector<uint8_t> now = next->readPixels();
        long originalSum = 0, nowSum = 0;
        for (size_t i = 0; i < now.size(); i += 4) {
            // Nearly transparent pixels are left out of both the per-channel check and the sums.
            // With 512 pixels that is alpha 0 to 15 twice, or 32 pixels.
            if (original[i + 3] < 16) continue;
            for (int ch = 0; ch < 4; ++ch) {
                ASSERT_LE(std::abs(now[i + ch] - original[i + ch]), 1) << "pixel " << i / 4 << " channel " << ch;
                originalSum += original[i + ch];
                nowSum += now[i + ch];
            }
        }
        // The per-channel check would let every channel lose one step. The sums catch such a
        // drift, because the total may not fall at all.
        EXPECT_GE(nowSum, originalSum) << "colours got darker";
        current = next;
    }
}

TEST_F(RenderTargetTest, PremultipliesOnUpload) {
    const uint8_t straight[4] = {255, 100, 0, 128};
    Image image;
    ASSERT_TRUE(image.initWithRawData(1, 1, straight, false));
    auto texture = Texture2D::createWithImage(image);
    auto target = FrameBufferTexture::create(1, 1);
    ASSERT_TRUE(texture && target);
    drawTextureInto(target.get(), texture.get(), BlendFunc::DISABLE);
    const std::vector<uint8_t> px = target->readPixels();
    // Colour is scaled by alpha on upload: 255 * 128 / 255 = 128, and for green 100 * 128 / 255 =
    // 50.2, stored as 50.
    EXPECT_EQ(px[0], 128);
    EXPECT_EQ(px[1], 50);
    EXPECT_EQ(px[2], 0);
    EXPECT_EQ(px[3], 128);
    EXPECT_TRUE(texture->hasPremultipliedAlpha());
}

TEST_F(RenderTargetTest, SurvivesALostContext) {
    auto target = FrameBufferTexture::create(8, 4);
    ASSERT_TRUE(target);
    target->beginWithClear(0.2f, 0.4f, 0.6f, 1.f);
    target->end();
    // Only the left half turns red, so the picture to recover is not one flat colour that a plain
    // clear could reproduce.
    fillInto(target.get(), 0, 0, 4, 4, Color4B(255, 0, 0, 255), BlendFunc::DISABLE);
    const std::vector<uint8_t> before = target->readPixels();
    const Image picture = makeSoftImage(4, 4);
    auto cached = TextureCache::getInstance()->addImage(picture, "test:lost-context");
    ASSERT_TRUE(cached);

    // The order matters: pixels can be copied out only while the old context lives, and they can
    // be put back only once the new one exists.
    GLContextRecovery::backupBeforeBackground();
    ASSERT_TRUE(testsupport::HeadlessGL::loseAndRecreateContext());
    GLContextRecovery::recreateAfterContextLoss();

    EXPECT_EQ(target->readPixels(), before);
    // The cached texture is the same object and draws its picture again.
    EXPECT_EQ(TextureCache::getInstance()->textureForKey("test:lost-context"), cached.get());
    auto check = FrameBufferTexture::create(4, 4);
    ASSERT_TRUE(check);
    drawTextureInto(check.get(), cached.get(), BlendFunc::DISABLE);
    const std::vector<uint8_t> px = check->readPixels();
    // Image row 0 is the top, GL row 3.
    const uint8_t* src = picture.data();
    // Skips three rows of four pixels at four bytes each, to reach the start of the top row.
    const uint8_t* got = px.data() + 3 * 4 * 4;
    EXPECT_EQ(got[3], src[3]);
    // Premultiplies the straight source colour in integers. Adding 127 before dividing by 255
    // rounds to the nearest value.
    EXPECT_LE(std::abs(got[0] - (src[0] * src[3] + 127) / 255), 1);
    // Drawing still works with the rebuilt programs.
    fillInto(target.get(), 0, 0, 8, 4, Color4B(0, 0, 255, 255), BlendFunc::DISABLE);
    EXPECT_EQ(target->readPixels()[2], 255);
    // The cache is shared, so the entry is removed to keep it from later tests.
    TextureCache::getInstance()->removeTextureForKey("test:lost-context");
}

// The undo store saves a target's rows as GL reads them; the encoder turns
// them upright and straight. The file must be the one the upright image
// gives, soft edges (every alpha level) included, at a size whose rows are
// not a round number of bytes.
TEST_F(RenderTargetTest, TheRowsReadBackEncodeToTheFileOfTheUprightImage) {
    // A row is 37 * 4 = 148 bytes, and the 851 pixels are enough to contain all 256 alpha levels.
    const int w = 37, h = 23;
    auto texture = Texture2D::createWithImage(makeSoftImage(w, h));
    auto target = FrameBufferTexture::create(w, h);
    ASSERT_TRUE(texture && target);
    drawTextureInto(target.get(), texture.get(), BlendFunc::DISABLE);

    PixelRows rows;
    ASSERT_TRUE(target->readPixels(rows));
    // Both forms of readPixels must give the same bytes in the same GL row order.
    EXPECT_EQ(rows.rgba, target->readPixels());
    std::vector<uint8_t> fromRows, fromImage;
    ASSERT_TRUE(rows.encodePNG(fromRows));
    std::unique_ptr<Image> upright = target->newImage();
    ASSERT_TRUE(upright && upright->encodePNG(fromImage));
    EXPECT_EQ(fromRows, fromImage);
    Image decoded;
    // Two equal files could still share the same mistake, so the file is also decoded and compared
    // with the upright pixels.
    ASSERT_TRUE(decoded.initWithData(fromRows.data(), fromRows.size()));
    // Checked first, because memcmp below reads this many bytes from both images.
    ASSERT_EQ(decoded.dataSize(), upright->dataSize());
    EXPECT_EQ(0, std::memcmp(decoded.data(), upright->data(), decoded.dataSize()));
}

TEST_F(RenderTargetTest, RowsPutBackAreTheRowsReadAndTheBufferIsKeptAcrossReads) {
    auto texture = Texture2D::createWithImage(makeSoftImage(16, 8));
    auto target = FrameBufferTexture::create(16, 8);
    ASSERT_TRUE(texture && target);
    drawTextureInto(target.get(), texture.get(), BlendFunc::DISABLE);
    PixelRows saved;
    ASSERT_TRUE(target->readPixels(saved));

    PixelRows scratch;
    ASSERT_TRUE(target->readPixels(scratch));
    // Kept only to compare addresses after the next read; it is not read through.
    const uint8_t* storage = scratch.rgba.data();
    fillInto(target.get(), 0, 0, 16, 8, Color4B(0, 0, 255, 255), BlendFunc::DISABLE);
    ASSERT_TRUE(target->readPixels(scratch));
    EXPECT_EQ(scratch.rgba.data(), storage);  // no new buffer
    // Shows that the second read really replaced the contents and did not just leave the buffer
    // alone.
    EXPECT_NE(scratch.rgba, saved.rgba);

    ASSERT_TRUE(target->writePixels(saved));
    EXPECT_EQ(target->readPixels(), saved.rgba);

    ScopedLogCapture log;
    PixelRows other;
    // 8x16 needs as many bytes as 16x8, namely 512, so a check of the byte count alone would
    // accept these rows. The width and height themselves have to match.
    other.resize(8, 16);
    EXPECT_FALSE(target->writePixels(other));
    // A refused write leaves the target as it was.
    EXPECT_EQ(target->readPixels(), saved.rgba);
    EXPECT_TRUE(log.contains("do not fit"));
}

// Rows read back are reused while the target's pixels version stays (the
// undo store shares an unchanged texture's rows between states), so every
// way of changing the pixels must move it, and reading must not.
TEST_F(RenderTargetTest, ThePixelsVersionMovesWithEveryChangeAndOnlyThen) {
    auto target = FrameBufferTexture::create(16, 8);
    ASSERT_TRUE(target);
    PixelRows rows;
    // Fills rows up front, since the case that puts rows back writes them to the target.
    ASSERT_TRUE(target->readPixels(rows));
    const struct {
        const char* name;
        std::function<void()> apply;
        bool moves;
    } cases[] = {
        {"read back", [&] { target->readPixels(rows); }, false},
        {"a read as an image", [&] { target->newImage(); }, false},
        {"drawn into", [&] { fillInto(target.get(), 0, 0, 4, 4, Color4B(255, 0, 0, 255), BlendFunc::DISABLE); }, true},
        {"begun and ended without a draw", [&] { target->begin(); target->end(); }, true},
        {"cleared", [&] { target->clear(0, 0, 0, 0); }, true},
        {"rows put back", [&] { target->writePixels(rows); }, true},
        {"rebuilt after a lost context", [&] { FrameBufferTexture::backupAll(); FrameBufferTexture::recreateAll(); }, true},
        {"rebuilt blank", [&] { FrameBufferTexture::recreateAll(); }, true},
    };
    // The cases run in order on one target, so the version is sampled anew before each. A begin
    // and end without a draw counts as a change: the version follows the chance to draw, not a
    // comparison of pixels.
    for (const auto& c : cases) {
        const uint64_t before = target->pixelsVersion();
        c.apply();
        // Tests for a different version, not a higher one, as that is what a holder of saved rows
        // has to notice.
        EXPECT_EQ(target->pixelsVersion() != before, c.moves) << c.name;
    }
}

// A saved file loaded into rows off the GL thread must put on a target what
// drawing its texture there does (the load path undo used before).
TEST_F(RenderTargetTest, AFileLoadedIntoRowsIsWhatDrawingItsTextureGives) {
    TempDir dir;
    const int w = 32, h = 16;
    auto texture = Texture2D::createWithImage(makeSoftImage(w, h));
    auto source = FrameBufferTexture::create(w, h);
    ASSERT_TRUE(texture && source);
    drawTextureInto(source.get(), texture.get(), BlendFunc::DISABLE);
    const std::string path = dir.file("state.png");
    ASSERT_TRUE(source->saveToFile(path));

    Image loaded;
    ASSERT_TRUE(loaded.initWithFile(path));
    auto loadedTexture = Texture2D::createWithImage(loaded);
    auto drawn = FrameBufferTexture::create(w, h);
    ASSERT_TRUE(loadedTexture && drawn);
    drawTextureInto(drawn.get(), loadedTexture.get(), BlendFunc::DISABLE);

    PixelRows rows;
    ASSERT_TRUE(rows.loadFile(path, ImageBounds::exactly(w, h)));
    // Exact equality, with no step of slack: loadFile has to premultiply with the same rounding as
    // the texture upload and leave the rows in GL order.
    EXPECT_EQ(rows.rgba, drawn->readPixels());
    ScopedLogCapture log;
    // The file is 32x16 and the bounds ask for 32x17. The failed load must also drop the picture
    // that rows still held from the load above.
    EXPECT_FALSE(rows.loadFile(path, ImageBounds::exactly(w, h + 1)));
    EXPECT_TRUE(rows.empty());
}

TEST_F(RenderTargetTest, InvalidSizesGiveNoTarget) {
    ScopedLogCapture capture;
    EXPECT_FALSE(FrameBufferTexture::create(0, 10));
    EXPECT_FALSE(FrameBufferTexture::create(10, -1));
    EXPECT_FALSE(FrameBufferTexture::create(100000, 4));
    // One log line for each of the three refusals.
    EXPECT_EQ(capture.sink().lines().size(), 3u);
}

}  // namespace
