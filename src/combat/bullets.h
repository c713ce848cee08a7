// The shot pool: every projectile of space flight and of the planet battle is one Bullet in
// g_bullets. A shot is started from its type, which decides its damage, splash, animation, homing
// timing and picture; it is flown by UpdateBullets, strikes through the hit passes, is drawn by
// DrawBullets and ends in KillBullet.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int32_t kBulletCount = 256;
constexpr size_t kBulletRecordSize = 180;
constexpr int32_t kBulletFrameCount = 15;

enum BulletType : int32_t {
    kBulletBomb = 0,
    kBulletNuke = 2,
    kBulletGrenade = 3,
    kBulletDebris = 5,
    kBulletAimingRocket = 10,
    kBulletSimpleRocket = 11,
    kBulletMiniRocketAiming = 12,
    kBulletMiniRocketSimple = 13,
    kBulletMirvRocket = 17,
    kBulletGroundShell = 18,
    kBulletStandard = 101,
    kBulletGauss = 110,
    kBulletPlasma = 200,
    kBulletPlasmaMini = 201,
    kBulletIonSphere = 203,
    kBulletSinusSphere = 204,
    kBulletGuidedPlasma = 205,
    kBulletFireShower = 206,
    kBulletSplitPlasma = 207,
    kBulletSplitHalf = 208,
    kBulletPulsonShard = 209,
    kBulletHeavyNuke = 210,
    kBulletFireStream = 212,
    kBulletShipPlasma = 213,
    kBulletPlasmaStorm = 214,
    kBulletSpaceStandard = 300,
    kBulletPulson = 307,
    kBulletAlienBlood = 1001,
};

// Who fired a shot, which decides what it can hit.
enum BulletOwner : int32_t {
    kOwnerNone = -1,        // debris, burnt-out rockets: bases, choppers, ground units
    kOwnerPlayer = 0,       // space objects, bases, choppers, ground units; damage upgrades apply
    kOwnerEnemy = 1,        // the player ship
    kOwnerGroundEnemy = 5,  // the landing bot's gun
    kOwnerInert = 10,       // nothing
};

// Target ids of homing shots. Any id below 1000 without a meaning of its own steers to a point
// high over the middle of the battle screen.
constexpr int32_t kTargetNone = -1;       // look for the nearest target when homing starts
constexpr int32_t kTargetAimPoint = 997;  // the stylus point
constexpr int32_t kTargetPlayerShip = 998;
constexpr int32_t kTargetNotFound = 999;
constexpr int32_t kTargetObject = 1000;     // + chopper index in battle, + space object in space
constexpr int32_t kTargetAlienBase = 2000;  // + alien base index

struct Bullet {
    uint8_t m_active = 0;
    int32_t m_owner = 0;
    int32_t m_type = 0;
    float m_prevX = 0.0f;  // x at spawn; alien blood keeps its previous position here
    float m_prevY = 0.0f;
    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_vx = 0.0f;
    float m_vy = 0.0f;     // positive down the screen
    float m_angle = 0.0f;  // 0 points right, positive turns counter-clockwise
    float m_life = 0.0f;
    float m_age = 0.0f;
    float m_gravity = 0.0f;
    float m_straightTime = 0.0f;  // seconds of straight flight before homing
    uint8_t m_animated = 0;
    int32_t m_frames[kBulletFrameCount] = {};  // ended by -1
    int32_t m_frameIndex = 0;
    float m_frameTimer = 0.0f;
    float m_frameTime = 0.0f;
    int32_t m_damage = 0;
    int32_t m_splashDamage = 0;
    int32_t m_splashRange = 0;
    uint8_t m_burntOut = 0;  // a homing rocket out of fuel, falling
    int32_t m_target = 0;    // target id of homing shots; picture number of standard shots
    int32_t m_debrisFrame = 0;
    uint8_t m_piercing = 0;
    float m_trailTimer = 0.0f;
    float m_trailPeriod = 0.0f;
    int32_t m_effectSet = 0;  // effect row offset of the plasma shots drawn as effects
    int32_t m_sprite = 0;     // rocket picture
};

extern Bullet g_bullets[kBulletCount];
// One more than the highest slot taken since the last clear. Every pass visits the slots up to
// and including it, never past the last slot.
extern int32_t g_bulletHighWater;

// The last slot a pass over the pool visits.
inline int32_t BulletPassEnd() {
    return g_bulletHighWater < kBulletCount ? g_bulletHighWater : kBulletCount - 1;
}

void ClearBullets();
// Starts a shot in the first free slot; with none free the shot is lost. x, y are whole world
// pixels; the reserved argument is ignored. Returns 1.
int32_t SpawnBullet(int32_t type, int32_t owner, int32_t x, int32_t y, float vx, float vy, float gravity,
                    float life, float angle, int32_t reserved, int32_t target, int32_t sprite);

// Saved-game records. A record read with a target, picture, effect row or frame list that
// nothing can use comes back inactive.
void WriteBulletRecord(const Bullet& bullet, uint8_t* out);
void ReadBulletRecord(Bullet& bullet, const uint8_t* in);
// After a saved game has set the mark: held within 0 to the pool size.
void ClampBulletHighWater();
