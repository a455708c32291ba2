// Motifs drawn by the generator itself, for subjects the clipart collection
// lacks in a colourable form. Named "@name" in the page list.
#pragma once

#include <cairo.h>

#include <string>

#include "content/src/pages/Scenery.h"

namespace contentgen {

bool knownDrawnMotif(const std::string& name);
// Draws the motif fitted into the box; fatal for an unknown name.
void drawMotif(cairo_t* cr, const std::string& name, const MotifBox& box);

}  // namespace contentgen
