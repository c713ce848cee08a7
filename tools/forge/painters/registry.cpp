#include "painters/painter.h"

namespace forge {

// Each painter file adds its painters to the map.
void RegisterBasicPainters(PainterMap& map);
void RegisterFontPainters(PainterMap& map);
void RegisterUiPainters(PainterMap& map);
void RegisterCraftPainters(PainterMap& map);
void RegisterEffectPainters(PainterMap& map);
void RegisterSpacePainters(PainterMap& map);
void RegisterPortraitPainters(PainterMap& map);
void RegisterHelpPainters(PainterMap& map);
void RegisterSpaceObjectPainters(PainterMap& map);
void RegisterShopPainters(PainterMap& map);

const PainterMap& Painters() {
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
        return m;
    }();
    return painters;
}

}  // namespace forge
