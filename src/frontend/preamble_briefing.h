// The two story films around the start of the game: the preamble (the first mode, ending in the
// main menu) and the briefing of a new game (ending in space flight).
#pragma once

#include "platform/rasterizer.h"

void LoadPreambleImages();
// Plays the preamble's music from the first page.
void StartPreamble();
void UpdatePreamble(Rasterizer* display, float dt);
// Frees the preamble's pictures and track once they are loaded.
void DeletePreamble();

void LoadBriefing();
void ResetBriefing();
void UpdateBriefing(Rasterizer* display, float dt);
// Frees the briefing and centres the camera on Earth for the first flight.
void DeleteBriefing();
