// Weapon records of the saved game (the player ship's slots, and every weapon a weapon set
// holds): read into the ship, an enemy ship and an alien base, each of which fires it.
#include "combat/bullet_flight.h"
#include "combat/fire_patterns.h"
#include "fuzz_support.h"
#include "record_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> record = fuzz::RecordBytes(data, size, kWeaponRecordSize);
    fuzz::ScratchDisplay();
    ResetCombatState(kModeSpace);
    g_weaponSets[0].m_bulletBaseSpeed = 300;

    PlayerShip& ship = g_playerShip;
    ship.m_bulletOwner = kOwnerPlayer;
    ship.m_activeSlot = 0;
    ReadWeaponRecord(ship.m_weapons[0], record.data());
    FireShipWeapon(ship, 1000, 1000, 1200, 900, 0.033f);
    ship.m_weapons[0].m_reloadTimer = 0.0f;
    FireShipWeapon(ship, 1000, 1000, 800, 1100, 0.5f);

    SpaceObject& enemy = g_spaceObjects[0];
    enemy.m_active = 1;
    enemy.m_kind = kSpaceObjectEnemyShip;
    enemy.m_bulletOwner = kOwnerEnemy;
    enemy.m_muzzleDistance = 16;
    ReadWeaponRecord(enemy.m_weapon, record.data());
    enemy.m_weapon.m_reloadTimer = 0.0f;
    FireEnemyWeapon(enemy, 1000, 1000, 1100, 1000);

    AlienBase& base = g_alienBases[0];
    base.m_active = 1;
    base.m_bulletOwner = kOwnerEnemy;
    base.m_muzzleDistance = 15;
    ReadWeaponRecord(base.m_weapon, record.data());
    base.m_weapon.m_reloadTimer = 0.0f;
    FireAlienBaseWeapon(base, 1000, 1000, 900, 900);

    UpdateBullets(0.033f);
    ResetCombatState(kModePreamble);
    return 0;
}
