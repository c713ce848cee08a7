// The FlyBot: the small flying robot that the FLYBOT capsule sends up from the landing bot for
// the time of its power-up. It flies to the stylus, turns its nose along its flight and fires
// its own weapon along its heading while fire is held.
#pragma once

#include <cstdint>

#include "combat/weapons.h"
#include "platform/rasterizer.h"

class FlyBot {
  public:
    virtual ~FlyBot() = default;

    // Starts it at (x, y), climbing, with its own copy of catalogue weapon 3.
    void Spawn(int32_t x, int32_t y, int32_t radius);
    void SetWeapon(const Weapon& weapon);
    // The point it flies to, in screen pixels; 999999 keeps that coordinate.
    void SetTarget(int32_t x, int32_t y);
    void Update(float dt);
    // Velocity toward the target, heading along it, exhaust puffs.
    void Steer(float dt);
    void Shoot();
    void Fire(int32_t x, int32_t y, int32_t targetX, int32_t targetY);
    void Draw(Rasterizer* display);
    // Ends it in an explosion and switches its power-up off (the seconds left stay).
    void End();

    int32_t m_active = 0;
    float m_x = 0.0f;  // world x, screen y (the battle camera does not move vertically)
    float m_y = 0.0f;
    float m_vx = 0.0f;
    float m_vy = 0.0f;
    float m_heading = 0.0f;  // direction (cos h, -sin h) on screen
    int32_t m_bulletOwner = 0;
    int32_t m_radiusSq = 0;
    int32_t m_radius = 0;
    int32_t m_targetX = 0;  // world x, screen y
    int32_t m_targetY = 0;
    Weapon m_weapon;
};

extern FlyBot g_flyBot;
