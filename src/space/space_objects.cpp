/*
 * Runs a fixed pool of space objects (enemy ships, worms, asteroids, drifting objects and mines)
 * from spawn to death, and draws and stores them. Spawning fills the first free slot and raises
 * the high mark, which limits the update and draw loops. Each frame UpdateSpaceObjects moves the
 * active slots, replaces the ones too far from the player's ship and tops the population up
 * towards its target. KillSpaceObject frees a slot and lowers the counters, so it and
 * InitSpaceObject must be called in pairs. The record functions at the end copy an object to and
 * from a byte layout with fixed offsets.
 */
#include "space/space_objects.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "combat/bonuses.h"
#include "combat/bullets.h"
#include "combat/effects.h"
#include "combat/parameters.h"
#include "combat/record_bytes.h"
#include "combat/saturating.h"
#include "frontend/main_menu.h"
#include "shell/image_sets.h"
#include "shell/image_sets_space.h"
#include "shell/mode_machine.h"
#include "shell/random.h"
#include "shell/shaders.h"
#include "space/galaxy.h"
#include "space/player_ship.h"
#include "space/steered_record.h"

SpaceObject g_spaceObjects[kSpaceObjectCount];
int32_t g_spaceObjectCount = 0;
int32_t g_wormCount = 0;
// Upper bound of the slots in use, not the exact last one: inactive slots may lie at or below it,
// so loops still have to test m_active.
int32_t g_spaceObjectHighMark = 0;
int32_t g_spaceObjectTarget = kSpaceObjectTargetDefault;

namespace {

constexpr double kPi = 3.1415926535;
// Half-width and half-height of the area around the player's ship in which objects are updated and
// drawn. Outside it they stand frozen, timers included.
constexpr int32_t kZoneX = 720;
constexpr int32_t kZoneY = 960;
// Compared with the sum of both axis distances: an object 2400 px away on each axis is kept, one
// at 2401 and 2400 is replaced.
constexpr int32_t kRecycleDistance = 4800;
constexpr int32_t kPatternSlack = 5;
// A spawn point that cannot be found in this many draws is given up (worlds too small for the
// rule); the game's own worlds always find one at once.
constexpr int32_t kPlacementDraws = 10000;
// Random ships take pictures 0-24; table row 25 needs an explicit variant. The kamikaze pictures
// follow at 26-29, which together with these stay within the 30 ship pictures.
constexpr int32_t kShipVariants = 25;
constexpr int32_t kKamikazeVariant = 26;
constexpr int32_t kEnemyShipPictures = 30;
constexpr int32_t kPictureRows = 10;
constexpr int32_t kPictureColumns = 20;
constexpr int32_t kMineColumns = 10;
constexpr int32_t kMineRows = 5;

// Per-picture geometry. Variants without a row (0, 3, 7, 8 and 11) keep the radius of 15 and the
// default distances set before the lookup.
struct VariantShape {
    int32_t variant;
    int32_t radius;
    int32_t engineOffset;    // -1: radius - 4
    int32_t muzzleDistance;  // -1: the default
};
constexpr VariantShape kShipVariantShapes[] = {
    {1, 17, 22, 26},  {2, 22, -1, 18},  {4, 18, -1, 20},  {5, 26, -1, 30},  {6, 27, 0, 28},
    {9, 18, -1, 21},  {10, 21, 24, 27}, {12, 13, -1, -1}, {13, 16, -1, 22}, {14, 22, 18, 20},
    {15, 14, 18, 20}, {16, 12, 12, 16}, {17, 19, 16, 19}, {18, 19, 17, 24}, {19, 19, 14, 24},
    {20, 25, 21, 34}, {21, 17, 13, 21}, {22, 16, 13, 21}, {23, 21, 21, 28}, {24, 15, 13, 22},
    {25, 17, 16, 24},
};

int32_t Trunc(double v) {
    return TruncateParameter(static_cast<float>(v));
}

int32_t ClampInt64(int64_t v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// INT32_MIN has no positive counterpart, so it maps to INT32_MAX instead of overflowing.
int32_t Abs(int32_t v) {
    return v < 0 ? (v == INT32_MIN ? INT32_MAX : -v) : v;
}

// An index outside the catalogue yields weapon 0, so the returned reference is valid for every n.
const Weapon& CatalogueWeapon(int32_t n) {
    return g_weaponSets[0].m_weapons[n >= 0 && n < kWeaponCount ? n : 0];
}

// Fills the list with 0 to last and ends it with -1, which sends the animation back to entry 0.
// The end mark needs a place too, so last may be at most kSpaceObjectFrameCount - 2.
void SetFrames(SpaceObject& o, int32_t last) {
    for (int32_t i = 0; i <= last; ++i) o.m_frames[i] = i;
    o.m_frames[last + 1] = -1;
}

// The stats of the small and the big mine; drifting objects carry them too.
void MineStats(SpaceObject& o, bool big) {
    // The small mine leaves m_variant alone and relies on InitSpaceObject having set it to 0.
    if (!big) {
        o.m_maxHealth = 150;
        o.m_radius = 12;
        SetFrames(o, 7);
        o.m_mineDamage = 450;
        o.m_mineRange = 30;
    } else {
        o.m_variant = 1;
        o.m_maxHealth = 400;
        o.m_radius = 20;
        SetFrames(o, 4);
        o.m_mineDamage = 800;
        // The range is tested on each axis separately, so the trigger area is a square: 60 means
        // less than 60 px away both across and down.
        o.m_mineRange = 60;
    }
}

void RandomDrift(SpaceObject& o) {
    const int32_t vx = Rand() % 100 - 50;
    o.m_vx = static_cast<float>(vx);
    const int32_t vy = Rand() % 100 - 50;
    o.m_vy = static_cast<float>(vy);
}

void InitEnemyShip(SpaceObject& o, int32_t variant, int32_t behaviour) {
    o.m_animated = 0;
    o.m_radius = 15;
    o.m_variant = variant >= 0 ? variant : Rand() % kShipVariants;
    o.m_armed = 1;
    // The shape has to be applied first, because turn rate, speed and health below all depend on
    // the radius through d.
    ApplyShipVariant(o);
    const int32_t d = o.m_radius - 16;
    const double turn = (Rand() % 100) / 50.0 + g_level / 30.0 + 1.5 - 0.2 * d;
    o.m_turnRate = static_cast<float>(turn < 8.0 ? turn : 8.0);
    const int32_t spread = g_level / 2 + 10;
    // Larger ships are slower and faster ones come with the level. At level 0 a ship of radius 27
    // has d = 11, which gives 55 + (0 to 9) - 88, so -33 to -24, and ends up at 0. Results above
    // 200 are redrawn as 176 to 200.
    const int64_t speed = 55 + Rand() % (spread > 0 ? spread : 1) + 2 * static_cast<int64_t>(g_level) - 8 * d;
    // The heaviest pictures at low levels come out below 0; such a ship hovers instead of being
    // pinned to a drift by a negative limit.
    o.m_maxSpeed = speed > 200 ? 200 - Rand() % 25 : (speed < 0 ? 0 : ClampInt64(speed));
    // The choice of weapons widens with the level: level 0 draws from 60-64, level 10 from 60-69
    // (5.88 + 5 cut to 10), and from level 28 on the cap of 16 gives 60-80.
    const double levelPart = g_level / 1.7 < 16.0 ? g_level / 1.7 : 16.0;
    const int32_t n = Trunc(levelPart + 5.0);
    CopySpaceObjectWeapon(o, CatalogueWeapon(60 + Rand() % (n > 0 ? n : 1)));
    // Changes the ship's own copy of the weapon; the catalogue entry stays as it is.
    if (o.m_weapon.m_shotType == 322) o.m_weapon.m_patternSprite = 11 + Rand() % 4;
    // At level 5 a ship of radius 22 (d = 6) gets 20 * 15 + 30 * 6 = 480. The smallest radius in
    // the table, 12, still leaves 80 at level 0.
    o.m_maxHealth = ClampInt64(20 * (static_cast<int64_t>(g_level) + 10) + 30 * d);
    if (behaviour != -1) {
        o.m_behaviour = behaviour;
    } else {
        // Each level threshold passed draws again and replaces the earlier result, so only the
        // last draw counts: at level 12 it is 0-7, above 25 it is 3-7. Removing a draw would also
        // shift every random number that follows.
        o.m_behaviour = Rand() % 5;
        if (g_level > 5) o.m_behaviour = Rand() % 6;
        if (g_level > 10) o.m_behaviour = Rand() % 8;
        if (g_level > 25) o.m_behaviour = 3 + Rand() % 5;
    }
    if (g_level > 20 && Rand() % 4 == 0) o.m_dodge = 1;
    // Needs the weapon copied above, since launchers never get bursts. The interval is 0.05, 0.10
    // or 0.15, and the length is 1-2 below level 10, 1-4 below level 20 and 2-6 from there on.
    if (Rand() % 4 == 0 && !o.m_weapon.m_launcher) {
        o.m_burst = 1;
        o.m_burstInterval = static_cast<float>((Rand() % 3) / 20.0 + 0.05);
        if (g_level < 10)
            o.m_burstLength = static_cast<float>(Rand() % 2 + 1);
        else if (g_level < 20)
            o.m_burstLength = static_cast<float>(Rand() % 4 + 1);
        else
            o.m_burstLength = static_cast<float>(Rand() % 5 + 2);
    }
}

void InitWorm(SpaceObject& o) {
    o.m_maxSpeed = 55 + Rand() % 10;
    o.m_turnRate = static_cast<float>((Rand() % 10) / 30.0 + 1.2);
    o.m_variant = Rand() % 5;
    o.m_armed = 0;
    // Gives 25, 30 or 35 trail entries, always a multiple of 5, so that drawing in steps of 5
    // lands exactly on the tail.
    o.m_wormLength = (Rand() % 3 + 5) * 5;
    if (o.m_variant == 2) {
        CopySpaceObjectWeapon(o, CatalogueWeapon(79));
    } else {
        CopySpaceObjectWeapon(o, CatalogueWeapon(41));
        o.m_weapon.m_target = Rand() % 2;
    }
    // A worm of length 30 at level 3 has 120 * 30 + 200 * 3 = 4200.
    o.m_maxHealth =
        ClampInt64(120 * static_cast<int64_t>(o.m_wormLength) + 200 * static_cast<int64_t>(g_level));
    // The trail starts gathered at the head, so no segment shows up where an earlier worm of the
    // slot had been.
    for (int32_t i = 0; i < kWormTrailLength; ++i) {
        o.m_trailX[i] = o.m_x;
        o.m_trailY[i] = o.m_y;
    }
    // Balanced by the decrement in KillSpaceObject; SpawnRandomSpaceObject uses the count to stop
    // adding worms at two.
    ++g_wormCount;
}

void InitAsteroid(SpaceObject& o, int32_t variant) {
    o.m_armed = 0;
    CopySpaceObjectWeapon(o, CatalogueWeapon(40));
    o.m_passive = 1;
    RandomDrift(o);
    // Negative variants become 0. Values above 2 keep their number but share the stats of the
    // largest asteroid.
    o.m_variant = variant > 0 ? variant : 0;
    o.m_animated = 1;
    o.m_framePeriod = 0.05f;
    if (o.m_variant == 0) {
        o.m_maxHealth = 50;
        o.m_radius = 5;
        SetFrames(o, 9);
    } else if (o.m_variant == 1) {
        o.m_maxHealth = 150;
        o.m_radius = 5;
        SetFrames(o, 9);
    } else {
        o.m_maxHealth = 300;
        o.m_radius = 13;
        SetFrames(o, 13);
    }
}

void InitDrift(SpaceObject& o, int32_t variant) {
    o.m_armed = 0;
    CopySpaceObjectWeapon(o, CatalogueWeapon(40));
    o.m_passive = 1;
    RandomDrift(o);
    o.m_animated = 1;
    o.m_framePeriod = 0.05f;
    // Every variant other than 0 makes the big one, so the draw of 0-2 in SpawnRandomSpaceObject
    // yields two big ones for each small one on average.
    MineStats(o, variant != 0);
}

// Sets no velocity, so a mine stays where it was spawned with the zero speed from InitSpaceObject.
void InitMine(SpaceObject& o, int32_t variant) {
    o.m_animated = 1;
    o.m_framePeriod = 0.05f;
    MineStats(o, variant != 0);
}

// One axis of a random spawn point: 480 to 2880 px from the ship, at least 200 px inside.
bool DrawSpawnAxis(float ship, int32_t side, int32_t* out) {
    for (int32_t draw = 0; draw < kPlacementDraws; ++draw) {
        const int32_t s = Rand() % 2 != 0 ? 1 : -1;
        const int32_t offset = Rand() % 2400;
        // The sign applies to both parts, which keeps the band of 480 around the ship empty on
        // either side. With the ship at 300, every draw to the negative side ends at -180 or less
        // and is thrown away, so the point lands on the other side.
        const int32_t v = Trunc(s * offset + s * 480 + static_cast<double>(ship));
        if (v <= side - 200 && v >= 200) {
            *out = v;
            return true;
        }
    }
    // The output is left untouched on failure, so callers must test the result before using it.
    return false;
}

void Mine(int32_t x, int32_t y, int32_t variant) {
    SpawnSpaceObject(x, y, kSpaceObjectMine, variant, -1);
}

void SpawnMinePattern(int32_t x, int32_t y) {
    constexpr int32_t kSmall = 0;
    constexpr int32_t kBig = 1;
    // The mask 5 tests bits 0 and 2, so this holds for one draw in four, not one in five. Every
    // branch draws anew: the first pattern comes up 25% of the time, the second about 19%, and the
    // final else about 18%.
    if ((Rand() & 5) == 0) {
        Mine(x, y, kSmall);
        Mine(x + 30, y, kSmall);
        Mine(x + 30, y + 30, kSmall);
        Mine(x, y + 30, kSmall);
    } else if ((Rand() & 5) == 0) {
        Mine(x, y, kSmall);
        Mine(x + 30, y + 30, kSmall);
        Mine(x + 60, y + 60, kSmall);
    } else if ((Rand() & 5) == 0) {
        Mine(x, y, kBig);
        Mine(x + 30, y + 30, kSmall);
    } else if ((Rand() & 5) == 0) {
        Mine(x, y, kBig);
        Mine(x + 50, y, kSmall);
        Mine(x + 80, y, kSmall);
        Mine(x + 110, y, kSmall);
    } else if ((Rand() & 5) == 0) {
        Mine(x, y, kBig);
        Mine(x + 200, y, kBig);
        Mine(x, y + 200, kBig);
    } else if ((Rand() & 5) == 0) {
        Mine(x, y, kBig);
        Mine(x + 150, y, kBig);
        Mine(x + 300, y, kBig);
        Mine(x + 450, y, kBig);
    } else {
        Mine(x, y, kSmall);
        Mine(x, y + 20, kSmall);
        Mine(x, y + 40, kSmall);
        Mine(x, y + 60, kSmall);
    }
}

// Keeps the loops inside the array whatever the mark holds; a negative mark gives -1, so they do
// not run at all.
int32_t LastSlot() {
    return g_spaceObjectHighMark < 0
               ? -1
               : (g_spaceObjectHighMark < kSpaceObjectCount ? g_spaceObjectHighMark : kSpaceObjectCount - 1);
}

// Drawing tables are indexed by the record, which a saved game may have carried: a picture that
// is not there is not drawn.
const Surface* Picture(Surface* const* row, int32_t columns, int32_t index) {
    return index >= 0 && index < columns ? row[index] : nullptr;
}

}  // namespace

void SpawnSpaceObject(int32_t x, int32_t y, int32_t kind, int32_t variant, int32_t behaviour) {
    // With all slots taken the request is dropped without notice, so a mine pattern may come out
    // incomplete.
    for (int32_t i = 0; i < kSpaceObjectCount; ++i) {
        if (g_spaceObjects[i].m_active) continue;
        InitSpaceObject(g_spaceObjects[i], x, y, kind, variant, behaviour);
        if (i > g_spaceObjectHighMark) g_spaceObjectHighMark = i;
        return;
    }
}

// Expects a free slot: the object is counted without a look at m_active, so an active one would be
// counted twice. Common defaults come first and the function for the kind then overrides them, so
// a new default belongs above the switch.
void InitSpaceObject(SpaceObject& o, int32_t x, int32_t y, int32_t kind, int32_t variant, int32_t behaviour) {
    ++g_spaceObjectCount;
    o.m_active = 1;
    o.m_x = static_cast<float>(x);
    o.m_y = static_cast<float>(y);
    o.m_turnRate = 3.3f;
    o.m_maxSpeed = 65;
    o.m_vx = o.m_vy = 0.0f;
    o.m_age = 0.0f;
    o.m_framePeriod = 0.15f;
    o.m_bulletOwner = kOwnerEnemy;
    o.m_variant = 0;
    o.m_kind = kind;
    o.m_radius = 12;
    o.m_muzzleDistance = g_weaponSets[0].m_bulletBaseSpeed / 18;
    o.m_frame = 0;
    o.m_engineOffset = -1;
    o.m_behaviour = kBehaviourAttack;
    o.m_braking = o.m_fleeing = o.m_dash = o.m_dodge = o.m_passive = o.m_wandering = o.m_burst = 0;
    o.m_burstCount = 0.0f;
    switch (kind) {
        case kSpaceObjectEnemyShip:
            InitEnemyShip(o, variant, behaviour);
            break;
        case kSpaceObjectWorm:
            InitWorm(o);
            break;
        case kSpaceObjectAsteroid:
            InitAsteroid(o, variant);
            break;
        case kSpaceObjectDrift:
            InitDrift(o, variant);
            break;
        case kSpaceObjectMine:
            InitMine(o, variant);
            break;
        default:
            break;
    }
    // Runs after the ship's stats are set, so a kamikaze keeps the speed, turn rate and health of
    // the shape drawn first and only swaps the picture and the radius.
    if (o.m_behaviour == kBehaviourKamikaze) {
        o.m_variant = kKamikazeVariant + Rand() % 4;
        o.m_radius = 8;
    }
    StartBehaviour(o);
    // These values are derived last because the steps above still change maximum health and
    // radius. A kamikaze gets a squared radius of 64, and an engine offset of 4 if its first shape
    // named none.
    o.m_health = o.m_maxHealth;
    o.m_radiusSq = o.m_radius * o.m_radius;
    if (o.m_engineOffset == -1) o.m_engineOffset = o.m_radius - 4;
}

void ApplyShipVariant(SpaceObject& o) {
    for (const VariantShape& shape : kShipVariantShapes) {
        if (shape.variant != o.m_variant) continue;
        o.m_radius = shape.radius;
        if (shape.engineOffset != -1) o.m_engineOffset = shape.engineOffset;
        if (shape.muzzleDistance != -1) o.m_muzzleDistance = shape.muzzleDistance;
        return;
    }
}

// Picks the kind through a chain of fresh draws. While fewer than two worms live, the chances are
// 1/2 for a ship, 1/8 for a worm, about 9% for an asteroid, 7% for a drifting object, 5% for a
// single mine and 16% for a mine pattern.
void SpawnRandomSpaceObject() {
    bool free = false;
    // Checked before any random draw, so a full pool costs neither a position search nor random
    // numbers.
    for (const SpaceObject& o : g_spaceObjects) free = free || !o.m_active;
    if (!free) return;
    int32_t x = 0;
    int32_t y = 0;
    if (!DrawSpawnAxis(g_playerShip.m_x, g_worldWidth, &x)) return;
    if (!DrawSpawnAxis(g_playerShip.m_y, g_worldHeight, &y)) return;
    if ((Rand() & 3) < 2) {
        SpawnSpaceObject(x, y, kSpaceObjectEnemyShip, -1, -1);
    } else if (g_wormCount < 2 && (Rand() & 5) == 0) {
        SpawnSpaceObject(x, y, kSpaceObjectWorm, -1, -1);
    } else if (Rand() % 4 == 0) {
        SpawnSpaceObject(x, y, kSpaceObjectAsteroid, Rand() % 3, -1);
    } else if (Rand() % 4 == 0) {
        SpawnSpaceObject(x, y, kSpaceObjectDrift, Rand() % 3, -1);
    } else if (Rand() % 4 == 0) {
        SpawnSpaceObject(x, y, kSpaceObjectMine, Rand() % 2, -1);
    } else if (g_spaceObjectCount <= g_spaceObjectTarget + kPatternSlack) {
        SpawnMinePattern(x, y);
    }
}

void UpdateSpaceObjects(float dt) {
    // LastSlot is read again on each pass, so an object spawned into a higher slot during the loop
    // is updated in the same frame.
    for (int32_t i = 0; i <= LastSlot(); ++i)
        if (g_spaceObjects[i].m_active) UpdateSpaceObject(g_spaceObjects[i], dt);
    if (g_frameCounter % 10 == 0) {
        for (int32_t i = 0; i <= LastSlot(); ++i) {
            SpaceObject& o = g_spaceObjects[i];
            if (!o.m_active) continue;
            const int32_t dx = Trunc(o.m_x - g_playerShip.m_x);
            const int32_t dy = Trunc(o.m_y - g_playerShip.m_y);
            if (static_cast<int64_t>(Abs(dx)) + Abs(dy) <= kRecycleDistance) continue;
            // The silent kill gives no explosion, score or bonus. If the spawn that follows fails,
            // the missing object is made up for by the top-up below in this or later frames.
            KillSpaceObject(o, true, true);
            SpawnRandomSpaceObject();
        }
    }
    // At most one spawn call per frame, so after a clear the population grows back gradually.
    if (g_spaceObjectCount < g_spaceObjectTarget) SpawnRandomSpaceObject();
}

void UpdateSpaceObject(SpaceObject& o, float dt) {
    // A dt of zero leaves everything as it is, including the animation and the worm trail, which
    // would otherwise gain an entry per call.
    if (!o.m_active || dt == 0.0f) return;
    const PlayerShip& ship = g_playerShip;
    const int32_t dx = Trunc(o.m_x - ship.m_x);
    const int32_t dy = Trunc(o.m_y - ship.m_y);
    // Decided before anything moves: an object outside the area neither ages, reloads nor dies
    // until the player comes near again. DrawSpaceObject skips it through m_far.
    if (Abs(dx) > kZoneX || Abs(dy) > kZoneY) {
        o.m_far = 1;
        return;
    }
    o.m_far = 0;
    if (o.m_animated) {
        o.m_frameTimer -= dt;
        if (o.m_frameTimer < 0.0f) {
            ++o.m_frame;
            o.m_frameTimer = o.m_framePeriod;
            if (o.m_frame >= kSpaceObjectFrameCount || o.m_frames[o.m_frame] < 0) o.m_frame = 0;
        }
    }
    const bool worm = o.m_kind == kSpaceObjectWorm;
    if (worm) {
        const int32_t length = o.m_wormLength < kWormLengthMax ? o.m_wormLength : kWormLengthMax;
        // Runs from the tail to the head so that no entry is overwritten before it is copied. It
        // writes up to index length + 1, because drawing needs one point beyond the tail for the
        // tail's direction. The trail gains one entry per update, so the segment spacing follows
        // speed and frame rate.
        for (int32_t i = length; i >= 0; --i) {
            o.m_trailX[i + 1] = o.m_trailX[i];
            o.m_trailY[i + 1] = o.m_trailY[i];
        }
    }
    o.m_x += o.m_vx * dt;
    o.m_y += o.m_vy * dt;
    if (worm) {
        o.m_trailX[0] = o.m_x;
        o.m_trailY[0] = o.m_y;
    }
    // Uses the position after the move. Only mines go off; drifting objects carry the same damage
    // and range, but their kind keeps them out of this test.
    if (o.m_kind == kSpaceObjectMine && Abs(Trunc(o.m_x - ship.m_x)) < o.m_mineRange &&
        Abs(Trunc(o.m_y - ship.m_y)) < o.m_mineRange) {
        DamagePlayerShip(g_playerShip, o.m_mineDamage);
        KillSpaceObject(o, false, false);
        return;
    }
    o.m_age += dt;
    o.m_spareTimer -= dt;
    o.m_weapon.m_reloadTimer -= dt;
    // Health of exactly 0 still lives; death needs a value below it.
    if (o.m_health < 0) {
        // The death ends its frame: a wreck neither steers nor fires.
        KillSpaceObject(o, false, false);
        return;
    }
    if (o.m_kind == kSpaceObjectEnemyShip || worm) {
        SteerSpaceObject(o, dt);
        UpdateBehaviour(o);
    }
}

// Only lowers the health and reports the hit. The object is removed by its next UpdateSpaceObject,
// so it remains active until then. The saturating subtraction keeps huge damage from wrapping
// round to positive health.
void DamageSpaceObject(SpaceObject& object, int32_t damage) {
    object.m_health = SaturatingSub(object.m_health, damage);
    OnSpaceObjectHit(object);
}

// Scatters one fragment: it starts 6-10 px right of and below the point, flies at -70 to 69 on
// each axis and lives 2.0 to 3.8 s.
void SpawnSpaceDebris(int32_t x, int32_t y) {
    const int32_t px = x + 10 - Rand() % 5;
    const int32_t py = y + 10 - Rand() % 5;
    const int32_t vx = Rand() % 140 - 70;
    const int32_t vy = Rand() % 140 - 70;
    const int32_t gravity = Rand() % 100 + 90;
    const float life = static_cast<float>((Rand() % 10) / 5.0 + 2);
    SpawnBullet(kBulletDebris, kOwnerNone, px, py, static_cast<float>(vx), static_cast<float>(vy),
                static_cast<float>(gravity), life, 0.0f, 0, kTargetNone, -1);
}

// Expects an active object, since the counters drop on every call. With silent set it only frees
// the slot and leaves the high mark alone. noDrop holds back the bonuses of ships, asteroids and
// drifting objects, but not those of worms.
void KillSpaceObject(SpaceObject& o, bool silent, bool noDrop) {
    o.m_active = 0;
    --g_spaceObjectCount;
    if (o.m_kind == kSpaceObjectWorm) --g_wormCount;
    if (silent) return;
    const int32_t x = Trunc(o.m_x);
    const int32_t y = Trunc(o.m_y);
    SpawnExplosion(x, y, 0.0f);
    const int32_t difficulty = g_difficulty + 1;
    if (o.m_kind == kSpaceObjectMine) {
        SpawnExplosion(x + 10, y, 0.0f);
        SpawnExplosion(x - 10, y, 0.0f);
        SpawnExplosion(x, y + 10, 0.0f);
        SpawnExplosion(x, y - 10, 0.0f);
    } else if (o.m_kind == kSpaceObjectWorm) {
        // Subtracting a negative amount adds to the score and saturates at the top: with
        // g_difficulty at 2 a worm brings 300.
        g_score = SaturatingSub(g_score, -100 * static_cast<int64_t>(difficulty));
        const int32_t length = o.m_wormLength < kWormTrailLength ? o.m_wormLength : kWormTrailLength;
        // One burst per six trail entries: length 25 gives five spots (0, 6, 12, 18, 24) and
        // length 35 gives six. Each drops a bonus, a ship repair one time in four.
        for (int32_t i = 0; i < length; i += 6) {
            const int32_t px = Trunc(o.m_trailX[i]);
            const int32_t py = Trunc(o.m_trailY[i]);
            SpawnSpaceDebris(px, py);
            SpawnSpaceDebris(px, py);
            SpawnBonus(px, py, 10, 0, 0, Rand() % 4 == 0 ? kBonusShipRepair : kBonusMoney);
            SpawnExplosion(px, py, 0.0f);
        }
    } else if (o.m_kind == kSpaceObjectAsteroid || o.m_kind == kSpaceObjectDrift) {
        if (Rand() % 3 == 0 && !noDrop) SpawnBonus(x, y, 10, 0, 0, kBonusBigMoney);
        // Kamikazes are caught by the next branch before the one for ordinary ships, so they leave
        // debris but neither score nor bonus.
        g_score = SaturatingSub(g_score, -10);
    } else if (o.m_behaviour == kBehaviourKamikaze) {
        for (int32_t k = 0; k < 3; ++k) SpawnSpaceDebris(x, y);
    } else {
        g_score = SaturatingSub(g_score, -20 * static_cast<int64_t>(difficulty));
        if (!noDrop) {
            int32_t kind = kBonusShipRepair;
            // Comes out as a ship repair in 1/4 of the cases and as small or big money in 3/8
            // each.
            if (Rand() % 4 != 0) kind = Rand() % 2 == 0 ? kBonusMoney : kBonusBigMoney;
            SpawnBonus(x, y, 10, 0, 0, kind);
        }
        for (int32_t k = 0; k < 4; ++k) SpawnSpaceDebris(x, y);
    }
    // Steps down by one at most, and only when the top two slots are both free. The mark therefore
    // stays at or above the last active slot and may lag behind it after several deaths.
    const int32_t m = g_spaceObjectHighMark;
    if (m > 0 && m < kSpaceObjectCount && !g_spaceObjects[m - 1].m_active && !g_spaceObjects[m].m_active)
        g_spaceObjectHighMark = m - 1;
}

void DrawSpaceObjects(Rasterizer* display) {
    for (int32_t i = 0; i <= LastSlot(); ++i)
        if (g_spaceObjects[i].m_active) DrawSpaceObject(g_spaceObjects[i], display);
}

void DrawSpaceObject(const SpaceObject& o, Rasterizer* display) {
    if (!o.m_active || o.m_far || !display) return;
    const int32_t x = Trunc(o.m_x - g_cameraX);
    const int32_t y = Trunc(o.m_y - g_cameraY);
    const double h = o.m_heading;
    switch (o.m_kind) {
        case kSpaceObjectEnemyShip: {
            const Surface* picture = Picture(g_enemyShipImages, kEnemyShipPictures, o.m_variant);
            if (picture) display->BlitRotated(x, y, o.m_heading, picture);
            if (o.m_armed && o.m_glowRow >= 0 && o.m_glowRow < kEffectRows) {
                const double e = o.m_engineOffset;
                // Puts the glow behind the ship. Headings count upwards while screen y grows
                // downwards, hence the opposite signs: at heading 0 it lies e px to the left, at a
                // quarter turn (pointing up) e px below.
                DrawCenteredAdditive(Trunc(x - e * std::cos(h)), Trunc(y + e * std::sin(h)), display,
                                     g_effectFrames[o.m_glowRow][2]);
            }
            break;
        }
        case kSpaceObjectWorm: {
            if (o.m_variant < 0 || o.m_variant >= kPictureRows) break;
            const int32_t step = o.m_variant == 0 ? 3 : 5;
            const int32_t length = o.m_wormLength < kWormLengthMax ? o.m_wormLength : kWormLengthMax;
            // The head is drawn first and later segments go over it. The tail picture appears only
            // where a step falls exactly on the length. Each segment points towards the next older
            // trail entry, so index length + 1 is read as well.
            for (int32_t i = 0; i <= length; i += step) {
                const float px = o.m_trailX[i];
                const float py = o.m_trailY[i];
                const int32_t sx = Trunc(px - g_cameraX);
                const int32_t sy = Trunc(py - g_cameraY);
                const Surface* picture = g_wormBodyImages[o.m_variant];
                float angle =
                    static_cast<float>(AngleBetweenF(px, py, o.m_trailX[i + 1], o.m_trailY[i + 1]) + kPi / 2);
                if (i == 0) {
                    picture = g_wormHeadImages[o.m_variant];
                    angle = static_cast<float>(o.m_heading + kPi / 2);
                } else if (i == length) {
                    picture = g_wormTailImages[o.m_variant];
                }
                if (picture) display->BlitRotated(sx, sy, angle, picture);
            }
            break;
        }
        case kSpaceObjectAsteroid:
            // The row is checked here because it is indexed before Picture can check the column.
            if (o.m_variant >= 0 && o.m_variant < kPictureRows)
                DrawCentered(x, y, display,
                             Picture(g_asteroidImages[o.m_variant], kPictureColumns, o.m_frame));
            break;
        case kSpaceObjectDrift:
            if (o.m_variant >= 0 && o.m_variant < kPictureRows)
                DrawCentered(x, y, display, Picture(g_driftImages[o.m_variant], kPictureColumns, o.m_frame));
            break;
        case kSpaceObjectMine:
            if (o.m_variant >= 0 && o.m_variant < kMineRows)
                DrawCentered(x, y, display, Picture(g_mineImages[o.m_variant], kMineColumns, o.m_frame));
            break;
        default:
            break;
    }
}

// Frees the slots without KillSpaceObject, so the counters are reset here by hand. The high mark
// stays, which is harmless for the loops because they skip inactive slots.
void ClearSpaceObjects() {
    for (SpaceObject& o : g_spaceObjects) {
        o.m_active = 0;
        o.m_x = o.m_y = 0.0f;
    }
    g_spaceObjectCount = 0;
    g_wormCount = 0;
}

void CopySpaceObjectWeapon(SpaceObject& object, const Weapon& weapon) {
    object.m_weapon = weapon;
}

// Angle from the first point to the second with y counted upwards. From (0, 0) to (10, -10) the
// quotient is -1 and the result pi/4, up and to the right. Towards the left it is not normalised:
// (-10, -10) gives -5pi/4, the same direction as 3pi/4, so callers must not expect -pi to pi.
float AngleBetweenF(float x1, float y1, float x2, float y2) {
    // Avoids the division by zero for vertical lines; two identical points count as pointing down.
    if (x1 == x2) return static_cast<float>(y2 < y1 ? std::numbers::pi / 2 : -std::numbers::pi / 2);
    const float quotient = (y1 - y2) / (x1 - x2);
    double t = std::atan(static_cast<double>(quotient));
    if (x2 < x1) t += std::numbers::pi;
    return static_cast<float>(-t);
}

void WriteSpaceObjectRecord(const SpaceObject& o, uint8_t* out) {
    // Clears the gaps between fields, such as bytes 429-431 after m_armed, so that equal objects
    // give equal records. The buffer must hold kSpaceObjectRecordSize bytes.
    std::memset(out, 0, kSpaceObjectRecordSize);
    WriteSteeredRecord(o, &SpaceObject::m_variant, out);
    PutU8(out, 428, o.m_armed);
    PutI32(out, 432, o.m_engineOffset);
    PutI32(out, 436, o.m_glowRow);
    PutI32(out, 440, o.m_wormLength);
    // The x trail has the bytes from 444 to 603 and the y trail those from 604 to 763, room for 40
    // floats each. A longer trail would overwrite the fields behind it, and every offset here must
    // match ReadSpaceObjectRecord.
    for (size_t i = 0; i < kWormTrailLength; ++i) {
        PutF32(out, 444 + 4 * i, o.m_trailX[i]);
        PutF32(out, 604 + 4 * i, o.m_trailY[i]);
    }
    PutI32(out, 764, o.m_kind);
    PutI32(out, 768, o.m_behaviour);
    PutU8(out, 772, o.m_braking);
    PutU8(out, 773, o.m_fleeing);
    PutU8(out, 774, o.m_dash);
    PutU8(out, 775, o.m_dodge);
    PutU8(out, 776, o.m_docked);
    PutI32(out, 780, o.m_mineDamage);
    PutI32(out, 784, o.m_mineRange);
    PutI32(out, 788, o.m_muzzleDistance);
    PutU8(out, 792, o.m_passive);
    PutU8(out, 793, o.m_wandering);
    PutU8(out, 794, o.m_burst);
    PutF32(out, 796, o.m_burstCount);
    PutF32(out, 800, o.m_burstInterval);
    PutF32(out, 804, o.m_burstLength);
    PutF32(out, 808, o.m_fleeTimer);
}

namespace {

// Picture rows and columns that each kind may name.
bool UsableObject(const SpaceObject& o) {
    const float values[] = {o.m_age,         o.m_x,        o.m_y,          o.m_vx,
                            o.m_vy,          o.m_heading,  o.m_frameTimer, o.m_framePeriod,
                            o.m_spareTimer,  o.m_turnRate, o.m_burstCount, o.m_burstInterval,
                            o.m_burstLength, o.m_fleeTimer};
    for (float v : values)
        if (!IsUsableRecordFloat(v)) return false;
    if (o.m_glowRow < 0 || o.m_glowRow >= kEffectRows) return false;
    // Its shots start this far out: no farther than a position may lie.
    if (!IsUsableRecordDistance(o.m_muzzleDistance)) return false;
    // Every kind may be animated, and the animation steps from the shown frame.
    if (o.m_frame < 0 || o.m_frame >= kSpaceObjectFrameCount) return false;
    int32_t rows = 0;
    int32_t columns = 0;
    switch (o.m_kind) {
        case kSpaceObjectEnemyShip:
            return o.m_variant >= 0 && o.m_variant < kEnemyShipPictures;
        case kSpaceObjectWorm:
            // The update and drawing loops touch entry length + 1, so the length has to stay
            // within its limit.
            if (o.m_wormLength < 0 || o.m_wormLength > kWormLengthMax) return false;
            for (int32_t i = 0; i < kWormTrailLength; ++i)
                if (!IsUsableRecordFloat(o.m_trailX[i]) || !IsUsableRecordFloat(o.m_trailY[i])) return false;
            return o.m_variant >= 0 && o.m_variant < 5;
        case kSpaceObjectAsteroid:
            rows = 3;
            columns = kPictureColumns;
            break;
        case kSpaceObjectDrift:
            rows = 2;
            columns = kPictureColumns;
            break;
        case kSpaceObjectMine:
            rows = 2;
            columns = kMineColumns;
            break;
        default:
            // Base and shop objects are never made; nothing else is a kind.
            return false;
    }
    // Ships and worms have returned by now; what follows applies to the kinds whose picture is
    // chosen by frame.
    if (o.m_variant < 0 || o.m_variant >= rows) return false;
    // The frame list must end before its last entry and the shown frame must lie on it.
    int32_t end = 0;
    // Counts the entries before the end mark. A list 0-7 followed by -1 gives 8 and allows shown
    // frames 0-7; a list without an end mark reaches the array size and is refused.
    while (end < kSpaceObjectFrameCount && o.m_frames[end] >= 0) {
        if (o.m_frames[end] >= columns) return false;
        ++end;
    }
    return end > 0 && end < kSpaceObjectFrameCount && o.m_frame >= 0 && o.m_frame < end;
}

}  // namespace

void ReadSpaceObjectRecord(SpaceObject& o, const uint8_t* in) {
    ReadSteeredRecord(o, &SpaceObject::m_variant, in);
    o.m_armed = GetU8(in, 428);
    o.m_engineOffset = GetI32(in, 432);
    o.m_glowRow = GetI32(in, 436);
    o.m_wormLength = GetI32(in, 440);
    for (size_t i = 0; i < kWormTrailLength; ++i) {
        o.m_trailX[i] = GetF32(in, 444 + 4 * i);
        o.m_trailY[i] = GetF32(in, 604 + 4 * i);
    }
    o.m_kind = GetI32(in, 764);
    o.m_behaviour = GetI32(in, 768);
    o.m_braking = GetU8(in, 772);
    o.m_fleeing = GetU8(in, 773);
    o.m_dash = GetU8(in, 774);
    o.m_dodge = GetU8(in, 775);
    o.m_docked = GetU8(in, 776);
    o.m_mineDamage = GetI32(in, 780);
    o.m_mineRange = GetI32(in, 784);
    o.m_muzzleDistance = GetI32(in, 788);
    o.m_passive = GetU8(in, 792);
    o.m_wandering = GetU8(in, 793);
    o.m_burst = GetU8(in, 794);
    o.m_burstCount = GetF32(in, 796);
    o.m_burstInterval = GetF32(in, 800);
    o.m_burstLength = GetF32(in, 804);
    o.m_fleeTimer = GetF32(in, 808);
    // An unusable object becomes an empty slot instead of failing the whole load. Inactive records
    // are not checked, as the loops pass over them. The object count, worm count and high mark are
    // not adjusted here.
    if (o.m_active && !UsableObject(o)) o.m_active = 0;
}
