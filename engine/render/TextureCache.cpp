// The texture cache and its loader thread.
#include "engine/render/TextureCache.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLStateCache.h"

namespace engine {
namespace {

std::unique_ptr<TextureCache>& instanceSlot() {
    static std::unique_ptr<TextureCache> instance;
    return instance;
}

bool decodeFile(const std::string& fullPath, Image& image) {
    // FileUtils logs unreadable files, Image logs empty or bad data: one line
    // per failure, no more.
    std::vector<uint8_t> bytes = FileUtils::getInstance()->getFileData(fullPath);
    return image.initWithData(bytes.data(), bytes.size());
}

}  // namespace

TextureCache* TextureCache::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new TextureCache());
    return slot.get();
}

void TextureCache::destroyInstance() { instanceSlot().reset(); }

TextureCache::TextureCache() {
    // The loader reads through FileUtils until it is joined in our destructor,
    // so FileUtils must be built first and thus outlive us at exit.
    FileUtils::getInstance();
}

TextureCache::~TextureCache() { stopLoader(); }

RefPtr<Texture2D> TextureCache::insertDecoded(const std::string& fullPath, const Image& image, float scale) {
    RefPtr<Texture2D> texture = Texture2D::createWithImage(image, scale);
    if (!texture) return nullptr;
    Entry& entry = textures_[fullPath];
    entry.texture = texture;
    entry.fullPath = fullPath;
    entry.image.reset();
    entry.scale = scale;
    return texture;
}

RefPtr<Texture2D> TextureCache::addImage(const std::string& name) {
    float scale = 1.f;
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(name, &scale);
    if (fullPath.empty()) return nullptr;  // FileUtils has logged it
    if (Texture2D* cached = textureForKey(fullPath)) return cached;
    Image image;
    if (!decodeFile(fullPath, image)) return nullptr;
    return insertDecoded(fullPath, image, scale);
}

RefPtr<Texture2D> TextureCache::addImage(const Image& image, const std::string& key) {
    if (Texture2D* cached = textureForKey(key)) return cached;
    RefPtr<Texture2D> texture = Texture2D::createWithImage(image);
    if (!texture) return nullptr;
    Entry& entry = textures_[key];
    entry.texture = texture;
    // Nothing else could rebuild it after a lost context.
    entry.image.reset(new Image(image));
    return texture;
}

void TextureCache::addImageAsync(const std::string& name, AsyncCallback callback) {
    Request request;
    request.name = name;
    request.fullPath = FileUtils::getInstance()->fullPathForFilename(name, &request.scale);
    request.callback = std::move(callback);
    std::lock_guard<std::mutex> lock(mutex_);
    if (request.fullPath.empty() || textures_.count(request.fullPath)) {
        // Missing or already cached: answered on the next frame, never now.
        completions_.push_back(Completion{std::move(request), nullptr});
        return;
    }
    requests_.push_back(std::move(request));
    if (!loader_.joinable()) startLoader();
    wake_.notify_one();
}

void TextureCache::processAsyncCompletions() {
    std::deque<Completion> done;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        done.swap(completions_);
    }
    for (Completion& c : done) {
        RefPtr<Texture2D> texture;
        if (!c.request.fullPath.empty()) {
            texture = textureForKey(c.request.fullPath);
            if (!texture && c.image) texture = insertDecoded(c.request.fullPath, *c.image, c.request.scale);
        }
        if (c.request.callback) c.request.callback(texture.get());
    }
}

void TextureCache::waitForAsyncIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return requests_.empty() && !busy_; });
}

void TextureCache::startLoader() {
    stopping_ = false;
    loader_ = std::thread([this] { loaderMain(); });
}

void TextureCache::stopLoader() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        requests_.clear();
    }
    wake_.notify_all();
    if (loader_.joinable()) loader_.join();
}

void TextureCache::loaderMain() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !requests_.empty(); });
        if (stopping_) break;
        Request request = std::move(requests_.front());
        requests_.pop_front();
        busy_ = true;
        lock.unlock();
        // Decoding only: GL objects are made on the GL thread.
        std::unique_ptr<Image> image(new Image());
        if (!decodeFile(request.fullPath, *image)) image.reset();
        lock.lock();
        completions_.push_back(Completion{std::move(request), std::move(image)});
        busy_ = false;
        if (requests_.empty()) idle_.notify_all();
    }
    busy_ = false;
    idle_.notify_all();
}

Texture2D* TextureCache::textureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second.texture.get();
}

void TextureCache::removeTextureForKey(const std::string& key) { textures_.erase(key); }

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.texture.get() == texture) it = textures_.erase(it);
        else ++it;
    }
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.texture->getReferenceCount() == 1) it = textures_.erase(it);
        else ++it;
    }
}

void TextureCache::removeAllTextures() { textures_.clear(); }

void TextureCache::reloadAllTextures() {
    GLStateCache::invalidate();  // new names may equal stale cached ones
    for (auto& pair : textures_) {
        Entry& entry = pair.second;
        entry.texture->abandonGLName();
        bool ok = false;
        if (entry.image) {
            ok = entry.texture->initWithImage(*entry.image, entry.scale);
        } else if (!entry.fullPath.empty()) {
            Image image;
            ok = decodeFile(entry.fullPath, image) && entry.texture->initWithImage(image, entry.scale);
        }
        if (!ok) logDebug("TextureCache", "reloading %s failed", pair.first.c_str());
    }
}

}  // namespace engine
