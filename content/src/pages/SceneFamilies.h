// The scene functions of each family, each with the table of its looks.
#pragma once

#include "content/src/pages/SceneParts.h"

namespace contentgen {
namespace scene {

// A scene function paints the background and returns the box for the motif. Its Look must come
// from the table paired with it in Scenery.cpp, because mark and the extras bits mean something
// different in each family.
MotifBox meadow(cairo_t* cr, Random& r, const Look& look);
MotifBox road(cairo_t* cr, Random& r, const Look& look);
MotifBox garden(cairo_t* cr, Random& r, const Look& look);
MotifBox street(cairo_t* cr, Random& r, const Look& look);
MotifBox skyTree(cairo_t* cr, Random& r, const Look& look);
const LookTable& meadowLooks();
const LookTable& roadLooks();
const LookTable& gardenLooks();
const LookTable& streetLooks();
const LookTable& skyTreeLooks();

MotifBox prehistoric(cairo_t* cr, Random& r, const Look& look);
MotifBox underwater(cairo_t* cr, Random& r, const Look& look);
MotifBox seaSurface(cairo_t* cr, Random& r, const Look& look);
const LookTable& prehistoricLooks();
const LookTable& underwaterLooks();
const LookTable& seaSurfaceLooks();

MotifBox kitchen(cairo_t* cr, Random& r, const Look& look);
MotifBox sweetShop(cairo_t* cr, Random& r, const Look& look);
MotifBox room(cairo_t* cr, Random& r, const Look& look);
MotifBox party(cairo_t* cr, Random& r, const Look& look);
// kitchen and sweetShop share this table since both draw through one helper, so a change to its
// looks alters the pages of both scenes.
const LookTable& tableLooks();
const LookTable& roomLooks();
const LookTable& partyLooks();

}  // namespace scene
}  // namespace contentgen
