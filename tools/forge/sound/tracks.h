// The game's music: one composition per ".mus" file of the program folder.
#pragma once

#include <vector>

#include "sound/xm_module.h"

namespace forge::sound {

struct TrackRecipe {
    const char* path;  // as the game names it, below the program folder, with backslashes
    // The game starts the track again each time it ends (the space cycle, the battles, the
    // shop and the ending): its last bar leads back into its first.
    bool repeats;
    XmModule (*compose)();
    // It runs on into another track the game starts as it ends (the space intro into its cycle).
    bool runsOn = false;
};

// The module of a track as the program folder holds it: the composition with its end made for
// the way the game plays it (see FadeTheEnd).
XmModule ComposeTrack(const TrackRecipe& track);

// Every track, in no particular order.
const std::vector<TrackRecipe>& TrackRecipes();

}  // namespace forge::sound
