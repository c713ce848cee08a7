#include "painters/races.h"

namespace forge {

const RaceColours& Race(int race) {
    static const RaceColours kRaces[kRaceCount] = {
        // XOGNARA: acid-green carapace over black-olive, yellow-green glow.
        {Hex(0x8ad020), Hex(0x2c4a12), Hex(0xd8ff70), Hex(0xc8ff30), Hex(0x1c2410)},
        // KELAVR: red armour, orange fire, soot-black plates.
        {Hex(0xd04820), Hex(0x581a10), Hex(0xff9a50), Hex(0xffa020), Hex(0x2a1414)},
        // HIALIMUS: violet skin, lavender belly, a yellow eye, sea-blue glass.
        {Hex(0x9050d0), Hex(0x34185a), Hex(0xd4b0ff), Hex(0xffe040), Hex(0x50c8e8)},
        // ZORDAK: amber plate over gunmetal, hot orange slits.
        {Hex(0xd09020), Hex(0x4a3010), Hex(0xffd878), Hex(0xffa820), Hex(0x505a66)},
        // CRIONORG: ice crystal, deep-blue cores.
        {Hex(0x70d8f0), Hex(0x1c4460), Hex(0xe4ffff), Hex(0x90f4ff), Hex(0x3070d8)},
    };
    return kRaces[race < 0 || race >= kRaceCount ? 0 : race];
}

int RaceParam(const Params& params) {
    if (!params.Has("race")) throw ForgeError("the painter needs race=0..4");
    int race = params.Int("race", -1);
    if (race < 0 || race >= kRaceCount) throw ForgeError("race must be 0..4");
    return race;
}

}  // namespace forge
