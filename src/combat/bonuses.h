// Bonus capsules and the five timed power-ups they start. Destroyed enemies leave capsules; in
// the planet battle they fall slowly and are collected by touching a gun or by shooting them, in
// space they float still and are collected by flying into them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/rasterizer.h"

constexpr int32_t kBonusCount = 32;
constexpr size_t kBonusRecordSize = 192;
constexpr int32_t kBonusFrameListLength = 15;

enum BonusKind : int32_t {
    kBonusNukeBlast = 0,
    kBonusBulletRing = 1,
    kBonusRocketRing = 2,
    kBonusShield = 3,
    kBonusQuadDamage = 4,
    kBonusFastReload = 5,
    kBonusFlyBot = 6,
    kBonusBotRepair = 7,
    kBonusAddGuns = 8,
    kBonusMoney = 9,
    kBonusShipRepair = 10,
    kBonusBigMoney = 11,
    kBonusAmmo = 50,  // ammunition for the landing bot's weapon slot m_value
};

struct Bonus {
    int32_t m_active = 0;
    float m_age = 0.0f;  // seconds since spawn
    float m_x = 0.0f;    // world position of the picture's centre
    float m_y = 0.0f;
    float m_vx = 0.0f;
    float m_vy = 0.0f;
    int32_t m_frames[kBonusFrameListLength] = {};  // picture frames, ended by -1
    int32_t m_frameIndex = 0;
    float m_frameTimer = 0.0f;
    float m_frameTime = 0.0f;  // seconds per picture frame
    int32_t m_kind = 0;
    int32_t m_value = 0;  // weapon slot of an ammunition capsule
    int32_t m_extra = 0;  // stored, never read
    int32_t m_radiusSq = 0;
    int32_t m_glowFrames[kBonusFrameListLength] = {};  // glow frames, ended by -1
    int32_t m_glowIndex = 0;
    float m_glowFrameTime = 0.0f;
    float m_glowTimer = 0.0f;
    int32_t m_imageRow = 0;  // row of g_bonusImages; -1 for ammunition (drawn from the weapon's box)
};

extern Bonus g_bonuses[kBonusCount];

struct PowerUp {
    uint8_t m_on = 0;
    float m_secondsLeft = 0.0f;
};

enum PowerUpKind : int32_t {
    kPowerUpShield = 0,
    kPowerUpQuadDamage = 1,
    kPowerUpFastReload = 2,
    kPowerUpFlyBot = 3,
    kPowerUpAddGuns = 4,
    kPowerUpCount = 5,
};

extern PowerUp g_powerUps[kPowerUpCount];

// Seconds each power-up lasts; the power-up-time upgrade stretches all but the added guns.
extern float g_shieldDuration;
extern float g_quadDamageDuration;
extern float g_fastReloadDuration;
extern float g_flyBotDuration;
extern float g_addGunsDuration;
extern float g_powerUpTimeUpgradeFactor;
// Health a repair capsule gives the landing bot, and the ammunition-pickup upgrade's factor.
extern int32_t g_botRepairAmount;
extern float g_ammoUpgradeFactor;

// A capsule in the first free record (none free, or a kind without a picture: nothing).
void SpawnBonus(int32_t x, int32_t y, int32_t radius, int32_t value, int32_t extra, int32_t kind);
// Moves, collects and animates every capsule, then counts the five power-ups down.
void UpdateBonuses(float dt);
void DrawBonuses(Rasterizer* display);
// Ends a capsule in a small explosion; a collected one is applied.
void KillBonus(Bonus& bonus, bool collected);
// What collecting the capsule gives.
void ApplyBonus(const Bonus& bonus);
// Every capsule gone, every power-up off.
void ClearBonuses();

// Saved-game records: 192 bytes each. A record whose kind, picture row, frame lists or weapon
// slot nothing can use, or whose numbers are not finite, comes back inactive.
void WriteBonusRecord(const Bonus& bonus, uint8_t* out);
void ReadBonusRecord(Bonus& bonus, const uint8_t* in);
