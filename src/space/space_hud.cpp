/*
 * Draws the instruments of space flight: the bottom panel with its bars and counters, the radar,
 * the sliding galaxy map and the lightning along the world's border. DrawSpaceHud also advances
 * what it shows: the calendar, and g_shownMoney and g_shownHull, which trail the real values so
 * that changes roll instead of jump. DrawRadar paints into the ship's own radar surface, which
 * DrawSpaceHud then copies to the screen. Opening or closing the galaxy map sets only its state
 * and the pause; DrawGalaxyMap places the picture by m_mapY.
 */
#include "space/space_hud.h"

#include <cmath>
#include <cstdlib>

#include "combat/bonuses.h"
#include "combat/saturating.h"
#include "shell/font.h"
#include "shell/glyph_table_font.h"
#include "shell/image_sets.h"
#include "shell/image_sets_space.h"
#include "shell/mode_machine.h"
#include "shell/shaders.h"
#include "shell/shared_images.h"
#include "shell/sounds.h"
#include "space/alien_bases.h"
#include "space/galaxy.h"
#include "space/player_ship.h"
#include "space/shop_stations.h"
#include "space/space_frame.h"
#include "space/space_objects.h"
#include "space/teleporters.h"

// February always has 28 days, so a game year is 365 days long.
const int32_t kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
const char* const kMonthNames[12] = {"January", "Febrary", "March",     "April",   "May",      "June",
                                     "Jule",    "August",  "September", "October", "November", "December"};

namespace {

constexpr int32_t kScreenWidth = 240;
constexpr int32_t kScreenHeight = 320;
constexpr int32_t kRadarLeft = 98;
constexpr int32_t kRadarTop = 257;
constexpr int32_t kRadarSize = 58;
constexpr int32_t kMapIconPlanet = 0;
constexpr int32_t kMapIconKovraned = 1;
constexpr int32_t kMapIconShop = 2;
constexpr int32_t kMapIconTeleporter = 3;
constexpr int32_t kMapIconShip = 4;
constexpr int32_t kBorderPeriod = 300;

// A month index that the tables can be read with, whatever a saved game left in it.
int32_t MonthSlot(int32_t month) {
    return month >= 0 && month < 12 ? month : 0;
}

void DrawWeaponIcon(const Weapon& weapon, int32_t x, int32_t y, Rasterizer* display) {
    const int32_t index = weapon.m_displayIndex;
    if (index < 0 || index >= 13) return;
    display->Blit(x, y, g_spaceWeaponIconImages[index]);
}

// Near objects spread out, far ones compressed: the square root of a third of the distance.
int32_t RadarOffset(float objectCoord, float shipCoord) {
    // An object 300 units to the right gives d = 100 and lands 10 px from the centre. On a 58 px
    // radar the right half holds offsets up to 28, so a mark vanishes there once d reaches 841,
    // about 2523 units away.
    const int32_t d = SaturatingTrunc((static_cast<double>(objectCoord) - shipCoord) / 3.0);
    const double root = std::sqrt(std::fabs(static_cast<double>(d)));
    return d >= 0 ? static_cast<int32_t>(root) : -static_cast<int32_t>(root);
}

struct RadarFrame {
    int32_t x0, y0, w, h;
    float shipX, shipY;

    // The mark's centre, or false when it falls outside the radar.
    bool Place(float x, float y, int32_t* px, int32_t* py) const {
        *px = x0 + w / 2 + RadarOffset(x, shipX);
        *py = y0 + h / 2 + RadarOffset(y, shipY);
        // The right and bottom limits are exclusive. px and py are written even when the result is
        // false, so callers must test it before using them.
        return *px >= x0 && *px < x0 + w && *py >= y0 && *py < y0 + h;
    }
};

void DrawBar(Rasterizer* display, int32_t x, int32_t y, const Surface* picture, int32_t width,
             int32_t height) {
    if (width <= 0) return;
    const Rect source{0, 0, width, height};
    display->Blit(x, y, picture, &source);
}

// Tile x or y where the strip repeats: the remainder keeps the dividend's sign.
int32_t BorderPhase(float v) {
    // A value of -450 gives -150, so tiles at -150 and 150 cover the stretch from -150 to 450.
    return SaturatingTrunc(v) % kBorderPeriod;
}

// Leaves the clip at the full screen, whatever it was before, so a caller with its own clip must
// set it again.
void BlitClipped(Rasterizer* display, int32_t x, int32_t y, const Surface* picture, const Rect& clip) {
    display->SetClipRect(clip);
    display->BlitAdditive(x, y, picture);
    display->SetClipRect(Rect{0, 0, kScreenWidth, kScreenHeight});
}

}  // namespace

int32_t HullBarWidth(int32_t maxHull, float shownHull) {
    // Below 51 the per-pixel share would be 0: such a ship shows a full bar.
    if (maxHull < kSpaceHullBarLength) return kSpaceHullBarLength;
    const int64_t missing = int64_t{maxHull} - SaturatingTrunc(shownHull);
    // Each pixel stands for maxHull / length hull points, rounded down. With a length of 51 and a
    // maximum of 510, a shown hull of 255 takes off 25 pixels and leaves 26. The clamp handles a
    // hull below zero or above the maximum, and also the surplus that the rounding can cause.
    const int64_t w = kSpaceHullBarLength - missing / (maxHull / kSpaceHullBarLength);
    return static_cast<int32_t>(w < 0 ? 0 : (w > kSpaceHullBarLength ? kSpaceHullBarLength : w));
}

int32_t ReloadBarWidth(float reloadTime, float reloadTimer) {
    // Written as a negation so that a NaN is caught as well as zero and negative times, before the
    // division below.
    if (!(reloadTime > 0.0f)) return kSpaceReloadBarLength;
    // A reload time of 2.0 with 0.5 on the timer gives 1.5 / 2.0, three quarters of the bar. A
    // timer longer than the reload time gives a negative width, which becomes 0.
    const int32_t w = SaturatingTrunc((static_cast<double>(reloadTime) - reloadTimer) /
                                      (static_cast<double>(reloadTime) / kSpaceReloadBarLength));
    return w < 0 ? 0 : (w > kSpaceReloadBarLength ? kSpaceReloadBarLength : w);
}

void AdvanceCalendar(float dt) {
    g_calendarMonth = MonthSlot(g_calendarMonth);
    // A day passes for every 4 units of dt. g_calendarDay counts from 0, and FormatCalendarDate
    // adds the 1 for display.
    g_calendarDay += dt / 4.0f;
    if (g_calendarDay > static_cast<float>(kMonthLengths[g_calendarMonth])) {
        // The part of a day beyond the month's end is dropped, and one call moves on by one month
        // at most.
        g_calendarDay = 0.0f;
        if (++g_calendarMonth > 11) {
            g_calendarMonth = 0;
            ++g_calendarYear;
        }
    }
}

void FormatCalendarDate(char16_t* out, int32_t units) {
    FormatText(out, units, "%i, %s %i", g_calendarYear, kMonthNames[MonthSlot(g_calendarMonth)],
               SaturatingTrunc(g_calendarDay + 1.0));
}

void UpdateShownMoney() {
    const int64_t d = int64_t{g_money} - g_shownMoney;
    // Beyond 11 the shown sum moves by a tenth of the gap per call: towards 1000 it goes from 0 to
    // 100, then to 190. A tenth of 12 is still more than 1, enough for a whole step; smaller gaps
    // are closed at once. The gap is 64-bit because two int32 values can differ by more than int32
    // holds.
    if (d > 11 || d < -11)
        g_shownMoney = SaturatingTrunc(0.1f * static_cast<float>(d) + static_cast<float>(g_shownMoney));
    else
        g_shownMoney = g_money;
}

void UpdateShownHull(int32_t hull) {
    const float d = static_cast<float>(hull) - g_shownHull;
    if (std::abs(SaturatingTrunc(d)) > 1) {
        // The step is the root of three times the gap: 48 gives sqrt(144) = 12. Gaps under 2 are
        // left alone, so the bar comes to rest near the hull instead of swinging about it. The
        // step is per call and ignores dt.
        const double step = std::sqrt(std::fabs(static_cast<double>(SaturatingTrunc(3.0 * d))));
        g_shownHull = static_cast<float>(g_shownHull + (d >= 0.0f ? step : -step));
    }
}

void DrawSpaceHud(int32_t sx, int32_t sy, float dt) {
    Rasterizer* display = g_display;
    PlayerShip& ship = g_playerShip;
    AdvanceCalendar(dt);
    if (!display) {
        // The counters move on even without a display, so their state does not depend on drawing.
        UpdateShownMoney();
        UpdateShownHull(ship.m_hull);
        return;
    }
    if (g_spacePanelImage)
        display->Blit(sx, sy + kScreenHeight - g_spacePanelImage->m_height, g_spacePanelImage);
    DrawWeaponIcon(ship.m_weapons[0], sx + 4, sy + 284, display);
    if (ship.m_hasSecondWeapon) DrawWeaponIcon(ship.m_weapons[1], sx + 31, sy + 284, display);

    // The radar is repainted only every fifth frame; in between, the copy below shows the last
    // picture. The origin is 0, 0 because the marks go into the radar's own surface, not to the
    // screen position.
    if (g_frameCounter % 5 == 0) DrawRadar(ship, 0, 0, kRadarSize, kRadarSize, display);
    display->Blit(sx + kRadarLeft, sy + kRadarTop, ship.m_radar);

    char16_t text[48];
    UpdateShownMoney();
    FormatText(text, 48, "%7.7i", g_shownMoney);
    DrawGlyphTableText(sx + 188, sy + 286, g_fontDigital6, text, kNoTint, false, display);
    FormatText(text, 48, "%i+%i", g_victories, g_planetCount - 1);
    DrawGlyphTableText(sx + 201, sy + 310, g_fontDigital7, text, kNoTint, true, display);
    for (int32_t type = 0; type < 3; ++type) {
        FormatText(text, 48, "%i", g_botsLeft[type]);
        DrawGlyphTableText(sx + 68, sy + 283 + 14 * type, g_fontDigital8, text, kNoTint, true, display);
    }

    UpdateShownHull(ship.m_hull);
    DrawBar(display, sx + 21, sy + 269, g_spaceHullBarImage, HullBarWidth(ship.m_maxHull, g_shownHull), 3);
    // Any slot value but 1 reads the first weapon, so the index stays in range.
    const Weapon& weapon = ship.m_weapons[ship.m_activeSlot == 1 ? 1 : 0];
    DrawBar(display, sx + 4, sy + 313, g_spaceReloadBarImage,
            ReloadBarWidth(weapon.m_reloadTime, weapon.m_reloadTimer), 2);

    FormatCalendarDate(text, 48);
    DrawText(g_fontNormBlue, sx + 6, sy + 3, text, kNoTint, false, false, display);
}

void DrawRadarMark(Rasterizer* display, int32_t x, int32_t y, uint16_t colour) {
    display->SetPixel(x, y, 0xFFFF);
    display->SetPixel(x, y - 1, colour);
    display->SetPixel(x + 1, y, colour);
    display->SetPixel(x, y + 1, colour);
    display->SetPixel(x - 1, y, colour);
}

void DrawRadarPlanetMark(Rasterizer* display, int32_t x, int32_t y, uint16_t colour,
                         uint16_t diagonalColour) {
    DrawRadarMark(display, x, y, colour);
    display->SetPixel(x - 1, y - 1, diagonalColour);
    display->SetPixel(x + 1, y - 1, diagonalColour);
    display->SetPixel(x + 1, y + 1, diagonalColour);
    display->SetPixel(x - 1, y + 1, diagonalColour);
}

void DrawRadar(const PlayerShip& ship, int32_t x0, int32_t y0, int32_t w, int32_t h, Rasterizer* display) {
    if (!display || !ship.m_radar) return;
    // From here to the reset at the end, drawing goes into the radar surface; a return added in
    // between would leave it redirected.
    display->SetRenderTarget(ship.m_radar);
    display->Blit(0, 0, g_radarImage);
    const RadarFrame frame{x0, y0, w, h, ship.m_x, ship.m_y};
    int32_t px = 0;
    int32_t py = 0;
    // Later groups paint over earlier ones, so bonuses show on top of planets.
    for (const Planet& planet : g_planets) {
        if (!planet.m_active ||
            !frame.Place(static_cast<float>(planet.m_x), static_cast<float>(planet.m_y), &px, &py))
            continue;
        if (planet.m_kovraned)
            DrawRadarPlanetMark(display, px, py, 0x2FE5, 0x0C81);
        else
            DrawRadarPlanetMark(display, px, py, 0xF945, 0x9041);
    }
    // The high mark is inclusive and is capped at the last slot, so that the loop cannot run past
    // g_spaceObjects.
    const int32_t high =
        g_spaceObjectHighMark < kSpaceObjectCount ? g_spaceObjectHighMark : kSpaceObjectCount - 1;
    for (int32_t i = 0; i <= high; ++i) {
        const SpaceObject& o = g_spaceObjects[i];
        if (!o.m_active || !frame.Place(o.m_x, o.m_y, &px, &py)) continue;
        switch (o.m_kind) {
            case kSpaceObjectEnemyShip:
                display->SetPixel(px, py, 0xFB20);
                break;
            case kSpaceObjectWorm:
                display->SetPixel(px - 1, py, 0xCA80);
                display->SetPixel(px, py, 0xFB20);
                display->SetPixel(px + 1, py, 0xCA80);
                break;
            case kSpaceObjectAsteroid:
            case kSpaceObjectDrift:
            case kSpaceObjectMine:
                display->SetPixel(px, py, 0x6B6D);
                break;
            default:
                break;
        }
    }
    for (const ShopStation& s : g_shopStations)
        if (s.m_active && frame.Place(s.m_x, s.m_y, &px, &py)) DrawRadarMark(display, px, py, 0xAD43);
    for (const Teleporter& t : g_teleporters)
        if (t.m_active && frame.Place(t.m_x, t.m_y, &px, &py)) DrawRadarMark(display, px, py, 0x295F);
    for (const AlienBase& b : g_alienBases)
        if (b.m_active && frame.Place(b.m_x, b.m_y, &px, &py)) DrawRadarMark(display, px, py, 0x60E3);
    for (const Bonus& b : g_bonuses)
        if (b.m_active && frame.Place(b.m_x, b.m_y, &px, &py)) display->SetPixel(px, py, 0xEF40);
    display->SetRenderTarget(nullptr);
}

void OpenGalaxyMap(PlayerShip& ship) {
    // Starts the map out of sight above the screen with a downward speed; neither this method nor
    // DrawGalaxyMap moves m_mapY.
    ship.m_mapY = -250.0f;
    ship.m_mapOpen = 1;
    ship.m_mapSpeed = 400.0f;
    g_paused = 1;
    g_speaker.playSound(g_dziinSounds[2], hssSpeaker::kUnityGain);
    g_speaker.playSound(g_dziinSounds[2], hssSpeaker::kUnityGain);
}

void CloseGalaxyMap(PlayerShip& ship) {
    ship.m_mapOpen = 0;
    // m_mapY is kept, so the map slides up from where it stands, while the pause ends at once.
    ship.m_mapSpeed = -400.0f;
    g_paused = 0;
}

int32_t GalaxyMapScale() {
    // A world narrower than the map (only a damaged save makes one) is shown at full scale.
    return g_worldWidth / 200 > 0 ? g_worldWidth / 200 : 1;
}

// The map area is 200 px wide: a world 10000 wide gives 50 units a pixel, and x = 5000 lands at
// 100 + 21 = 121.
int32_t GalaxyMapX(float worldX) {
    return SaturatingTrunc(worldX / static_cast<float>(GalaxyMapScale()) + 21.0f);
}

// Uses the width's scale for the height too, which keeps the world's proportions. The 9 matches
// the top of the clip rectangle in DrawGalaxyMap, as the 21 in GalaxyMapX matches its left side.
int32_t GalaxyMapY(float worldY, int32_t mapTop) {
    return SaturatingTrunc(worldY / static_cast<float>(GalaxyMapScale()) + static_cast<float>(mapTop) + 9.0f);
}

void DrawGalaxyMap(const PlayerShip& ship, Rasterizer* display) {
    // A closed map slides on upward for ever and is drawn no more once it is out of sight.
    if (!display || !(ship.m_mapY + 200.0f >= 0.0f)) return;
    const int32_t b = SaturatingTrunc(ship.m_mapY);
    display->Blit(12, b, g_starMapImage);
    display->SetClipRect(Rect{21, b + 9, 220, b + 208});
    const auto mark = [&](float x, float y, int32_t icon) {
        DrawCentered(GalaxyMapX(x), GalaxyMapY(y, b), display, g_mapIconImages[icon]);
    };
    for (const Teleporter& t : g_teleporters)
        if (t.m_active) mark(t.m_x, t.m_y, kMapIconTeleporter);
    for (const ShopStation& s : g_shopStations)
        if (s.m_active) mark(s.m_x, s.m_y, kMapIconShop);
    for (const Planet& p : g_planets)
        if (p.m_active)
            mark(static_cast<float>(p.m_x), static_cast<float>(p.m_y),
                 p.m_kovraned ? kMapIconKovraned : kMapIconPlanet);
    // Marked last, so that the ship's icon lies over the others.
    mark(ship.m_x, ship.m_y, kMapIconShip);
    display->SetClipRect(Rect{0, 0, kScreenWidth, kScreenHeight});
}

// Each edge is a strip of tiles repeated every 300 px and blended additively. Near a corner a
// strip is clipped so that it does not run on past the edge it meets.
void DrawWorldBorder(const PlayerShip&, Rasterizer* display) {
    if (!display) return;
    const float cx = g_cameraX;
    const float cy = g_cameraY;
    const float W = static_cast<float>(g_worldWidth);
    const float H = static_cast<float>(g_worldHeight);
    // Tiles 4 and 5 serve the upright edges, 6 and 7 the level ones. f and g swap between 0 and 1
    // with every frame, which makes the lightning flicker.
    const int32_t f = g_frameCounter & 1;
    const int32_t g = 1 - f;
    const Rect screen{0, 0, kScreenWidth, kScreenHeight};
    Surface* const* tiles = g_lightningImages;

    // Left edge.
    {
        const int32_t x = SaturatingTrunc(120.0f - cx - 33.0f);
        const int32_t y = BorderPhase(-cy);
        // With cy at 0 the clip starts at row 141, a little below the top strip's first row at
        // 127, so the left strip ends inside the corner.
        if (cy <= 320.0f)
            BlitClipped(display, x, y, tiles[4 + f],
                        Rect{0, SaturatingTrunc(160.0f - cy - 19.0f), kScreenWidth, kScreenHeight});
        else
            display->BlitAdditive(x, y, tiles[4 + f]);
        display->BlitAdditive(x, y + kBorderPeriod, tiles[4 + g]);
    }
    // Top edge.
    {
        const int32_t x = BorderPhase(-cx);
        const int32_t y = SaturatingTrunc(160.0f - cy - 33.0f);
        if (cx <= 240.0f)
            BlitClipped(display, x, y, tiles[6 + f],
                        Rect{SaturatingTrunc(120.0f - cx - 15.0f), 0, kScreenWidth, kScreenHeight});
        else
            display->BlitAdditive(x, y, tiles[6 + f]);
        display->BlitAdditive(x + kBorderPeriod, y, tiles[6 + g]);
    }
    // Right edge.
    {
        const int32_t x = SaturatingTrunc(W - cx);
        // The phase is counted from the bottom end of the world, so the second tile goes above the
        // first: H - cy = 1000 gives y = 100 and -200.
        const int32_t y = BorderPhase(H - cy);
        if (cy >= W - 320.0f)
            BlitClipped(display, x, y, tiles[4 + f],
                        Rect{0, 0, kScreenWidth, SaturatingTrunc(H - cy + 21.0f)});
        else
            display->BlitAdditive(x, y, tiles[4 + f]);
        display->BlitAdditive(x, y - kBorderPeriod, tiles[4 + f]);
    }
    // Bottom edge.
    {
        const int32_t y = SaturatingTrunc(H - cy + 3.0f);
        const Surface* tile = tiles[6 + f];
        // The right corner is tested first, so it wins in a world narrow enough to meet both
        // tests. Near the left corner the phase is counted from 120 - cx instead of W - cx; in
        // between, two unclipped tiles span the whole width.
        if (cx > W - 240.0f) {
            const int32_t x = BorderPhase(W - cx);
            BlitClipped(display, x, y, tile, Rect{0, 0, SaturatingTrunc(W - cx + 18.0f), kScreenHeight});
            display->BlitAdditive(x - kBorderPeriod, y, tile);
        } else if (cx < 239.0f) {
            const int32_t x = BorderPhase(120.0f - cx);
            display->BlitAdditive(x - kBorderPeriod, y, tile);
            display->BlitAdditive(x, y, tile);
        } else {
            const int32_t x = BorderPhase(W - cx);
            display->BlitAdditive(x, y, tile);
            display->BlitAdditive(x - kBorderPeriod, y, tile);
        }
    }
    display->SetClipRect(screen);
}
