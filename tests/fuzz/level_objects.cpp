// Level-object scripts (the units and scenery a battle starts with), then a few battle frames
// with what they placed.
#include <cstdint>
#include <string_view>

#include "battle/battle_state.h"
#include "battle/ground_units.h"
#include "battle/scenery.h"
#include "fuzz_support.h"
#include "record_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Rasterizer* display = fuzz::ScratchDisplay();
    ResetCombatState(kModePlanetBattle);
    g_groundY = 281;
    for (SceneryObject& s : g_sceneryObjects) s.m_active = 0;
    ParseLevelObjects(std::string_view(reinterpret_cast<const char*>(data), size));
    for (int frame = 0; frame < 3; ++frame) {
        UpdateActiveObjects(0.033f);
        UpdateScenery(0.033f);
        DrawScenery(display, 0);
        DrawActiveObjects(display);
    }
    ClearActiveObjects();
    for (SceneryObject& s : g_sceneryObjects) s.m_active = 0;
    ResetCombatState(kModePreamble);
    return 0;
}
