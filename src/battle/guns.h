// The guns on the ground line: gun 0 is the landing bot, guns 1 to 9 the added guns that the
// ADD GUNS capsule raises for a while. Every gun aims at the stylus, turns its barrel toward it
// and fires its current weapon while fire is held.
#pragma once

#include <cstdint>

#include "combat/weapons.h"
#include "platform/rasterizer.h"

constexpr int32_t kGunCount = 10;
constexpr int32_t kGunWeaponSlots = 20;

class Gun {
  public:
    virtual ~Gun() = default;

    void Init(int32_t x, int32_t y, int32_t type, int32_t slotIndex);
    // Copies a catalogue weapon into the next free slot.
    void AddWeapon(WeaponIndex index);
    // Timers, the rise of an added gun, aiming and the firing trigger.
    void Update(float dt);
    // Starts a switch to the weapon slot; firing waits for it.
    void SelectWeapon(int32_t slot);
    void UpdateWeaponSwitch(float dt);
    // Contact damage from a ground unit.
    void Damage(int32_t amount);
    // The landing bot becomes a ruin, an added gun goes; silent spares the explosions.
    void Kill(bool silent);
    void Draw(Rasterizer* display);
    void StartMissileSupport();
    void UpdateMissileSupport(float dt);

    // One shot of the current weapon from the muzzle base toward a point along the barrel.
    void Fire(int32_t x, int32_t y, int32_t targetX, int32_t targetY, float dt);
    // Fire released: a charged weapon discharges, a beam ends.
    void ReleaseTrigger();
    // Damage of the beam, the gauss ray and the charge release along the barrel.
    void UpdateRays(float dt);

    int32_t m_active = 0;
    float m_x = 0.0f;      // horizontal centre
    float m_y = 0.0f;      // bottom of the body
    uint8_t m_ruined = 0;  // the landing bot is destroyed and drawn as a ruin
    int32_t m_maxHealth = 0;
    int32_t m_health = 0;      // below 0 the gun dies at its next update
    int32_t m_hitBox[4] = {};  // left, top, right, bottom relative to (m_x, m_y), inclusive
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_type = 0;  // 1 landing bot, 2 added gun
    uint8_t m_recoilOn = 0;
    int32_t m_recoilFrame = 0;
    float m_recoilTimer = 0.0f;
    float m_recoilPeriod = 0.0f;  // 0: one frame per update
    int32_t m_kind = 0;           // picture row: bot kind 0-2, 3 for an added gun
    float m_fireTimer = 0.0f;
    float m_barrelAngle = 0.0f;  // 0 straight up, positive toward the left
    int32_t m_aimX = 0;          // screen x minus the camera x
    int32_t m_aimY = 0;          // screen y
    int32_t m_shotCounter = 0;   // for alternating spread
    int32_t m_currentSlot = 0;   // weapon slot in use
    Weapon m_weapons[kGunWeaponSlots];
    int32_t m_weaponCount = 0;
    int32_t m_slotIndex = 0;  // index in g_guns
    int32_t m_bulletOwner = 0;
    uint8_t m_beamOn = 0;
    int32_t m_beamFrame = 0;
    float m_beamTimer = 0.0f;
    float m_beamPeriod = 0.0f;
    uint8_t m_gaussOn = 0;
    float m_gaussTimer = 0.0f;
    float m_gaussAngle = 0.0f;  // barrel angle at the shot
    int32_t m_gaussFrame = 0;   // updates since the shot, at most 18
    uint8_t m_blasterOn = 0;    // the charge release shows and hits
    int32_t m_blasterFrame = 0;
    float m_blasterPeriod = 0.0f;
    float m_blasterTimer = 0.0f;
    int32_t m_blasterPower = 0;  // damage per second of the charge release
    float m_switchTimer = 0.0f;  // seconds left of a weapon switch; 100000 when none is pending
    int32_t m_nextSlot = 0;      // the slot a pending switch selects
    uint8_t m_cannotFire = 0;    // switch pending, bot not yet landed, added gun not yet up
    int32_t m_shieldFrame = 0;
    int32_t m_podY = 0;  // screen y of the missile-support pod
    float m_podTimer = 0.0f;
    uint8_t m_hidden = 0;  // the landing bot has not landed yet
    int32_t m_frameCounter = 0;
};

extern Gun g_guns[kGunCount];

// The effects of an alien bomb on the landing bot (kinds 0-3 last; 4 acts at once).
enum AlienSpecialWeapon : int32_t {
    kAlienMirroredAim = 0,
    kAlienInterference = 1,
    kAlienHudGarbling = 2,
    kAlienSlowBarrel = 3,
    kAlienPowerDrain = 4,
};
struct AlienEffect {
    uint8_t m_on = 0;
    float m_secondsLeft = 0.0f;
};
constexpr int32_t kAlienEffectCount = 5;
extern AlienEffect g_alienEffects[kAlienEffectCount];
extern float g_alienEffectSeconds[kAlienEffectCount];

// Seconds a weapon switch blocks firing (twice that while a charge release shows).
extern float g_weaponSwitchTime;
// Reload time with kUpgradeReloadTime, shot speed with kUpgradeBulletSpeed, health with
// kUpgradeArmour.
extern float g_reloadUpgradeFactor;
extern float g_bulletSpeedUpgradeFactor;
extern float g_armourUpgradeFactor;
// Damage per second of the beam.
extern int32_t g_beamDamagePerSecond;

// A gun of type 1 (landing bot) or 2 (added gun) in the first free slot; nothing when all are
// in use.
void AddGun(int32_t x, int32_t y, int32_t type);
void ClearGuns();
// Every active gun, the missile support and the alien effects' timers.
void UpdateGuns(float dt);
void DrawGuns(Rasterizer* display);
// The effect of an alien bomb reaching the bot; nothing under the shield or once the battle is
// decided.
void ApplySpecialWeapon(int32_t kind);

// Whether the segment from (x1, y1) to (x2, y2) comes closer than r to (cx, cy).
bool SegmentHitsCircle(int32_t cx, int32_t cy, float r, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
