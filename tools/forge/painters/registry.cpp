/*
 * Builds one table from painter name to painting function, by passing an empty map through each
 * Register function in turn, and hands out the same read-only table on every call.
 */
#include "painters/painter.h"

namespace forge {

// Each painter file adds its painters to the map.
void RegisterBasicPainters(PainterMap& map);
// A new painter file needs a declaration here and a call in Painters(); with the declaration alone
// it still compiles, but its names stay out of the map.
void RegisterFontPainters(PainterMap& map);
void RegisterUiPainters(PainterMap& map);
void RegisterCraftPainters(PainterMap& map);
void RegisterEffectPainters(PainterMap& map);
void RegisterSpacePainters(PainterMap& map);
void RegisterPortraitPainters(PainterMap& map);
void RegisterHelpPainters(PainterMap& map);
void RegisterSpaceObjectPainters(PainterMap& map);
void RegisterShopPainters(PainterMap& map);
void RegisterChopperPainters(PainterMap& map);
void RegisterGroundUnitPainters(PainterMap& map);
void RegisterAttackerPainters(PainterMap& map);
void RegisterRaceEffectPainters(PainterMap& map);
void RegisterStoryPainters(PainterMap& map);
void RegisterArmPainters(PainterMap& map);
void RegisterGunPainters(PainterMap& map);
void RegisterPickupPainters(PainterMap& map);
void RegisterLandscapePainters(PainterMap& map);

const PainterMap& Painters() {
    // The lambda runs once, on the first call, even if threads race to it. No Register function
    // may call Painters(), as that would re-enter this unfinished initialisation.
    static const PainterMap painters = [] {
        PainterMap m;
        RegisterBasicPainters(m);
        RegisterFontPainters(m);
        RegisterUiPainters(m);
        RegisterCraftPainters(m);
        RegisterEffectPainters(m);
        RegisterSpacePainters(m);
        RegisterPortraitPainters(m);
        RegisterHelpPainters(m);
        RegisterSpaceObjectPainters(m);
        RegisterShopPainters(m);
        RegisterChopperPainters(m);
        RegisterGroundUnitPainters(m);
        RegisterAttackerPainters(m);
        // Adds "troop_death" and "craft_explosion" by plain assignment, so a later call that
        // reuses a name silently replaces the earlier painter.
        RegisterRaceEffectPainters(m);
        RegisterStoryPainters(m);
        RegisterArmPainters(m);
        RegisterGunPainters(m);
        RegisterPickupPainters(m);
        RegisterLandscapePainters(m);
        return m;
    }();
    return painters;
}

}  // namespace forge
