// Clip art often sits small on a big drawing page or with wide margins.
// Fitted to its own drawn bounds, the subject fills the page's motif box,
// big and centred. Line art (dark lines, nothing filled) gets its enclosed
// parts filled with flat colours, so it traces like any other picture.
#pragma once

#include <cairo.h>

#include "content/src/core/Svg.h"
#include "content/src/pages/Scenery.h"

namespace contentgen {

// Draws the picture scaled (aspect kept) so the bounds of what it draws fit
// the box, centred in it. A picture that draws nothing is drawn as it is.
// The canvas under cr must start at the page's origin.
void renderFitted(cairo_t* cr, const SvgPicture& motif, const MotifBox& box);

}  // namespace contentgen
