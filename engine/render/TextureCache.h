// Textures by full path, loaded synchronously or on one loader thread whose
// results are delivered on the GL thread by processAsyncCompletions().
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/base/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {

class TextureCache {
public:
    using AsyncCallback = std::function<void(Texture2D*)>;

    static TextureCache* getInstance();
    // Stops the loader thread and drops every texture (at exit).
    static void destroyInstance();

    // name goes through FileUtils (search paths and resolution directories);
    // the texture takes the directory's scale. Null (logged) when missing or
    // undecodable.
    RefPtr<Texture2D> addImage(const std::string& name);
    // Caches a texture made from image under key. The image is kept for
    // reloading after a lost context.
    RefPtr<Texture2D> addImage(const Image& image, const std::string& key);
    // Decodes on the loader thread; callback runs on the GL thread inside
    // processAsyncCompletions(), with null for a failed load. Never calls
    // back synchronously, even when the texture is already cached.
    void addImageAsync(const std::string& name, AsyncCallback callback);
    // The director calls this at the start of every frame (GL thread).
    void processAsyncCompletions();
    // Blocks until the loader has finished every queued request (tests).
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
    struct Request {
        std::string name;
        std::string fullPath;
        float scale = 1.f;
        AsyncCallback callback;
    };
    struct Completion {
        Request request;
        std::unique_ptr<Image> image;  // null when decoding failed or the texture was cached
    };

    void startLoader();
    void stopLoader();
    void loaderMain();
    RefPtr<Texture2D> insertDecoded(const std::string& fullPath, const Image& image, float scale);

    std::map<std::string, Entry> textures_;

    std::thread loader_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Request> requests_;
    std::deque<Completion> completions_;
    bool busy_ = false;
    bool stopping_ = false;
};

}  // namespace engine
