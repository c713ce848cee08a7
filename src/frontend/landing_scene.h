// The landing cut-scene between space flight and the planet battle: the ship drops the capsule,
// it falls through the atmosphere and opens above the ground.
#pragma once

#include "platform/rasterizer.h"

void LoadBotLandImages();
// Resets the film to its start and plays its music.
void StartAnimationBotLand();
// One frame of the film; at its end it requests the planet battle.
void UpdateAnimationBotLand(Rasterizer* display, float dt);
void DeleteBotLandImages();
