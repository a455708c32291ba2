// The texture cache and its asynchronous loads.
#include "engine/render/TextureCache.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLStateCache.h"

namespace engine {
namespace {

// Keeps textures in a map by key and hands the same object out on later requests. A file request
// is resolved to its full path, looked up, and if absent decoded, uploaded and inserted.
// Asynchronous requests decode on the loader's worker, while the upload and the map change wait
// for finishLoad on the GL thread. An entry remembers its source, a path or a kept image, so that
// a lost context can be repaired inside the existing Texture2D objects. The map has no lock and
// must stay on the GL thread.
std::unique_ptr<TextureCache>& instanceSlot() {
    static std::unique_ptr<TextureCache> instance;
    return instance;
}

// Also runs on the loader's worker, so it must touch neither GL nor textures_.
bool decodeFile(const std::string& fullPath, Image& image, const ImageBounds& bounds) {
    // FileUtils logs unreadable files, Image logs empty or bad data: one line
    // per failure, no more.
    std::vector<uint8_t> bytes = FileUtils::getInstance()->getFileData(fullPath);
    return image.initWithData(bytes.data(), bytes.size(), bounds, fullPath);
}

// A cached texture serves a request with a fixed size only when it has it.
bool cachedFits(Texture2D* texture, const std::string& fullPath, const ImageBounds& bounds) {
    // The bounds answer with the reason for refusing a size; an empty answer means that it fits.
    const std::string refusal = bounds.refusal(static_cast<uint64_t>(texture->pixelsWide()),
                                               static_cast<uint64_t>(texture->pixelsHigh()));
    if (refusal.empty()) return true;
    logDebug("TextureCache", "%s: %dx%d %s", fullPath.c_str(), texture->pixelsWide(), texture->pixelsHigh(),
             refusal.c_str());
    return false;
}

}  // namespace

TextureCache* TextureCache::getInstance() {
    auto& slot = instanceSlot();
    // Built on first use, so a call after destroyInstance() makes a new, empty cache.
    if (!slot) slot.reset(new TextureCache());
    return slot.get();
}

void TextureCache::destroyInstance() { instanceSlot().reset(); }

TextureCache::TextureCache() {
    // The loader reads through FileUtils until it is stopped in our
    // destructor, so FileUtils must be built first and thus outlive us at exit.
    FileUtils::getInstance();
}

// Completions hold a pointer to this cache, so the loader stops before any member is destroyed.
TextureCache::~TextureCache() { loader_.stop(); }

RefPtr<Texture2D> TextureCache::insertDecoded(const std::string& fullPath, const Image& image, float scale) {
    RefPtr<Texture2D> texture = Texture2D::createWithImage(image, scale);
    if (!texture) return nullptr;
    // The entry is made only after the upload has succeeded, so a failure leaves none without a
    // texture.
    Entry& entry = textures_[fullPath];
    entry.texture = texture;
    entry.fullPath = fullPath;
    // reloadAllTextures prefers a kept image to the path, so an image left under this key would
    // bring back the wrong pixels.
    entry.image.reset();
    entry.scale = scale;
    return texture;
}

// The largest picture is 4096 x 4096, which is 16,777,216 pixels or 67,108,864 bytes at four bytes
// each.
ImageBounds TextureCache::fileBounds() { return ImageBounds::atMost(kMaxFileSide, kMaxFilePixels); }

RefPtr<Texture2D> TextureCache::addImage(const std::string& name) { return addImage(name, fileBounds()); }

RefPtr<Texture2D> TextureCache::addImage(const std::string& name, const ImageBounds& bounds) {
    float scale = 1.f;
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(name, &scale);
    if (fullPath.empty()) return nullptr;  // FileUtils has logged it
    // A cached texture outside the bounds gives null without a new decode, and stays cached for
    // other callers.
    if (Texture2D* cached = textureForKey(fullPath)) return cachedFits(cached, fullPath, bounds) ? cached : nullptr;
    Image image;
    if (!decodeFile(fullPath, image, bounds)) return nullptr;
    return insertDecoded(fullPath, image, scale);
}

RefPtr<Texture2D> TextureCache::addImage(const Image& image, const std::string& key) {
    // The first image under a key wins: a later call with another image gets the earlier texture.
    if (Texture2D* cached = textureForKey(key)) return cached;
    RefPtr<Texture2D> texture = Texture2D::createWithImage(image);
    if (!texture) return nullptr;
    // fullPath stays empty and scale stays 1, the scale createWithImage used by default, so a
    // reload gives the same content size.
    Entry& entry = textures_[key];
    entry.texture = texture;
    // Nothing else could rebuild it after a lost context.
    entry.image.reset(new Image(image));
    return texture;
}

void TextureCache::addImageAsync(const std::string& name, AsyncCallback callback) {
    addImageAsync(name, fileBounds(), std::move(callback));
}

void TextureCache::addImageAsync(const std::string& name, const ImageBounds& bounds, AsyncCallback callback) {
    float scale = 1.f;
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(name, &scale);
    // Loads still in flight are not seen here. Two early requests for one file both decode it, and
    // finishLoad gives the second the texture made by the first.
    if (fullPath.empty() || textures_.count(fullPath)) {
        // Missing or already cached: answered in a later frame, never now.
        loader_.deliver([this, fullPath, scale, bounds, callback = std::move(callback)] {
            finishLoad(fullPath, scale, bounds, nullptr, callback);
        });
        return;
    }
    // The work function captures copies of the path and bounds but not the cache, which keeps the
    // worker away from textures_. Only the completion uses this.
    loader_.post(
        [fullPath, bounds] {
            // Decoding only: GL objects are made on the GL thread.
            std::unique_ptr<Image> image(new Image());
            // A null image is how a failed decode reaches finishLoad.
            if (!decodeFile(fullPath, *image, bounds)) image.reset();
            return image;
        },
        [this, fullPath, scale, bounds, callback = std::move(callback)](std::unique_ptr<Image> image) {
            finishLoad(fullPath, scale, bounds, image.get(), callback);
        });
}

void TextureCache::finishLoad(const std::string& fullPath, float scale, const ImageBounds& bounds,
                              const Image* image, const AsyncCallback& callback) {
    RefPtr<Texture2D> texture;
    if (!fullPath.empty()) {
        // Looked up again because the texture may have been added since the request; it is then
        // shared and the newly decoded image goes unused.
        texture = textureForKey(fullPath);
        // A decoded image has already met the bounds in decodeFile, so only a request that brought
        // no image is checked here.
        if (texture && !image && !cachedFits(texture.get(), fullPath, bounds)) texture = nullptr;
        if (!texture && image) texture = insertDecoded(fullPath, *image, scale);
    }
    // The local reference keeps the texture alive during the callback, even if the callback
    // removes it from the cache. A receiver that wants it longer must take its own reference.
    if (callback) callback(texture.get());
}

void TextureCache::processAsyncCompletions() { loader_.drain(); }

void TextureCache::waitForAsyncIdle() {
    // Bounded so that a broken file system cannot hang a test for ever.
    if (!loader_.waitUntilIdle(std::chrono::seconds(60))) logDebug("TextureCache", "loads still running after 60 s");
}

// The pointer is borrowed: it stays valid only while the cache or another holder keeps a
// reference.
Texture2D* TextureCache::textureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second.texture.get();
}

void TextureCache::removeTextureForKey(const std::string& key) { textures_.erase(key); }

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    for (auto it = textures_.begin(); it != textures_.end();) {
        // The scan goes on after a match, so the texture goes from every key it is under. erase()
        // returns the next entry, hence no increment in that case.
        if (it->second.texture.get() == texture) it = textures_.erase(it);
        else ++it;
    }
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the map's own reference; one outside holder makes it 2 and the texture
        // stays.
        if (it->second.texture->getReferenceCount() == 1) it = textures_.erase(it);
        else ++it;
    }
}

void TextureCache::removeAllTextures() { textures_.clear(); }

void TextureCache::reloadAllTextures() {
    GLStateCache::invalidate();  // new names may equal stale cached ones
    for (auto& pair : textures_) {
        Entry& entry = pair.second;
        // The old name died with its context. Were it kept, initWithPixels would delete that
        // number, which may by now belong to a texture reloaded earlier in this loop.
        entry.texture->abandonGLName();
        bool ok = false;
        if (entry.image) {
            ok = entry.texture->initWithImage(*entry.image, entry.scale);
        } else if (!entry.fullPath.empty()) {
            Image image;
            // Entries do not store the bounds of their first request, so the general file bounds
            // apply here.
            ok = decodeFile(entry.fullPath, image, fileBounds()) && entry.texture->initWithImage(image, entry.scale);
        }
        // A failed entry stays in the map with GL name 0, and the loop carries on with the others.
        if (!ok) logDebug("TextureCache", "reloading %s failed", pair.first.c_str());
    }
}

size_t TextureCache::totalBytes() const {
    size_t bytes = 0;
    for (const auto& [key, entry] : textures_) {
        // The cast comes first so that the product is computed in size_t: 1024 x 1024 gives
        // 4,194,304 bytes.
        if (entry.texture) bytes += static_cast<size_t>(entry.texture->pixelsWide()) * entry.texture->pixelsHigh() * 4;
    }
    return bytes;
}

}  // namespace engine
