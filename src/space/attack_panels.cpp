#include "space/attack_panels.h"

#include "shell/font.h"
#include "shell/glyph_table_font.h"
#include "shell/image_sets_space.h"
#include "shell/shared_images.h"
#include "space/galaxy.h"
#include "space/space_frame.h"

namespace {

constexpr int32_t kRaceCount = 5;
constexpr int32_t kNameUnits = 100;

// An emblem for a race slot: the race's own, or the empty-slot one for none (or a value no race
// has, which a damaged save may bring).
const Surface* RaceEmblem(int32_t race) {
    return race >= 0 && race < kRaceCount ? g_raceImages[race] : g_noRaceImage;
}

const Planet* LandingPlanet() {
    return g_landingPlanet >= 0 && g_landingPlanet < kPlanetCount ? &g_planets[g_landingPlanet] : nullptr;
}

}  // namespace

const char16_t* PlanetLevelGrade(int32_t level) {
    if (level >= 8) return u"a";
    if (level >= 4) return u"b";
    return u"c";
}

void DrawPlanetAttackPanel(int32_t x, int32_t y, bool fadeIn, Rasterizer* display) {
    // The fade rises on every call, also when the panel is drawn opaque under another one.
    g_panelFade = g_panelFade + 15 > 255 ? 255 : g_panelFade + 15;
    if (!display) return;
    if (fadeIn) display->SetBlending(g_panelFade);
    display->Blit(x, y, g_planetAttackPanelImage);
    const Planet* planet = LandingPlanet();
    if (planet) {
        const int32_t* races = planet->m_races;
        display->Blit(x + 33, y + 58, RaceEmblem(races[0]));
        // Slot 0's bar is cut only when the planet has a third race.
        const Rect shortBar{0, 0, 80, 4};
        display->Blit(x + 32, y + 88, g_planetAttackBarImage, races[2] == -1 ? nullptr : &shortBar);
        const Rect slotBar{0, 0, 56, 4};
        for (int32_t slot = 1; slot <= 2; ++slot) {
            const int32_t top = y + 58 + 43 * slot;
            if (races[slot] >= 0) {
                display->Blit(x + 33, top, RaceEmblem(races[slot]));
                display->Blit(x + 32, top + 30, g_planetAttackBarImage, &slotBar);
            } else {
                display->Blit(x + 33, top, g_noRaceImage);
            }
        }
        char16_t text[kNameUnits] = {};
        if (planet->m_nameIndex >= 0 && planet->m_nameIndex < kPlanetNameSlots) {
            // At most 99 units and always terminated, whatever the name table holds.
            const char16_t* name = g_planetNames[planet->m_nameIndex];
            for (int32_t i = 0; i < kNameUnits - 1 && i < kPlanetNameUnits && name[i]; ++i) text[i] = name[i];
        }
        DrawGlyphTableText(x + 103, y + 22, g_fontDigital9, text, kNoTint, true, display);
        FormatText(text, kNameUnits, "%i/10", planet->m_level);
        DrawGlyphTableText(x + 80, y + 210, g_fontDigital9, text, kNoTint, true, display);
        DrawGlyphTableText(x + 130, y + 210, g_fontDigital9, PlanetLevelGrade(planet->m_level), kNoTint, true,
                           display);
    }
    if (fadeIn) display->SetOpaque();
}

void DrawBotChoicePanel(int32_t x, int32_t y, Rasterizer* display) {
    if (!display) return;
    display->Blit(x, y, g_botChoicePanelImage);
    const int32_t s = g_botSelection;
    // The middle bot's bright picture sits 4 px left of the even spacing, on its dark twin.
    if (s == 0 || s == 2) display->Blit(x + 25 + 55 * s, y + 65, g_botTypeImages[s]);
    if (s == 1) display->Blit(x + 76, y + 65, g_botTypeImages[1]);
    char16_t text[16];
    for (int32_t type = 0; type < 3; ++type) {
        FormatText(text, 16, "%i", g_botsLeft[type]);
        DrawGlyphTableText(x + 54 + 52 * type, y + 129, g_fontDigital8, text, kNoTint, true, display);
    }
}
