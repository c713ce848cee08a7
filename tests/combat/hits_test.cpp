// The hit passes in space and on the ground, and the outline test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "combat/bullet_hits.h"
#include "combat/detonation.h"
#include "combat/saturating.h"
#include "combat_fixture.h"

namespace {

// Places still shots on targets and runs one collision pass, CollideBulletsInSpace or
// CollideBulletsOnGround, then checks who lost health and which shots are left. The helpers write
// straight into the global pools and raise the marks and counts that bound the passes. Larger
// scenes compare a pass with simple loops over the full pools: both start from the same records
// and, where random draws matter, the same seed, and must end alike. The outline test
// PointInConvexPolygon is checked on its own first, because the ground comparisons rely on it.
class Hits : public CombatTest {
  protected:
    // Places a shot that does not move, with 5 s of life, so that a pass sees it exactly where the
    // test put it. The slot is looked up before the spawn, as it is taken afterwards, and the pool
    // must have a free one.
    static Bullet& Shot(int32_t type, int32_t owner, int32_t x, int32_t y, int32_t damage) {
        int32_t slot = 0;
        while (g_bullets[slot].m_active) ++slot;
        SpawnBullet(type, owner, x, y, 0.0f, 0.0f, 0.0f, 5.0f, 0.0f, 0, 0, -1);
        // Written after the spawn so that the given damage replaces whatever the spawn put there.
        g_bullets[slot].m_damage = damage;
        return g_bullets[slot];
    }
    static SpaceObject& Object(int32_t i, float x, float y, int32_t radius) {
        SpaceObject& o = g_spaceObjects[i];
        o.m_active = 1;
        o.m_x = x;
        o.m_y = y;
        // The radius is kept squared because the hit test compares squared distances and needs no
        // root.
        o.m_radiusSq = radius * radius;
        o.m_health = 1000;
        // The pass visits objects only up to this mark, which is an index and not a count. It is
        // only raised, so filling the slots in another order does no harm.
        if (i > g_spaceObjectHighMark) g_spaceObjectHighMark = i;
        return o;
    }
    // A chopper whose every pose is a box around its bottom centre.
    static Chopper& BoxChopper(int32_t i, float x, float y) {
        Chopper& c = g_choppers[i];
        c.m_active = 1;
        c.m_x = x;
        c.m_y = y;
        c.m_width = 40;
        c.m_height = 30;
        c.m_health = 500.0f;
        // The fifth vertex repeats the first. The count below is the number of edges, 4, and each
        // edge needs the vertex after it.
        const Point box[5] = {{-20, -30}, {20, -30}, {20, 0}, {-20, 0}, {-20, -30}};
        for (int32_t pose = 0; pose < kChopperPoseCount; ++pose) {
            c.m_outlineCount[pose] = 4;
            // The vertex is the first index and the pose the second, so two neighbouring vertices
            // of one pose lie kChopperPoseCount entries apart.
            for (int32_t v = 0; v < 5; ++v) c.m_outline[v][pose] = box[v];
        }
        return c;
    }
    static ActiveObject& Unit(int32_t i, int32_t type, float x, float y) {
        ActiveObject& u = g_activeObjects[i];
        u.m_active = 1;
        u.m_hittable = 1;
        u.m_type = type;
        u.m_x = x;
        u.m_y = y;
        u.m_width = 20;
        u.m_height = 20;
        u.m_health = 100;
        // The body spans x -9 to 8 and y -12 to 0 around the unit's foot point. The parachute sits
        // on top of it, from -20 to -12, and is wound the other way, so the outline test must
        // accept both directions.
        const Point body[5] = {{-9, -12}, {8, -12}, {8, 0}, {-9, 0}, {-9, -12}};
        for (int32_t v = 0; v < 5; ++v) u.m_outline[v] = body[v];
        u.m_outlineCount = 4;
        const Point chute[5] = {{-10, -20}, {-10, -12}, {8, -12}, {-2, -20}, {-10, -20}};
        for (int32_t v = 0; v < 5; ++v) u.m_chuteOutline[v] = chute[v];
        u.m_chuteOutlineCount = 4;
        // Unlike the mark of the space objects this is a count, one past the last used slot.
        if (i >= g_activeObjectCount) g_activeObjectCount = i + 1;
        return u;
    }
};

TEST(PointInConvexPolygon, InsideOnTheEdgeAndOutside) {
    const Point square[5] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    struct Case {
        int32_t x, y;
        bool inside;
    };
    // Points on an edge or a corner count as inside, as (0, 5), (5, 0) and (10, 10) show; one
    // pixel beyond is outside.
    const Case cases[] = {{5, 5, true},   {0, 5, true},   {10, 10, true}, {5, 0, true},
                          {11, 5, false}, {5, -1, false}, {-1, -1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(PointInConvexPolygon(c.x, c.y, square, square + 5), c.inside) << c.x << "," << c.y;
    // The same outline wound the other way round.
    const Point reversed[5] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}};
    EXPECT_TRUE(PointInConvexPolygon(3, 7, reversed, reversed + 5));
    EXPECT_FALSE(PointInConvexPolygon(30, 7, reversed, reversed + 5));
    // A single vertex has no edge to be outside of.
    EXPECT_TRUE(PointInConvexPolygon(99, 99, square, square + 1));
}

// The shot sits in the centre of the object, so a frame with time in it would strike; with zero
// time the pass must leave both as they are.
TEST_F(Hits, NothingWithoutFrameTime) {
    g_mode = kModeSpace;
    Object(0, 100, 100, 10);
    Shot(kBulletStandard, kOwnerPlayer, 100, 100, 10);
    CollideBulletsInSpace(0.0f);
    EXPECT_EQ(LiveShots(), 1);
    EXPECT_EQ(g_spaceObjects[0].m_health, 1000);
}

TEST_F(Hits, OneEnemyHitOnTheShipPerFrame) {
    g_mode = kModeSpace;
    g_playerShip.m_active = 1;
    g_playerShip.m_x = 200.0f;
    g_playerShip.m_y = 200.0f;
    g_playerShip.m_radiusSq = 17 * 17;
    g_playerShip.m_hull = 1000;
    // Both shots are 5 px from the ship and well inside its radius of 17. The one in the lower
    // slot hits first, and that ends the pass for the frame, so the second waits for the next
    // call: 1000, 970, 930.
    Bullet& first = Shot(kBulletStandard, kOwnerEnemy, 205, 200, 30);
    Bullet& second = Shot(kBulletStandard, kOwnerEnemy, 195, 200, 40);
    CollideBulletsInSpace(0.03f);
    EXPECT_EQ(first.m_active, 0);
    EXPECT_EQ(second.m_active, 1);
    EXPECT_EQ(g_playerShip.m_hull, 970);
    CollideBulletsInSpace(0.03f);
    EXPECT_EQ(second.m_active, 0);
    EXPECT_EQ(g_playerShip.m_hull, 930);

    // Exactly on the radius is a miss: the squared distance must be below.
    Bullet& edge = Shot(kBulletStandard, kOwnerEnemy, 217, 200, 30);
    CollideBulletsInSpace(0.03f);
    EXPECT_EQ(edge.m_active, 1);
    // A destroyed ship takes no hits.
    edge.m_x = 200.0f;
    g_playerShip.m_active = 0;
    CollideBulletsInSpace(0.03f);
    EXPECT_EQ(edge.m_active, 1);
}

TEST_F(Hits, APlayerShotHitsTheFirstOfOverlappingObjects) {
    g_mode = kModeSpace;
    Object(1, 100, 100, 20);
    Object(3, 105, 100, 20);
    // Object 5 lies at the same place as object 1 but is marked far, which takes it out of the
    // test.
    Object(5, 100, 100, 20).m_far = 1;
    Bullet& b = Shot(kBulletGauss, kOwnerPlayer, 102, 100, 25);
    CollideBulletsInSpace(0.03f);
    EXPECT_EQ(b.m_active, 0) << "in space even a piercing shot ends";
    EXPECT_EQ(g_spaceObjects[1].m_health, 975);
    EXPECT_EQ(g_spaceObjects[3].m_health, 1000);
    EXPECT_EQ(g_spaceObjects[5].m_health, 1000);
}

TEST_F(Hits, WormsAreStruckAlongTheirTrail) {
    g_mode = kModeSpace;
    // The worm's own position is far from both shots, so a hit can come only from its trail.
    SpaceObject& worm = Object(0, 1000, 1000, 10);
    worm.m_kind = kSpaceObjectWorm;
    worm.m_wormLength = 25;
    for (int32_t p = 0; p < kWormTrailLength; ++p) {
        worm.m_trailX[p] = 100.0f + 10.0f * p;
        worm.m_trailY[p] = 100.0f;
    }
    // The trail points lie 10 px apart from x 100 on, and for a length of 25 the points 0, 6, 12,
    // 18 and 24 are tested. Point 12 is at 220, right under this shot. The next shot at 190 is 30
    // px from the points 6 and 12, outside the radius of 10.
    Shot(kBulletStandard, kOwnerPlayer, 220, 100, 10);  // trail point 12
    Shot(kBulletStandard, kOwnerPlayer, 190, 100, 10);  // point 9 is not tested: steps of 6
    CollideBulletsInSpace(0.03f);
    EXPECT_EQ(worm.m_health, 990);
    EXPECT_EQ(LiveShots(), 1);
}

TEST_F(Hits, BasesTakeEveryShotButTheEnemies) {
    g_mode = kModeSpace;
    AlienBase& base = g_alienBases[4];
    base.m_active = 1;
    base.m_x = 500.0f;
    base.m_y = 500.0f;
    base.m_radiusSq = 22 * 22;
    base.m_subRadiusSq = 11 * 11;
    base.m_health = 5000;
    const int32_t circles[3][2] = {{0, -28}, {0, -41}, {0, -56}};
    for (int32_t c = 0; c < 3; ++c) {
        base.m_subCircles[c][0] = circles[c][0];
        base.m_subCircles[c][1] = circles[c][1];
    }
    // An x of -1 ends the list of sub-circles, so it cannot serve as a real offset.
    base.m_subCircles[3][0] = -1;
    // The highest sub-circle is centred at y 500 - 56 = 444, so this shot meets it dead centre.
    // The one at y 420 is 24 px above that centre, outside the radius of 11.
    Shot(kBulletStandard, kOwnerPlayer, 500, 444, 10);   // the top sub-circle
    Shot(kBulletDebris, kOwnerNone, 500, 500, 0);        // debris: 20 by its type
    Shot(kBulletStandard, kOwnerEnemy, 500, 500, 1000);  // enemies never hit bases
    Shot(kBulletStandard, kOwnerPlayer, 500, 420, 10);   // above everything
    // Slot 1 holds the debris, the second shot spawned. Its 20 and the 10 of the first shot take
    // the base from 5000 to 4970.
    g_bullets[1].m_damage = 20;
    CollideBulletsInSpace(0.03f);
    EXPECT_EQ(base.m_health, 4970);
    EXPECT_EQ(LiveShots(), 2);

    // Debris never hurts the ship or a space object.
    ClearBullets();
    g_playerShip.m_active = 1;
    g_playerShip.m_x = 100.0f;
    g_playerShip.m_radiusSq = 400;
    g_playerShip.m_hull = 100;
    Object(0, 100, 0, 20);
    // Debris belongs to nobody, and in space such shots are tried against bases only. It lies
    // within reach of the object and of the ship's x, and the base is far away.
    Shot(kBulletDebris, kOwnerNone, 100, 0, 20);
    CollideBulletsInSpace(0.03f);
    EXPECT_EQ(LiveShots(), 1);
    EXPECT_EQ(g_playerShip.m_hull, 100);
    EXPECT_EQ(g_spaceObjects[0].m_health, 1000);
}

// The space pass as plain loops over the full records, as it was before the pass gathered its
// targets: the gathered pass must strike, splash and spare exactly what these strike.
int64_t PlainDistanceSq(float dx, float dy) {
    // The squares are taken in double and capped at 4.0e18 each. Two capped squares add up to
    // 8.0e18, which still fits a signed 64-bit value, so even absurd distances do not overflow.
    // Each square loses its fraction before the sum: 1.75 squared counts as 3.
    const double sx = static_cast<double>(dx) * dx;
    const double sy = static_cast<double>(dy) * dy;
    constexpr double kCap = 4.0e18;
    return static_cast<int64_t>(sx < kCap ? sx : kCap) + static_cast<int64_t>(sy < kCap ? sy : kCap);
}

// The comparison is strict, so a target with a radius of zero is not struck even by a shot at its
// very centre.
bool PlainWithin(int32_t i, float x, float y, int32_t radiusSq) {
    return PlainDistanceSq(x - g_bullets[i].m_x, y - g_bullets[i].m_y) < radiusSq;
}

// Tells whether the same shot is still flying after it struck. KillBullet may leave the slot live,
// and the slot may then hold a shot of another type, so being active is not enough: the type has
// to match as well.
bool PlainStrike(int32_t i) {
    const int32_t type = g_bullets[i].m_type;
    KillBullet(i, false);
    return g_bullets[i].m_active && g_bullets[i].m_type == type;
}

// Returns false as soon as the shot has ended, which tells the caller to leave the bases alone.
// Objects are tried in slot order, so among overlapping ones the lowest slot is struck.
bool PlainHitObjects(int32_t i) {
    // The mark is an inclusive index. Holding it to the last record keeps the loop inside the
    // array when the mark reaches the array's size.
    const int32_t last =
        g_spaceObjectHighMark < kSpaceObjectCount ? g_spaceObjectHighMark : kSpaceObjectCount - 1;
    for (int32_t k = 0; k <= last; ++k) {
        SpaceObject& o = g_spaceObjects[k];
        if (!o.m_active || o.m_far) continue;
        if (o.m_kind == kSpaceObjectWorm) {
            // The trail length is held below the array size, since the scenes also give worms
            // lengths beyond it.
            const int32_t length = o.m_wormLength < kWormTrailLength ? o.m_wormLength : kWormTrailLength - 1;
            // Every sixth point is tried, starting with point 0. A shot that outlives its strike
            // goes on to the next point and can strike the same worm again.
            for (int32_t p = 0; p <= length; p += 6) {
                if (!PlainWithin(i, o.m_trailX[p], o.m_trailY[p], o.m_radiusSq)) continue;
                // The damage is read before the strike, because ending the shot may change or
                // refill its record.
                const int32_t damage = g_bullets[i].m_damage;
                const bool live = PlainStrike(i);
                DamageSpaceObject(o, damage);
                if (!live) return false;
            }
        }
        // A worm is tried here too, after its trail, with its own position treated like that of
        // any other object.
        if (PlainWithin(i, o.m_x, o.m_y, o.m_radiusSq)) {
            const int32_t damage = g_bullets[i].m_damage;
            const bool live = PlainStrike(i);
            DamageSpaceObject(o, damage);
            if (!live) return false;
        }
    }
    return true;
}

void PlainHitBases(int32_t i) {
    for (AlienBase& base : g_alienBases) {
        if (!base.m_active) continue;
        // The sub-circles come before the main circle, and the list ends at an x of -1 or after
        // kAlienBaseSubCircles entries. A shot touching several circles and surviving its strikes
        // hurts the base once for each.
        for (int32_t c = 0; c < kAlienBaseSubCircles && base.m_subCircles[c][0] != -1; ++c) {
            const float cx = base.m_x + static_cast<float>(base.m_subCircles[c][0]);
            const float cy = base.m_y + static_cast<float>(base.m_subCircles[c][1]);
            if (!PlainWithin(i, cx, cy, base.m_subRadiusSq)) continue;
            const int32_t damage = g_bullets[i].m_damage;
            const bool live = PlainStrike(i);
            DamageAlienBase(base, damage);
            if (!live) return;
        }
        if (PlainWithin(i, base.m_x, base.m_y, base.m_radiusSq)) {
            const int32_t damage = g_bullets[i].m_damage;
            const bool live = PlainStrike(i);
            DamageAlienBase(base, damage);
            if (!live) return;
        }
    }
}

// Sorts shots by owner: enemy shots are tried against the ship alone, inert ones against nothing,
// the player's against objects and then bases, and the rest against bases only.
void PlainSpacePass() {
    for (int32_t i = 0; i <= BulletPassEnd(); ++i) {
        const Bullet& b = g_bullets[i];
        if (!b.m_active) continue;
        if (b.m_owner == kOwnerEnemy) {
            if (g_playerShip.m_active &&
                PlainWithin(i, g_playerShip.m_x, g_playerShip.m_y, g_playerShip.m_radiusSq)) {
                // b refers to the slot itself, so the damage is copied out before KillBullet can
                // touch it.
                const int32_t damage = b.m_damage;
                KillBullet(i, false);
                DamagePlayerShip(g_playerShip, damage);
                // This leaves the whole pass and not just this shot, which is why the ship takes
                // at most one enemy hit per frame and later slots wait for the next one.
                return;
            }
            continue;
        }
        if (b.m_owner == kOwnerInert) continue;
        // A player's shot goes on to the bases only if it got through the objects alive.
        if (b.m_owner == kOwnerPlayer && !PlainHitObjects(i)) continue;
        PlainHitBases(i);
    }
}

TEST_F(Hits, TheGatheredSpacePassStrikesWhatThePlainLoopsStrike) {
    g_mode = kModeSpace;
    uint32_t state = 99;
    // A small generator of its own builds the scenes, so they are the same in each run and take no
    // draws from the game's generator. The low eight bits are dropped because they repeat quickly
    // in this kind of generator.
    auto next = [&state](int32_t n) {
        state = state * 1103515245u + 12345u;
        return static_cast<int32_t>((state >> 8) % static_cast<uint32_t>(n));
    };
    const int32_t types[] = {kBulletStandard, kBulletSimpleRocket, kBulletIonSphere, kBulletGauss,
                             kBulletDebris};
    const int32_t owners[] = {kOwnerPlayer, kOwnerPlayer, kOwnerEnemy, kOwnerNone, kOwnerInert};
    int32_t totalStruck = 0;
    for (int32_t scene = 0; scene < 40; ++scene) {
        // Each scene starts from a fresh state, so nothing struck in the last one carries over.
        // The generator runs on, which makes the 40 scenes differ.
        ResetCombatState(kModeSpace);
        // A crowded patch of sky: objects of every kind (worms along a trail, some far), bases
        // with sub-circles, the ship, and shots of every owner at whole and half-pixel spots.
        for (int32_t k = 0; k < 50; ++k) {
            // About one slot in five stays empty, so the pass has to cope with gaps below the
            // mark.
            if (next(5) == 0) continue;
            SpaceObject& o = Object(k, static_cast<float>(next(300)),
                                    static_cast<float>(next(300)) + 0.5f * next(2), next(30));
            o.m_far = next(8) == 0;
            o.m_kind = next(4) == 0 ? kSpaceObjectWorm : kSpaceObjectEnemyShip;
            o.m_behaviour = next(4);
            // Up to three more than the trail array holds, to exercise the limit put on the
            // length.
            o.m_wormLength = next(kWormTrailLength + 4);
            for (int32_t p = 0; p < kWormTrailLength; ++p) {
                o.m_trailX[p] = o.m_x + static_cast<float>(4 * p - next(9));
                o.m_trailY[p] = o.m_y + static_cast<float>(next(9) - 4);
            }
        }
        for (int32_t k = 0; k < 6; ++k) {
            // Only each third base slot is filled, from 0 to 15, so gathered bases and slot
            // numbers do not line up.
            AlienBase& base = g_alienBases[k * 3];
            base.m_active = next(4) != 0;
            base.m_x = static_cast<float>(next(300));
            base.m_y = static_cast<float>(next(300));
            base.m_radiusSq = next(900);
            base.m_subRadiusSq = next(200);
            base.m_health = 5000;
            const int32_t circles = next(kAlienBaseSubCircles + 1);
            for (int32_t c = 0; c < kAlienBaseSubCircles; ++c) {
                // Slots past the chosen number get -1 and end the list. The draw for a real circle
                // can give -1 as well, which simply ends the list sooner for both versions.
                base.m_subCircles[c][0] = c < circles ? next(60) - 30 : -1;
                base.m_subCircles[c][1] = c < circles ? -10 - 12 * c : -1;
            }
        }
        g_playerShip.m_active = 1;
        g_playerShip.m_x = static_cast<float>(next(300));
        g_playerShip.m_y = static_cast<float>(next(300));
        g_playerShip.m_radiusSq = 300;
        // The hull is far larger than the damage of one enemy hit, so the ship's end does not
        // enter the comparison.
        g_playerShip.m_hull = g_playerShip.m_maxHull = 100000;
        for (int32_t n = 0; n < 150; ++n) {
            Bullet& b = Shot(types[next(5)], owners[next(5)], next(300), next(300), 1 + next(40));
            // Quarter-pixel offsets put some squared distances right beside a radius, where a
            // difference in rounding would change who is struck.
            b.m_x += 0.25f * static_cast<float>(next(4));
            b.m_splashRange = next(3) == 0 ? next(60) : 0;
            b.m_splashDamage = next(50);
        }
        // Everything both versions change is copied before the first one runs, so that the second
        // can start from the same scene.
        const auto objects = std::vector<SpaceObject>(std::begin(g_spaceObjects), std::end(g_spaceObjects));
        const auto bases = std::vector<AlienBase>(std::begin(g_alienBases), std::end(g_alienBases));
        const auto shots = std::vector<Bullet>(std::begin(g_bullets), std::end(g_bullets));
        const PlayerShip ship = g_playerShip;
        const int32_t highWater = g_bulletHighWater;

        // Strikes may draw random numbers, so the generator is seeded alike before both versions.
        SeedRandom(scene);
        PlainSpacePass();
        const auto plainObjects =
            std::vector<SpaceObject>(std::begin(g_spaceObjects), std::end(g_spaceObjects));
        const auto plainBases = std::vector<AlienBase>(std::begin(g_alienBases), std::end(g_alienBases));
        const auto plainShots = std::vector<Bullet>(std::begin(g_bullets), std::end(g_bullets));
        const int32_t plainHull = g_playerShip.m_hull;
        // One more draw shows where the generator stands. If the other version used up more or
        // fewer numbers on the way, its own next draw would very likely differ.
        const int32_t plainDraw = Rand();

        std::copy(objects.begin(), objects.end(), g_spaceObjects);
        std::copy(bases.begin(), bases.end(), g_alienBases);
        std::copy(shots.begin(), shots.end(), g_bullets);
        g_playerShip = ship;
        // The high-water mark has to go back with the shots, since the first version may have
        // moved it and it belongs to the same starting state.
        g_bulletHighWater = highWater;
        SeedRandom(scene);
        CollideBulletsInSpace(0.03f);
        // What the pass gathered is valid only while it runs, so the pointer to it must be cleared
        // at the end.
        EXPECT_EQ(SpaceObjectsOfThePass(), nullptr);
        int32_t struck = 0;
        for (int32_t k = 0; k < kSpaceObjectCount; ++k) {
            const SpaceObject& o = g_spaceObjects[k];
            // An assertion and not an expectation, so the first difference stops the test and
            // names its scene and object.
            ASSERT_EQ(o.m_health, plainObjects[k].m_health) << "scene " << scene << " object " << k;
            ASSERT_EQ(o.m_fleeing, plainObjects[k].m_fleeing) << "scene " << scene << " object " << k;
            struck += o.m_health != objects[k].m_health;
        }
        for (int32_t k = 0; k < kAlienBaseCount; ++k)
            ASSERT_EQ(g_alienBases[k].m_health, plainBases[k].m_health) << "scene " << scene << " base " << k;
        for (int32_t i = 0; i < kBulletCount; ++i) {
            const Bullet &b = g_bullets[i], &p = plainShots[i];
            ASSERT_EQ(b.m_active, p.m_active) << "scene " << scene << " shot " << i;
            ASSERT_EQ(b.m_type, p.m_type) << "scene " << scene << " shot " << i;
            ASSERT_EQ(b.m_x, p.m_x) << "scene " << scene << " shot " << i;
            ASSERT_EQ(b.m_y, p.m_y) << "scene " << scene << " shot " << i;
        }
        EXPECT_EQ(g_playerShip.m_hull, plainHull) << "scene " << scene;
        EXPECT_EQ(Rand(), plainDraw) << "scene " << scene;
        totalStruck += struck;
    }
    // Crowded enough to strike much (a scene's pass ends early where an enemy shot hits the ship).
    EXPECT_GT(totalStruck, 200);
}

TEST_F(Hits, TheLandingBotsHitBoxLiesAroundItsOwnPoint) {
    Gun& bot = g_guns[0];
    bot.m_active = 1;
    bot.m_x = 120.0f;
    bot.m_y = 281.0f;
    bot.m_width = 66;
    bot.m_health = 1000;
    // The four values are left, top, right and bottom, relative to the bot's point. Around (120,
    // 281) they give x 96 to 142 and y 265 to 281 with the borders included, and the cases below
    // step one pixel over each side.
    const int32_t box[4] = {-24, -16, 22, 0};
    for (int32_t k = 0; k < 4; ++k) bot.m_hitBox[k] = box[k];
    struct Case {
        int32_t x, y;
        bool hit;
    };
    const Case cases[] = {{96, 265, true},  {142, 281, true},  {143, 281, false},
                          {95, 270, false}, {120, 264, false}, {120, 282, false}};
    for (const Case& c : cases) {
        ClearBullets();
        // The health is refilled for each case, so a hit reads 988 whatever came before.
        bot.m_health = 1000;
        Bullet& b = Shot(kBulletPlasmaMini, kOwnerGroundEnemy, c.x, c.y, 12);
        CollideBulletsOnGround(0.03f);
        EXPECT_EQ(b.m_active == 0, c.hit) << c.x << "," << c.y;
        EXPECT_EQ(bot.m_health, c.hit ? 988 : 1000) << c.x << "," << c.y;
    }

    // Under the shield the shot ends without harm.
    ClearBullets();
    // The shield takes the harm but not the shot: the bot stays at 1000 and the slot is freed.
    g_powerUps[kPowerUpShield].m_on = 1;
    Bullet& b = Shot(kBulletPlasmaMini, kOwnerGroundEnemy, 120, 270, 12);
    CollideBulletsOnGround(0.03f);
    EXPECT_EQ(b.m_active, 0);
    EXPECT_EQ(bot.m_health, 1000);

    // Added guns are never shot at, and the ground enemy hits nothing else.
    ClearBullets();
    // The copy in slot 1 keeps its box around x 120, while slot 0 moves to x 10 and its box then
    // ends at 32. The shot at (120, 270) lies inside the box of gun 1 and inside that of the
    // chopper, and must pass both.
    g_guns[1] = bot;
    g_guns[0].m_x = 10.0f;
    BoxChopper(0, 120, 281);
    Bullet& other = Shot(kBulletPlasmaMini, kOwnerGroundEnemy, 120, 270, 12);
    CollideBulletsOnGround(0.03f);
    EXPECT_EQ(other.m_active, 1);
    EXPECT_FLOAT_EQ(g_choppers[0].m_health, 500.0f);
}

TEST_F(Hits, AGaussShotPassesThroughThreeChoppers) {
    // The boxes reach 20 px to either side of x 100, 105 and 110, so all three contain the shot at
    // (105, 190). The test sets no piercing flag itself; it comes with the type. Each chopper goes
    // from 500 to 350.
    for (int32_t i = 0; i < 3; ++i) BoxChopper(i, 100.0f + 5.0f * i, 200.0f);
    Bullet& b = Shot(kBulletGauss, kOwnerPlayer, 105, 190, 150);
    CollideBulletsOnGround(0.03f);
    EXPECT_EQ(b.m_active, 1);
    for (int32_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(g_choppers[i].m_health, 350.0f) << i;
}

TEST_F(Hits, ChoppersDyingShieldedAndOutsideTheirOutline) {
    Chopper& dying = BoxChopper(0, 100, 200);
    // All three choppers overlap and are tried in slot order. The dying one is skipped, the
    // shielded one stops the shot without losing health, and the open one behind it is not
    // reached.
    dying.m_state = kChopperDying;
    Chopper& shielded = BoxChopper(1, 100, 200);
    shielded.m_shielded = 1;
    Chopper& open = BoxChopper(2, 100, 200);
    Bullet& b = Shot(kBulletStandard, kOwnerPlayer, 100, 190, 50);
    CollideBulletsOnGround(0.03f);
    EXPECT_EQ(b.m_active, 0) << "a shielded chopper is struck";
    EXPECT_FLOAT_EQ(dying.m_health, 500.0f);
    EXPECT_FLOAT_EQ(shielded.m_health, 500.0f);
    EXPECT_FLOAT_EQ(open.m_health, 500.0f) << "the shot ended on the shield";

    // Inside the box but outside the outline.
    Bullet& miss = Shot(kBulletStandard, kOwnerPlayer, 100, 205, 50);
    CollideBulletsOnGround(0.03f);
    EXPECT_EQ(miss.m_active, 1);
    EXPECT_FLOAT_EQ(open.m_health, 500.0f);
}

TEST_F(Hits, DebrisAndSpentRocketsHitChoppersAndUnits) {
    BoxChopper(0, 100, 200);
    Unit(0, Infantry, 300, 281);
    // Debris has no owner, like a rocket that has burnt out, and on the ground such shots do hurt
    // choppers and units.
    Shot(kBulletDebris, kOwnerNone, 100, 190, 20);
    Shot(kBulletDebris, kOwnerNone, 300, 275, 20);
    Shot(kBulletAlienBlood, kOwnerPlayer, 300, 275, 20);  // inert: hits nothing
    CollideBulletsOnGround(0.03f);
    EXPECT_FLOAT_EQ(g_choppers[0].m_health, 480.0f);
    EXPECT_EQ(g_activeObjects[0].m_health, 80);
    EXPECT_EQ(LiveShots(), 1);
}

TEST_F(Hits, TheBurstOfAPlasmaShotSparesChoppersForAMoment) {
    BoxChopper(0, 100, 200);
    Bullet& young = Shot(kBulletPlasmaMini, kOwnerPlayer, 100, 190, 10);
    // The limit is strict: at 0.049 s the shot passes through, at 0.05 s it strikes. Without this
    // moment of grace it would end inside a chopper it starts in.
    young.m_age = 0.049f;
    CollideBulletsOnGround(0.03f);
    EXPECT_EQ(young.m_active, 1);
    young.m_age = 0.05f;
    CollideBulletsOnGround(0.03f);
    EXPECT_EQ(young.m_active, 0);
    EXPECT_FLOAT_EQ(g_choppers[0].m_health, 490.0f);
}

TEST_F(Hits, ParachutesAreShotThroughWithoutStoppingTheShot) {
    ActiveObject& para = Unit(0, Paratrooper, 200, 150);
    // A parachute counts as open only while the fall speed equals this value exactly, so the test
    // has to assign the same global and not a similar number.
    para.m_vy = g_chuteDescentSpeed;
    // (198, 134) lies in the parachute, above the body.
    Bullet& b = Shot(kBulletStandard, kOwnerPlayer, 198, 134, 10);
    CollideBulletsOnGround(0.03f);
    EXPECT_EQ(para.m_chuteHit, 1);
    EXPECT_EQ(para.m_health, 100);
    EXPECT_EQ(b.m_active, 1);

    // A closed parachute (still falling fast) cannot be hit.
    ActiveObject& falling = Unit(1, Paratrooper, 400, 150);
    // The shot lies in the same place relative to the unit as the first one did, so only the fall
    // speed decides here.
    falling.m_vy = 30.0f;
    Shot(kBulletStandard, kOwnerPlayer, 398, 134, 10);
    CollideBulletsOnGround(0.03f);
    EXPECT_EQ(falling.m_chuteHit, 0);

    // A body hit ends the shot, and the parachute is tested all the same.
    ActiveObject& both = Unit(2, Paratrooper, 600, 150);
    both.m_vy = g_chuteDescentSpeed;
    // The parachute is stretched over the body, so a single shot at (600, 145) lies in both
    // outlines.
    both.m_chuteOutline[0] = {-20, -20};
    both.m_chuteOutline[1] = {-20, 0};
    both.m_chuteOutline[2] = {20, 0};
    both.m_chuteOutline[3] = {20, -20};
    both.m_chuteOutline[4] = {-20, -20};
    Bullet& body = Shot(kBulletStandard, kOwnerPlayer, 600, 145, 10);
    CollideBulletsOnGround(0.03f);
    EXPECT_EQ(body.m_active, 0);
    EXPECT_EQ(both.m_health, 90);
    EXPECT_EQ(both.m_chuteHit, 1);
}

TEST_F(Hits, ACrowdOfUnitsIsStruckAsAWalkOverEverySlotStrikesIt) {
    // Overlapping units of many sizes (none, negative, wider than the screen), some not to be
    // struck, and shots everywhere, piercing or not: each shot must strike the same units in
    // the same slot order as a walk over the whole pool does.
    uint32_t seed = 7;
    // A fixed seed keeps the crowd the same in each run, so a failure can be repeated.
    auto next = [&](int32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int32_t>((seed >> 8) % static_cast<uint32_t>(n));
    };
    constexpr int32_t kUnits = 300;
    for (int32_t k = 0; k < kUnits; ++k) {
        ActiveObject& u = Unit(k, Infantry, static_cast<float>(next(900) - 100) + 0.25f * next(4),
                               static_cast<float>(150 + next(200)));
        const int32_t sizes[] = {20, 0, -3, 7, 41, 600};
        // A negative size can let nothing through the rough test, since no absolute distance is
        // below it. A size of 0 needs a distance that is cut to zero. The outline stays the same
        // for each size, so both tests matter.
        u.m_width = sizes[next(6)];
        u.m_height = sizes[next(5)];
        u.m_active = next(10) != 0;
        u.m_hittable = next(10) != 0;
        u.m_immune = next(10) == 0;
        u.m_health = 1000;
    }
    struct Fired {
        int32_t slot;
        bool piercing;
    };
    std::vector<Fired> shots;
    for (int32_t n = 0; n < 200; ++n) {
        // Each fiftieth shot lies far to the right of the crowd, where the pass must find nobody.
        const int32_t x = n % 50 == 0 ? 5000 : next(1000) - 150;
        Bullet& b = Shot(kBulletStandard, kOwnerPlayer, x, 130 + next(240), 1 + next(5));
        b.m_piercing = next(3) == 0;
        // Splash would lower healths that the walk below does not follow, so only direct hits are
        // left.
        b.m_splashRange = 0;
        // The slot number is the distance from the start of the pool, and the piercing flag is
        // copied so the walk has it at hand.
        shots.push_back({static_cast<int32_t>(&b - g_bullets), b.m_piercing != 0});
    }
    // The walk, on copies.
    std::vector<int32_t> health(kUnits);
    for (int32_t k = 0; k < kUnits; ++k) health[k] = g_activeObjects[k].m_health;
    std::vector<bool> live(shots.size(), true);
    for (size_t n = 0; n < shots.size(); ++n) {
        const Bullet& b = g_bullets[shots[n].slot];
        // The loop stops once a shot is spent, so the units in lower slots are struck first and
        // those behind them are spared.
        for (int32_t k = 0; k < kUnits && live[n]; ++k) {
            const ActiveObject& u = g_activeObjects[k];
            if (!u.m_active || !u.m_hittable || u.m_immune) continue;
            // The rough test measures from the left and top edges of the unit and allows a whole
            // width and height to both sides. It is wider than the unit on purpose of neither
            // edge; the outline decides what passes it.
            const float left = u.m_x - static_cast<float>(u.m_width / 2);
            const float top = u.m_y - static_cast<float>(u.m_height);
            if (std::abs(static_cast<int32_t>(left - b.m_x)) > u.m_width) continue;
            if (std::abs(static_cast<int32_t>(top - b.m_y)) > u.m_height) continue;
            Point moved[5];
            // The sum is formed in float and then cut toward zero, and the order matters: for a
            // vertex at -9 and a unit at x 0.5 it gives -8, while cutting the position first would
            // give -9.
            for (int32_t v = 0; v < 5; ++v)
                moved[v] = {static_cast<int32_t>(static_cast<float>(u.m_outline[v].x) + u.m_x),
                            static_cast<int32_t>(static_cast<float>(u.m_outline[v].y) + u.m_y)};
            if (!PointInConvexPolygon(static_cast<int32_t>(b.m_x), static_cast<int32_t>(b.m_y), moved,
                                      moved + 5))
                continue;
            health[k] -= b.m_damage;
            if (!shots[n].piercing) live[n] = false;
        }
    }
    CollideBulletsOnGround(0.03f);
    int32_t struck = 0;
    for (int32_t k = 0; k < kUnits; ++k) {
        EXPECT_EQ(g_activeObjects[k].m_health, health[k]) << "unit " << k;
        struck += health[k] != 1000 ? 1 : 0;
    }
    for (size_t n = 0; n < shots.size(); ++n)
        EXPECT_EQ(g_bullets[shots[n].slot].m_active != 0, live[n]) << "shot " << n;
    // Guards against a scene in which next to nothing is hit and both sides agree for that reason
    // alone.
    EXPECT_GT(struck, 10) << "the crowd is meant to be struck often";
}

TEST_F(Hits, ASplashInThePassReachesTheUnitsTheFullWalkReaches) {
    // A rocket strikes one soldier of a crowd of active, inactive, unhittable and immune units,
    // some just inside and just outside the splash's square: the splash of the pass must lower
    // the same healths by the same amounts as a splash walking every slot.
    uint32_t seed = 11;
    auto next = [&](int32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int32_t>((seed >> 8) % static_cast<uint32_t>(n));
    };
    constexpr int32_t kUnits = 200;
    // Slot 0 is tried first and its body covers (100, 195), so the rocket ends on this unit,
    // whoever else stands there.
    Unit(0, Infantry, 100.0f, 200.0f);
    for (int32_t k = 1; k < kUnits; ++k) {
        ActiveObject& u = Unit(k, Infantry, static_cast<float>(40 + next(120)) + 0.5f * next(2),
                               static_cast<float>(150 + next(100)));
        u.m_active = next(8) != 0;
        u.m_hittable = next(8) != 0;
        u.m_immune = next(6) == 0;
        u.m_health = 1000;
    }
    Bullet& b = Shot(kBulletSimpleRocket, kOwnerPlayer, 100, 195, 7);
    b.m_splashRange = 30;
    b.m_splashDamage = 40;
    // Copied before the pass, so that the second way of reaching the result starts from the same
    // crowd.
    std::vector<ActiveObject> before(g_activeObjects, g_activeObjects + kUnits);

    CollideBulletsOnGround(0.03f);
    std::vector<int32_t> inPass(kUnits);
    for (int32_t k = 0; k < kUnits; ++k) inPass[k] = g_activeObjects[k].m_health;

    std::copy(before.begin(), before.end(), g_activeObjects);
    // The direct hit of 7 is taken off by hand, because the call below deals only the splash. The
    // splash gets the rocket's range and damage and the point where it struck.
    g_activeObjects[0].m_health -= 7;
    SplashDamageGround(30, 40, 100, 195);
    int32_t reached = 0;
    for (int32_t k = 0; k < kUnits; ++k) {
        EXPECT_EQ(inPass[k], g_activeObjects[k].m_health) << "unit " << k;
        reached += g_activeObjects[k].m_health != before[k].m_health ? 1 : 0;
    }
    // Shows that the splash did reach a crowd, as equal healths would prove little if it had
    // touched only a few.
    EXPECT_GT(reached, 20) << "the splash is meant to reach much of the crowd";
}

// The ground pass as a walk over every chopper and every unit slot for every shot, moving the
// outlines anew each time: what the pass must strike, whatever it gathers first.
namespace plain {

// False means that the shot is over, also when its slot is live again with a shot of another type.
bool Strike(int32_t i) {
    const int32_t type = g_bullets[i].m_type;
    KillBullet(i, false);
    return g_bullets[i].m_active && g_bullets[i].m_type == type;
}

// Moves an outline to its owner and tests the point. A negative edge count means no outline and no
// hit, a count of 0 leaves one vertex and is always a hit, and a count of 1 leaves one edge with a
// whole half plane on its inner side. The stride lets the same code read a unit's plain list and
// one pose out of a chopper's table.
bool Inside(int32_t px, int32_t py, float x, float y, const Point* vertices, int32_t stride, int32_t edges) {
    if (edges < 0) return false;
    // n edges need n + 1 vertices, so 14 edges fill the array of 15 exactly.
    edges = std::min(edges, 14);
    Point moved[15];
    for (int32_t v = 0; v <= edges; ++v)
        moved[v] = {static_cast<int32_t>(static_cast<float>(vertices[v * stride].x) + x),
                    static_cast<int32_t>(static_cast<float>(vertices[v * stride].y) + y)};
    return PointInConvexPolygon(px, py, moved, moved + edges + 1);
}

// Returns false once the shot has ended, so the units are not tried. A piercing shot skips the
// strike and goes on through the remaining choppers.
bool HitChoppers(int32_t i) {
    for (Chopper& c : g_choppers) {
        if (!c.m_active || c.m_state == kChopperDying) continue;
        const Bullet& b = g_bullets[i];
        if (std::abs(static_cast<int32_t>(c.m_x - b.m_x)) > c.m_width) continue;
        if (std::abs(static_cast<int32_t>(c.m_y - b.m_y)) > c.m_height) continue;
        // The pose is checked before it is used as an index into the outline table. A chopper with
        // a pose out of range cannot be struck.
        if (c.m_pose < 0 || c.m_pose >= kChopperPoseCount) continue;
        const int32_t px = static_cast<int32_t>(b.m_x), py = static_cast<int32_t>(b.m_y);
        if (!Inside(px, py, c.m_x, c.m_y, &c.m_outline[0][c.m_pose], kChopperPoseCount,
                    c.m_outlineCount[c.m_pose]))
            continue;
        // The damage has to be taken before the strike below, since b refers to the slot that the
        // strike may change.
        if (!c.m_shielded) c.m_health -= static_cast<float>(b.m_damage);
        if (!b.m_piercing && !Strike(i)) return false;
    }
    return true;
}

bool HitUnits(int32_t i) {
    // The count is held to the size of the pool, so the walk stays inside the array.
    const int32_t units = std::min(g_activeObjectCount, kActiveObjectCount);
    for (int32_t k = 0; k < units; ++k) {
        ActiveObject& u = g_activeObjects[k];
        if (!u.m_active || !u.m_hittable || u.m_immune) continue;
        const Bullet& b = g_bullets[i];
        const float left = u.m_x - static_cast<float>(u.m_width / 2);
        const float top = u.m_y - static_cast<float>(u.m_height);
        if (std::abs(static_cast<int32_t>(left - b.m_x)) > u.m_width) continue;
        if (std::abs(static_cast<int32_t>(top - b.m_y)) > u.m_height) continue;
        // The shot's point is copied here because the parachute is tested after the strike, when
        // the slot may hold something else.
        const int32_t px = static_cast<int32_t>(b.m_x), py = static_cast<int32_t>(b.m_y);
        bool live = true;
        if (Inside(px, py, u.m_x, u.m_y, u.m_outline, 1, u.m_outlineCount)) {
            // The subtraction stops at the limit of the type and does not wrap round.
            u.m_health = SaturatingSub(u.m_health, b.m_damage);
            if (!b.m_piercing) live = Strike(i);
        }
        // The parachute is tried whether or not the body was hit, and even if that hit has just
        // ended the shot. The speed is compared exactly, and a parachute that has been hit once is
        // not tried again.
        if (u.m_type == Paratrooper && !u.m_chuteHit && u.m_vy == g_chuteDescentSpeed &&
            Inside(px, py, u.m_x, u.m_y, u.m_chuteOutline, 1, u.m_chuteOutlineCount))
            u.m_chuteHit = 1;
        // The shot's end is acted on only now, so that the parachute of the unit it struck still
        // had its turn.
        if (!live) return false;
    }
    return true;
}

void Pass() {
    for (int32_t i = 0; i <= BulletPassEnd(); ++i) {
        const Bullet& b = g_bullets[i];
        // Only the player's shots are followed here, which is enough because the scenes fire no
        // others.
        if (!b.m_active || b.m_owner != kOwnerPlayer) continue;
        if (b.m_type == kBulletPlasmaMini && b.m_age < 0.05f) continue;
        // Choppers come first, and the units are reached only by a shot that the choppers did not
        // stop.
        if (HitChoppers(i)) HitUnits(i);
    }
}

}  // namespace plain

TEST_F(Hits, TheGroundPassStrikesWhatAPlainWalkOverEverySlotStrikes) {
    // Crowds of units, parachutes and choppers with every kind of outline (boxes, slivers, a lone
    // point, open and one-edge outlines, none), some far off, and player shots piercing or not,
    // splashing or not: the pass must leave every health, parachute and shot as the plain walk
    // does. The cases: the battle as it is, outlines of every shape, a unit far off (no grid), and
    // shots far off.
    struct Case {
        uint32_t seed;
        bool oddOutlines;
        bool farUnit;
        bool farShots;
    };
    const Case cases[] = {
        {3, false, false, false}, {5, true, false, false}, {9, true, true, false}, {13, true, false, true}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.seed);
        ResetCombatState(kModePlanetBattle);
        uint32_t seed = test.seed;
        auto next = [&](int32_t n) {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<int32_t>((seed >> 8) % static_cast<uint32_t>(n));
        };
        // Writes five vertices at the given stride and their edge count. It serves units and
        // choppers alike, the latter with a stride of one pose row.
        auto outline = [&](Point* vertices, int32_t stride, int32_t* count) {
            const int32_t w = 4 + next(30), h = 4 + next(40);
            // Splitting the width as w / 2 and w - w / 2 keeps odd widths whole: a width of 5 runs
            // from -2 to 3.
            const Point box[5] = {{-w / 2, -h}, {w - w / 2, -h}, {w - w / 2, 0}, {-w / 2, 0}, {-w / 2, -h}};
            for (int32_t v = 0; v < 5; ++v) vertices[v * stride] = box[v];
            *count = 4;
            if (!test.oddOutlines) return;
            // Five of the seven draws bend the outline, and the other two leave the closed box.
            switch (next(7)) {
                case 0:  // a sliver: every vertex on one line
                    for (int32_t v = 0; v < 5; ++v) vertices[v * stride] = {0, -v * 3};
                    // The last vertex returns to the first, so the sliver runs up to -9 and back
                    // and encloses no area.
                    vertices[4 * stride] = vertices[0];
                    break;
                case 1:  // a lone point, always inside
                    *count = 0;
                    break;
                case 2:  // one edge: a half plane
                    *count = 1;
                    break;
                // Three edges leave the left side of the box without a border, so points beyond it
                // count as inside.
                case 3:  // open
                    *count = 3;
                    break;
                case 4:
                    *count = -1;
                    break;
                default:
                    break;
            }
        };
        constexpr int32_t kUnits = 400;
        for (int32_t k = 0; k < kUnits; ++k) {
            const int32_t type = next(3) == 0 ? Paratrooper : Infantry;
            ActiveObject& u = Unit(k, type, static_cast<float>(next(300) - 30) + 0.25f * next(4),
                                   static_cast<float>(type == Paratrooper ? 60 + next(200) : 281 - next(3)));
            u.m_width = 8 + next(40);
            u.m_height = 8 + next(50);
            u.m_active = next(12) != 0;
            u.m_hittable = next(12) != 0;
            u.m_immune = next(12) == 0;
            // Large enough to keep the healths well above zero through 200 shots, so no unit's
            // death enters the comparison.
            u.m_health = 100000;
            // About a quarter of the units do not fall at the parachute speed, so their parachutes
            // must stay untouched.
            u.m_vy = next(4) == 0 ? 0.0f : g_chuteDescentSpeed;
            outline(u.m_outline, 1, &u.m_outlineCount);
            outline(u.m_chuteOutline, 1, &u.m_chuteOutlineCount);
            // Lifts the parachute 12 px above the body, moving only the vertices that the count
            // uses. A count of -1 still moves vertex 0, which is not read then.
            for (int32_t v = 0; v <= std::max(0, u.m_chuteOutlineCount); ++v) u.m_chuteOutline[v].y -= 12;
        }
        // Takes the slot behind the crowd, so the walk has one more unit to visit than in the
        // other cases.
        if (test.farUnit) Unit(kUnits, Infantry, 3.0e6f, 281.0f).m_health = 100000;
        for (int32_t i = 0; i < kChopperCount; ++i) {
            Chopper& c =
                BoxChopper(i, static_cast<float>(next(260) - 10), static_cast<float>(80 + next(120)));
            c.m_health = 1.0e6f;
            // Now and then the pose is one past the last, which makes the chopper impossible to
            // strike.
            c.m_pose = next(12) == 0 ? kChopperPoseCount : next(kChopperPoseCount);
            c.m_state = next(8) == 0 ? kChopperDying : 0;
            c.m_shielded = next(5) == 0;
            // The remainder keeps the write inside the table for that pose too; it then lands in
            // pose 0.
            outline(&c.m_outline[0][c.m_pose % kChopperPoseCount], kChopperPoseCount,
                    &c.m_outlineCount[c.m_pose % kChopperPoseCount]);
        }
        const int32_t types[3] = {kBulletStandard, kBulletSimpleRocket, kBulletStandard};
        for (int32_t n = 0; n < 200; ++n) {
            // With far shots on, one third lies far to the right and another third far above, and
            // the last third stays in the crowd so that there is still something to strike.
            const int32_t x = test.farShots && n % 3 == 0 ? 4000000 + next(10) : next(320) - 40;
            const int32_t y = test.farShots && n % 3 == 1 ? -3000000 : 40 + next(250);
            Bullet& b = Shot(types[n % 3], kOwnerPlayer, x, y, 1 + next(50));
            b.m_piercing = next(3) == 0;
            // Splash goes to each third shot, the same ones that are rockets by the list of types.
            b.m_splashRange = n % 3 == 1 ? 10 + next(40) : 0;
            b.m_splashDamage = 30;
        }

        const std::vector<Bullet> shots(g_bullets, g_bullets + kBulletCount);
        const std::vector<ActiveObject> units(g_activeObjects, g_activeObjects + kActiveObjectCount);
        const std::vector<Chopper> choppers(g_choppers, g_choppers + kChopperCount);
        // Seeded again in the same way before the pass below, so that random draws made by strikes
        // agree.
        SeedRandom(test.seed);
        plain::Pass();
        const std::vector<Bullet> shotsAfter(g_bullets, g_bullets + kBulletCount);
        const std::vector<ActiveObject> unitsAfter(g_activeObjects, g_activeObjects + kActiveObjectCount);
        const std::vector<Chopper> choppersAfter(g_choppers, g_choppers + kChopperCount);

        // Brings back the starting records, so the pass meets the same scene as the walk did.
        std::copy(shots.begin(), shots.end(), g_bullets);
        std::copy(units.begin(), units.end(), g_activeObjects);
        std::copy(choppers.begin(), choppers.end(), g_choppers);
        SeedRandom(test.seed);
        CollideBulletsOnGround(0.03f);
        int32_t struck = 0, chutes = 0, choppersStruck = 0;
        for (int32_t k = 0; k < kActiveObjectCount; ++k) {
            const ActiveObject& u = g_activeObjects[k];
            EXPECT_EQ(u.m_health, unitsAfter[k].m_health) << "unit " << k;
            EXPECT_EQ(u.m_chuteHit, unitsAfter[k].m_chuteHit) << "unit " << k;
            struck += u.m_health != units[k].m_health;
            chutes += u.m_chuteHit;
        }
        for (int32_t k = 0; k < kChopperCount; ++k) {
            EXPECT_EQ(g_choppers[k].m_health, choppersAfter[k].m_health) << "chopper " << k;
            choppersStruck += g_choppers[k].m_health != choppers[k].m_health;
        }
        for (int32_t i = 0; i < kBulletCount; ++i) {
            EXPECT_EQ(g_bullets[i].m_active, shotsAfter[i].m_active) << "shot " << i;
            EXPECT_EQ(g_bullets[i].m_type, shotsAfter[i].m_type) << "shot " << i;
        }
        // These lower limits make sure that units, parachutes and choppers were all struck in each
        // case, since untouched scenes would agree as well.
        EXPECT_GT(struck, 40) << "the crowd is meant to be struck often";
        EXPECT_GT(chutes, 3);
        EXPECT_GT(choppersStruck, 2);
    }
}

}  // namespace
