// The five alien races' colours, shared by everything the forge paints for them (units,
// craft, effects): XOGNARA acid green, KELAVR red and orange, HIALIMUS violet, ZORDAK amber,
// CRIONORG ice cyan. The bases match the alien portraits.
#pragma once

#include "core/color.h"
#include "manifest.h"

namespace forge {

constexpr int kRaceCount = 5;

struct RaceColours {
    Rgb base;    // skin, hull
    Rgb dark;    // armour, shadowed parts
    Rgb light;   // highlights, trim
    Rgb glow;    // eyes, engines, weapons (emissive)
    Rgb accent;  // a second colour for details
};

// The colours of race 0-4 (XOGNARA, KELAVR, HIALIMUS, ZORDAK, CRIONORG).
const RaceColours& Race(int race);

// The "race" parameter (0-4); throws ForgeError when it is missing or out of range.
int RaceParam(const Params& params);

}  // namespace forge
