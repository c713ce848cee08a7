// Entering modes: when the entry work runs, what the return from a battle books, and the glide of
// the menu camera.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/battle_outcome.h"
#include "battle/battle_state.h"
#include "battle/ground_units.h"
#include "battle/screen_effects.h"
#include "frontend/ending.h"
#include "frontend/main_menu.h"
#include "frontend/settings.h"
#include "shell_fixture.h"
#include "space/alien_bases.h"
#include "space/galaxy.h"
#include "space/space_frame.h"

namespace {

using shell_test::ShellFixture;

class ModeEntryTest : public ShellFixture {
  protected:
    ModeEntryTest() {
        // Both mode values are set to the same mode, so the Pass below finds no change and runs no
        // entry. Each test then starts from a settled main menu.
        g_mode = g_activeMode = kModeMainMenu;
        Pass(0);
    }
};

// The hall of fame's entry puts the camera at (0, 0) at once; its frame then glides one step
// toward (-100, -400).
bool HallOfFameEntered() {
    // The camera moves on each axis by the square root of 0.7 times the distance left: 100 gives
    // sqrt(70), about 8.37, and 400 gives sqrt(280), about 16.73. These values come out only if
    // the glide started at exactly (0, 0).
    return std::fabs(g_cameraX - static_cast<float>(-std::sqrt(70.0))) < 1e-4f &&
           std::fabs(g_cameraY - static_cast<float>(-std::sqrt(280.0))) < 1e-4f;
}

TEST_F(ModeEntryTest, AModeReplacedWithinOnePassIsNeverEntered) {
    g_cameraX = g_cameraY = 50.0f;
    g_mode = kModeHallOfFame;
    // The second write replaces the first before a pass compares g_mode with g_activeMode. The
    // hall of fame therefore leaves no trace in g_prevMode either.
    g_mode = kModeNewGame;
    Pass(33);
    EXPECT_EQ(g_activeMode, kModeNewGame);
    EXPECT_EQ(g_prevMode, kModeMainMenu);
    EXPECT_FALSE(HallOfFameEntered());
    EXPECT_EQ(g_cameraTargetX, -400.0f);
    EXPECT_EQ(g_cameraTargetY, -200.0f);
}

TEST_F(ModeEntryTest, WritingTheActiveModeAgainDoesNothingButReenteringRunsTheEntryAgain) {
    g_mode = kModeHallOfFame;
    Pass(33);
    ASSERT_TRUE(HallOfFameEntered());
    // An entry puts g_sceneTime back to 0, as the end of this test shows, so a 5 that survives the
    // pass proves that no entry ran.
    g_sceneTime = 5.0f;
    g_mode = kModeHallOfFame;
    Pass(33);
    EXPECT_EQ(g_sceneTime, 5.0f) << "no entry work for the mode already active";

    g_mode = kModeNewGame;
    Pass(33);
    // Away from (0, 0), a glide alone would reach only 50 - sqrt(0.7 * 150), about 39.75, on x.
    // HallOfFameEntered can hold only if the entry has put the camera back at the origin.
    g_cameraX = g_cameraY = 50.0f;
    g_mode = kModeHallOfFame;
    Pass(33);
    EXPECT_TRUE(HallOfFameEntered());
    EXPECT_EQ(g_prevMode, kModeNewGame);
    EXPECT_EQ(g_sceneTime, 0.0f);
}

TEST_F(ModeEntryTest, EveryEntryHidesTheCaption) {
    g_caption.Show(u"Game Saved", 50, 70, 5.0f, 0.1f, 0.1f, 0.09f);
    g_mode = kModeOptions;
    Pass(33);
    EXPECT_EQ(g_caption.m_active, 0);
}

TEST_F(ModeEntryTest, MenuScreensGlideTheCameraToTheirTargets) {
    const struct {
        GameMode mode;
        float x;
        float y;
    } targets[] = {{kModeControls, -400, -1150}, {kModeNewGame, -400, -200}, {kModeSaveGame, -200, 1050},
                   {kModeLoadGame, -100, 400},   {kModeOptions, -100, -500}, {kModeNameEntry, -700, -200},
                   {kModeMainMenu, 0, 0}};
    // The order of the rows matters: the fixture starts in the main menu, so that row stands last,
    // where it is a real change of mode. As a first row it would run no entry.
    for (const auto& t : targets) {
        g_mode = t.mode;
        QuietPass(33);
        EXPECT_EQ(g_cameraTargetX, t.x) << t.mode;
        EXPECT_EQ(g_cameraTargetY, t.y) << t.mode;
    }
}

TEST(MenuCamera, GlidesFastFarAwayAndStopsWithinAPixel) {
    g_cameraX = g_cameraY = 0.0f;
    g_cameraTargetX = -400.0f;
    g_cameraTargetY = -1150.0f;
    UpdateMenuCamera();
    // sqrt(0.7 * 400) is 16.73 and sqrt(0.7 * 1150) is 28.37. The axes move independently, so x
    // and y generally arrive at different times.
    EXPECT_NEAR(g_cameraX, -16.73f, 0.01f);
    EXPECT_NEAR(g_cameraY, -28.37f, 0.01f);
    // The steps shrink with the distance, yet fewer than a hundred cover the 1150 pixels, so 400
    // leave ample room for the camera to settle.
    for (int i = 0; i < 400; ++i) UpdateMenuCamera();
    EXPECT_NEAR(g_cameraX, -400.0f, 1.0f);
    EXPECT_NEAR(g_cameraY, -1150.0f, 1.0f);
    const float restX = g_cameraX;
    UpdateMenuCamera();
    EXPECT_EQ(g_cameraX, restX) << "within a pixel the camera stands";

    // From the other side, the step is the same size the other way.
    g_cameraX = -400.0f;
    g_cameraTargetX = 0.0f;
    UpdateMenuCamera();
    EXPECT_NEAR(g_cameraX, -383.27f, 0.01f);
}

// Starts each test inside a planet battle with known campaign values, so that the sums booked by
// the return can be checked exactly. A test sets the outcome flags and then calls ReturnToSpace,
// which runs the entry of space mode.
class BattleReturnTest : public ModeEntryTest {
  protected:
    BattleReturnTest() {
        g_mode = g_activeMode = kModePlanetBattle;
        g_gameInProgress = 1;
        g_loadTempSave = 1;
        g_money = 1000;
        g_score = 500;
        g_level = 4;
        g_victories = 2;
        g_difficulty = 1;
        g_easyMode = 0;
        g_galaxySize = 1;
        g_planetReward = 0;
        g_lastUnlock[0] = g_lastUnlock[1] = 0;
        g_botType = 0;
        for (Planet& planet : g_planets) planet.m_kovraned = 0;
        // All bases are reset, not just the first, because a victory strengthens every slot and
        // values left by another test would change the results.
        for (AlienBase& base : g_alienBases) base = AlienBase();
        g_alienBases[0].m_active = 1;
        g_alienBases[0].m_maxHealth = 1000;
        g_alienBases[0].m_health = 300;
        // With the whole table cleared, a 1 found after the return must have been written by the
        // booking.
        for (auto& group : g_weaponUnlocked) {
            for (uint8_t& entry : group) entry = 0;
        }
    }
    // A failed ASSERT leaves only this helper, not the calling test, and it compiles here because
    // the function returns void.
    void ReturnToSpace() {
        g_mode = kModeSpace;
        QuietPass(33);
        ASSERT_EQ(g_activeMode, kModeSpace);
    }
};

TEST_F(BattleReturnTest, AWonPlanetIsBookedOnTheReloadedState) {
    g_planetWon = 1;
    g_currentPlanet = 3;
    // The reward is booked twice over: money rises from 1000 to 1700, and the score gains double
    // the reward, from 500 to 1900.
    g_planetReward = 700;
    // A loaded base at the top of the range stays there instead of wrapping to a dead one.
    g_alienBases[29].m_maxHealth = INT32_MAX - 100;
    // A win adds 450 to both health values. Here the maximum has only 100 left before the limit of
    // int32_t and the health has nothing left, so both must end at INT32_MAX.
    g_alienBases[29].m_health = INT32_MAX;
    // The pair is a group and an entry within it: (1, 5) must end as g_weaponUnlocked[1][5].
    g_lastUnlock[0] = 1;
    g_lastUnlock[1] = 5;
    ReturnToSpace();
    EXPECT_EQ(g_loadTempSave, 0);
    EXPECT_EQ(g_planetWon, 0);
    EXPECT_EQ(g_victories, 3);
    EXPECT_EQ(g_planets[3].m_kovraned, 1);
    EXPECT_EQ(g_currentPlanet, -1);
    // The level rises by 2, from 4 to 6, because the game is not easy and the galaxy size is below
    // 2.
    EXPECT_EQ(g_level, 6);
    EXPECT_EQ(g_money, 1700);
    EXPECT_EQ(g_weaponUnlocked[1][5], 1);
    EXPECT_EQ(g_score, 500 + 700 * 2);
    EXPECT_EQ(g_alienBases[0].m_maxHealth, 1450);
    EXPECT_EQ(g_alienBases[0].m_health, 750);
    for (const AlienBase& base : g_alienBases) EXPECT_GE(base.m_health, 450) << "used or not";
    EXPECT_EQ(g_alienBases[29].m_maxHealth, INT32_MAX);
    EXPECT_EQ(g_alienBases[29].m_health, INT32_MAX);
}

TEST_F(BattleReturnTest, EasyGamesAndLargeGalaxiesRiseOneLevelAWin) {
    // Among these rows the rise is 2 only when easy is 0 and the galaxy is 0 or 1. Either
    // condition alone brings it down to 1, and both together do not lower it further.
    const struct {
        uint8_t easy;
        int32_t galaxy;
        int32_t rise;
    } cases[] = {{0, 0, 2}, {0, 1, 2}, {0, 2, 1}, {1, 0, 1}, {1, 2, 1}};
    for (const auto& c : cases) {
        // The previous round left space as the active mode. Without this line the next write of
        // kModeSpace would be no change and nothing would be booked.
        g_mode = g_activeMode = kModePlanetBattle;
        g_easyMode = c.easy;
        g_galaxySize = c.galaxy;
        g_level = 10;
        // The booking clears the win flag and sets the current planet to -1, so both are needed
        // again in each round.
        g_planetWon = 1;
        g_currentPlanet = 1;
        ReturnToSpace();
        EXPECT_EQ(g_level, 10 + c.rise) << "easy " << int{c.easy} << ", galaxy " << c.galaxy;
    }
}

TEST_F(BattleReturnTest, ALostPlanetCostsABotAndAThousandPoints) {
    g_planetLost = 1;
    g_botType = 1;
    // The count is picked by g_botType, so entry 1 falls from 2 to 1.
    g_botsLeft[1] = 2;
    g_score = 300;
    ReturnToSpace();
    EXPECT_EQ(g_planetLost, 0);
    EXPECT_EQ(g_botsLeft[1], 1);
    EXPECT_EQ(g_score, -700) << "the score may go negative";
    EXPECT_EQ(g_victories, 2);
    EXPECT_EQ(g_alienBases[0].m_maxHealth, 1000) << "a lost battle leaves the bases as they were";
}

TEST_F(BattleReturnTest, ALostPlanetNeverTakesABotCountBelowZero) {
    g_planetLost = 1;
    g_botType = 2;
    g_botsLeft[2] = 0;
    ReturnToSpace();
    EXPECT_EQ(g_botsLeft[2], 0);
}

TEST_F(BattleReturnTest, OutOfRangeValuesFromTheBattleTouchNothingOutsideTheTables) {
    g_planetWon = 1;
    // The planet, the unlock group and the unlock entry are all out of range here, but the victory
    // itself must still count.
    g_currentPlanet = 99;
    g_lastUnlock[0] = 7;
    g_lastUnlock[1] = -2;
    ReturnToSpace();
    EXPECT_EQ(g_victories, 3);
    // The first return has cleared g_planetWon, so this second one books only a loss. The win had
    // a reward of 0 and left the score at 500, which the loss takes to -500.
    g_mode = g_activeMode = kModePlanetBattle;
    g_planetLost = 1;
    g_botType = 5;
    ReturnToSpace();
    EXPECT_EQ(g_score, 500 - 1000);
}

TEST_F(ModeEntryTest, EnteringSpaceStartsTheFrameCountAndTheRampAfresh) {
    // Leftovers are planted first, because a value already at its starting point could not show
    // that the entry resets it.
    g_frameCounter = 77;
    g_spaceTimeRamp = 2.0f;
    g_crashDetected = 1;
    g_stylusX = g_stylusY = 5;
    g_gameInProgress = 1;
    m_folder.Write("suspended.kv", {1, 2, 3});
    g_screenEffects[kScreenShake] = 9.0f;
    g_screenEffects[kScreenBlackFade] = 200.0f;
    g_mode = kModeSpace;
    QuietPass(33);
    EXPECT_EQ(g_frameCounter, 0) << "-1 at the entry, then the first frame";
    EXPECT_EQ(g_crashDetected, 0);
    // The stylus goes to the middle of the 240 x 320 screen.
    EXPECT_EQ(g_stylusX, 120);
    EXPECT_EQ(g_stylusY, 160);
    for (float level : g_screenEffects) EXPECT_EQ(level, 0.0f);
    EXPECT_FALSE(std::filesystem::exists(m_folder.HostPath("suspended.kv")))
        << "a suspended game serves once";
}

TEST_F(ModeEntryTest, TheMainMenuEnablesTheStylusAndEndsTheCampaign) {
    g_inputEnabled = 0;
    g_gameInProgress = 1;
    g_returnToGame = 1;
    g_loadTempSave = 1;
    m_folder.Write("suspended.kv", {1});
    // The detour through the options is needed because the fixture already stands in the main
    // menu, where writing the same mode runs no entry.
    g_mode = kModeOptions;
    Pass(33);
    g_mode = kModeMainMenu;
    QuietPass(33);
    EXPECT_EQ(g_inputEnabled, 1);
    EXPECT_EQ(g_gameInProgress, 0);
    EXPECT_EQ(g_returnToGame, 0);
    EXPECT_EQ(g_loadTempSave, 0);
    // Unlike the entry to space, which deletes the suspended game, the main menu notes that one
    // exists.
    EXPECT_EQ(g_suspendedGameExists, 1);
}

TEST_F(ModeEntryTest, TheEndingStartsBlackWithAColumnOfSoldiers) {
    g_cameraX = g_cameraY = 300.0f;
    g_endingRace = 3;
    g_mode = kModeOutro;
    QuietPass(33);
    EXPECT_EQ(g_activeMode, kModeOutro);
    EXPECT_EQ(g_endingRace, 0);
    EXPECT_EQ(g_cameraX, 0.0f);
    EXPECT_EQ(g_screenEffects[kScreenBlackFade], 255.0f);
    EXPECT_EQ(g_activeObjectCount, 20);
    float previous = 0.0f;
    for (int32_t i = 0; i < 20; ++i) {
        const ActiveObject& soldier = g_activeObjects[i];
        ASSERT_EQ(soldier.m_active, 1);
        EXPECT_EQ(soldier.m_type, Infantry);
        EXPECT_EQ(soldier.m_y, static_cast<float>(g_groundY));
        // Each gap is measured from the soldier before, and the first from 0, so the first stands
        // at 20 to 29 and the last between 400 and 580.
        EXPECT_GE(soldier.m_x - previous, 20.0f);
        EXPECT_LE(soldier.m_x - previous, 29.0f);
        previous = soldier.m_x;
    }
    // The slot just after the column must be free, which bounds the column at exactly 20.
    EXPECT_EQ(g_activeObjects[20].m_active, 0);
}

}  // namespace
