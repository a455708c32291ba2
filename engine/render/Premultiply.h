// Premultiplied and straight alpha, one rounding rule for the whole engine:
// textures are premultiplied on upload, read-backs are un-premultiplied, and
// a picture saved and loaded again comes back unchanged where it matters.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// c * a / 255, rounded as the texture upload rounds it.
inline uint8_t premultiplyChannel(unsigned c, unsigned a) { return static_cast<uint8_t>((c * a + 127) / 255); }

// count RGBA pixels from src to dst (the same buffer is fine). Premultiplying
// tells whether every pixel was opaque.
bool premultiplyPixels(const uint8_t* src, uint8_t* dst, size_t count);
void unpremultiplyPixels(const uint8_t* src, uint8_t* dst, size_t count);

}  // namespace engine
