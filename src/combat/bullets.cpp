/*
 * Keeps a fixed table of shots: clears it, fills it, and turns its records into bytes and back. A
 * spawn takes the lowest free slot, copies in the caller's flight values, lets the shot type set
 * or replace fields, then applies the picture override and the player's damage boosts; each step
 * works on what the one before left. g_bulletHighWater bounds the slots that need a visit. Records
 * use the same byte offsets in both directions, and a restored shot with unusable numbers is
 * switched off.
 */
#include "combat/bullets.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "battle/upgrades.h"
#include "combat/bonuses.h"
#include "combat/parameters.h"
#include "combat/record_bytes.h"
#include "combat/saturating.h"
#include "combat/weapons.h"
#include "shell/geometry.h"
#include "shell/image_sets.h"
#include "shell/mode_machine.h"
#include "shell/random.h"
#include "shell/shared_images.h"
#include "space/alien_bases.h"
#include "space/space_objects.h"

Bullet g_bullets[kBulletCount];
// One past the highest slot that may hold an active shot, so it is a count, not an index: with a
// shot in slot 4 it must be at least 5. Spawning raises it and never lowers it; ClearBullets
// brings it back to 0.
int32_t g_bulletHighWater = 0;

// Clears the flags and leaves the other fields as they were. That is enough, because SpawnBullet
// resets the whole record before it reuses a slot.
void ClearBullets() {
    for (Bullet& b : g_bullets) b.m_active = 0;
    g_bulletHighWater = 0;
}

namespace {

// Copies the list to the front of m_frames and closes it with -1, so {0, 1} is stored as 0, 1, -1.
// A list must leave one entry of m_frames free for that end mark. BulletIsUsable later refuses an
// animated shot that has no negative entry.
void SetFrames(Bullet& b, float frameTime, std::initializer_list<int32_t> frames) {
    b.m_animated = 1;
    b.m_frameTime = frameTime;
    int32_t i = 0;
    for (int32_t f : frames) b.m_frames[i++] = f;
    b.m_frames[i] = -1;
}

// Sets base numbers, before any boost. Callers that scale for space or replace the damage must do
// so after this call, or it would overwrite their result.
void SetFamily(Bullet& b, int32_t damage, int32_t splashDamage, int32_t splashRange) {
    b.m_damage = damage;
    b.m_splashDamage = splashDamage;
    b.m_splashRange = splashRange;
}

// The plasma shots that are drawn as effects take their effect row from a positive target.
void SetEffectSet(Bullet& b, int32_t target) {
    // Target 3 selects row 3, while 0 or a negative target falls back to row 0, so the row is
    // never negative.
    b.m_effectSet = target > 0 ? target : 0;
}

// Truncated toward zero; a product past the int range (a parameter file's extreme value) holds at
// its end.
int32_t Scale(int32_t value, double factor) {
    // The product is taken in double, which holds every int32_t exactly, so the limits compare
    // exactly. The range tests come before the cast because converting an out-of-range double to
    // int is undefined. For example, 15 * 2.1 = 31.5 gives 31, and 2000000000 * 4.0 gives
    // INT32_MAX.
    const double scaled = value * factor;
    if (scaled >= 2147483647.0) return INT32_MAX;
    if (scaled <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(scaled);
}

// The small plasma shot's rules, shared by the pulson shards.
void ApplyPlasmaMini(Bullet& b, const WeaponSet& p, int32_t owner, bool inSpace, int32_t target) {
    SetFamily(b, p.m_plasmaMiniDamage, p.m_plasmaMiniSplashDamage, p.m_plasmaMiniSplashRange);
    // A ground enemy's fixed 12 replaces the parameter's direct damage but leaves its splash
    // numbers. It comes before the space factor, so in space mode the 12 would become 30.
    if (owner == kOwnerGroundEnemy) b.m_damage = 12;
    if (inSpace) b.m_damage = Scale(b.m_damage, 2.5);
    SetFrames(b, 0.015f, {0, 1});
    SetEffectSet(b, target);
}

// Runs after SpawnBullet has stored the caller's values, since some cases change them: life,
// gravity, angle, owner or target. A type without a case keeps the defaults of a fresh Bullet plus
// the caller's values. Damage set here is still unboosted.
void ApplyTypeRow(Bullet& b, int32_t owner, int32_t target) {
    const WeaponSet& p = g_weaponSets[0];
    const bool inSpace = g_mode == kModeSpace;
    switch (b.m_type) {
        case kBulletBomb:
            SetFamily(b, p.m_bombDamage, p.m_bombSplashDamage, p.m_bombSplashRange);
            break;
        case kBulletNuke:
        case kBulletHeavyNuke:
            SetFamily(b, p.m_nukeDamage, p.m_nukeSplashDamage, p.m_nukeSplashRange);
            break;
        case kBulletGrenade:
            SetFamily(b, p.m_grenadeDamage, p.m_grenadeSplashDamage, p.m_grenadeSplashRange);
            break;
        case kBulletDebris:
            SetFamily(b, 20, 0, 0);
            // Changes the record but not the owner argument. SpawnBullet tests that argument for
            // its boosts, so debris spawned with the player as owner and quad damage on still goes
            // from 20 to 80.
            b.m_owner = kOwnerNone;
            b.m_debrisFrame = Rand() % 12;
            if (inSpace) b.m_gravity = 0.0f;
            break;
        case kBulletAimingRocket:
            SetFamily(b, p.m_aimingRocketDamage, p.m_aimingRocketSplashDamage, p.m_aimingRocketSplashRange);
            // Direct damage and splash range grow in space; splash damage stays at its parameter
            // value.
            if (inSpace) {
                b.m_damage = Scale(b.m_damage, 2.1);
                b.m_splashRange = Scale(b.m_splashRange, 2.1);
            }
            b.m_sprite = 0;
            b.m_straightTime = 0.6f;
            b.m_trailPeriod = -1.0f;
            // A rocket sent to the aim point gets a shorter straight phase, 0.1 instead of 0.6,
            // and another picture. Its life is the caller's value doubled, so 4 becomes 8; this
            // relies on m_life being stored already.
            if (target == kTargetAimPoint) {
                b.m_straightTime = 0.1f;
                b.m_life *= 2.0f;
                b.m_sprite = 7;
            }
            break;
        case kBulletSimpleRocket:
            SetFamily(b, p.m_simpleRocketDamage, p.m_simpleRocketSplashDamage, p.m_simpleRocketSplashRange);
            b.m_sprite = 6;
            b.m_trailPeriod = -1.0f;
            break;
        case kBulletMiniRocketAiming:
            SetFamily(b, p.m_miniRocketAimingDamage, p.m_miniRocketAimingSplashDamage,
                      p.m_miniRocketAimingSplashRange);
            if (inSpace) {
                b.m_damage = Scale(b.m_damage, 2.0);
                b.m_splashRange = Scale(b.m_splashRange, 2.0);
            }
            b.m_sprite = 1;
            b.m_straightTime = 0.4f;
            // In battle it always picks the nearest chopper itself.
            if (g_mode == kModePlanetBattle) b.m_target = kTargetNone;
            break;
        case kBulletMiniRocketSimple:
            SetFamily(b, p.m_miniRocketSimpleDamage, p.m_miniRocketSimpleSplashDamage,
                      p.m_miniRocketSimpleSplashRange);
            b.m_sprite = 17;
            b.m_trailPeriod = 0.045f;
            break;
        case kBulletMirvRocket:
            // Shares the simple rocket's parameters, so changing those changes this type too.
            SetFamily(b, p.m_simpleRocketDamage, p.m_simpleRocketSplashDamage, p.m_simpleRocketSplashRange);
            b.m_sprite = 4;
            b.m_trailPeriod = -1.0f;
            break;
        case kBulletGroundShell:
            SetFamily(b, 10, 0, 0);
            b.m_sprite = 18;
            b.m_trailPeriod = -1.0f;
            break;
        case kBulletStandard:
        case kBulletSpaceStandard:
            SetFamily(b, p.m_bulletStandartDamage, 0, 0);
            break;
        case kBulletGauss:
            SetFamily(b, p.m_gaussDamage, 0, 0);
            // Set for this type alone; the others keep the default of a fresh Bullet.
            b.m_piercing = 1;
            break;
        case kBulletPlasma:
            SetFamily(b, p.m_plasmaDamage, p.m_plasmaSplashDamage, p.m_plasmaSplashRange);
            SetFrames(b, 0.015f, {0, 1});
            SetEffectSet(b, target);
            break;
        case kBulletPlasmaMini:
            ApplyPlasmaMini(b, p, owner, inSpace, target);
            break;
        case kBulletIonSphere:
            SetFamily(b, p.m_ionSphereDamage, p.m_ionSphereSplashDamage, p.m_ionSphereSplashRange);
            SetFrames(b, 0.015f, {0, 1, 2});
            break;
        case kBulletSinusSphere:
            SetFamily(b, p.m_sinusSphereDamage, p.m_sinusSphereSplashDamage, p.m_sinusSphereSplashRange);
            SetFrames(b, 0.015f, {0, 1, 2});
            break;
        case kBulletGuidedPlasma:
            SetFamily(b, p.m_guidedPlasmaDamage, p.m_guidedPlasmaSplashDamage, p.m_guidedPlasmaSplashRange);
            SetFrames(b, 0.015f, {0, 1, 2});
            break;
        case kBulletFireShower:
            SetFamily(b, p.m_fireShowerDamage, p.m_fireShowerSplashDamage, p.m_fireShowerSplashRange);
            SetFrames(b, 0.025f, {0, 1, 2, 1});
            SetEffectSet(b, target);
            break;
        case kBulletSplitPlasma:
        // A half gets the same full numbers as the undivided shot, not a share of them.
        case kBulletSplitHalf:
            SetFamily(b, p.m_splitPlasmaDamage, p.m_splitPlasmaSplashDamage, p.m_splitPlasmaSplashRange);
            SetFrames(b, 0.015f, {0, 1, 2});
            break;
        case kBulletPulsonShard:
            ApplyPlasmaMini(b, p, owner, inSpace, target);
            // Replaces the angle the caller passed with one taken from the velocity, turned back
            // by a quarter turn. The components are cut to whole numbers first, so (3.7, -0.4) is
            // measured as (3, 0).
            b.m_angle = AngleBetween(0, 0, static_cast<int32_t>(b.m_vx), static_cast<int32_t>(b.m_vy)) -
                        1.57079632675f;
            break;
        case kBulletFireStream:
            // Uses the fire shower's parameters but its own frames, and takes no effect row from
            // the target.
            SetFamily(b, p.m_fireShowerDamage, p.m_fireShowerSplashDamage, p.m_fireShowerSplashRange);
            SetFrames(b, 0.025f, {0, 1, 2, 3});
            break;
        case kBulletShipPlasma:
            SetFamily(b, p.m_plasmaMiniDamage, p.m_plasmaMiniSplashDamage, p.m_plasmaMiniSplashRange);
            if (inSpace) b.m_damage = Scale(b.m_damage, 2.5);
            SetFrames(b, 0.015f, {0, 1, 2, 3});
            SetEffectSet(b, target);
            break;
        case kBulletPlasmaStorm:
            SetFamily(b, p.m_plasmaMiniDamage, p.m_plasmaMiniSplashDamage, p.m_plasmaMiniSplashRange);
            if (inSpace) b.m_damage = Scale(b.m_damage, 3.0);
            SetFrames(b, 0.015f, {0, 1, 2, 3, 4, 5, 6, 7});
            SetEffectSet(b, target);
            break;
        case kBulletPulson:
            SetFamily(b, 100, 300, 400);
            break;
        case kBulletAlienBlood:
            SetFamily(b, 0, 0, 0);
            // With zero damage and no splash, the inert owner makes this a shot for show, whoever
            // was passed as owner.
            b.m_owner = kOwnerInert;
            b.m_trailPeriod = 0.0f;
            break;
        default:
            break;
    }
}

}  // namespace

// Coordinates arrive as whole numbers and are kept as floats. The result is 1 whether or not a
// shot was made, so callers cannot tell from it that the table was full.
int32_t SpawnBullet(int32_t type, int32_t owner, int32_t x, int32_t y, float vx, float vy, float gravity,
                    float life, float angle, int32_t /*reserved*/, int32_t target, int32_t sprite) {
    int32_t slot = 0;
    while (slot < kBulletCount && g_bullets[slot].m_active) ++slot;
    // With every slot taken the new shot is dropped; no existing shot gives way.
    if (slot == kBulletCount) return 1;

    Bullet& b = g_bullets[slot];
    // Wipes what the slot's previous shot left, such as its age, timers, frames and flags, which
    // the type row does not set in every case.
    b = Bullet{};
    b.m_active = 1;
    b.m_owner = owner;
    b.m_type = type;
    // The previous position starts equal to the current one, so a new shot has no travelled path
    // yet.
    b.m_x = b.m_prevX = static_cast<float>(x);
    b.m_y = b.m_prevY = static_cast<float>(y);
    b.m_vx = vx;
    b.m_vy = vy;
    b.m_gravity = gravity;
    b.m_life = life;
    b.m_angle = angle;
    b.m_target = target;

    ApplyTypeRow(b, owner, target);
    // Must follow the type row, which sets its own picture. -1 keeps that one; other values
    // replace it.
    if (sprite != -1) b.m_sprite = sprite;

    // The upgrade comes first and quad damage multiplies its result, so both stack. Splash range
    // is not boosted.
    if (owner == kOwnerPlayer) {
        if (g_upgradeOwned[kUpgradeDamage]) {
            b.m_damage = TruncateParameter(b.m_damage * g_damageUpgradeFactor);
            b.m_splashDamage = TruncateParameter(b.m_splashDamage * g_damageUpgradeFactor);
        }
        if (g_powerUps[kPowerUpQuadDamage].m_on) {
            b.m_damage = Scale(b.m_damage, 4.0);
            b.m_splashDamage = Scale(b.m_splashDamage, 4.0);
        }
    }

    // The first free slot is never above the mark; a mark that a saved game set too low is
    // raised past the new shot all the same, so that the passes reach it.
    if (slot >= g_bulletHighWater) g_bulletHighWater = slot + 1;
    return 1;
}

// The buffer must hold kBulletRecordSize bytes. Zeroing it first gives fixed contents to the bytes
// no field covers, such as those after each one-byte flag and 168 to 171. ReadBulletRecord repeats
// these offsets, so a change here needs the same change there.
void WriteBulletRecord(const Bullet& b, uint8_t* out) {
    std::memset(out, 0, kBulletRecordSize);
    PutU8(out, 0, b.m_active);
    PutI32(out, 4, b.m_owner);
    PutI32(out, 8, b.m_type);
    PutF32(out, 12, b.m_prevX);
    PutF32(out, 16, b.m_prevY);
    PutF32(out, 20, b.m_x);
    PutF32(out, 24, b.m_y);
    PutF32(out, 28, b.m_vx);
    PutF32(out, 32, b.m_vy);
    PutF32(out, 36, b.m_angle);
    PutF32(out, 40, b.m_life);
    PutF32(out, 44, b.m_age);
    PutF32(out, 48, b.m_gravity);
    PutF32(out, 52, b.m_straightTime);
    PutU8(out, 56, b.m_animated);
    // Entries take four bytes each from 60 and must end before the frame index at 120, which
    // leaves room for fifteen.
    for (int32_t i = 0; i < kBulletFrameCount; ++i)
        PutI32(out, 60 + 4 * static_cast<size_t>(i), b.m_frames[i]);
    PutI32(out, 120, b.m_frameIndex);
    PutF32(out, 124, b.m_frameTimer);
    PutF32(out, 128, b.m_frameTime);
    PutI32(out, 132, b.m_damage);
    PutI32(out, 136, b.m_splashDamage);
    PutI32(out, 140, b.m_splashRange);
    PutU8(out, 144, b.m_burntOut);
    PutI32(out, 148, b.m_target);
    PutI32(out, 152, b.m_debrisFrame);
    PutU8(out, 156, b.m_piercing);
    PutF32(out, 160, b.m_trailTimer);
    PutF32(out, 164, b.m_trailPeriod);
    PutI32(out, 172, b.m_effectSet);
    PutI32(out, 176, b.m_sprite);
}

namespace {

// Whether every field that indexes something (a target record, a picture, an effect row, the
// frame list) and every number the flight works with can be used as it stands.
bool BulletIsUsable(const Bullet& b) {
    // A target is either below the object range or inside the object or alien base range; a value
    // in a gap between ranges, or past the last, rejects the shot.
    const int32_t t = b.m_target;
    const bool targetOk = t < kTargetObject ||
                          (t >= kTargetObject && t < kTargetObject + kSpaceObjectCount) ||
                          (t >= kTargetAlienBase && t < kTargetAlienBase + kAlienBaseCount);
    if (!targetOk) return false;
    if (b.m_sprite < 0 || b.m_sprite >= kMissileImageCount) return false;
    if (b.m_debrisFrame < 0 || b.m_debrisFrame >= kFlinderImageCount) return false;
    // The widest offset a plasma shot adds to its row is 15.
    if (b.m_effectSet < 0 || b.m_effectSet + 15 >= kEffectRows) return false;
    if (b.m_frameIndex < 0 || b.m_frameIndex >= kBulletFrameCount) return false;
    // Entries count as frames up to the first negative one, and each must be below kEffectFrames.
    // A missing end mark matters just for an animated shot.
    bool terminated = false;
    for (int32_t f : b.m_frames) {
        if (f < 0) {
            terminated = true;
            break;
        }
        if (f >= kEffectFrames) return false;
    }
    if (b.m_animated && !terminated) return false;
    // One unusable number here rejects the whole shot. A float field added to the record belongs
    // in this list too.
    const float floats[] = {b.m_prevX,        b.m_prevY,      b.m_x,         b.m_y,          b.m_vx,
                            b.m_vy,           b.m_angle,      b.m_life,      b.m_age,        b.m_gravity,
                            b.m_straightTime, b.m_frameTimer, b.m_frameTime, b.m_trailTimer, b.m_trailPeriod};
    for (float v : floats)
        if (!IsUsableRecordFloat(v)) return false;
    return true;
}

}  // namespace

// Fills the record first and judges it afterwards. A refused shot keeps its fields but is
// inactive, so its slot is free for SpawnBullet, which resets it. An inactive record is not
// checked at all. The high-water mark is left untouched.
void ReadBulletRecord(Bullet& b, const uint8_t* in) {
    b.m_active = GetU8(in, 0);
    b.m_owner = GetI32(in, 4);
    b.m_type = GetI32(in, 8);
    b.m_prevX = GetF32(in, 12);
    b.m_prevY = GetF32(in, 16);
    b.m_x = GetF32(in, 20);
    b.m_y = GetF32(in, 24);
    b.m_vx = GetF32(in, 28);
    b.m_vy = GetF32(in, 32);
    b.m_angle = GetF32(in, 36);
    b.m_life = GetF32(in, 40);
    b.m_age = GetF32(in, 44);
    b.m_gravity = GetF32(in, 48);
    b.m_straightTime = GetF32(in, 52);
    b.m_animated = GetU8(in, 56);
    for (int32_t i = 0; i < kBulletFrameCount; ++i)
        b.m_frames[i] = GetI32(in, 60 + 4 * static_cast<size_t>(i));
    b.m_frameIndex = GetI32(in, 120);
    b.m_frameTimer = GetF32(in, 124);
    b.m_frameTime = GetF32(in, 128);
    b.m_damage = GetI32(in, 132);
    b.m_splashDamage = GetI32(in, 136);
    b.m_splashRange = GetI32(in, 140);
    b.m_burntOut = GetU8(in, 144);
    b.m_target = GetI32(in, 148);
    b.m_debrisFrame = GetI32(in, 152);
    b.m_piercing = GetU8(in, 156);
    b.m_trailTimer = GetF32(in, 160);
    b.m_trailPeriod = GetF32(in, 164);
    b.m_effectSet = GetI32(in, 172);
    b.m_sprite = GetI32(in, 176);
    if (b.m_active && !BulletIsUsable(b)) b.m_active = 0;
}

// Brings a mark from outside the table's range back to 0..kBulletCount, so a loop up to it stays
// inside g_bullets. It does not raise a mark that is too low for the active shots.
void ClampBulletHighWater() {
    if (g_bulletHighWater < 0) g_bulletHighWater = 0;
    if (g_bulletHighWater > kBulletCount) g_bulletHighWater = kBulletCount;
}
