// Moving the shots once per frame: gravity, life, animation, expiry, the ground line, trails,
// spinning and bouncing shots and the guidance of homing rockets.
#pragma once

#include <cstdint>

// A burnt-out rocket falls under this pull, px/s^2.
constexpr float kBurntOutGravity = 130.0f;

// With dt 0 nothing moves and nothing ends.
void UpdateBullets(float dt);
// The target id a homing shot launched without one takes: the nearest chopper in battle, the
// nearest space object or base in space, kTargetNotFound when there is none, kTargetNone in any
// other mode.
int32_t FindNearestTarget(int32_t x, int32_t y);
