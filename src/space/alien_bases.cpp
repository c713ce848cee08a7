/*
 * Runs the enemy bases of the galaxy in a fixed pool of slots. InitAlienBase fills a free slot
 * from defaults and a type row; each update then animates the bases near the player ship, lets
 * them attack, runs down their timers and destroys those whose health is below zero. Damage merely
 * lowers the health, so destruction waits for the base's own update. g_alienBaseCount follows
 * creation and destruction and limits how many bases are placed. The last functions turn a base
 * into a fixed-size byte record and back, rejecting records the other code could not index by.
 */
#include "space/alien_bases.h"

#include <cmath>
#include <cstring>

#include "combat/bonuses.h"
#include "combat/bullets.h"
#include "combat/effects.h"
#include "combat/fire_patterns.h"
#include "combat/parameters.h"
#include "combat/record_bytes.h"
#include "combat/saturating.h"
#include "frontend/main_menu.h"
#include "shell/image_sets_space.h"
#include "shell/mode_machine.h"
#include "shell/random.h"
#include "shell/shaders.h"
#include "shell/sounds.h"
#include "space/galaxy.h"
#include "space/player_ship.h"
#include "space/shop_stations.h"
#include "space/space_objects.h"
#include "space/steered_record.h"
#include "space/teleporters.h"

AlienBase g_alienBases[kAlienBaseCount];
int32_t g_alienBaseCount = 0;
// Indexed by the galaxy size, which UpdateAlienBases clamps to 0-2 first.
const int32_t kBaseMaxBySize[3] = {10, 15, 20};

// The row number is the base type: it selects the case in AlienBaseAttack and the picture row in
// DrawAlienBase, so the three must keep the same order.
const AlienBaseType kAlienBaseTypeTable[kAlienBaseTypes] = {
    {56, 3, 40, 0, {}, 10},                               // fortress: fires to both sides
    {22, 3, 40, 3, {{0, -28}, {0, -41}, {0, -56}}, 11},   // tower: a V upward
    {31, 7, 76, 0, {}, 11},                               // carrier: launches kamikaze ships
    {15, 2, 41, 3, {{0, -26}, {-20, 20}, {20, 20}}, 11},  // turret: three shots at the ship
};

namespace {

constexpr double kPi = 3.1415926535;
// Farther than this from the ship on either axis, a base sleeps; the smaller attack box below
// decides whether it fires.
constexpr int32_t kZoneX = 720;
constexpr int32_t kZoneY = 960;
constexpr int32_t kAttackX = 240;
constexpr int32_t kAttackY = 320;
constexpr double kAimDistance = 5000.0;
constexpr int32_t kBaseSpacing = 1200;
constexpr int32_t kStructureSpacing = 300;
constexpr int32_t kPictureColumns = 10;
constexpr int32_t kDefaultWeapon = 40;
constexpr int32_t kAimedRocketPattern = 322;
constexpr float kLaunchPeriod = 4.0f;
constexpr float kPairReload = 3.0f;
// A reload timer below 0 lets the next shot of the same volley leave at once.
constexpr float kVolleyOpen = -1.0f;

int32_t Trunc(double v) {
    return SaturatingTrunc(v);
}

int32_t Abs(int32_t v) {
    // INT32_MIN has no positive counterpart, and negating it would overflow.
    return v < 0 ? (v == INT32_MIN ? INT32_MAX : -v) : v;
}

const Weapon& CatalogueWeapon(int32_t n) {
    // A number outside the catalogue falls back to weapon 0, so the reference is valid for any
    // input.
    return g_weaponSets[0].m_weapons[n >= 0 && n < kWeaponCount ? n : 0];
}

// One shot of a base from a muzzle point toward the point 5000 px away at angle a (measured so
// that 0 is straight up and pi/2 straight left).
void FireAt(AlienBase& base, int32_t mx, int32_t my, double a) {
    // The angle is taken from the base centre, not the muzzle. For a = -pi/12 the target is about
    // 1294 px right of the centre and 4830 px above it.
    const int32_t tx = Trunc(base.m_x - kAimDistance * std::sin(a));
    const int32_t ty = Trunc(base.m_y - kAimDistance * std::cos(a));
    FireAlienBaseWeapon(base, mx, my, tx, ty);
}

// The first free slot, kAlienBaseCount when the pool is full.
int32_t FreeSlot() {
    int32_t i = 0;
    while (i < kAlienBaseCount && g_alienBases[i].m_active) ++i;
    return i;
}

bool FreePlaceForBase(int32_t slot, int32_t x, int32_t y) {
    // Compares the point with the active bases in slots below the new one; one closer than 1200 px
    // rejects it. Teleporters, planets and stations need just 300 px.
    for (int32_t k = 0; k < slot; ++k) {
        const AlienBase& b = g_alienBases[k];
        if (b.m_active &&
            CloserThan(b.m_x, b.m_y, static_cast<float>(x), static_cast<float>(y), kBaseSpacing))
            return false;
    }
    return !NearPlaced(x, y, kStructureSpacing, kPlacedTeleporters | kPlacedPlanets | kPlacedStations);
}

}  // namespace

// Puts a base exactly where the caller asks, with no spacing test; with a full pool it does
// nothing.
void SpawnAlienBase(int32_t x, int32_t y, int32_t type) {
    const int32_t slot = FreeSlot();
    if (slot < kAlienBaseCount) InitAlienBase(g_alienBases[slot], x, y, type);
}

void PlaceAlienBase(int32_t worldWidth, int32_t worldHeight) {
    const int32_t slot = FreeSlot();
    if (slot == kAlienBaseCount) return;
    // A world crowded beyond the rule gives up after the draws; the update tries again 16
    // frames later instead of spinning for ever inside one frame.
    for (int32_t draw = 0; draw < kStructurePlacementDraws; ++draw) {
        int32_t x = 0;
        int32_t y = 0;
        DrawPlacementPoint(worldWidth, worldHeight, &x, &y);
        if (!FreePlaceForBase(slot, x, y)) continue;
        // The type is drawn after a point is accepted, so a rejected point uses no random number
        // for it. Moving this draw would change the layout a given seed produces.
        const int32_t type = Rand() % kAlienBaseTypes;
        InitAlienBase(g_alienBases[slot], x, y, type);
        return;
    }
}

void InitAlienBase(AlienBase& b, int32_t x, int32_t y, int32_t type) {
    // The slot must be free: there is no test here, and setting up an active base again would
    // count it twice.
    ++g_alienBaseCount;
    b.m_active = 1;
    b.m_x = static_cast<float>(x);
    b.m_y = static_cast<float>(y);
    b.m_turnRate = 3.3f;
    b.m_maxSpeed = 65;
    b.m_radius = 12;
    b.m_vx = b.m_vy = 0.0f;
    b.m_heading = 0.0f;
    b.m_age = 0.0f;
    b.m_bulletOwner = kOwnerEnemy;
    b.m_framePeriod = 0.15f;
    b.m_baseType = 0;
    b.m_muzzleDistance = g_weaponSets[0].m_bulletBaseSpeed / 20;
    b.m_passive = 0;
    // A type outside the table gets no extra hit circles.
    b.m_subCircles[0][0] = b.m_subCircles[0][1] = -1;

    // The copy replaces the whole weapon, so the sprite must be picked after it, not before.
    CopyAlienBaseWeapon(b, CatalogueWeapon(kDefaultWeapon));
    b.m_animated = 1;
    b.m_weapon.m_patternSprite = 11 + Rand() % 4;

    const int32_t spread = Rand() % 3000;
    // Subtracting a negative amount adds 300 health per level with saturation; the product is
    // 64-bit so it cannot overflow first. Level 2 and a spread of 1000 give 5000 + 1000 + 600 =
    // 6600.
    b.m_maxHealth = SaturatingSub(5000 + spread, -300 * static_cast<int64_t>(g_level));
    b.m_frame = 0;
    b.m_launchTimer = 0.0f;

    if (type >= 0 && type < kAlienBaseTypes) {
        const AlienBaseType& t = kAlienBaseTypeTable[type];
        b.m_baseType = type;
        b.m_radius = t.radius;
        // With lastFrame 3 the list becomes 0, 1, 2, 3 and then -1, the marker at which the
        // animation wraps.
        for (int32_t i = 0; i <= t.lastFrame; ++i) b.m_frames[i] = i;
        b.m_frames[t.lastFrame + 1] = -1;
        for (int32_t i = 0; i < t.subCircleCount; ++i) {
            b.m_subCircles[i][0] = t.subCircles[i][0];
            b.m_subCircles[i][1] = t.subCircles[i][1];
        }
        b.m_subCircles[t.subCircleCount][0] = b.m_subCircles[t.subCircleCount][1] = -1;
        b.m_subRadius = t.subRadius;
        // This second copy also overwrites the sprite picked above, which is why a type 2 base
        // with the aimed rocket pattern draws it again.
        if (t.weapon != kDefaultWeapon) CopyAlienBaseWeapon(b, CatalogueWeapon(t.weapon));
        if (type == 2) {
            if (b.m_weapon.m_shotType == kAimedRocketPattern) b.m_weapon.m_patternSprite = 11 + Rand() % 4;
            b.m_passive = 1;
        }
    }

    // The squares come last because the type row may have replaced both radii: a fortress radius
    // of 56 gives 3136.
    b.m_subRadiusSq = b.m_subRadius * b.m_subRadius;
    b.m_health = b.m_maxHealth;
    b.m_radiusSq = b.m_radius * b.m_radius;
}

void UpdateAlienBases(float dt) {
    for (AlienBase& base : g_alienBases)
        if (base.m_active) UpdateAlienBase(base, dt);
    const int32_t size = g_galaxySize < 0 ? 0 : (g_galaxySize > 2 ? 2 : g_galaxySize);
    // At most one base is placed in every 16 frames, so a depleted galaxy refills gradually.
    if ((g_frameCounter & 15) == 0 && g_alienBaseCount < kBaseMaxBySize[size])
        PlaceAlienBase(g_worldWidth, g_worldHeight);
}

void UpdateAlienBase(AlienBase& b, float dt) {
    if (!b.m_active || dt == 0.0f) return;
    const PlayerShip& ship = g_playerShip;
    const int32_t dx = Abs(Trunc(b.m_x - ship.m_x));
    const int32_t dy = Abs(Trunc(b.m_y - ship.m_y));
    // A sleeping base skips everything below: its animation and timers stand still, and even a
    // health below zero waits until the ship is near again.
    if (dx > kZoneX || dy > kZoneY) {
        b.m_far = 1;
        return;
    }
    b.m_far = 0;
    if (b.m_animated) {
        b.m_frameTimer -= dt;
        if (b.m_frameTimer < 0.0f) {
            ++b.m_frame;
            b.m_frameTimer = b.m_framePeriod;
            // The bound is tested before the list is read, so a frame number past the array is not
            // used as an index.
            if (b.m_frame >= kAlienBaseFrameCount || b.m_frames[b.m_frame] < 0) b.m_frame = 0;
        }
    }
    // Stored before the attack, because the turret reads its aim point from these fields.
    b.m_targetX = Trunc(ship.m_x);
    b.m_targetY = Trunc(ship.m_y);
    if (dx < kAttackX && dy < kAttackY) AlienBaseAttack(b);
    b.m_age += dt;
    b.m_spareTimer -= dt;
    b.m_launchTimer -= dt;
    // Timers run down after the attack, so a reload set in this update already loses one dt.
    b.m_weapon.m_reloadTimer -= dt;
    // A health of exactly 0 still counts as alive.
    if (b.m_health < 0) DestroyAlienBase(b, false);
}

void AlienBaseAttack(AlienBase& b) {
    Weapon& w = b.m_weapon;
    // This gate covers the carrier too, although its launches are paced by m_launchTimer.
    if (w.m_reloadTimer > 0.0f) return;
    const int32_t x = Trunc(b.m_x);
    const int32_t y = Trunc(b.m_y);
    switch (b.m_baseType) {
        case 0:
            FireAt(b, x - 60, y, kPi / 2);
            w.m_reloadTimer = kVolleyOpen;
            FireAt(b, x + 60, y, -kPi / 2);
            // Replaces whatever the second shot left in the timer, so the pair repeats after 3.0
            // whichever weapon the base carries.
            w.m_reloadTimer = kPairReload;
            break;
        case 1:
            FireAt(b, x - 3, y - 58, -kPi / 12);
            w.m_reloadTimer = kVolleyOpen;
            FireAt(b, x - 3, y - 58, kPi / 12);
            w.m_reloadTimer = kPairReload;
            break;
        case 2:
            // Both ships leave together, 10 px either side of the centre, and the pair shares one
            // timer.
            if (b.m_launchTimer <= 0.0f) {
                SpawnSpaceObject(x - 10, y, kSpaceObjectEnemyShip, 0, kBehaviourKamikaze);
                SpawnSpaceObject(x + 10, y, kSpaceObjectEnemyShip, 0, kBehaviourKamikaze);
                b.m_launchTimer = kLaunchPeriod;
            }
            break;
        case 3: {
            const int32_t tx = b.m_targetX;
            const int32_t ty = b.m_targetY;
            // The aim points are spread along a diagonal: for a ship at (100, 200) the three shots
            // go toward (115, 215), (100, 200) and (85, 185). No reload is set after the last one,
            // so the timer stays as that shot leaves it.
            FireAlienBaseWeapon(b, x, y - 20, SaturatingSub(tx, -15), SaturatingSub(ty, -15));
            w.m_reloadTimer = kVolleyOpen;
            FireAlienBaseWeapon(b, x + 20, y + 20, tx, ty);
            w.m_reloadTimer = kVolleyOpen;
            FireAlienBaseWeapon(b, x - 20, y + 20, SaturatingSub(tx, 15), SaturatingSub(ty, 15));
            break;
        }
        default:
            break;
    }
}

void DamageAlienBase(AlienBase& base, int32_t damage) {
    // Saturation keeps a huge hit from wrapping the health round to a positive value.
    base.m_health = SaturatingSub(base.m_health, damage);
}

void DestroyAlienBase(AlienBase& b, bool silent) {
    // Call this once for an active base: the flag is not tested, and a second call would lower the
    // count again. A silent removal ends here, with no score, explosions or bonuses.
    b.m_active = 0;
    --g_alienBaseCount;
    if (silent) return;
    // Adds 300 points times difficulty + 1, so difficulty 2 earns 900.
    g_score = SaturatingSub(g_score, -300 * static_cast<int64_t>(g_difficulty + 1));
    const int32_t x = Trunc(b.m_x);
    const int32_t y = Trunc(b.m_y);
    SpawnExplosion(x, y, 0.0f);
    SpawnExplosion(x + 10, y, 0.0f);
    SpawnExplosion(x - 10, y, 0.0f);
    SpawnExplosion(x, y + 10, 0.0f);
    SpawnExplosion(x, y - 10, 0.0f);
    g_speaker.playSound(g_explosionSounds[4], hssSpeaker::kUnityGain);
    const auto scatter = [x, y](int32_t half, int32_t kind) {
        // Offsets run from -half to half - 1, for example -35 to 34; half must be above 0 for the
        // remainder to be defined. The x draw comes before the y draw.
        const int32_t px = x - half + Rand() % (2 * half);
        const int32_t py = y - half + Rand() % (2 * half);
        SpawnBonus(px, py, 10, 0, 0, kind);
    };
    for (int32_t k = 0; k < 5; ++k) scatter(35, kBonusMoney);
    for (int32_t k = 0; k < 5; ++k) scatter(35, kBonusBigMoney);
    scatter(10, kBonusShipRepair);
}

void DrawAlienBases(Rasterizer* display) {
    for (const AlienBase& base : g_alienBases)
        if (base.m_active) DrawAlienBase(base, display);
}

void DrawAlienBase(const AlienBase& b, Rasterizer* display) {
    if (!display) return;
    // Type and frame index the picture table directly, so both are checked against its rows and
    // columns first.
    if (b.m_baseType < 0 || b.m_baseType >= kAlienBaseTypes || b.m_frame < 0 || b.m_frame >= kPictureColumns)
        return;
    const Surface* picture = g_spaceStructureImages[b.m_baseType][b.m_frame];
    if (!picture) return;
    DrawCentered(Trunc(b.m_x - g_cameraX), Trunc(b.m_y - g_cameraY), display, picture);
}

void ClearAlienBases() {
    // The count and the flags are reset together, as the one must match the other; no score or
    // bonus is given.
    g_alienBaseCount = 0;
    for (AlienBase& base : g_alienBases) {
        base.m_active = 0;
        base.m_x = 0.0f;
        base.m_y = 0.0f;
    }
}

void CopyAlienBaseWeapon(AlienBase& base, const Weapon& weapon) {
    base.m_weapon = weapon;
}

void WriteAlienBaseRecord(const AlienBase& b, uint8_t* out) {
    // Zeroing first gives the gaps and the unused tail of the circle list fixed bytes instead of
    // leftovers.
    std::memset(out, 0, kAlienBaseRecordSize);
    WriteSteeredRecord(b, &AlienBase::m_baseType, out);
    // The record holds the radius less 4, so 52 for a fortress. ReadAlienBaseRecord does not take
    // its radius from this field itself.
    PutI32(out, 432, SaturatingSub(b.m_radius, 4));
    // The list is written up to its end marker; what lies after it is not part of the list.
    for (size_t i = 0; i < kAlienBaseSubCircles; ++i) {
        // Each pair takes 8 bytes: circle 2 lies at 1276 and 1280. The marker pair is written
        // before the loop stops.
        PutI32(out, 1260 + 8 * i, b.m_subCircles[i][0]);
        PutI32(out, 1264 + 8 * i, b.m_subCircles[i][1]);
        if (b.m_subCircles[i][0] == -1) break;
    }
    PutI32(out, 1300, b.m_subRadius);
    PutI32(out, 1304, b.m_subRadiusSq);
    PutI32(out, 1308, b.m_muzzleDistance);
    PutU8(out, 1312, b.m_passive);
    PutF32(out, 1316, b.m_launchTimer);
}

namespace {

bool UsableBase(const AlienBase& b) {
    const float values[] = {b.m_age,        b.m_x,        b.m_y,          b.m_vx,
                            b.m_vy,         b.m_heading,  b.m_frameTimer, b.m_framePeriod,
                            b.m_spareTimer, b.m_turnRate, b.m_launchTimer};
    for (float v : values)
        if (!IsUsableRecordFloat(v)) return false;
    if (b.m_baseType < 0 || b.m_baseType >= kAlienBaseTypes) return false;
    // Its shots start this far out: no farther than a position may lie.
    if (!IsUsableRecordDistance(b.m_muzzleDistance)) return false;
    int32_t end = 0;
    while (end < kAlienBaseFrameCount && b.m_frames[end] >= 0) {
        if (b.m_frames[end] >= kPictureColumns) return false;
        ++end;
    }
    // The frame list needs at least one entry and an end marker, and the current frame must lie
    // before it. The list 0, 1, 2, 3, -1 gives end 4 and allows frames 0-3.
    if (end == 0 || end == kAlienBaseFrameCount || b.m_frame < 0 || b.m_frame >= end) return false;
    // A circle list without its -1 marker has no end, so such a record is refused.
    bool ended = false;
    for (const auto& sub : b.m_subCircles)
        if (sub[0] == -1) {
            ended = true;
            break;
        }
    return ended;
}

}  // namespace

void ReadAlienBaseRecord(AlienBase& b, const uint8_t* in) {
    ReadSteeredRecord(b, &AlienBase::m_baseType, in);
    // All pairs are read, including the zeros the writer leaves after the marker. The offsets must
    // stay the same as in WriteAlienBaseRecord.
    for (size_t i = 0; i < kAlienBaseSubCircles; ++i) {
        b.m_subCircles[i][0] = GetI32(in, 1260 + 8 * i);
        b.m_subCircles[i][1] = GetI32(in, 1264 + 8 * i);
    }
    b.m_subRadius = GetI32(in, 1300);
    b.m_subRadiusSq = GetI32(in, 1304);
    b.m_muzzleDistance = GetI32(in, 1308);
    b.m_passive = GetU8(in, 1312);
    b.m_launchTimer = GetF32(in, 1316);
    // A record that fails the check becomes an inactive slot, which updating and drawing skip. The
    // test comes last because it needs every field in place; g_alienBaseCount is not changed here.
    if (b.m_active && !UsableBase(b)) b.m_active = 0;
}
