// The weapon record and the game-parameter record with its weapon catalogue.
//
// A Weapon holds both what a weapon is (shot type, reload, sounds, pictures) and how its owner is
// using it (rounds left, reload timer, charge). The catalogue of 100 templates lives in the
// game-parameter record; every owner copies a template by value and works on its copy. Both
// records are also stored in the saved game, byte for byte at fixed offsets, through the writers
// and readers below.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/audio/hss_audio.h"

constexpr size_t kWeaponRecordSize = 256;
constexpr size_t kWeaponSetRecordSize = 26012;
constexpr int32_t kWeaponCount = 100;
constexpr int32_t kKillTimeCount = 20;
constexpr int32_t kWeaponSoundCount = 100;
constexpr int32_t kWeaponDisplayNameCount = 23;
constexpr int32_t kWeaponDisplayNameLength = 80;

// Kills closer together than the gap form a chain; the chain is judged once the pause has passed
// since the newest kill.
constexpr uint32_t kKillStreakPause = 1500;
constexpr uint32_t kKillChainGap = 1200;

// Catalogue entries, by who takes them.
using WeaponIndex = int32_t;

struct Weapon {
    uint8_t m_available = 0;        // the owner has collected ammunition for this slot
    int32_t m_shotType = 0;         // a BulletType, a battle special or a space fire pattern
    float m_ammo = 0.0f;            // rounds at the start, then rounds left
    float m_bulletLife = 0.0f;      // seconds of flight of its shots
    float m_reloadTime = 0.0f;      // seconds between shots
    float m_reloadTimer = 0.0f;     // seconds until the next shot may leave
    float m_bulletGravity = 0.0f;   // px/s^2 pulling its shots down
    uint8_t m_alternatePair = 0;    // spread +, - from shot to shot
    uint8_t m_alternateTriple = 0;  // spread +, -, 0
    float m_chargeTime = 0.0f;      // 0: fires on every reload
    float m_charge = 0.0f;
    float m_switchDelay = 0.0f;
    float m_switchDelayGate = 0.0f;
    uint8_t m_launcher = 0;
    int32_t m_ammoPerPickup = 0;
    int32_t m_ammoDivisor = 0;  // the HUD shows rounds / this (0: as they are)
    int32_t m_muzzleFrames = 0;
    hssSound m_sound;            // carried with the record, never loaded or played
    int32_t m_flashKind = 0;     // muzzle flash kind 0-3; anything else shows none
    int32_t m_displayIndex = 0;  // row of the name, icon and barrel pictures
    int32_t m_soundIndex = 0;    // into g_weaponSounds
    int32_t m_muzzleDivisor = 0;
    float m_spread = 0.0f;
    float m_flashSpread = 0.0f;
    uint8_t m_steered = 0;  // a launcher's missiles steer to the aim point
    int32_t m_bulletSprite = 0;
    int32_t m_aimHeight = 0;
    int32_t m_target = 0;         // target argument of single plasma pattern shots
    int32_t m_patternSprite = 0;  // rocket picture of the aimed-rocket patterns
    int32_t m_altSoundIndex = 0;  // played instead of m_soundIndex in space when not 0
};

// The game-parameter record: the tuning values of the parameter files, the weapon catalogue and
// the ring of recent kill times.
struct WeaponSet {
    int32_t m_ownerIndex = 0;
    uint8_t m_isPlayerSet = 0;

    int32_t m_chopper1Health = 0;
    float m_chopper1Speed = 0.0f;
    int32_t m_chopper1Score = 0;
    int32_t m_chopper2Health = 0;
    float m_chopper2Speed = 0.0f;
    int32_t m_chopper2Score = 0;
    int32_t m_chopper3Health = 0;
    float m_chopper3Speed = 0.0f;
    int32_t m_chopper3Score = 0;
    int32_t m_chopper4Health = 0;
    float m_chopper4Speed = 0.0f;
    int32_t m_chopper4Score = 0;
    int32_t m_chopper5Health = 0;
    float m_chopper5Speed = 0.0f;
    int32_t m_chopper5Score = 0;
    int32_t m_chopper6Health = 0;
    float m_chopper6Speed = 0.0f;
    int32_t m_chopper6Score = 0;
    int32_t m_chopper7Health = 0;
    float m_chopper7Speed = 0.0f;
    int32_t m_chopper7Score = 0;
    int32_t m_chopper8Health = 0;
    float m_chopper8Speed = 0.0f;
    int32_t m_chopper8Score = 0;
    int32_t m_infantryHealth = 0;
    int32_t m_infantryScore = 0;
    int32_t m_attackerHealth = 0;
    int32_t m_attackerScore = 0;
    int32_t m_attackerAction = 0;
    int32_t m_attackerDamage = 0;
    int32_t m_bulletBaseSpeed = 0;
    int32_t m_bulletStandartDamage = 0;
    int32_t m_bombSplashDamage = 0;
    int32_t m_bombSplashRange = 0;
    int32_t m_bombDamage = 0;
    int32_t m_grenadeDamage = 0;
    int32_t m_grenadeSplashDamage = 0;
    int32_t m_grenadeSplashRange = 0;
    int32_t m_nukeSplashDamage = 0;
    int32_t m_nukeSplashRange = 0;
    int32_t m_nukeDamage = 0;
    int32_t m_aimingRocketDamage = 0;
    int32_t m_aimingRocketSplashDamage = 0;
    int32_t m_aimingRocketSplashRange = 0;
    int32_t m_simpleRocketDamage = 0;
    int32_t m_simpleRocketSplashDamage = 0;
    int32_t m_simpleRocketSplashRange = 0;
    int32_t m_miniRocketAimingDamage = 0;
    int32_t m_miniRocketAimingSplashDamage = 0;
    int32_t m_miniRocketAimingSplashRange = 0;
    int32_t m_miniRocketSimpleDamage = 0;
    int32_t m_miniRocketSimpleSplashDamage = 0;
    int32_t m_miniRocketSimpleSplashRange = 0;
    int32_t m_plasmaDamage = 0;
    int32_t m_plasmaSplashDamage = 0;
    int32_t m_plasmaSplashRange = 0;
    int32_t m_plasmaMiniDamage = 0;
    int32_t m_plasmaMiniSplashDamage = 0;
    int32_t m_plasmaMiniSplashRange = 0;
    int32_t m_fireShowerDamage = 0;
    int32_t m_fireShowerSplashDamage = 0;
    int32_t m_fireShowerSplashRange = 0;
    int32_t m_gaussDamage = 0;
    int32_t m_ionSphereDamage = 0;
    int32_t m_ionSphereSplashDamage = 0;
    int32_t m_ionSphereSplashRange = 0;
    int32_t m_sinusSphereDamage = 0;
    int32_t m_sinusSphereSplashDamage = 0;
    int32_t m_sinusSphereSplashRange = 0;
    int32_t m_guidedPlasmaDamage = 0;
    int32_t m_guidedPlasmaSplashDamage = 0;
    int32_t m_guidedPlasmaSplashRange = 0;
    int32_t m_splitPlasmaDamage = 0;
    int32_t m_splitPlasmaSplashDamage = 0;
    int32_t m_splitPlasmaSplashRange = 0;
    int32_t m_chopperParatroopersTotal = 0;
    float m_chopperHealthReplSpeed = 0.0f;

    int32_t m_attackerWeapon = 0;
    Weapon m_weapons[kWeaponCount];
    int32_t m_killTimes[kKillTimeCount] = {};  // millisecond clock of recent kills, [0] newest, 0 empty

    // The ground attacker's fire step calls this; that attack fires no shot.
    void Fire(int32_t x, int32_t y, int32_t extra) const;
};

// [0] is the set in play; [1] receives the parameter files too and is saved with it.
extern WeaponSet g_weaponSets[2];
extern const char16_t g_weaponDisplayNames[kWeaponDisplayNameCount][kWeaponDisplayNameLength];

// The fire sound of an index in g_weaponSounds (shell/sounds.h), or nullptr when the index names none
// (indices come from records that a saved game may have carried).
hssSound* WeaponSound(int32_t soundIndex);
// The display name of a weapon row, or an empty text for a row that has none.
const char16_t* WeaponDisplayName(int32_t displayIndex);

// Start-up: fills the catalogue of set 0 and loads the fire sounds.
void InitGame();
void InitWeapon(WeaponSet& set, int32_t ownerIndex);
void DefineWeapons(WeaponSet& set);

// Per frame in the planet battle and the ending.
void UpdateWeaponTimers(WeaponSet& set, float dt);
void RecordKill(WeaponSet& set);
void CheckKillStreak(WeaponSet& set);
// The ring only means something within one run of the clock: cleared at level start and after a
// saved game is read.
void ClearKillTimes(WeaponSet& set);

// Saved-game records. The sound bytes, the dispatch word and every reserved byte are written as
// zeros; the readers keep the live sound objects. Reading a set also clears its kill ring. The
// readers hold every stored float within +-kRecordFloatLimit (a NaN reads as 0).
void WriteWeaponRecord(const Weapon& weapon, uint8_t* out);
void ReadWeaponRecord(Weapon& weapon, const uint8_t* in);
void WriteWeaponSetRecord(const WeaponSet& set, uint8_t* out);
void ReadWeaponSetRecord(WeaponSet& set, const uint8_t* in);
