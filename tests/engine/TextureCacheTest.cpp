// The texture cache: resolution directories and their scale, sharing,
// removal, asynchronous loading delivered on the calling thread, bad files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <thread>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/TextureCache.h"
#include "support/DrawHelpers.h"
#include "support/GLTest.h"

using namespace engine;
using testsupport::TempDir;

namespace {

// Loads small PNG files from a temporary directory through the shared texture cache and checks
// sizes, sharing, refusals and threading. SetUp writes pic.png into a resolution directory with
// scale 0.5 and plain.png beside it, then points FileUtils at them. Asynchronous tests follow a
// fixed order: addImageAsync() queues the load, waitForAsyncIdle() lets the loader finish, and
// processAsyncCompletions() runs the callbacks on the calling thread. The cache and FileUtils are
// singletons, so each test starts and ends by emptying the one and resetting the other.
class TextureCacheTest : public testsupport::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        ASSERT_EQ(mkdir(dir_.file("res-low").c_str(), 0755), 0);
        writePng(dir_.file("res-low/pic.png"), 10, 6);
        writePng(dir_.file("plain.png"), 8, 4);
        // Starts like a PNG, but the signature goes wrong after its first four bytes, so the file
        // is found and yet cannot be decoded.
        ASSERT_TRUE(testsupport::writeBytes(dir_.file("broken.png"), {0x89, 'P', 'N', 'G', 1, 2, 3}));
        FileUtils* files = FileUtils::getInstance();
        files->reset();
        files->setSearchPaths({dir_.path()});
        files->setSearchResolutionsOrder({{"res-low", 0.5f}});
        cache_->removeAllTextures();
    }
    void TearDown() override {
        // The order matters: finished loads are delivered first and the cache is emptied after
        // that, so no late completion can add a texture for the next test. The textures go before
        // the GL fixture is torn down.
        cache_->waitForAsyncIdle();
        cache_->processAsyncCompletions();
        cache_->removeAllTextures();
        FileUtils::getInstance()->reset();
        GLTest::TearDown();
    }
    // Writes a picture with four bytes per pixel, each 200. ASSERT_TRUE needs a function that
    // returns void, and on failure it leaves just this helper.
    static void writePng(const std::string& path, int w, int h) {
        std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 200);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(encodePng(w, h, px.data(), bytes));
        ASSERT_TRUE(testsupport::writeBytes(path, bytes));
    }

    TempDir dir_;
    TextureCache* cache_ = TextureCache::getInstance();
};

TEST_F(TextureCacheTest, ContentSizeFollowsTheResolutionDirectoryScale) {
    // Content size is pixels divided by the directory's scale: 10 x 6 at 0.5 gives 20 x 12, while
    // a scale of 1 leaves 8 x 4 unchanged.
    const struct {
        const char* name;
        int pixelsWide, pixelsHigh;
        float scale, contentWide, contentHigh;
    } cases[] = {
        {"pic.png", 10, 6, 0.5f, 20, 12},   // found in res-low
        {"plain.png", 8, 4, 1.f, 8, 4},     // plain search path
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Texture2D> texture = cache_->addImage(c.name);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->pixelsWide(), c.pixelsWide);
        EXPECT_EQ(texture->pixelsHigh(), c.pixelsHigh);
        EXPECT_FLOAT_EQ(texture->resolutionScale(), c.scale);
        EXPECT_FLOAT_EQ(texture->getContentSize().width, c.contentWide);
        EXPECT_FLOAT_EQ(texture->getContentSize().height, c.contentHigh);
    }
}

TEST_F(TextureCacheTest, SharesByFullPathAndRemovesOnlyUnusedTextures) {
    RefPtr<Texture2D> kept = cache_->addImage("pic.png");
    ASSERT_TRUE(kept);
    EXPECT_EQ(cache_->addImage("pic.png"), kept);
    EXPECT_EQ(cache_->textureForKey(dir_.file("res-low/pic.png")), kept.get());
    // The returned reference is dropped at the end of this statement, so the cache is left as the
    // one holder and removeUnusedTextures() may take the texture.
    ASSERT_TRUE(cache_->addImage("plain.png"));  // held by the cache only
    EXPECT_EQ(cache_->size(), 2u);
    cache_->removeUnusedTextures();
    EXPECT_EQ(cache_->size(), 1u);
    EXPECT_EQ(cache_->textureForKey(dir_.file("plain.png")), nullptr);
    // Unlike removeUnusedTextures(), this takes out a texture that is still held elsewhere.
    cache_->removeTexture(kept.get());
    EXPECT_EQ(cache_->size(), 0u);
    EXPECT_GT(kept->name(), 0u) << "holders keep a removed texture alive";
}

TEST_F(TextureCacheTest, MissingOrBrokenFilesGiveNoTextureAndALogLine) {
    for (const char* name : {"nowhere.png", "broken.png"}) {
        SCOPED_TRACE(name);
        ScopedLogCapture capture;
        EXPECT_FALSE(cache_->addImage(name));
        // Exactly one line per failure, so a bad file is neither silent nor reported twice.
        EXPECT_EQ(capture.sink().lines().size(), 1u);
    }
    EXPECT_EQ(cache_->size(), 0u);
}

TEST_F(TextureCacheTest, PicturesOutsideTheirBoundsAreRefusedByNameBeforeDecoding) {
    // 261 KB of PNG may declare 8192 x 8192: allowed by the decoder, far too
    // large for a texture read from a file.
    writePng(dir_.file("wide.png"), TextureCache::kMaxFileSide + 1, 1);
    writePng(dir_.file("square.png"), 2048, 2048);
    // The order of the rows counts: plain.png, square.png and pic.png are first loaded within
    // bounds and later asked for with bounds they break. This shows that a cached texture is
    // checked against the caller's bounds too.
    const struct {
        const char* name;
        ImageBounds bounds;
        bool loads;
        const char* logged;
    } cases[] = {
        {"wide.png", TextureCache::fileBounds(), false, "wide.png failed: image size 4097x1 is larger than allowed"},
        {"square.png", TextureCache::fileBounds(), true, ""},
        {"plain.png", ImageBounds::exactly(8, 4), true, ""},
        {"plain.png", ImageBounds::exactly(8, 5), false, "plain.png: 8x4 is not the expected 8x5"},
        {"square.png", ImageBounds::exactly(2048, 2047), false, "square.png: 2048x2048 is not the expected"},
        {"pic.png", ImageBounds::exactly(10, 6), true, ""},
        {"pic.png", ImageBounds::atMost(9, 1000), false, "pic.png: 10x6 is larger than allowed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + std::string(" ") + c.logged);
        {
            // The first load decodes; the later ones meet the cached texture.
            ScopedLogCapture capture;
            EXPECT_EQ(cache_->addImage(c.name, c.bounds) != nullptr, c.loads);
            if (!c.loads) {
                EXPECT_TRUE(capture.contains(c.logged)) << capture.sink().lines().front().message;
            }
        }
        // Tells a callback that delivered null from one that never ran, because async is null in
        // both cases.
        bool answered = false;
        Texture2D* async = nullptr;
        cache_->addImageAsync(c.name, c.bounds, [&](Texture2D* t) {
            answered = true;
            async = t;
        });
        cache_->waitForAsyncIdle();
        cache_->processAsyncCompletions();
        EXPECT_TRUE(answered);
        EXPECT_EQ(async != nullptr, c.loads);
    }
}

TEST_F(TextureCacheTest, AsyncLoadsCompleteOnlyInsideProcessAsyncCompletions) {
    const std::thread::id glThread = std::this_thread::get_id();
    struct Result {
        bool called = false;
        Texture2D* texture = nullptr;
        std::thread::id thread;
    };
    Result loaded, missing, broken, cachedAlready;
    // Each callback writes through a pointer to a local Result, so the completions have to be
    // processed before this test returns.
    auto record = [](Result* r) {
        return [r](Texture2D* t) {
            r->called = true;
            r->texture = t;
            r->thread = std::this_thread::get_id();
        };
    };
    // Cached beforehand so that the last request below is a cache hit. Even then the callback must
    // wait for processAsyncCompletions() and not run inside addImageAsync().
    RefPtr<Texture2D> plain = cache_->addImage("plain.png");
    cache_->addImageAsync("pic.png", record(&loaded));
    cache_->addImageAsync("nowhere.png", record(&missing));
    cache_->addImageAsync("broken.png", record(&broken));
    cache_->addImageAsync("plain.png", record(&cachedAlready));
    EXPECT_FALSE(loaded.called || missing.called || broken.called || cachedAlready.called);
    cache_->waitForAsyncIdle();
    EXPECT_FALSE(loaded.called || missing.called || broken.called || cachedAlready.called)
        << "the loader thread must not call back itself";

    cache_->processAsyncCompletions();
    for (const Result* r : {&loaded, &missing, &broken, &cachedAlready}) {
        EXPECT_TRUE(r->called);
        EXPECT_EQ(r->thread, glThread);
    }
    ASSERT_NE(loaded.texture, nullptr);
    EXPECT_FLOAT_EQ(loaded.texture->getContentSize().width, 20);
    // The asynchronous result is stored under the same full path as a synchronous load, so later
    // addImage() calls can share it.
    EXPECT_EQ(cache_->textureForKey(dir_.file("res-low/pic.png")), loaded.texture);
    EXPECT_EQ(missing.texture, nullptr);
    EXPECT_EQ(broken.texture, nullptr);
    EXPECT_EQ(cachedAlready.texture, plain.get());
}

TEST_F(TextureCacheTest, ManyAsyncRequestsForOneFileShareOneTexture) {
    std::vector<Texture2D*> results;
    // The requests are queued before any completion is processed, so none of them finds a finished
    // texture in the cache; sharing has to come from the cache's handling of repeated requests.
    for (int i = 0; i < 20; ++i) cache_->addImageAsync("pic.png", [&](Texture2D* t) { results.push_back(t); });
    cache_->waitForAsyncIdle();
    cache_->processAsyncCompletions();
    ASSERT_EQ(results.size(), 20u);
    for (Texture2D* t : results) EXPECT_EQ(t, results[0]);
    EXPECT_EQ(cache_->size(), 1u);
}

TEST_F(TextureCacheTest, ShutdownWithPendingLoadsDoesNotHang) {
    int calls = 0;
    for (int i = 0; i < 200; ++i) cache_->addImageAsync(i % 2 ? "pic.png" : "plain.png", [&](Texture2D*) { ++calls; });
    TextureCache::destroyInstance();  // joins the loader; pending requests are dropped
    // Dropped requests must not call back, not even with null, because their owners may be gone by
    // then.
    EXPECT_EQ(calls, 0);
    // The old pointer dangles after destroyInstance(). It is fetched again here because the rest
    // of the test and TearDown both use cache_.
    cache_ = TextureCache::getInstance();
    EXPECT_EQ(cache_->size(), 0u);
    // The new instance loads again.
    bool loaded = false;
    cache_->addImageAsync("pic.png", [&](Texture2D* t) { loaded = t != nullptr; });
    cache_->waitForAsyncIdle();
    cache_->processAsyncCompletions();
    EXPECT_TRUE(loaded);
}

}  // namespace
