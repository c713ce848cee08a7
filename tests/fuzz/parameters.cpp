// Parameter files (the game's tuning values and weapon catalogue changes), read into both sets.
#include "combat/parameters.h"

#include <cstdint>
#include <string_view>

#include "combat/weapons.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (int32_t set = 0; set < 2; ++set) {
        g_weaponSets[set] = WeaponSet{};
        ParseParameterText(text, set);
    }
    return 0;
}
