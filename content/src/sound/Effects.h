// The pack's synthesised effects and notes, by name ("button_splash",
// "tool/eraser", "doremi/07", ...). Spoken lines are in SpokenLines.h and
// the music in Music.h.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/src/sound/Synth.h"

namespace contentgen::sound {

constexpr int kEffectRate = 22050;

struct EffectRecipe {
    std::string name;                 // path under "sound/" without extension
    std::function<Buffer()> render;   // unnormalised; the caller normalises
};

const std::vector<EffectRecipe>& effectRecipes();

}  // namespace contentgen::sound
