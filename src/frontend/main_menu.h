// The menu plane's main screens (main menu, NEW GAME, ENTER YOUR NAME) and the campaign choices
// made on them.
#pragma once

#include <cstdint>

#include "platform/rasterizer.h"

// 0 small, 1 medium, 2 large.
extern int32_t g_galaxySize;
// 0 easy, 1 normal, 2 hard.
extern int32_t g_difficulty;
// The pilot portrait 0-7.
extern int32_t g_playerPortrait;

// The menu click every accepted tap of the menu plane plays.
void PlayMenuClick();

// NEW GAME's rating in percent: 50 for a small easy galaxy to 250 for a large hard one.
int32_t OverallRating();

// Drawn by the menu frame at the camera offset (ox, oy); the taps test fixed screen rectangles.
void DrawMainMenu(int32_t ox, int32_t oy, Rasterizer* display);
void MainMenuTap(int32_t x, int32_t y);
void DrawNewGameScreen(int32_t ox, int32_t oy, Rasterizer* display);
void NewGameTap(int32_t x, int32_t y);
void DrawNameEntryScreen(int32_t ox, int32_t oy, Rasterizer* display);
void NameEntryTap(int32_t x, int32_t y);
