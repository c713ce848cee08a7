// The effect pool and its presets: explosions, flashes, smoke, sparks, muzzle flashes and the
// visible part of plasma shots as short sprite animations, and coloured pixel particles, all in
// one fixed pool drawn in two layers (0 additive, or plain or masked by draw mode; 1 subtractive).
#pragma once

#include <cstdint>

#include "platform/rasterizer.h"

constexpr int32_t kEffectCount = 256;
constexpr int32_t kEffectFrameListLength = 15;

// Draw modes. Any other value v draws additively (OR at low graphics quality) in layer 0 until
// the frame index reaches v, then the effect moves to layer 1 and darkens what lies below it.
constexpr int32_t kEffectDrawPlain = 65300;
constexpr int32_t kEffectDrawMasked = 61234;
// The mode of the presets whose effects never reach layer 1.
constexpr int32_t kEffectDrawAdditive = 1000;

struct Effect {
    uint8_t m_active = 0;
    float m_x = 0.0f;  // world position of the sprite's centre
    float m_y = 0.0f;
    float m_vx = 0.0f;
    float m_vy = 0.0f;
    float m_gravity = 0.0f;                         // px/s^2 added to m_vy
    int32_t m_imageSet = 0;                         // row of g_effectFrames
    int32_t m_frames[kEffectFrameListLength] = {};  // frame numbers within the row, ended by -1
    int32_t m_frameIndex = 0;
    float m_frameTimer = 0.0f;  // seconds left of the current frame
    float m_frameTime = 0.0f;
    uint8_t m_isParticle = 0;
    int32_t m_red = 0;  // particle colour, 0-255 per channel
    int32_t m_green = 0;
    int32_t m_blue = 0;
    float m_life = 0.0f;  // particle seconds left (counted down for sprites too)
    int32_t m_drawMode = 0;
    uint8_t m_layer = 0;
};

extern Effect g_effects[kEffectCount];

// A sprite animation in the first free slot of 0-254 (slot 255 takes only particles). x, y are
// whole world pixels; frames holds up to 15 frame numbers ended by -1. Dropped when the pool is
// full or the point lies more than 480 px right of or 640 px below the camera.
void SpawnEffect(int32_t x, int32_t y, float vx, float vy, int32_t imageSet, float gravity,
                 const int32_t* frames, float frameTime, int32_t drawMode);
// A coloured pixel that fades for life seconds; any free slot; dropped more than 480 px right of
// the camera.
void SpawnParticle(int32_t x, int32_t y, float vx, float vy, float gravity, int32_t red, int32_t green,
                   int32_t blue, float frameTime, float life);
void UpdateEffects(float dt);
// The effects of one layer (0 or 1), in slot order.
void DrawEffects(Rasterizer* display, int32_t layer);
void ClearEffects();
// Whoever writes g_effects other than through the calls above (a bench restoring a pool) tells
// the pool here, so its search for a free slot starts over.
void EffectSlotsChanged();

// Presets. Positions are whole world pixels, speeds px/s.
void SpawnFirePuff(int32_t x, int32_t y, float vx, int32_t gravity);
void SpawnFireSpark(int32_t x, int32_t y, float vx, float vy);
void SpawnExplosion(int32_t x, int32_t y, float vx);
void SpawnImpactExplosion(int32_t x, int32_t y, float vx);
void SpawnBigExplosion(int32_t x, int32_t y, float vx);
// Race 0-4; any other race: nothing.
void SpawnRaceDeathEffect(int32_t race, int32_t x, int32_t y);
void SpawnRaceExplosion(int32_t race, int32_t x, int32_t y);
void SpawnRocketExplosion(int32_t x, int32_t y);
// Kinds 0 and 1 yellow, 2 and 3 blue; any other kind (weapons without a muzzle flash): nothing.
void SpawnFlash(int32_t x, int32_t y, int32_t kind);
void SpawnRocketSmoke(int32_t bulletType, int32_t x, int32_t y);
// Only kind 0 leaves a drop.
void SpawnBloodDrop(int32_t kind, int32_t x, int32_t y);
void SpawnSpaceExplosion(int32_t x, int32_t y);
void SpawnPulsonExplosion(int32_t x, int32_t y);
