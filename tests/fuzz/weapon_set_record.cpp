// The game-parameter record of the saved game (tuning values and the weapon catalogue): read as
// the set in play, after which the ship fires a few of its catalogue weapons and the shots fly.
#include "combat/bullet_flight.h"
#include "combat/bullet_hits.h"
#include "combat/fire_patterns.h"
#include "fuzz_support.h"
#include "record_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> record = fuzz::RecordBytes(data, size, kWeaponSetRecordSize);
    fuzz::ScratchDisplay();
    ResetCombatState(kModeSpace);
    ReadWeaponSetRecord(g_weaponSets[0], record.data());

    PlayerShip& ship = g_playerShip;
    ship.m_bulletOwner = kOwnerPlayer;
    ship.m_activeSlot = 1;
    for (WeaponIndex weapon : {44, 45, 46, 48, 49, 50, 51, 52, 53, 55}) {
        ship.m_weapons[1] = g_weaponSets[0].m_weapons[weapon];
        ship.m_weapons[1].m_reloadTimer = 0.0f;
        FireShipWeapon(ship, 1000, 1000, 1200, 900, 0.033f);
    }
    // No space object stands in the line of fire yet: their health arithmetic is being rebuilt to
    // saturate; put one at (1050, 1000) once it does.
    for (int frame = 0; frame < 3; ++frame) {
        UpdateWeaponTimers(g_weaponSets[0], 0.033f);
        UpdateBullets(0.033f);
        CollideBulletsInSpace(0.033f);
    }
    ResetCombatState(kModePreamble);
    return 0;
}
