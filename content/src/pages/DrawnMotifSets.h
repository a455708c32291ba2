// The drawn motifs by theme, each set in a file of its own, in the 600 x 600
// design square drawMotif fits into the page's motif box.
#pragma once

#include <cairo.h>

#include <functional>
#include <map>
#include <string>

namespace contentgen {

using MotifFunction = std::function<void(cairo_t*)>;
using MotifTable = std::map<std::string, MotifFunction>;

void addAnimalMotifs(MotifTable& table);
void addVehicleMotifs(MotifTable& table);
void addThingMotifs(MotifTable& table);
void addBuildingMotifs(MotifTable& table);

}  // namespace contentgen
