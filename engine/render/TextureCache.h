// Textures by full path, loaded synchronously or decoded on the cache's work
// queue, whose completions the director delivers on the GL thread.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/WorkQueue.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {

class TextureCache {
public:
    using AsyncCallback = std::function<void(Texture2D*)>;

    static TextureCache* getInstance();
    // Stops the loader and drops every texture (at exit).
    static void destroyInstance();

    // Pictures read from files are at most this large: a texture past it
    // costs more memory than a phone gives one picture, and no picture of
    // the pack comes near it.
    static constexpr uint32_t kMaxFileSide = 4096;
    static constexpr uint64_t kMaxFilePixels = 4096ull * 4096;
    static ImageBounds fileBounds();

    // name goes through FileUtils (search paths and resolution directories);
    // the texture takes the directory's scale. Null (logged, naming the file)
    // when missing, undecodable or outside the bounds (fileBounds() unless
    // given; checked on a cached texture too).
    RefPtr<Texture2D> addImage(const std::string& name);
    RefPtr<Texture2D> addImage(const std::string& name, const ImageBounds& bounds);
    // Caches a texture made from image under key. The image is kept for
    // reloading after a lost context.
    RefPtr<Texture2D> addImage(const Image& image, const std::string& key);
    // Decodes on the loader's worker; callback runs on the GL thread in a
    // later frame (or processAsyncCompletions()), with null for a failed
    // load. Never calls back synchronously, even when the texture is
    // already cached.
    void addImageAsync(const std::string& name, AsyncCallback callback);
    void addImageAsync(const std::string& name, const ImageBounds& bounds, AsyncCallback callback);
    // Delivers the finished loads now (the director's frame does it too).
    void processAsyncCompletions();
    // Blocks until the loader has decoded every queued request (tests).
    void waitForAsyncIdle();

    Texture2D* textureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeTexture(Texture2D* texture);
    // Drops the textures nobody but the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    // After a lost context: re-creates every texture from its source (file
    // or kept image) in place, so holders keep valid objects.
    void reloadAllTextures();

    size_t size() const { return textures_.size(); }
    // What the cached textures take, at four bytes a pixel.
    size_t totalBytes() const;

    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

private:
    struct Entry {
        RefPtr<Texture2D> texture;
        std::string fullPath;             // empty for textures made from an Image
        std::unique_ptr<Image> image;     // kept only for those
        float scale = 1.f;
    };
    RefPtr<Texture2D> insertDecoded(const std::string& fullPath, const Image& image, float scale);
    // On the GL thread: the texture for a finished request (image is null
    // when decoding failed or nothing was decoded).
    void finishLoad(const std::string& fullPath, float scale, const ImageBounds& bounds, const Image* image,
                    const AsyncCallback& callback);

    std::map<std::string, Entry> textures_;
    // Last member: stopped first, so no completion outlives the textures.
    WorkQueue loader_{"TextureCache"};
};

}  // namespace engine
