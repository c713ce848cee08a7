// The space HUD with the radar, the calendar, the galaxy map and the barrier at the world's edge.
#pragma once

#include <cstdint>

#include "platform/rasterizer.h"

struct PlayerShip;

// The calendar (not leap years); the names stand as the game has always shown them.
extern const int32_t kMonthLengths[12];
extern const char* const kMonthNames[12];

// Full widths of the hull and reload bars.
constexpr int32_t kSpaceHullBarLength = 51;
constexpr int32_t kSpaceReloadBarLength = 48;

// Draws the HUD at the screen-shake offset and advances the calendar by dt (one day per 4 s).
void DrawSpaceHud(int32_t shakeX, int32_t shakeY, float dt);
// The steps of the HUD that change state, one frame each.
void AdvanceCalendar(float dt);
void UpdateShownMoney();
void UpdateShownHull(int32_t hull);
// "2351, May 8".
void FormatCalendarDate(char16_t* out, int32_t units);
// Bar widths 0-51 and 0-48; a ship too weak for the hull bar's steps and a weapon without a
// reload time show full bars.
int32_t HullBarWidth(int32_t maxHull, float shownHull);
int32_t ReloadBarWidth(float reloadTime, float reloadTimer);

// Redraws the ship's radar surface; the area (x, y, width, height) of it shows about 2500 px.
void DrawRadar(const PlayerShip& ship, int32_t x, int32_t y, int32_t width, int32_t height,
               Rasterizer* display);
// A white centre with four coloured neighbours; the planet mark also colours the diagonals.
void DrawRadarMark(Rasterizer* display, int32_t x, int32_t y, uint16_t colour);
void DrawRadarPlanetMark(Rasterizer* display, int32_t x, int32_t y, uint16_t colour, uint16_t diagonalColour);

// The map panel slides in and pauses the game; any tap closes it again.
void OpenGalaxyMap(PlayerShip& ship);
void CloseGalaxyMap(PlayerShip& ship);
void DrawGalaxyMap(const PlayerShip& ship, Rasterizer* display);
// The screen point of a world point on the map whose top edge is at mapTop: the world fills a
// 200 x 200 square from (21, mapTop + 9).
int32_t GalaxyMapX(float worldX);
int32_t GalaxyMapY(float worldY, int32_t mapTop);
void DrawWorldBorder(const PlayerShip& ship, Rasterizer* display);
