// The alien attack craft of the planet battle.
#pragma once

#include <cstdint>

#include "combat/bullet_hits.h"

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

struct Chopper {
    int32_t m_active = 0;
    float m_x = 0.0f;  // bottom centre
    float m_y = 0.0f;
    // Outline vertices relative to the bottom centre, by vertex and then pose; pose p uses
    // vertices 0 .. m_outlineCount[p], the last repeating the first.
    Point m_outline[kChopperOutlineVertices][kChopperPoseCount] = {};
    int32_t m_pose = 0;
    int32_t m_outlineCount[kChopperPoseCount] = {};
    int32_t m_width = 0;
    int32_t m_height = 0;
    float m_health = 0.0f;
    int32_t m_state = kChopperFlying;
    uint8_t m_shielded = 0;
};

extern Chopper g_choppers[kChopperCount];

// Every slot inactive.
void ClearChoppers();
