// The battle HUD: upgrades earned by score, bar lengths held within their bounds, the hull's
// glide, the race icon's pairs and the slots' numbers.
#include "battle/battle_hud.h"
#include "battle_fixture.h"
#include "combat/bonuses.h"
#include "space/space_frame.h"

namespace {

using namespace battle_test;

class HudTest : public BattleTest {
  protected:
    HudTest() {
        LandedBot();
        g_shownHull = static_cast<float>(g_guns[0].m_health);
        g_battleRaces[0] = 0;
        g_battleRaces[1] = g_battleRaces[2] = -1;
        g_raceIconPair = g_raceIconFade = 0;
        for (PowerUp& p : g_powerUps) p = PowerUp{};
        for (int32_t& offset : g_powerUpIconOffsets) offset = 5;
    }
    ~HudTest() override { g_battleRaces[0] = g_battleRaces[1] = g_battleRaces[2] = -1; }
};

TEST_F(HudTest, ScoreEarnsUpToSevenUpgrades) {
    const struct {
        int32_t score, earned;
    } cases[] = {{0, 0}, {1000, 0}, {1001, 1}, {7001, 3}, {15000, 3}, {60000, 6}, {60001, 7}, {5000000, 7}};
    for (const auto& c : cases) {
        g_battleScore = c.score;
        DrawLandingHud(0, 0);
        EXPECT_EQ(g_upgradesEarned, c.earned) << c.score;
    }
}

TEST_F(HudTest, BarsStayWithinZeroAndTheirLength) {
    const struct {
        float value, full;
        int32_t length, shown;
    } cases[] = {
        {0.0f, 0.0f, 39, 39},       // a weapon that reloads at once: full, not 0 / 0
        {0.0f, 105.0f, 71, 0},      // nothing yet, where integers gave a negative length
        {52.5f, 105.0f, 71, 35},    // half way
        {105.0f, 105.0f, 71, 71},   // done
        {200.0f, 105.0f, 71, 71},   // beyond: still full
        {-300.0f, 1000.0f, 59, 0},  // a bot below 0 health
        {1000.0f, 1000.0f, 59, 59}, {0.5f, 1.0f, 39, 19},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HudBarLength(c.value, c.full, c.length), c.shown) << c.value << " of " << c.full;
}

TEST_F(HudTest, TheShownHullGlidesTowardTheBotsHealthAndBelowZero) {
    Gun& bot = g_guns[0];
    g_shownHull = static_cast<float>(bot.m_maxHealth);
    bot.m_health = -200;
    float last = g_shownHull;
    for (int32_t k = 0; k < 200; ++k) {
        DrawLandingHud(0, 0);
        EXPECT_LE(g_shownHull, last);
        last = g_shownHull;
    }
    EXPECT_NEAR(g_shownHull, -200.0f, 2.0f);
    // A difference of one point is left as it is.
    g_shownHull = static_cast<float>(bot.m_health) + 1.5f;
    DrawLandingHud(0, 0);
    EXPECT_EQ(g_shownHull, static_cast<float>(bot.m_health) + 1.5f);
}

TEST_F(HudTest, RaceIconsAlternateInPairsAndOneRaceNeverFades) {
    for (int32_t k = 0; k < 1000; ++k) DrawLandingHud(0, 0);
    EXPECT_EQ(g_raceIconFade, 0);
    EXPECT_EQ(g_raceIconPair, 0);

    g_battleRaces[1] = 3;  // two races: pairs 0 and 1 take turns
    int32_t pairs[3] = {};
    for (int32_t k = 0; k < 467 * 4; ++k) {
        DrawLandingHud(0, 0);
        pairs[g_raceIconPair] += 1;
    }
    EXPECT_GT(pairs[0], 0);
    EXPECT_GT(pairs[1], 0);
    EXPECT_EQ(pairs[2], 0);

    g_battleRaces[2] = 4;  // three: all three pairs
    for (int32_t k = 0; k < 467 * 4; ++k) {
        DrawLandingHud(0, 0);
        pairs[g_raceIconPair] += 1;
    }
    EXPECT_GT(pairs[2], 0);
}

TEST_F(HudTest, PowerUpIconsSlideWithinTheirBounds) {
    g_powerUps[kPowerUpShield].m_on = 1;
    for (int32_t k = 0; k < 30; ++k) DrawLandingHud(0, 0);
    EXPECT_EQ(g_powerUpIconOffsets[kPowerUpShield], 35);
    EXPECT_EQ(g_powerUpIconOffsets[kPowerUpFlyBot], 5);
    g_powerUps[kPowerUpShield].m_on = 0;
    DrawLandingHud(0, 0);
    EXPECT_EQ(g_powerUpIconOffsets[kPowerUpShield], 33);
}

TEST_F(HudTest, QuadDamageFlashesABorderInTwoColours) {
    g_powerUps[kPowerUpQuadDamage].m_on = 1;
    g_quadBorderPhase = 6;
    DrawLandingHud(0, 0);
    EXPECT_EQ(g_quadBorderPhase, 0);
    EXPECT_EQ(m_display.GetPixel(0, 160), 0x6000);
    EXPECT_EQ(m_display.GetPixel(1, 160), 0xF800);
    for (int32_t k = 0; k < 4; ++k) DrawLandingHud(0, 0);
    EXPECT_EQ(g_quadBorderPhase, 4);
    EXPECT_EQ(m_display.GetPixel(0, 160), 0xF800);
    EXPECT_EQ(m_display.GetPixel(1, 160), 0x6000);
}

}  // namespace
