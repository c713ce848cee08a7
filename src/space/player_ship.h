// The player's spaceship: flight toward the stylus, weapons, hull, death and return, and the
// slide state of the galaxy-map and game-menu panels.
#pragma once

#include <cstddef>
#include <cstdint>

#include "combat/weapons.h"
#include "platform/rasterizer.h"
#include "platform/surface.h"

constexpr size_t kPlayerShipRecordSize = 740;
constexpr int32_t kShipBankFrames = 7;
constexpr int32_t kShipLevelFrame = 4;

struct PlayerShip {
    PlayerShip();

    int32_t m_active = 0;       // the ship is alive
    float m_stateTimer = 0.0f;  // seconds alive; the respawn countdown from -5 while destroyed
    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_vx = 0.0f;
    float m_vy = 0.0f;
    float m_heading = 0.0f;   // radians; direction on screen (cos, -sin)
    int32_t m_bankFrame = 0;  // picture 0-6 of g_shipImages
    int32_t m_bulletOwner = 0;
    int32_t m_maxHull = 0;
    int32_t m_hull = 0;  // below 0 the ship is destroyed
    int32_t m_radiusSq = 0;
    int32_t m_radius = 0;
    int32_t m_steerX = 0;  // world point the ship steers to
    int32_t m_steerY = 0;
    // The flight update keeps a copy of the steering target and counts a timer down; nothing
    // reads them, but they belong to the stored record.
    int32_t m_steerCopyX = 0;
    int32_t m_steerCopyY = 0;
    float m_spareTimer = 0.0f;
    int32_t m_activeSlot = 0;  // 0 primary, 1 secondary
    Weapon m_weapons[2];
    int32_t m_weaponCount = 0;
    int32_t m_thrust = 0;  // engine thrust; also the speed limit on each axis
    int32_t m_turnRate = 0;
    int32_t m_armourKind = 0;
    int32_t m_engineKind = 0;
    uint8_t m_hasSecondWeapon = 0;
    uint8_t m_arrivalRing = 0;  // the next activation shows the arrival ring
    uint8_t m_relocated = 1;    // latch of the respawn move
    float m_mapY = -500.0f;     // both panels lie off the screen until the ship is activated
    uint8_t m_mapOpen = 0;
    float m_mapSpeed = 0.0f;
    float m_menuX = -500.0f;
    uint8_t m_menuOpen = 0;
    float m_menuSpeed = 0.0f;
    // The ship's radar picture, made once and kept for the whole run; a saved record never
    // brings one.
    Surface* m_radar = nullptr;
};

extern PlayerShip g_playerShip;

void InitPlayerShip(PlayerShip& ship, int32_t x, int32_t y, int32_t radius);
void AppendShipWeapon(PlayerShip& ship, const Weapon& weapon);
// Easy mode and the easiest difficulty each double the hull of the fitted armour.
void ApplyEasyHullFactors(PlayerShip& ship);
// The whole per-frame update; the last step of the space frame.
void UpdatePlayerShip(PlayerShip& ship, float dt);
void FlyPlayerShip(PlayerShip& ship, float dt);
// A screen point; 999999 keeps that coordinate. Ignored while the game is paused.
void SetShipSteerTarget(PlayerShip& ship, int32_t screenX, int32_t screenY);
void DamagePlayerShip(PlayerShip& ship, int32_t damage);
void CollidePlayerShip(PlayerShip& ship);
void FirePlayerShip(PlayerShip& ship);
void DestroyPlayerShip(PlayerShip& ship);
void DrawPlayerShip(const PlayerShip& ship, Rasterizer* display, int32_t shakeX, int32_t shakeY);

// Saved-game record. The radar is never written or taken over; a read ship has its indices held
// in range, and one with a position or speed that is not a number returns to Earth at rest.
void WritePlayerShipRecord(const PlayerShip& ship, uint8_t* out);
void ReadPlayerShipRecord(PlayerShip& ship, const uint8_t* in);
