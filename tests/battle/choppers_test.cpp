// The choppers: spawning, turning and steering, damage and death, the race abilities, the
// FlyBot ram, and the catalogue's health and outlines (checked against the generated pictures).
#include <cstring>
#include <string>

#include "battle/ground_units.h"
#include "battle_fixture.h"
#include "combat/bonuses.h"
#include "combat/bullet_hits.h"
#include "combat/fly_text.h"

namespace {

using namespace battle_test;

// Every timed expectation in these tests depends on this step: a 0.2 s turn third is about 4
// updates, and 40 updates make 2 s.
constexpr float kFrame = 0.05f;

// The fixture leaves kind slots 0-3 as the four classes of race 0 and uses slot 5 as scratch. A
// test can thus ask for any race and class through Spawn without disturbing the first four, which
// the pool test spawns from.
class ChopperTest : public BattleTest {
  protected:
    ChopperTest() {
        ClearActiveObjects();
        ClearBonuses();
        g_chopperKindCount = 4;
        for (int32_t slot = 0; slot < 4; ++slot) {
            g_chopperKindRace[slot] = 0;
            g_chopperKindClass[slot] = slot;
        }
    }
    // Returns the chopper it just made by searching the pool for slot 5 at the expected place.
    // SpawnChopper puts the craft 20 px right of the given x, so -70 becomes -50. Two live craft
    // from the same x would both match and the first in the pool would win, so tests that spawn
    // repeatedly clear the pool first.
    Chopper& Spawn(int32_t race, int32_t chopperClass, int32_t x = 100, int32_t y = 150) {
        g_chopperKindRace[5] = race;
        g_chopperKindClass[5] = chopperClass;
        SpawnChopper(x, y, 5);
        for (Chopper& c : g_choppers)
            if (c.m_active && c.m_kindSlot == 5 && c.m_x == static_cast<float>(x + 20)) return c;
        // A failed spawn marks the test as failed but still hands back a valid reference, so the
        // caller does not crash.
        ADD_FAILURE() << "no chopper spawned";
        return g_choppers[0];
    }
    static int32_t Count(ActiveObjectType type) {
        int32_t n = 0;
        for (const ActiveObject& u : g_activeObjects) n += u.m_active && u.m_type == type ? 1 : 0;
        return n;
    }
};

TEST_F(ChopperTest, ASpawnedChopperTurnsTowardADestinationBehindIt) {
    Chopper& c = Spawn(0, 1, -70, 150);
    EXPECT_EQ(c.m_x, -50.0f);
    EXPECT_EQ(c.m_direction, -1);
    // A new craft's destination is its own x, so it has nowhere to go until one is set.
    EXPECT_EQ(c.m_destX, -50);
    SetChopperDestination(c, 200, 100);
    // m_y is the bottom edge of the craft and the destination is given for its middle, hence the
    // added half height.
    EXPECT_EQ(c.m_destY, 100 + c.m_height / 2);
    UpdateChopper(c, kFrame);
    EXPECT_EQ(c.m_state, kChopperTurnStart) << "it turns while already moving right";
    EXPECT_GT(c.m_vx, 0.0f);
    // The update above already ran one frame of the turn, so the sum starts at one frame. The 2 s
    // bound makes a turn that never finishes fail the checks instead of hanging.
    float turned = kFrame;
    while (c.m_state != kChopperFlying && turned < 2.0f) {
        UpdateChopper(c, kFrame);
        turned += kFrame;
    }
    EXPECT_EQ(c.m_direction, 1);
    // Three thirds of 0.2 s, each ending on the first frame past it.
    EXPECT_GT(turned, 0.6f);
    // Each third can overrun by part of a frame; five frames of slack put the upper bound at 0.85
    // s.
    EXPECT_LT(turned, 0.6f + 5 * kFrame);
    EXPECT_EQ(c.m_pose, kPoseRight);
}

TEST_F(ChopperTest, VelocityStopsAtTheLimitWithItsSign) {
    Chopper& c = Spawn(0, 0);  // gains 0.75 / 1, limit 40
    // The distance is divided by the gain and then clamped to 40: 15 / 0.75 = 20 and 30 / 0.75 =
    // 40 across, -20 / 1 = -20 down. -300 / 0.75 = -400 is cut to -40 and keeps its sign, while
    // -39 stays just inside the limit.
    struct Case {
        int32_t dx, dy;
        float vx, vy;
    } cases[] = {{15, -20, 20.0f, -20.0f}, {30, 40, 40.0f, 40.0f}, {-300, -39, -40.0f, -39.0f}};
    for (const Case& k : cases) {
        c.m_state = kChopperTurnMiddle;  // no turn trigger
        c.m_x = 100.0f;
        c.m_y = 150.0f;
        c.m_destX = static_cast<int32_t>(c.m_x) + k.dx;
        c.m_destY = static_cast<int32_t>(c.m_y) + k.dy;
        // So short a step moves the craft at most 0.04 px, so the distance that sets the speed is
        // practically the one in the table.
        UpdateChopper(c, 0.001f);
        EXPECT_FLOAT_EQ(c.m_vx, k.vx) << k.dx;
        EXPECT_FLOAT_EQ(c.m_vy, k.vy) << k.dy;
    }
}

TEST_F(ChopperTest, AKillCountsFullyAndTheWreckGoesNextUpdate) {
    g_easyMode = 1;
    Chopper& c = Spawn(1, 0);
    // Exactly zero is already fatal for a chopper, unlike a ground unit, which survives at zero.
    c.m_health = 0.0f;
    UpdateChopper(c, kFrame);
    EXPECT_EQ(c.m_state, kChopperDying);
    EXPECT_EQ(g_battleProgress, 1);
    EXPECT_EQ(g_battleKills, 1);
    EXPECT_EQ(g_battleScore, 300) << "reward 100 times 3 in easy mode";
    bool text = false;
    // The text is compared by content, and any slot of the pool may hold it.
    for (const FlyText& t : g_flyTexts) text = text || (t.m_active && std::u16string(t.m_text) == u":300");
    EXPECT_TRUE(text);
    int32_t capsules = 0;
    for (const Bonus& b : g_bonuses) capsules += b.m_active ? 1 : 0;
    EXPECT_EQ(capsules, 1);
    // The craft is already in the dying state, so this second kill must change no counter.
    KillChopper(c, false);
    EXPECT_EQ(g_battleKills, 1) << "a dying chopper is not killed twice";
    // Removal needs time to pass: a paused frame with step 0 keeps the wreck, and the next real
    // frame frees the slot.
    UpdateChopper(c, 0.0f);
    EXPECT_TRUE(c.m_active) << "no time, no removal";
    UpdateChopper(c, kFrame);
    EXPECT_FALSE(c.m_active);
}

TEST_F(ChopperTest, LowHealthSmokesEveryFrame) {
    struct Case {
        float health;
        int32_t most, least;  // puffs in 40 frames of 0.05 s
    } cases[] = {{5.0f, 40, 40}, {95.0f, 12, 1}, {200.0f, 0, 0}};
    for (const Case& k : cases) {
        // Puffs and craft left from the previous case would be counted again.
        ClearEffects();
        ClearChoppers();
        Chopper& c = Spawn(0, 0);
        c.m_state = kChopperTurnMiddle;
        // Starting the state timer this far back keeps the craft in mid-turn for the whole 2 s of
        // updates, so it does not fly off.
        c.m_stateTimer = -100.0f;
        c.m_health = k.health;
        for (int32_t f = 0; f < 40; ++f) UpdateChopper(c, kFrame);
        int32_t puffs = 0;
        // Only effects still alive at the end are counted, so 40 means that every frame made a
        // puff and none has expired yet.
        for (const Effect& e : g_effects) puffs += e.m_active ? 1 : 0;
        EXPECT_LE(puffs, k.most) << k.health;
        EXPECT_GE(puffs, k.least) << k.health;
    }
}

TEST_F(ChopperTest, AZordakKillCanReleaseSevenParatroopersAndStillDropsACapsule) {
    int32_t released = 0;
    // The release is a matter of chance, so the loop tries seeds until one kill lets paratroopers
    // out. It stops at the first success; if no seed below 40 gives one, released stays 0 and the
    // final check fails.
    for (uint32_t seed = 1; seed < 40 && !released; ++seed) {
        ClearActiveObjects();
        ClearBonuses();
        ClearChoppers();
        SeedRandom(seed);
        Chopper& c = Spawn(3, 1);
        KillChopper(c, false);
        released = Count(Paratrooper);
        int32_t capsules = 0;
        for (const Bonus& b : g_bonuses) capsules += b.m_active ? 1 : 0;
        // Checked for every attempt, so the capsule has to drop with and without a release.
        EXPECT_EQ(capsules, 1);
    }
    EXPECT_EQ(released, 7);
}

TEST_F(ChopperTest, AKelavrShieldStopsBulletDamageUntilItsTimerEnds) {
    Chopper& c = Spawn(1, 2);
    UseChopperAbility(c);
    EXPECT_TRUE(c.m_shielded);
    const float full = c.m_health;
    // The shot starts 20 px above the bottom edge, inside the craft, so the collision pass hits it
    // at once.
    SpawnBullet(kBulletStandard, kOwnerPlayer, static_cast<int32_t>(c.m_x), static_cast<int32_t>(c.m_y) - 20,
                0, 0, 0, 1, 0, 0, 1, -1);
    CollideBulletsOnGround(kFrame);
    EXPECT_EQ(c.m_health, full);
    EXPECT_FALSE(g_bullets[0].m_active) << "the shot still ends";
    c.m_state = kChopperTurnMiddle;
    // About 4.45 s of updates must leave the shield up, and 0.1 s more must end it, which brackets
    // its length at roughly 4.5 s.
    for (float t = 0.0f; t < 4.45f; t += kFrame) UpdateChopper(c, kFrame);
    EXPECT_TRUE(c.m_shielded);
    UpdateChopper(c, 0.1f);
    EXPECT_FALSE(c.m_shielded);
    EXPECT_FALSE(c.m_abilityOn);
}

TEST_F(ChopperTest, TheFlyBotRammingAChopperDestroysBoth) {
    Chopper& c = Spawn(0, 0);
    // Half the height above the bottom edge and 5 px to the side puts the FlyBot well inside the
    // craft.
    g_flyBot.Spawn(static_cast<int32_t>(c.m_x) + 5, static_cast<int32_t>(c.m_y) - c.m_height / 2, 20);
    g_powerUps[kPowerUpFlyBot].m_on = 1;
    UpdateChoppers(kFrame);
    EXPECT_FALSE(g_flyBot.m_active);
    EXPECT_FALSE(g_powerUps[kPowerUpFlyBot].m_on);
    EXPECT_EQ(c.m_state, kChopperDying);
    EXPECT_EQ(g_battleKills, 1);
    // The same reward of 100 as in the easy mode kill, here without the factor of 3.
    EXPECT_EQ(g_battleScore, 100);
    EXPECT_EQ(g_choppersActive, 1) << "it still counts this frame";
}

TEST_F(ChopperTest, AFullPoolSpawnsNothing) {
    // Filling the pool from x values 10 px apart uses every slot; the next call must leave the
    // spawn counter alone.
    for (int32_t k = 0; k < kChopperCount; ++k) SpawnChopper(10 * k, 100, 0);
    EXPECT_EQ(g_choppersSpawned, kChopperCount);
    SpawnChopper(0, 100, 0);
    EXPECT_EQ(g_choppersSpawned, kChopperCount);
    // Slot 9 is outside the filled kinds. The call only has to return, as the counter is next read
    // after ClearChoppers resets it.
    SpawnChopper(0, 100, 9);
    ClearChoppers();
    EXPECT_EQ(g_choppersSpawned, 0);
}

TEST_F(ChopperTest, HealthScalesWithDifficultyAndOptions) {
    struct Case {
        int32_t race, chopperClass, difficulty;
        bool easy, hard;
        int32_t health;
    } cases[] = {{0, 0, 2, false, true, 600}, {0, 0, 0, true, false, 150}, {1, 3, 1, true, false, 975}};
    for (const Case& k : cases) {
        // Difficulty and both mode flags must be set before SetChopperType, because the health is
        // fixed at that moment. The chopper here is a plain local, so no pool is involved.
        g_difficulty = k.difficulty;
        g_easyMode = k.easy;
        g_hardMode = k.hard;
        Chopper c;
        SetChopperType(c, k.race, k.chopperClass);
        EXPECT_EQ(c.m_maxHealth, k.health);
        EXPECT_EQ(c.m_health, static_cast<float>(k.health));
    }
}

TEST_F(ChopperTest, TheGivenOutlinesStandAsStored) {
    Chopper c;
    SetChopperHull(c, 0, 0);
    // Three edges take four points, since the last repeats the first. Points are relative to the
    // bottom centre of the picture, so a negative y lies above it.
    const Point expected[4] = {{-22, -52}, {24, -21}, {-5, -2}, {-22, -52}};
    EXPECT_EQ(c.m_outlineCount[kPoseRight], 3);
    for (int32_t v = 0; v < 4; ++v) {
        EXPECT_EQ(c.m_outline[v][kPoseRight].x, expected[v].x);
        EXPECT_EQ(c.m_outline[v][kPoseRight].y, expected[v].y);
    }
    SetChopperHull(c, 4, 3);
    // This type has the same third vertex in all four poses.
    for (const int32_t pose : {kPoseRight, kPoseLeft, kPoseTurn, kPoseTurnMiddle}) {
        EXPECT_EQ(c.m_outline[2][pose].x, 35);
        EXPECT_EQ(c.m_outline[2][pose].y, -5);
    }
}

// Every type's outline of every pose lies in the picture, is convex with 3-6 edges and closed,
// and holds at least half the craft's pixels in each picture that pose shows.
TEST_F(ChopperTest, EveryOutlineFitsItsPicturesInTheGeneratedPack) {
    testing::internal::CaptureStderr();
    if (!UseGeneratedPack()) {
        // The capture has to be ended on the skip path too, because gtest allows only one stderr
        // capture at a time.
        testing::internal::GetCapturedStderr();
        GTEST_SKIP() << "no generated program folder";
    }
    Surface* table[kChopperSlotImages] = {};
    for (int32_t race = 0; race < 5; ++race) {
        for (int32_t chopperClass = 0; chopperClass < 4; ++chopperClass) {
            // Types are numbered race by race with four classes each: race 3, class 2 is type 14.
            const int32_t type = race * 4 + chopperClass;
            std::memset(table, 0, sizeof(table));
            LoadChopper(table, race, chopperClass, -1);
            // Pixels of this colour are background and count neither as craft nor as covered.
            const int32_t key = race == 4 ? 0x07FF : race == 3 ? 0x04BF : 0x901F;
            Chopper c;
            SetChopperHull(c, race, chopperClass);
            const int32_t n = g_chopperFramesPerRow[type];
            const bool single = g_chopperSingleRow[type] != 0;
            // Maps a pose to its picture columns. A single-row type shows the same n columns in
            // every pose. Otherwise right is 0 to n-1, left is n to 2n-1, and the two turn poses
            // have four columns each from 30 and 40.
            struct PoseColumns {
                int32_t pose, first, count;
            } poses[] = {{kPoseRight, 0, n},
                         {kPoseLeft, single ? 0 : n, n},
                         {kPoseTurn, single ? 0 : 30, single ? n : 4},
                         {kPoseTurnMiddle, single ? 0 : 40, single ? n : 4}};
            for (const PoseColumns& p : poses) {
                const std::string what = std::to_string(race) + "/" + std::to_string(chopperClass) +
                                         " pose " + std::to_string(p.pose);
                const int32_t edges = c.m_outlineCount[p.pose];
                ASSERT_GE(edges, 3) << what;
                ASSERT_LE(edges, 6) << what;
                Point moved[kChopperOutlineVertices];
                for (int32_t v = 0; v <= edges; ++v) {
                    const Point& o = c.m_outline[v][p.pose];
                    // Shifts the origin from the bottom centre to the top left: (-22, -52) in a W
                    // by H picture becomes (W/2 - 22, H - 52).
                    moved[v] = Point{o.x + c.m_width / 2, o.y + c.m_height};  // picture coordinates
                    EXPECT_TRUE(moved[v].x >= 0 && moved[v].x < c.m_width && moved[v].y >= 0 &&
                                moved[v].y < c.m_height)
                        << what << " vertex " << v;
                }
                EXPECT_TRUE(moved[0].x == moved[edges].x && moved[0].y == moved[edges].y) << what;
                int32_t turn = 0;
                for (int32_t v = 0; v < edges; ++v) {
                    const Point& a = moved[v];
                    const Point& b = moved[v + 1];
                    // The wrap skips the doubled closing point: with 3 edges and v = 2, b is the
                    // first point again and d is point 1.
                    const Point& d = moved[(v + 2) % edges];
                    const int64_t cross = static_cast<int64_t>(b.x - a.x) * (d.y - b.y) -
                                          static_cast<int64_t>(b.y - a.y) * (d.x - b.x);
                    const int32_t sign = cross > 0 ? 1 : cross < 0 ? -1 : 0;
                    // Three points in a line give 0 and are passed over; all other corners must
                    // bend the same way as the one before.
                    if (sign != 0 && turn != 0) {
                        EXPECT_EQ(sign, turn) << what << " not convex at " << v;
                    }
                    if (sign != 0) turn = sign;
                }
                for (int32_t k = 0; k < p.count; ++k) {
                    const Surface* picture = table[p.first + k];
                    ASSERT_NE(picture, nullptr) << what << " column " << p.first + k;
                    ASSERT_EQ(picture->m_width, c.m_width) << what;
                    int32_t opaque = 0;
                    int32_t inside = 0;
                    for (int32_t y = 0; y < picture->m_height; ++y) {
                        for (int32_t x = 0; x < picture->m_width; ++x) {
                            if (picture->Row(y)[x] == key) continue;
                            opaque += 1;
                            inside += PointInConvexPolygon(x, y, moved, moved + edges + 1) ? 1 : 0;
                        }
                    }
                    // Doubling avoids a rounded half: 301 craft pixels need at least 151 inside.
                    EXPECT_GE(2 * inside, opaque) << what << " column " << p.first + k;
                }
            }
            // Frees this type's pictures before the memset of the next round would drop the
            // pointers.
            for (Surface*& s : table) FreeImage(&s);
        }
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("missing picture"), std::string::npos) << err;
}

}  // namespace
