/*
 * Draws the landing HUD over the battle: panels, bars, score, planet name, progress and weapon
 * slots, all shifted by the screen shake. The order of drawing matters, since later parts cover
 * earlier ones and the red quad-damage tint stays on the display until something resets it.
 * DrawLandingHud also moves the values it animates, namely the icon offsets, the race cross-fade,
 * the shown hull and the border phase, and recounts the upgrades earned. These steps go by calls
 * and not by time, so it should run once per frame. While the HUD is garbled, random digits and
 * letters replace the real figures.
 */
#include "battle/battle_hud.h"

#include <cmath>
#include <cstdlib>

#include "battle/battle_state.h"
#include "battle/guns.h"
#include "battle/upgrades.h"
#include "combat/bonuses.h"
#include "combat/saturating.h"
#include "combat/weapons.h"
#include "shell/font.h"
#include "shell/glyph_table_font.h"
#include "shell/image_sets.h"
#include "shell/image_sets_battle.h"
#include "shell/mode_machine.h"
#include "shell/random.h"
#include "shell/shaders.h"
#include "shell/shared_images.h"
#include "space/galaxy.h"
#include "space/space_frame.h"

// Pixels below the HUD's top for each power-up icon: 5 at rest, 35 when fully out.
int32_t g_powerUpIconOffsets[5] = {5, 5, 5, 5, 5};
int32_t g_raceIconPair = 0;
// Goes up by 3 per draw to 1400, far past the 254 at which the second icon is fully covering, so
// the rest of the count is a pause.
int32_t g_raceIconFade = 0;
int32_t g_quadBorderPhase = 0;
const int32_t g_upgradeThresholds[kUpgradeThresholdCount] = {1000,  3000,  7000,  15000,
                                                             25000, 40000, 60000, 100000};

namespace {

// Only the first seven thresholds are counted, so the upgrades earned stop at 7.
constexpr int32_t kCountedThresholds = 7;
constexpr int32_t kReloadBarLength = 39;
constexpr int32_t kHullBarLength = 59;
constexpr int32_t kProgressBarLength = 71;
constexpr int32_t kShownSlots = 7;
// Ammunition at or above this is taken as endless, and its count is not printed.
constexpr float kUnlimitedAmmo = 100000.0f;
// The upgrade button's glow: effect picture set 9, frame 1.
constexpr int32_t kUpgradeButtonSet = 9;

// Shows the left part of the bar picture, cut to the wanted length. A missing picture or an empty
// bar draws nothing.
void BlitBar(Rasterizer* display, int32_t x, int32_t y, const Surface* picture, int32_t length,
             int32_t height) {
    if (!picture || length <= 0) return;
    const Rect part{0, 0, length, height};
    display->Blit(x, y, picture, &part);
}

const Surface* RaceIcon(int32_t race) {
    if (race < 0 || race >= 5) return nullptr;
    return g_alienIconImages[race];
}

// Cross-fades between the races of the planet; a negative entry means no race. Three races go 0 to
// 1, 1 to 2, 2 to 0, and two go back and forth. Each pair begins with the icon the last one ended
// on, so the change of pair does not jump.
void DrawRaceIcon(Rasterizer* display, int32_t x, int32_t y) {
    const int32_t* races = g_battleRaces;
    if (races[0] < 0) return;
    if (races[1] < 0) {
        if (const Surface* icon = RaceIcon(races[0])) display->Blit(x, y, icon);
        return;
    }
    const bool third = races[2] >= 0;
    int32_t first = races[0];
    int32_t second = races[1];
    if (g_raceIconPair == 1) {
        first = races[1];
        second = third ? races[2] : races[0];
    } else if (g_raceIconPair == 2) {
        first = races[2];
        second = races[0];
    }
    if (const Surface* icon = RaceIcon(first)) display->Blit(x, y, icon);
    // The second icon covers the first after 85 draws (85 * 3 = 255) and then holds until the pair
    // changes after 467.
    display->SetBlending(g_raceIconFade < 254 ? g_raceIconFade : 254);
    if (const Surface* icon = RaceIcon(second)) display->Blit(x, y, icon);
    display->SetOpaque();
    g_raceIconFade += 3;
    if (g_raceIconFade >= 1400) {
        g_raceIconFade = 0;
        if (g_raceIconPair == 0)
            g_raceIconPair = 1;
        else if (g_raceIconPair == 1)
            g_raceIconPair = third ? 2 : 0;
        else
            g_raceIconPair = 0;
    }
}

// Rounds a slot shows: as they are, or in the weapon's own units.
int32_t SlotRounds(const Weapon& weapon) {
    // The conversion goes through SaturatingTrunc because ammunition is a float and may lie beyond
    // what a plain cast to int32_t can take. With a divisor of 100, 250 rounds show as 2; a
    // divisor of 0 means no conversion.
    const int32_t rounds = SaturatingTrunc(weapon.m_ammo);
    return weapon.m_ammoDivisor != 0 ? rounds / weapon.m_ammoDivisor : rounds;
}

// Slot 0 shows a fixed sign in place of a count unless the HUD is garbled, and has no colour of
// its own for being empty. The other slots change colour at exactly 0 ammunition.
void DrawSlotLabel(Rasterizer* display, int32_t x, int32_t sy, int32_t slot, const Weapon& weapon,
                   bool garbled, bool highlight) {
    char16_t text[16];
    if (slot == 0 && !garbled) {
        DrawGlyphTableText(x + 9, sy + 21, g_fontText2, u"?", highlight ? 0xFFE0 : 0xA500, true, display);
        return;
    }
    FormatText(text, 16, "%i", garbled ? Rand() % 999 : SlotRounds(weapon));
    const bool empty = weapon.m_ammo == 0.0f;
    const int32_t colour = highlight ? (empty ? 0xF986 : 0xFFE0) : (empty ? 0xA945 : 0xA500);
    if (slot == 0) {
        DrawGlyphTableText(x + 9, sy + 21, g_fontText2, text, highlight ? 0xFFE0 : 0xA500, true, display);
        return;
    }
    DrawGlyphTableText(x + 8, sy + 23, g_fontText2, text, colour, true, display);
}

}  // namespace

// Works out to length * value / full, rounded down and kept within 0 and length: 50 of 100 on a
// bar of 59 gives 29.
int32_t HudBarLength(float value, float full, int32_t length) {
    // Written as a negation so that a NaN is caught along with zero and negative values. All of
    // them give a full bar, which is what a weapon without a reload time needs.
    if (!(full > 0.0f)) return length;
    const float shown = static_cast<float>(length) - (full - value) / (full / static_cast<float>(length));
    if (!(shown > 0.0f)) return 0;
    const int32_t n = static_cast<int32_t>(shown);
    return n < length ? n : length;
}

void DrawLandingHud(int32_t shakeX, int32_t shakeY) {
    Rasterizer* display = g_display;
    if (!display) return;
    const int32_t sx = shakeX;
    const int32_t sy = shakeY;
    Gun& bot = g_guns[0];
    // A slot number outside the bot's weapons falls back to slot 0, so the references below are
    // always in range.
    const int32_t slotInUse =
        bot.m_currentSlot >= 0 && bot.m_currentSlot < kGunWeaponSlots ? bot.m_currentSlot : 0;
    const Weapon& w = bot.m_weapons[slotInUse];
    const bool garbled = g_alienEffects[kAlienHudGarbling].m_on != 0;
    const bool quad = g_powerUps[kPowerUpQuadDamage].m_on != 0;
    // Room for the 8 units of the planet heading, a name of up to kPlanetNameUnits - 1 and the
    // closing zero. Some calls below pass 32 as the size, so kPlanetNameUnits must not drop under
    // 16.
    char16_t text[kPlanetNameUnits + 16];

    // 1. Quad damage tints everything up to the planet's name red.
    if (quad) display->SetShader(&g_redTintShader);

    // 2. The power-up icons slide out from under the top panel while their power-up lasts.
    for (int32_t k = 0; k < kPowerUpCount; ++k) {
        int32_t& offset = g_powerUpIconOffsets[k];
        // At 2 pixels a frame an icon needs 15 frames from 5 to 35. The icons are drawn before the
        // top panel, which hides them at rest.
        offset += g_powerUps[k].m_on ? 2 : -2;
        if (offset < 5) offset = 5;
        if (offset > 35) offset = 35;
        if (g_powerUpIcons[k]) display->Blit(sx + 90 + 30 * k, sy + offset, g_powerUpIcons[k]);
    }

    // 3.-4. The panels and the weapon's icon.
    if (g_landingTopPanelImage) display->Blit(sx, sy, g_landingTopPanelImage);
    if (g_landingBottomPanelImage) display->Blit(sx, sy + 286, g_landingBottomPanelImage);
    if (w.m_displayIndex >= 0 && w.m_displayIndex < 24 && g_weaponIcons[w.m_displayIndex])
        display->Blit(sx, sy + 3, g_weaponIcons[w.m_displayIndex]);

    // 5. Reload: a weapon that reloads at once shows a full bar.
    BlitBar(display, sx + 3, sy + 48, g_landingReloadBarImage,
            HudBarLength(w.m_reloadTime - w.m_reloadTimer, w.m_reloadTime, kReloadBarLength), 2);

    // 6. The planet's races.
    DrawRaceIcon(display, sx + 211, sy + 290);
    // The cross-fade of the race icons ends with SetOpaque, which drops the tint, so it is set
    // again for the score, the rounds and the bars.
    if (quad) display->SetShader(&g_redTintShader);

    // 7. Score.
    FormatText(text, 16, "%8.8i", garbled ? Rand() : g_battleScore);
    DrawGlyphTableText(sx + 120, sy + 296, g_fontDigital2, text, kNoTint, false, display);

    // 8. Rounds left, unless the weapon never runs out.
    if (w.m_ammo < kUnlimitedAmmo) {
        // Here the division comes before the truncation: 250 with a divisor of 100 is 2.5 and
        // prints as 0002.
        const int32_t rounds = w.m_ammoDivisor != 0
                                   ? SaturatingTrunc(w.m_ammo / static_cast<float>(w.m_ammoDivisor))
                                   : SaturatingTrunc(w.m_ammo);
        FormatText(text, 16, "%4.4i", garbled ? Rand() % 9999 : rounds);
        DrawGlyphTableText(sx + 9, sy + 37, g_fontDigital2, text, kNoTint, false, display);
    }

    // 9. Hull: the shown health glides toward the bot's.
    const float d = static_cast<float>(bot.m_health) - g_shownHull;
    if (std::abs(static_cast<int32_t>(d)) > 1) {
        const double step = std::sqrt(static_cast<double>(std::abs(static_cast<int32_t>(3.0f * d))));
        g_shownHull = static_cast<float>(g_shownHull + (d >= 0.0f ? step : -step));
    }
    BlitBar(display, sx + 24, sy + 300, g_landingHullBarImage,
            HudBarLength(g_shownHull, static_cast<float>(bot.m_maxHealth), kHullBarLength), 2);

    // 10. Upgrades earned, and the button blinking while one is waiting.
    int32_t earned = 0;
    // The comparison is strict: a score of exactly 1000 earns nothing yet, while 7500 has passed
    // three thresholds.
    for (int32_t k = 0; k < kCountedThresholds; ++k) earned += g_upgradeThresholds[k] < g_battleScore ? 1 : 0;
    g_upgradesEarned = earned;
    FormatText(text, 16, "%i", earned);
    DrawGlyphTableText(sx + 14, sy + 303, g_fontDigital1, text, kNoTint, true, display);
    // Lit in three frames out of every five while an upgrade is still to be taken.
    if (g_upgradesTaken < g_upgradesEarned && g_frameCounter % 5 >= 2)
        DrawCenteredAdditive(sx + 14, sy + 308, display, g_effectFrames[kUpgradeButtonSet][1]);

    // 11. The planet's name ends the red tint.
    if (garbled) {
        FormatText(text, 32, "P|A|ET| %c%c%c%c%c", 'A' + Rand() % 30, 'A' + Rand() % 30, 'A' + Rand() % 30,
                   'A' + Rand() % 30, 'A' + Rand() % 30);
    } else {
        static constexpr char16_t kHead[] = u"PLANET| ";
        int32_t n = 0;
        for (const char16_t* c = kHead; *c; ++c) text[n++] = *c;
        // A name slot from a spoiled save names nothing.
        const int32_t planet = g_landingPlanet;
        // Both indexes are checked before use, first the planet and then its name slot. If either
        // is out of range, only the heading is printed.
        const int32_t slot = planet >= 0 && planet < kPlanetCount ? g_planets[planet].m_nameIndex : -1;
        if (slot >= 0 && slot < kPlanetNameSlots) {
            for (int32_t k = 0; k < kPlanetNameUnits - 1 && g_planetNames[slot][k]; ++k)
                text[n++] = g_planetNames[slot][k];
        }
        text[n] = 0;
    }
    DrawGlyphTableText(sx + 70, sy + 311, g_fontDigital3, text, 0xFCA3, true, display);
    display->SetOpaque();

    // 12.-13. Progress, its bar and its share.
    const float required = static_cast<float>(g_requiredProgress);
    // Progress beyond the goal is cut off, so neither the bar nor the share goes past full.
    const float p =
        static_cast<float>(g_battleProgress < g_requiredProgress ? g_battleProgress : g_requiredProgress);
    BlitBar(display, sx + 130, sy + 311, g_landingProgressBarImage,
            HudBarLength(p, required, kProgressBarLength), 5);
    display->SetShader(&g_maskShader);
    if (garbled) {
        FormatText(text, 32, "COMPLETE| %c%c%c", 'A' + Rand() % 30, 'A' + Rand() % 30, 'A' + Rand() % 30);
    } else {
        // Rounds down, so 199 of 200 reads 99 and 100 appears only at the goal. A goal of zero
        // counts as complete and avoids the division.
        const int32_t percent = required > 0.0f ? static_cast<int32_t>(p / required * 100.0f) : 100;
        FormatText(text, 32, "COMPLETE %i@", percent < 0 ? 0 : percent);
    }
    DrawGlyphTableText(sx + 165, sy + 311, g_fontDigital3, text, kNoTint, true, display);
    display->SetOpaque();

    // 14. The bot's weapon slots, the one in use brighter.
    for (int32_t slot = 0; slot < kShownSlots; ++slot) {
        const Weapon& weapon = bot.m_weapons[slot];
        const int32_t x = sx + 55 + 27 * slot;
        const bool current = slot == slotInUse;
        // The slot in use is drawn at full strength and the others at about half. Blending is
        // reset before the label, which would otherwise fade with the picture.
        display->SetBlending(current ? 255 : 128);
        const int32_t row = weapon.m_displayIndex;
        const Surface* picture = row >= 0 && row < 50 ? g_weaponImages[row] : nullptr;
        if (picture) {
            if (quad) {
                display->BlitAdditive(x - 1, sy + 4, picture);
                // Adding the picture a second time makes the slot in use stand out under quad
                // damage.
                if (current) display->BlitAdditive(x - 1, sy + 4, picture);
            } else {
                display->Blit(x - 1, sy + 4, picture);
            }
        }
        display->SetOpaque();
        DrawSlotLabel(display, x, sy, slot, weapon, garbled, false);
    }
    // 15. The slot in use's label again, highlighted.
    DrawSlotLabel(display, sx + 55 + 27 * slotInUse, sy, slotInUse, w, garbled, true);

    // 16. The quad-damage border.
    if (quad) {
        // Of the seven phases, 0 to 3 have the dark line outside and 4 to 6 the bright one; the
        // inner line takes the other colour, so the two seem to swap.
        g_quadBorderPhase = (g_quadBorderPhase + 1) % 7;
        const bool dark = g_quadBorderPhase <= 3;
        display->DrawRect(0, 0, 240, 320, dark ? 0x6000 : 0xF800);
        display->DrawRect(1, 1, 239, 319, dark ? 0xF800 : 0x6000);
    }
}
