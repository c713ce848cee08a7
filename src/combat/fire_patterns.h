// The space fire patterns: one trigger pull of an enemy ship or worm, an alien base turret or
// the player ship turned into shots. Each checks the reload, plays the fire sound, shows the
// muzzle flash and spawns the shots of the weapon's pattern.
#pragma once

#include <cstdint>

struct AlienBase;
struct PlayerShip;
struct SpaceObject;

// Fire point and target point in whole world pixels. False when the object may not fire
// (passive, or still reloading).
bool FireEnemyWeapon(SpaceObject& object, int32_t x, int32_t y, int32_t tx, int32_t ty);
void FireAlienBaseWeapon(AlienBase& base, int32_t x, int32_t y, int32_t tx, int32_t ty);
// Fires the ship's active slot; dt feeds the charge of a charge weapon.
void FireShipWeapon(PlayerShip& ship, int32_t x, int32_t y, int32_t tx, int32_t ty, float dt);
