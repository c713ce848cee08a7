// Ground units: the pool and its count, the start values by type, contact with the guns, the
// merge into attackers, the soldiers, paratroopers and bombs, the five attackers and their shots,
// and the pictures they draw.
#include "battle/ground_units.h"

#include <cmath>
#include <cstring>

#include "battle_fixture.h"
#include "combat/bonuses.h"
#include "combat/bullets.h"
#include "combat/fly_text.h"

namespace {

using namespace battle_test;

// Times are summed in steps of this size, so the limits in the tests allow for a frame of overrun.
constexpr float kFrame = 0.033f;

// The fixture lands the bot at x 120 and empties the pools, so a test knows every unit it sees.
// Soldier health 20 and attacker damage 150 are the source of the numbers checked later. Tests
// either step the whole pool, update one unit directly, or call the merge by hand.
class GroundUnitsTest : public BattleTest {
  protected:
    GroundUnitsTest() {
        LandedBot();
        ClearActiveObjects();
        ClearBullets();
        ClearFlyTexts();
        g_weaponSets[0].m_infantryHealth = 20;
        g_weaponSets[0].m_attackerDamage = 150;
        g_frameCounter = 1;  // no merging unless a test asks for it
    }
    // The drawing test puts its own pictures into the global frame table; the entries are nulled
    // here so that no later test draws them.
    ~GroundUnitsTest() override {
        ClearActiveObjects();
        for (auto& row : g_mapActiveObjectFrames)
            for (Surface*& s : row) s = nullptr;
    }

    // Returns a reference into the pool, so it shows whatever unit the slot holds later. After a
    // failed spawn it falls back to slot 0, which avoids an index of -1.
    static ActiveObject& Spawn(int32_t x, int32_t y, int32_t race, int32_t type) {
        const int32_t slot = SpawnActiveObject(x, y, race, type);
        EXPECT_GE(slot, 0);
        return g_activeObjects[slot < 0 ? 0 : slot];
    }
    static int32_t Count(int32_t type) {
        int32_t n = 0;
        for (const ActiveObject& u : g_activeObjects) n += u.m_active && u.m_type == type ? 1 : 0;
        return n;
    }
    static int32_t Shots(int32_t type) {
        int32_t n = 0;
        for (const Bullet& b : g_bullets) n += b.m_active && b.m_type == type ? 1 : 0;
        return n;
    }
    // Runs the pool for the given seconds of battle.
    static void Run(float seconds) {
        // The number of updates is rounded up: Run(0.1f) makes 4 of them, 0.132 s in all, and
        // Run(kFrame) makes exactly one.
        for (float t = 0.0f; t < seconds; t += kFrame) UpdateActiveObjects(kFrame);
    }
};

TEST_F(GroundUnitsTest, TheSpawnFillsTheFirst511SlotsAndTheCountTrimsOnePerFrame) {
    // Slots are handed out in rising order, so the returned index must equal the number of units
    // spawned before.
    for (int32_t k = 0; k < kActiveObjectCount - 1; ++k) ASSERT_EQ(SpawnActiveObject(10, 100, 0, Bomb), k);
    EXPECT_EQ(SpawnActiveObject(10, 100, 0, Bomb), -1) << "the last slot is never spawned into";
    EXPECT_FALSE(g_activeObjects[kActiveObjectCount - 1].m_active);
    EXPECT_EQ(g_activeObjectCount, 511);
    EXPECT_EQ(g_activeObjects[37].m_slot, 37);

    // The three highest slots empty: the count follows one step per battle frame.
    for (int32_t k = 508; k < 511; ++k) KillActiveObject(g_activeObjects[k], true);
    // The count is one past the highest slot in use, but it drops by at most one per update: 511,
    // 510, 509, 508. There it stops, because slot 507 is taken.
    UpdateActiveObjects(kFrame);
    EXPECT_EQ(g_activeObjectCount, 510);
    UpdateActiveObjects(kFrame);
    UpdateActiveObjects(kFrame);
    EXPECT_EQ(g_activeObjectCount, 508);
    UpdateActiveObjects(kFrame);
    EXPECT_EQ(g_activeObjectCount, 508) << "slot 507 is still in use";
    UpdateActiveObjects(0.0f);
    KillActiveObject(g_activeObjects[507], true);
    // Slot 507 is free now and the count could fall, yet a step of 0 must leave it.
    UpdateActiveObjects(0.0f);
    EXPECT_EQ(g_activeObjectCount, 508) << "a frame without time trims nothing";
    // A spawn takes the first free slot and grows the count only past its top.
    EXPECT_EQ(SpawnActiveObject(10, 100, 0, Bomb), 507);
    EXPECT_EQ(g_activeObjectCount, 508);
}

TEST_F(GroundUnitsTest, ARaceOutsideTheFiveSpawnsNothingAndScriptTypesStartEmpty) {
    EXPECT_EQ(SpawnActiveObject(100, 281, 5, Infantry), -1);
    EXPECT_EQ(SpawnActiveObject(100, 281, -1, Infantry), -1);
    EXPECT_EQ(g_activeObjectCount, 0);

    // A slot's last unit leaves nothing behind for a type without start values.
    ActiveObject& attacker = Spawn(300, 281, 3, Attacker);
    // The silent kill frees the slot for the tank below, which must not inherit the attacker's
    // size, health, outline or score.
    KillActiveObject(attacker, true);
    ActiveObject& tank = Spawn(300, 281, 3, Tank);
    EXPECT_EQ(&tank, &attacker);
    EXPECT_EQ(tank.m_width, 0);
    EXPECT_EQ(tank.m_height, 0);
    EXPECT_EQ(tank.m_health, 0);
    EXPECT_EQ(tank.m_maxHealth, 0);
    EXPECT_EQ(tank.m_outlineCount, 0);
    EXPECT_EQ(tank.m_score, 0);
    EXPECT_FALSE(tank.m_animated);
    // Picture rows come in tens, one block for each race, with the type as the offset.
    EXPECT_EQ(tank.m_imageRow, 3 * 10 + Tank);
    EXPECT_TRUE(tank.m_hittable);
    // It only stands, and draws nothing from beyond the picture table.
    Run(1.0f);
    EXPECT_TRUE(tank.m_active);
    // With no speed set, a second of updates leaves it where it was spawned.
    EXPECT_EQ(tank.m_x, 300.0f);
    DrawActiveObjects(&m_display);
}

TEST_F(GroundUnitsTest, AttackersStartByRaceFacingTheBotWithTheOutlineOfTheirSide) {
    // Races by number, as the tests name them: 0 XOGNARA, 1 KELAVR, 2 HIALIMUS, 3 ZORDAK, 4
    // CRIONORG. A unit left of the bot gets a positive speed and one right of it a negative speed;
    // where both sides are listed, the horizontal aim offset has the sign of the speed.
    const struct {
        int32_t race, x;
        int32_t width, height, health;
        float vx;
        int32_t mirror, aimX, aimY;
        Point firstVertex;
        int32_t edges;
    } cases[] = {
        {0, 40, 55, 46, 200, 35.0f, 7, 0, 0, {-21, -3}, 3},
        {0, 200, 55, 46, 200, -35.0f, 7, 0, 0, {-25, -2}, 3},
        {1, 40, 52, 136, 200, 14.0f, 8, 20, -50, {-20, -113}, 4},
        {1, 200, 52, 136, 200, -14.0f, 8, -20, -50, {-20, -113}, 4},
        {2, 40, 59, 50, 270, 35.0f, 7, 15, 5, {-25, -10}, 3},
        {2, 200, 59, 50, 270, -35.0f, 7, -15, 5, {-24, -1}, 3},
        {3, 200, 80, 46, 270, -35.0f, 6, -10, 10, {-28, -4}, 4},
        {4, 40, 59, 44, 210, 21.0f, 3, 10, 5, {-21, -2}, 6},
        {4, 120, 59, 44, 210, 21.0f, 3, 10, 5, {-21, -2}, 6},  // level with the bot: not right of it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "race " << c.race << " at " << c.x);
        ClearActiveObjects();
        const ActiveObject& u = Spawn(c.x, g_groundY, c.race, Attacker);
        EXPECT_EQ(u.m_width, c.width);
        EXPECT_EQ(u.m_height, c.height);
        EXPECT_EQ(u.m_health, c.health);
        EXPECT_EQ(u.m_maxHealth, c.health);
        EXPECT_EQ(u.m_vx, c.vx);
        EXPECT_EQ(u.m_mirrorOffset, c.mirror);
        EXPECT_EQ(u.m_aimOffsetX, c.aimX);
        EXPECT_EQ(u.m_aimOffsetY, c.aimY);
        EXPECT_EQ(u.m_outline[0].x, c.firstVertex.x);
        EXPECT_EQ(u.m_outline[0].y, c.firstVertex.y);
        // The count is of edges, so the array holds one point more and the entry at this index
        // repeats the first.
        EXPECT_EQ(u.m_outlineCount, c.edges);
        EXPECT_EQ(u.m_outline[c.edges].x, c.firstVertex.x) << "the outline closes";
        EXPECT_EQ(u.m_score, 50);
        EXPECT_EQ(u.m_framePeriod, g_tankAnimSpeed);
        EXPECT_EQ(u.m_fireCooldown, 0.0f);
        if (c.race == 4) {
            // For this race 1 means facing right. Soldiers use the same field the other way round,
            // so the two must not be mixed up.
            EXPECT_EQ(u.m_facing, c.x <= 120 ? 1 : 0);
        }
    }
}

TEST_F(GroundUnitsTest, ANewSoldiersFirstTargetLiesOnItsSideOfTheBot) {
    // The target is random, so the ranges are tested over many draws. Each side offers 100 places
    // starting 20 px from the bot: 140 to 239 on the right, 100 down to 1 on the left.
    for (int32_t k = 0; k < 40; ++k) {
        const ActiveObject& right = Spawn(200, g_groundY, 0, Infantry);
        EXPECT_GE(right.m_walkTargetX, 140);
        EXPECT_LE(right.m_walkTargetX, 239);
        const ActiveObject& left = Spawn(30, g_groundY, 0, Infantry);
        EXPECT_GE(left.m_walkTargetX, 1);
        EXPECT_LE(left.m_walkTargetX, 100);
        EXPECT_EQ(left.m_health, 20);
        EXPECT_GE(left.m_frameIndex, 0);
        EXPECT_LT(left.m_frameIndex, 6);
        EXPECT_GE(left.m_age, 0.0f);
        EXPECT_LT(left.m_age, 10.0f);
    }
}

TEST_F(GroundUnitsTest, SoldiersParatroopersAndBombsEndOnTheGunsTheyTouch) {
    // The second gun gives each type something to touch besides the bot, far enough away that a
    // unit meets only one of them.
    AddGun(50, g_groundY, 2);
    g_guns[1].m_y = static_cast<float>(g_groundY);  // an added gun standing up
    const struct {
        int32_t type, race, x, y;
        bool kill;       // counts for the player
        int32_t effect;  // the special weapon started, -1 none
    } cases[] = {
        {Infantry, 0, 55, 281, true, -1},     // into the added gun
        {Infantry, 1, 125, 281, true, -1},    // into the bot
        {Paratrooper, 2, 52, 281, true, -1},  // onto the added gun
        {Bomb, 2, 120, 270, false, 2},        // on the bot: its race's weapon
        {Bomb, 1, 52, 281, false, -1},        // on the added gun: only the burst
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " at " << c.x);
        // A weapon started by an earlier bomb would otherwise still be on and fail the next case.
        for (AlienEffect& e : g_alienEffects) e = AlienEffect{};
        g_battleKills = g_battleScore = 0;
        ClearActiveObjects();
        ActiveObject& u = Spawn(c.x, c.y, c.race, c.type);
        UpdateActiveObjects(kFrame);
        EXPECT_FALSE(u.m_active);
        EXPECT_EQ(g_battleKills, c.kill ? 1 : 0);
        // A soldier or paratrooper that ends on a gun earns the player the usual 15, while a bomb
        // earns nothing.
        EXPECT_EQ(g_battleScore, c.kill ? 15 : 0);
        // The expected weapon must be on and the other three off; the bomb of race 2 starts weapon
        // 2.
        for (int32_t e = 0; e < 4; ++e) EXPECT_EQ(g_alienEffects[e].m_on, e == c.effect ? 1 : 0) << e;
    }

    // Attackers are not stopped by touching a gun.
    ClearActiveObjects();
    // It stands on the same spot that ended a soldier in the table above.
    ActiveObject& walker = Spawn(125, 281, 1, AttackerStand);
    UpdateActiveObjects(kFrame);
    EXPECT_TRUE(walker.m_active);
}

TEST_F(GroundUnitsTest, ABombTouchingNothingFallsOnBelowTheScreen) {
    ActiveObject& bomb = Spawn(10, 100, 4, Bomb);
    Run(10.0f);
    EXPECT_TRUE(bomb.m_active);
    // The bomb is at x 10, clear of the bot, and nothing removes it at the ground line or the
    // bottom of the screen.
    EXPECT_GT(bomb.m_y, 320.0f);
    EXPECT_NEAR(bomb.m_vy, 100.0f, 1.0f);
    EXPECT_EQ(bomb.m_framePeriod, g_tankAnimSpeed);
    EXPECT_LE(bomb.m_frames[bomb.m_frameIndex], 2) << "a CRIONORG bomb has three frames";
}

TEST_F(GroundUnitsTest, FourSoldiersAtAGatheringPointBecomeOneAttacker) {
    // The merge pays for four soldiers at 15 each, 60 in all, or 180 with the easy mode factor of
    // 3. Race 1 becomes a walker that has yet to deploy, the others a finished attacker.
    const struct {
        int32_t race;
        uint8_t easy;
        bool right;
        int32_t type;  // of the unit they become
        int32_t score;
    } cases[] = {
        {0, 0, true, Attacker, 60},  {0, 1, true, Attacker, 180}, {1, 0, true, AttackerStand, 60},
        {3, 0, false, Attacker, 60}, {4, 0, false, Attacker, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "race " << c.race << (c.right ? " right" : " left"));
        ClearActiveObjects();
        g_easyMode = c.easy;
        g_battleScore = g_battleKills = 0;
        const int32_t edge = c.right ? 240 : 0;
        // The four stand at -6, -2, +2 and +6 px from the edge, so being near it on either side
        // counts as having arrived.
        for (int32_t k = 0; k < 4; ++k) Spawn(edge - 6 + 4 * k, g_groundY, c.race, Infantry);
        // A fifth soldier of the side is still on its way.
        ActiveObject& fifth = Spawn(c.right ? 190 : 50, g_groundY, c.race, Infantry);
        MergeInfantry();
        EXPECT_EQ(Count(Infantry), 1);
        EXPECT_TRUE(fifth.m_active);
        // The merge also sends the side's remaining soldiers to the edge, which is how the next
        // group gathers.
        EXPECT_EQ(fifth.m_walkTargetX, edge);
        EXPECT_EQ(g_battleScore, c.score);
        EXPECT_EQ(g_battleKills, 4);
        EXPECT_EQ(Count(c.type), 1);
        for (const ActiveObject& u : g_activeObjects) {
            if (!u.m_active || u.m_type != c.type) continue;
            EXPECT_EQ(u.m_x, static_cast<float>(edge));
            // Units made at the left edge stand 4 px lower than those at the right.
            EXPECT_EQ(u.m_y, static_cast<float>(c.right ? g_groundY : g_groundY + 4));
            EXPECT_EQ(u.m_race, c.race);
        }
        // Alone at the edge the fifth waits for three more.
        fifth.m_x = static_cast<float>(edge);
        MergeInfantry();
        EXPECT_TRUE(fifth.m_active);
    }
    g_easyMode = 0;
}

TEST_F(GroundUnitsTest, SoldiersWalkToTheEdgesAndMergeInTheBattleFrames) {
    for (int32_t k = 0; k < 4; ++k) Spawn(180 + 10 * k, g_groundY, 2, Infantry);
    bool merged = false;
    for (int32_t pass = 0; pass < 30 * 30 && !merged; ++pass) {
        // UpdateActiveObjects merges only on certain values of the frame counter, so it has to
        // advance by hand here. The fixture's fixed 1 would never merge. The loop allows about 30
        // s for the walk.
        g_frameCounter = pass;
        UpdateActiveObjects(kFrame);
        merged = Count(Attacker) == 1;
    }
    EXPECT_TRUE(merged);
    EXPECT_EQ(Count(Infantry), 0);
}

TEST_F(GroundUnitsTest, SoldiersBeyondTheHundredthOfASideStayOutOfTheMerge) {
    for (int32_t k = 0; k < 101; ++k) Spawn(160, g_groundY, 0, Infantry);
    const int32_t lastTarget = g_activeObjects[100].m_walkTargetX;
    // Spawn targets on this side end at 239, so 240 can only come from the merge. This guards the
    // comparison below against passing by accident.
    ASSERT_NE(lastTarget, 240);
    MergeInfantry();
    // Index 99 is the hundredth soldier and still gets the order; index 100 keeps its own target.
    EXPECT_EQ(g_activeObjects[99].m_walkTargetX, 240);
    EXPECT_EQ(g_activeObjects[100].m_walkTargetX, lastTarget);
    EXPECT_EQ(Count(Infantry), 101) << "none has reached the edge yet";
}

TEST_F(GroundUnitsTest, ASoldierWhoseNewTargetIsWithin3PxStandsFacingRight) {
    // A seed whose second draw puts the new target 1 px left of the soldier (bot x + 20 + 29).
    uint32_t seed = 0;
    for (uint32_t s = 1; s < 100000 && seed == 0; ++s) {
        SeedRandom(s);
        Rand();
        // The target is 120 + 20 + draw, so a draw of 29 gives 169, 1 px left of the soldier at
        // 170. The first draw is thrown away because the update uses it for something else.
        if (Rand() % 100 == 29) seed = s;
    }
    ASSERT_NE(seed, 0u);
    ActiveObject& soldier = Spawn(170, g_groundY, 0, Infantry);
    soldier.m_walkTargetX = 171;  // arrived: it re-targets on the side it was heading to
    // Seeded only now, since spawning draws numbers too and would shift the sequence.
    SeedRandom(seed);
    UpdateActiveObject(soldier, kFrame);
    EXPECT_EQ(soldier.m_walkTargetX, 169);
    // A target within 3 px gives speed 0 instead of a step, which would otherwise make the soldier
    // jitter around it.
    EXPECT_EQ(soldier.m_vx, 0.0f);
    EXPECT_EQ(soldier.m_facing, 0);
    EXPECT_EQ(soldier.m_x, 170.0f);
    // Far from its target it walks there at 7 px/s.
    soldier.m_walkTargetX = 60;
    UpdateActiveObject(soldier, kFrame);
    EXPECT_LT(soldier.m_vx, 0.0f);
    // For soldiers 1 means walking left.
    EXPECT_EQ(soldier.m_facing, 1);
}

TEST_F(GroundUnitsTest, InTheEndingSoldiersWalkLeftForEverWithoutContactMergeOrTrim) {
    g_mode = kModeOutro;
    // A counter of 0 would let the merge run in a normal battle, and four soldiers wait at the
    // right edge; only the mode keeps them apart.
    g_frameCounter = 0;
    // It starts just short of the left limit, so half a second of walking takes it over and it
    // reappears on the right.
    ActiveObject& past = Spawn(-49, g_groundY, 0, Infantry);
    for (int32_t k = 0; k < 4; ++k) Spawn(238 + k, g_groundY, 0, Infantry);
    ActiveObject& onBot = Spawn(120, g_groundY, 0, Infantry);
    ActiveObject& top = Spawn(200, g_groundY, 0, Infantry);
    // The freed top slot would be trimmed in a battle; here the count must stay the same.
    KillActiveObject(top, true);
    const int32_t count = g_activeObjectCount;
    Run(0.5f);
    EXPECT_TRUE(onBot.m_active);
    EXPECT_EQ(Count(Infantry), 6);
    EXPECT_EQ(Count(Attacker), 0);
    EXPECT_EQ(g_activeObjectCount, count);
    EXPECT_EQ(past.m_walkTargetX, -100);
    EXPECT_GT(past.m_x, 280.0f) << "back in from the right";
    EXPECT_LT(past.m_vx, 0.0f);
}

TEST_F(GroundUnitsTest, ParatroopersOpenTheirParachuteOrDieOnTheGround) {
    // From 40 and 44 px the fall is too short for the parachute to save it, and the death counts
    // as a kill. From 60 px up it lands and goes on as a soldier.
    const struct {
        int32_t height;  // above the ground line
        bool lands;      // as a foot soldier
    } cases[] = {{40, false}, {44, false}, {60, true}, {150, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        ClearActiveObjects();
        g_battleKills = 0;
        ActiveObject& p = Spawn(20, g_groundY - c.height, 3, Paratrooper);
        float t = 0.0f;
        while (Count(Paratrooper) > 0 && t < 30.0f) {
            Run(kFrame);
            t += kFrame;
            // The slot may be free or hold another type once the paratrooper is down, so both are
            // checked before its parachute fields are read.
            if (p.m_active && p.m_type == Paratrooper && p.m_chuteState == kChuteOpen) {
                EXPECT_EQ(p.m_vy, g_chuteDescentSpeed);
                EXPECT_LE(std::fabs(p.m_vx), 11.0f);
            }
        }
        EXPECT_EQ(Count(Infantry), c.lands ? 1 : 0);
        EXPECT_EQ(g_battleKills, c.lands ? 0 : 1);
    }
}

TEST_F(GroundUnitsTest, AParatrooperWithAHitParachuteFallsAt30AndDies) {
    ActiveObject& p = Spawn(20, 100, 0, Paratrooper);
    Run(2.0f);
    ASSERT_EQ(p.m_chuteState, kChuteOpen);
    EXPECT_EQ(p.m_frames[0], 2);
    // Sets the hit flag directly; the next update must react to it without any bullet.
    p.m_chuteHit = 1;
    UpdateActiveObjects(kFrame);
    EXPECT_EQ(p.m_chuteState, kChuteLost);
    EXPECT_EQ(p.m_vy, 30.0f);
    // The first picture goes from 2, the open parachute, back to 0.
    EXPECT_EQ(p.m_frames[0], 0);
    Run(0.3f);
    EXPECT_EQ(p.m_frameIndex, 0) << "it keeps showing its first frame";
    Run(10.0f);
    EXPECT_FALSE(p.m_active);
    EXPECT_EQ(Count(Infantry), 0);
    EXPECT_EQ(g_battleKills, 1);
}

TEST_F(GroundUnitsTest, AUnitAtMinusOneHealthSurvivesWhenItRegeneratesOneInFour) {
    int32_t survived = 0;
    for (uint32_t seed = 1; seed <= 400; ++seed) {
        ClearActiveObjects();
        ActiveObject& bomb = Spawn(10, 100, 0, Bomb);
        bomb.m_health = -1;
        SeedRandom(seed);
        // Repeats the update's own draw to predict the result. The mask tests bits 0 and 2, and
        // both are clear for 2 of the 8 low values (0 and 2), so one in four heals.
        const bool heals = (Rand() & 5) == 0;
        SeedRandom(seed);
        UpdateActiveObject(bomb, kFrame);
        EXPECT_EQ(bomb.m_active, heals ? 1 : 0) << seed;
        if (heals) {
            // Healing adds one point, and zero is enough to live: a ground unit dies only below
            // zero.
            EXPECT_EQ(bomb.m_health, 0);
        }
        survived += bomb.m_active;
    }
    // A quarter of 400 seeds is 100; the margin allows for chance.
    EXPECT_NEAR(survived, 100, 30);
    // An immune unit neither heals nor dies.
    ActiveObject& immune = Spawn(10, 100, 0, Bomb);
    immune.m_immune = 1;
    immune.m_health = -5;
    Run(1.0f);
    EXPECT_TRUE(immune.m_active);
    EXPECT_EQ(immune.m_health, -5);
}

TEST_F(GroundUnitsTest, AXognaraAttackerHitsTheBotOnceWithin25PxAndDies) {
    for (const int32_t x : {20, 220}) {
        ClearActiveObjects();
        g_guns[0].m_health = 1000;
        g_battleKills = 0;
        ActiveObject& u = Spawn(x, g_groundY, 0, Attacker);
        float lastX = u.m_x;
        Run(0.1f);
        while (u.m_active) {
            // Remembers the place before each update, because the unit is gone after the last one.
            // At 35 px/s it moves about 1.2 px per update, so the limit below is a little over 25.
            lastX = u.m_x;
            UpdateActiveObjects(kFrame);
        }
        EXPECT_LT(std::fabs(lastX - 120.0f), 26.0f) << x;
        // One hit of the fixture's 150 damage: 1000 - 150. A second would show as 700.
        EXPECT_EQ(g_guns[0].m_health, 850) << x;
        EXPECT_EQ(g_battleKills, 1);
    }
    // Under the shield the crash does no harm but still ends it.
    g_powerUps[kPowerUpShield].m_on = 1;
    // Starts within reach of the bot, so the first update already crashes it; the health stays at
    // the 850 left by the loop.
    ActiveObject& shielded = Spawn(130, g_groundY, 0, Attacker);
    UpdateActiveObjects(kFrame);
    EXPECT_FALSE(shielded.m_active);
    EXPECT_EQ(g_guns[0].m_health, 850);
}

TEST_F(GroundUnitsTest, AZordakAttackerDigsInAndHits20OnFrameFiveButNotThroughTheShield) {
    ActiveObject& u = Spawn(300, g_groundY, 3, Attacker);
    float t = 0.0f;
    // It drives in from 180 px away, and the bound of 20 s keeps a unit that never digs in from
    // hanging the test.
    while (u.m_phase != kAttackerFire && t < 20.0f) {
        UpdateActiveObjects(kFrame);
        t += kFrame;
    }
    ASSERT_EQ(u.m_phase, kAttackerFire);
    EXPECT_LT(u.m_x, 120.0f + 55.0f);
    EXPECT_EQ(u.m_vx, 0.0f);
    EXPECT_EQ(u.m_mirrorOffset, 12);
    const float stood = u.m_x;
    for (const bool shield : {false, true}) {
        g_powerUps[kPowerUpShield].m_on = shield ? 1 : 0;
        g_guns[0].m_health = 1000;
        int32_t onFrameFive = 0;
        for (int32_t k = 0; k < 60; ++k) {
            UpdateActiveObjects(kFrame);
            // The damage lands on every update spent on frame 5, not once per cycle, so the
            // updates are counted: 5 of them would take the bot from 1000 to 900.
            onFrameFive += u.m_frameIndex == 5 ? 1 : 0;
        }
        EXPECT_GT(onFrameFive, 2);
        EXPECT_EQ(g_guns[0].m_health, shield ? 1000 : 1000 - 20 * onFrameFive);
    }
    EXPECT_EQ(u.m_x, stood) << "it never drives again";
    EXPECT_EQ(u.m_phase, kAttackerFire);
    EXPECT_EQ(Shots(kBulletGroundShell) + Shots(kBulletPlasmaMini), 0);
}

TEST_F(GroundUnitsTest, AKelavrWalkerDeploysKeepingItsHealthThenPacesAndFires) {
    ActiveObject& u = Spawn(240, g_groundY, 1, AttackerStand);
    EXPECT_EQ(u.m_outline[0].y, 18) << "the outline starts below the ground line";
    // Half health shows whether the change of type keeps it. A fresh attacker would have 200,
    // while a little healing on the way is allowed.
    u.m_health = 100;
    float t = 0.0f;
    int32_t lowest = u.m_outline[0].y;
    while (u.m_type == AttackerStand && t < 5.0f) {
        // Read before the update, because the update that ends the deployment replaces the outline
        // with the attacker's. Up is negative, so a rising outline gives falling values.
        lowest = u.m_outline[0].y;
        UpdateActiveObjects(kFrame);
        t += kFrame;
    }
    ASSERT_EQ(u.m_type, Attacker);
    EXPECT_LT(lowest, -100) << "the outline rose while it deployed";
    // Eight frames of 0.15 s, each held for whole updates.
    EXPECT_GE(t, 8 * 3 * g_tankAnimSpeed);
    EXPECT_LT(t, 8 * (3 * g_tankAnimSpeed + kFrame));
    EXPECT_GE(u.m_health, 100);
    EXPECT_LT(u.m_health, 200);
    EXPECT_EQ(u.m_maxHealth, 200);
    EXPECT_EQ(u.m_vx, -14.0f);
    EXPECT_EQ(u.m_outline[0].y, -113);

    int32_t nearest = 1000, farthest = 0;
    // About 40 s of pacing, enough for several trips; the distance from the bot must stay between
    // 44 and 121 px throughout.
    for (int32_t k = 0; k < 30 * 40; ++k) {
        UpdateActiveObjects(kFrame);
        const int32_t d = static_cast<int32_t>(std::fabs(u.m_x - 120.0f));
        nearest = std::min(nearest, d);
        farthest = std::max(farthest, d);
    }
    EXPECT_GE(nearest, 44);
    EXPECT_LE(farthest, 121);
    EXPECT_GT(farthest, 99);
    EXPECT_GT(Shots(kBulletPlasmaMini), 0);
    for (const Bullet& b : g_bullets) {
        if (!b.m_active) continue;
        EXPECT_EQ(b.m_owner, kOwnerGroundEnemy);
        EXPECT_LT(b.m_vx, 0.0f) << "aimed left at the bot";
    }
}

TEST_F(GroundUnitsTest, AHialimusAttackerFiresOnTheApproachThenTurnsBetween60And130) {
    ActiveObject& u = Spawn(260, g_groundY, 2, Attacker);
    bool fired = false, turned = false;
    int32_t nearest = 1000;
    for (int32_t k = 0; k < 30 * 30; ++k) {
        // The phase before the update is kept so that the checks run only on the frame that enters
        // the firing phase.
        const int32_t phase = u.m_phase;
        UpdateActiveObjects(kFrame);
        if (u.m_phase == kAttackerFire && phase != kAttackerFire) {
            fired = true;
            EXPECT_EQ(u.m_vx, 0.0f);
            EXPECT_EQ(u.m_mirrorOffset, 5);
        }
        if (u.m_phase == kAttackerTurn) {
            turned = true;
            EXPECT_EQ(u.m_mirrorOffset, 4);
        }
        // It stands, drives at 35, or drives at 42, which is 1.2 times as fast.
        EXPECT_TRUE(u.m_vx == 0.0f || std::fabs(u.m_vx) == 35.0f || std::fabs(u.m_vx) == 42.0f) << u.m_vx;
        nearest = std::min(nearest, static_cast<int32_t>(std::fabs(u.m_x - 120.0f)));
    }
    EXPECT_TRUE(fired);
    EXPECT_TRUE(turned);
    EXPECT_GE(nearest, 55);
    // Both shots of a pair fly alike, so even the count of those still in the air is even.
    EXPECT_EQ(Shots(kBulletPlasmaMini) % 2, 0) << "a lobbed pair at a time";
    EXPECT_GT(Shots(kBulletPlasmaMini), 0);
}

TEST_F(GroundUnitsTest, ACrionorgAttackerStrikesAndDashesBackAtFiveTimesItsSpeed) {
    ActiveObject& u = Spawn(300, g_groundY, 4, Attacker);
    float t = 0.0f;
    while (u.m_phase != kAttackerFire && t < 2.0f) {
        UpdateActiveObjects(kFrame);
        t += kFrame;
    }
    ASSERT_EQ(u.m_phase, kAttackerFire);
    // Five times its normal 21 px/s, and positive, so it moves away from the bot on its left.
    EXPECT_EQ(u.m_vx, 105.0f);
    ASSERT_EQ(Shots(kBulletGroundShell), 1);
    for (const Bullet& b : g_bullets)
        if (b.m_active) {
            EXPECT_EQ(b.m_vx, -200.0f) << "shot toward the bot";
            EXPECT_EQ(b.m_owner, kOwnerGroundEnemy);
            // The shot leaves 28 px on the bot's side of the unit.
            EXPECT_EQ(static_cast<int32_t>(b.m_x), static_cast<int32_t>(u.m_x) - 28);
        }
    EXPECT_EQ(u.m_fireCooldown, 0.5f);
    UpdateActiveObjects(kFrame);
    EXPECT_EQ(u.m_facing, 0) << "it keeps facing the bot while it recoils";
    // The time runs on from the first loop, so strike and recoil together must end within 4 s.
    while (u.m_phase == kAttackerFire && t < 4.0f) {
        UpdateActiveObjects(kFrame);
        t += kFrame;
    }
    // After the recoil it heads for the bot again at normal speed.
    EXPECT_EQ(u.m_vx, -21.0f);
}

TEST_F(GroundUnitsTest, KillsByTypeScoreSoldiersAndAttackersButNotBombs) {
    const struct {
        int32_t type, race;
        uint8_t hard;
        // Hard mode pays one and a half times, with the fraction cut off: 15 becomes 22 and 50
        // becomes 75.
        int32_t score;
    } cases[] = {
        {Infantry, 0, 0, 15}, {Paratrooper, 1, 1, 22},   {Bomb, 2, 0, 0},
        {Attacker, 3, 0, 50}, {AttackerStand, 1, 1, 75},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        ClearActiveObjects();
        ClearFlyTexts();
        g_hardMode = c.hard;
        g_battleScore = g_battleKills = 0;
        ActiveObject& u = Spawn(200, 200, c.race, c.type);
        KillActiveObject(u, false);
        EXPECT_FALSE(u.m_active);
        EXPECT_EQ(g_battleScore, c.score);
        EXPECT_EQ(g_battleKills, c.score ? 1 : 0);
        // The texts were cleared for this case, so a reward's text must be in the first slot; a
        // bomb leaves that slot empty.
        EXPECT_EQ(g_flyTexts[0].m_active, c.score ? 1 : 0);
        if (c.score) {
            EXPECT_EQ(g_flyTexts[0].m_text[0], u':');
        }
        // A silent end counts nothing.
        g_battleScore = 0;
        ActiveObject& quiet = Spawn(200, 200, c.race, c.type);
        KillActiveObject(quiet, true);
        EXPECT_EQ(g_battleScore, 0);
    }
    g_hardMode = 0;
}

TEST_F(GroundUnitsTest, UnitsDrawTheirFrameOrItsMirroredCopyOnTheRowOfTheirPhase) {
    // A distinct one-colour picture for every slot a case can reach.
    static Surface pictures[4][30];
    // Row 0 is the XOGNARA soldier, 6 its attacker, 26 the HIALIMUS attacker and 27 the row that
    // attacker uses while firing.
    const int32_t rows[4] = {0, 6, 26, 27};
    for (int32_t r = 0; r < 4; ++r)
        for (int32_t c = 0; c < 30; ++c) {
            Surface& s = pictures[r][c];
            // The pictures outlive the test, so a repeated run must not allocate them again.
            if (!s.m_pixels) s.AllocatePixels(4, 4);
            // The colour encodes row and column: r 2, column 10 gives 0x1000 + 138 = 0x108A, so
            // the pixel read back tells which picture was drawn.
            for (int32_t y = 0; y < 4; ++y)
                for (int32_t x = 0; x < 4; ++x) s.Row(y)[x] = static_cast<uint16_t>(0x1000 + r * 64 + c);
            g_mapActiveObjectFrames[rows[r]][c] = &s;
        }
    const struct {
        int32_t race, type, x;
        float vx;
        uint8_t facing;
        int32_t phase;
        int32_t row, column;  // expected: index into rows[], column
    } cases[] = {
        {0, Infantry, 200, 7.0f, 0, 0, 0, 3},
        {0, Infantry, 200, -7.0f, 0, 0, 0, 9},
        {0, Attacker, 200, -35.0f, 0, 0, 1, 3},  // XOGNARA mirrors when moving right
        {0, Attacker, 40, 35.0f, 0, 0, 1, 10},
        {2, Attacker, 200, -35.0f, 0, 0, 2, 10},  // the others when facing 0
        {2, Attacker, 200, -35.0f, 1, 0, 2, 3},
        {2, Attacker, 200, 0.0f, 1, kAttackerFire, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "race " << c.race << " type " << c.type << " vx " << c.vx);
        ClearActiveObjects();
        ActiveObject& u = Spawn(c.x, 100, c.race, c.type);
        // Frame entry 3 is the column drawn as it stands. The mirrored copy lies further right by
        // the mirror offset: 3 + 6 = 9 for the soldier and 3 + 7 = 10 for the attackers.
        u.m_frames[0] = 3;
        u.m_frameIndex = 0;
        u.m_vx = c.vx;
        u.m_facing = c.facing;
        u.m_phase = c.phase;
        m_display.Clear(0);
        DrawActiveObjects(&m_display);
        // The unit's position is its bottom centre, so the picture starts half a width left and a
        // full height up. The pixel read is one inside that corner, within the 4 by 4 picture.
        const int32_t left = c.x - u.m_width / 2;
        const int32_t top = 100 - u.m_height;
        EXPECT_EQ(m_display.GetPixel(left + 1, top + 1), 0x1000 + c.row * 64 + c.column);
    }
    // A list entry beyond the table draws nothing.
    ClearActiveObjects();
    ActiveObject& u = Spawn(200, 100, 0, Infantry);
    u.m_frames[0] = 40;
    u.m_frameIndex = 0;
    m_display.Clear(0);
    DrawActiveObjects(&m_display);
    EXPECT_EQ(m_display.GetPixel(193, 85), 0);
}

}  // namespace
