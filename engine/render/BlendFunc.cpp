// The named blend function constants.
#include "engine/render/BlendFunc.h"

#include <type_traits>

#include "engine/render/GL.h"

namespace engine {

// Defines the shared blend pairs, source factor first, and checks at compile time that GL's enum
// type matches the plain integers they are stored in.
static_assert(std::is_same<GLenum, unsigned int>::value, "BlendFunc holds GLenum values as unsigned int");

const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
// Straight colour 1.0 at alpha 0.5 adds 0.5; the premultiplied pair above expects that 0.5 already
// in the colour.
const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::ADDITIVE = {GL_SRC_ALPHA, GL_ONE};
const BlendFunc BlendFunc::DISABLE = {GL_ONE, GL_ZERO};
const BlendFunc BlendFunc::SUM = {GL_ONE, GL_ONE};
const BlendFunc BlendFunc::ERASE = {GL_ZERO, GL_ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::THROUGH_DESTINATION_ALPHA = {GL_DST_ALPHA, GL_ZERO};
const BlendFunc BlendFunc::MULTIPLY_BY_SOURCE_ALPHA = {GL_ZERO, GL_SRC_ALPHA};

}  // namespace engine
