// Small drawing and file helpers shared by the GL tests and the benchmarks.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/render/BlendFunc.h"
#include "engine/render/FrameBufferTexture.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/Texture2D.h"

namespace testsupport {

// A quad over (x0, y0)-(x1, y1) in one colour, texture v running from 1 at
// the bottom to 0 at the top so an image (top row first) shows upright.
inline engine::Quad makeQuad(float x0, float y0, float x1, float y1, engine::Color4B color = {255, 255, 255, 255}) {
    engine::Quad q;
    q.bl = {x0, y0, 0, color, 0, 1};
    q.br = {x1, y0, 0, color, 1, 1};
    q.tl = {x0, y1, 0, color, 0, 0};
    q.tr = {x1, y1, 0, color, 1, 0};
    return q;
}

// Draws texture over the whole of target (between begin and end).
inline void drawTextureInto(engine::FrameBufferTexture* target, engine::Texture2D* texture,
                            const engine::BlendFunc& blend) {
    engine::QuadBatch batch;
    batch.add(makeQuad(0, 0, static_cast<float>(target->width()), static_cast<float>(target->height())));
    target->begin();
    batch.draw(texture, engine::ShaderCache::getInstance()->get(engine::ShaderCache::POSITION_TEXTURE_COLOR), blend,
               engine::MatrixStack::mvp());
    target->end();
}

// Fills a rectangle of target with a vertex colour (between begin and end).
inline void fillInto(engine::FrameBufferTexture* target, float x0, float y0, float x1, float y1,
                     engine::Color4B color, const engine::BlendFunc& blend) {
    engine::QuadBatch batch;
    batch.add(makeQuad(x0, y0, x1, y1, color));
    target->begin();
    batch.draw(nullptr, engine::ShaderCache::getInstance()->get(engine::ShaderCache::POSITION_COLOR), blend,
               engine::MatrixStack::mvp());
    target->end();
}

// A fresh directory under /tmp, removed with its files when the object dies.
class TempDir {
public:
    TempDir() {
        char pattern[] = "/tmp/coloring-test-XXXXXX";
        const char* made = mkdtemp(pattern);
        path_ = made ? made : "";
    }
    ~TempDir() {
        if (!path_.empty()) {
            const std::string command = "rm -rf '" + path_ + "'";
            if (std::system(command.c_str()) != 0) std::perror("rm");
        }
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

inline std::vector<uint8_t> readBytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return bytes;
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
    return bytes;
}

}  // namespace testsupport
