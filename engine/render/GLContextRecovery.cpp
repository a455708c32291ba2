// Lost-context recovery across the render objects.
#include "engine/render/GLContextRecovery.h"

#include "engine/render/FrameBufferTexture.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

// Passes each recovery step on to the render objects, rebuilding programs first, then cached
// textures, then frame-buffer textures.
void GLContextRecovery::backupBeforeBackground() { FrameBufferTexture::backupAll(); }

void GLContextRecovery::recreateAfterContextLoss() {
    GLStateCache::invalidate();
    ShaderCache::getInstance()->reloadAll();
    TextureCache::getInstance()->reloadAllTextures();
    FrameBufferTexture::recreateAll();
    // The rebuilds may leave state cached; dropping it sends the next call to GL.
    GLStateCache::invalidate();
}

}  // namespace engine
