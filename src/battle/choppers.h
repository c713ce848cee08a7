// The alien attack craft of the planet battle: up to 15 fly over the landscape, turn, drop
// paratroopers and bombs, use their race's ability and have to be shot down; every kill raises
// the battle progress.
#pragma once

#include <cstdint>

#include "combat/bullet_hits.h"
#include "combat/weapons.h"
#include "platform/rasterizer.h"

constexpr int32_t kChopperCount = 15;
constexpr int32_t kChopperPoseCount = 9;
constexpr int32_t kChopperOutlineVertices = 15;

enum ChopperState : int32_t {
    kChopperFlying = 0,
    kChopperTurnStart = 3,
    kChopperTurnMiddle = 4,
    kChopperTurnEnd = 5,
    kChopperDying = 10,
};

enum ChopperPose : int32_t {
    kPoseRight = 0,
    kPoseLeft = 1,
    kPoseTurn = 4,
    kPoseTurnMiddle = 5,
};

class Chopper {
  public:
    virtual ~Chopper() = default;

    int32_t m_active = 0;
    float m_x = 0.0f;  // world position of the bottom centre
    float m_y = 0.0f;
    float m_vx = 0.0f;
    float m_vy = 0.0f;
    // Outline vertices relative to the bottom centre, by vertex and then pose; pose p uses
    // vertices 0 .. m_outlineCount[p], the last repeating the first.
    Point m_outline[kChopperOutlineVertices][kChopperPoseCount] = {};
    int32_t m_pose = 0;
    int32_t m_outlineCount[kChopperPoseCount] = {};
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_destX = 0;  // screen px; m_destY is where the bottom edge goes
    int32_t m_destY = 0;
    int32_t m_offsetX = 0;  // destination minus the screen position
    int32_t m_offsetY = 0;
    int32_t m_maxHealth = 0;
    float m_health = 0.0f;
    int32_t m_state = kChopperFlying;
    int32_t m_direction = -1;  // 1 facing right, -1 facing left
    float m_stateTimer = 0.0f;
    int32_t m_frame = 0;
    float m_frameTimer = 0.0f;
    int32_t m_paratroopers = 0;
    int32_t m_minHeight = 0;
    float m_turnPhase = 0.0f;  // seconds of each third of a turn
    int32_t m_cruiseSpeed = 0;
    int32_t m_maxSpeed = 0;  // per axis
    float m_gainX = 1.0f;    // divisors of the offset into velocity
    float m_gainY = 1.0f;
    uint8_t m_abilityOn = 0;
    float m_abilityDuration = 0.0f;
    float m_abilityTimer = 0.0f;
    float m_abilityCooldown = 0.0f;
    int32_t m_framesPerRow = 1;
    int32_t m_reward = 0;
    int32_t m_abilityRace = 0;
    int32_t m_hitRadius = 0;
    float m_shieldPhase = 0.0f;
    uint8_t m_shielded = 0;  // bullet hits leave the health alone
    int32_t m_race = 0;
    int32_t m_class = 0;
    int32_t m_kindSlot = 0;
    uint8_t m_singleRow = 0;
    char16_t m_className[60] = {};
    char16_t m_alienName[74] = {};
    float m_progressValue = 0.0f;
};

extern Chopper g_choppers[kChopperCount];
// Choppers active this frame (counted by UpdateChoppers) and spawned in this battle.
extern int32_t g_choppersActive;
extern int32_t g_choppersSpawned;

void SpawnChopper(int32_t x, int32_t y, int32_t kindSlot);
void InitChopper(Chopper& chopper, int32_t x, int32_t y, int32_t kindSlot);
// Screen px; 999999 keeps that coordinate.
void SetChopperDestination(Chopper& chopper, int32_t x, int32_t y);
void UpdateChoppers(float dt);
void UpdateChopper(Chopper& chopper, float dt);
void CollideChopperWithFlybot(Chopper& chopper);
// Drops, bombs, abilities and new destinations, once per frame with time moving.
void DirectChoppers();
void DropParatrooper(Chopper& chopper, bool extra, int32_t x, int32_t y);
void UseChopperAbility(Chopper& chopper);
// Silent only frees the slot; otherwise progress, capsule, explosion and score.
void KillChopper(Chopper& chopper, bool silent);
void DrawChopper(Chopper& chopper, Rasterizer* display);
void DrawChoppers(Rasterizer* display);
// Every slot inactive, the spawn count back to 0.
void ClearChoppers();

// The catalogue: the type's size, outlines, health, speeds, frames and reward.
void SetChopperType(Chopper& chopper, int32_t race, int32_t chopperClass);
void SetChopperHull(Chopper& chopper, int32_t race, int32_t chopperClass);
