// Ground units: foot soldiers, paratroopers, bombs and attack vehicles in one pool.
#pragma once

#include <cstdint>

#include "combat/bullet_hits.h"
#include "platform/rasterizer.h"

constexpr int32_t kActiveObjectCount = 512;
constexpr int32_t kActiveObjectOutlineVertices = 15;

enum ActiveObjectType : int32_t {
    Infantry = 0,
    Paratrooper = 1,
    Bomb = 3,
    AttackerStand = 4,
    Attacker = 6,
};

struct ActiveObject {
    int32_t m_active = 0;
    float m_x = 0.0f;  // bottom centre
    float m_y = 0.0f;
    float m_vx = 0.0f;
    float m_vy = 0.0f;
    uint8_t m_hittable = 0;
    uint8_t m_immune = 0;
    int32_t m_maxHealth = 0;
    int32_t m_health = 0;
    Point m_outline[kActiveObjectOutlineVertices] = {};  // relative to the bottom centre
    int32_t m_outlineCount = 0;
    Point m_chuteOutline[kActiveObjectOutlineVertices] = {};
    int32_t m_chuteOutlineCount = 0;
    int32_t m_chuteHit = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_type = Infantry;
    // The point the gun's rays aim at, from the bottom centre.
    int32_t m_aimOffsetX = 0;
    int32_t m_aimOffsetY = 0;
};

extern ActiveObject g_activeObjects[kActiveObjectCount];
// Every active unit has an index below this.
extern int32_t g_activeObjectCount;
// A paratrooper falls at this speed while its parachute is open.
extern float g_chuteDescentSpeed;

// Takes the first free slot among the first 511 for a unit of the race; -1 when all are in use.
int32_t SpawnActiveObject(int32_t x, int32_t y, int32_t race, ActiveObjectType type);
// Ends the unit; a kill that is not silent counts for the player.
void KillActiveObject(ActiveObject& unit, bool silent);
// Every slot inactive and the count back to 0.
void ClearActiveObjects();

// Moves every unit and lets it act; nothing with dt 0.
void UpdateActiveObjects(float dt);
void DrawActiveObjects(Rasterizer* display);
