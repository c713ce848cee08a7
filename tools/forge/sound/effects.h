// The game's sound effects: one recipe per ".wav" file of the program folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sound/synth.h"

namespace forge::sound {

struct EffectRecipe {
    const char* path;  // as the game names it, below the program folder, with backslashes
    // Loudness of the mastered peak, dBFS. Near -1 for effects heard alone; lower for those the
    // game starts several times at once or in quick overlapping repeats, so the sum keeps its
    // headroom.
    double peakDb;
    Signal (*make)(Rng& rng);
};

// Every effect, in no particular order.
const std::vector<EffectRecipe>& EffectRecipes();

// The mastered samples of one effect, seeded from its path.
std::vector<int16_t> RenderEffect(const EffectRecipe& recipe);

}  // namespace forge::sound
