// The effect pool and its presets: explosions, flashes, smoke, sparks and the visible part of
// plasma shots, as short sprite animations.
#pragma once

#include <cstdint>

constexpr int32_t kEffectDrawPlain = 65300;
constexpr int32_t kEffectDrawMasked = 61234;

// Every effect inactive.
void ClearEffects();

// frames: up to 15 frame numbers ended by -1.
void SpawnEffect(int32_t x, int32_t y, float vx, float vy, int32_t imageSet, float gravity,
                 const int32_t* frames, float frameTime, int32_t drawMode);

// Presets.
void SpawnFlash(int32_t x, int32_t y, int32_t kind);
void SpawnRocketExplosion(int32_t x, int32_t y);
void SpawnImpactExplosion(int32_t x, int32_t y, float vx);
void SpawnRocketSmoke(int32_t bulletType, int32_t x, int32_t y);
void SpawnFireSpark(int32_t x, int32_t y, float vx, float vy);
void SpawnBloodDrop(int32_t kind, int32_t x, int32_t y);
void SpawnPulsonExplosion(int32_t x, int32_t y);
