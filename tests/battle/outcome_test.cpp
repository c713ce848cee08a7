// Upgrades picker, victory and defeat: the reward, the unlocked weapon, the counting panel and
// the curtain.
#include "battle/ground_units.h"
#include "battle_fixture.h"
#include "combat/bonuses.h"
#include "reference_image.h"
#include "shell/font.h"

namespace {

using namespace battle_test;

// The end of a battle is provoked directly through StartVictory, or through PlanetBattleFrame by
// setting progress and health, and the reward, tally and unlock globals are then checked. The
// panels have no clock of their own here: each call of a draw function moves the panel and, once
// it has arrived, the counters, so the number of draws stands for time. The fixture starts with a
// landed bot, an empty field, landing planet 3 and no remembered unlock. Its destructor clears the
// objects and planet indices that later tests would share.
class OutcomeTest : public BattleTest {
  protected:
    OutcomeTest() {
        LandedBot();
        g_botDropY = 5000.0f;
        ClearChoppers();
        ClearActiveObjects();
        ClearBonuses();
        g_landingPlanet = 3;
        g_lastUnlock[0] = g_lastUnlock[1] = -1;
    }
    ~OutcomeTest() override {
        ClearChoppers();
        ClearActiveObjects();
        g_landingPlanet = 0;
        g_currentPlanet = -1;
    }
    // Green occupies bits 5 to 10 of an RGB565 pixel, so brightness is compared on a scale of 0 to
    // 63; white gives 63.
    static int32_t Green(uint16_t pixel) { return (pixel >> 5) & 0x3F; }
    static void UnlockAll() {
        for (int32_t g = 0; g < kLandingWeaponGroupCount; ++g)
            for (int32_t k = 0; k < kUnlockEntries; ++k) g_weaponUnlocked[g][k] = 1;
    }
};

TEST_F(OutcomeTest, PickerOpensOnTheFirstFreeCellAndPausesOnlyWhileUndecided) {
    g_upgradeOwned[kUpgradeReloadTime] = 1;
    g_upgradeOwned[kUpgradeBulletSpeed] = 1;
    // A leftover from an earlier opening, which must restart at 0.
    g_pickerAlpha = 77;
    OpenUpgradeScreen();
    EXPECT_EQ(g_pickerCursor, kUpgradeMissileSupport);
    EXPECT_TRUE(g_pickerOpen);
    EXPECT_TRUE(g_paused);
    EXPECT_EQ(g_pickerAlpha, 0);
    for (int32_t i = 0; i < kCurtainLines; ++i) {
        // Even lines start at or below the bottom edge and move up; odd ones start at or above the
        // top and move down, so the curtain closes from both sides.
        if (i % 2 == 0) {
            EXPECT_GE(g_curtainPos[i], 320);
            EXPECT_LE(g_curtainSpeed[i], -8);
        } else {
            EXPECT_LE(g_curtainPos[i], 0);
            EXPECT_GE(g_curtainSpeed[i], 8);
        }
    }
    // Drawn long enough, the curtain's columns darken the whole screen and the alpha grows.
    m_display.Clear(0xFFFF);
    for (int32_t k = 0; k < 60; ++k) DrawUpgradeScreen();
    // The alpha grows by 20 a draw, 60 x 20 = 1200, and the stored value is not capped at 255.
    EXPECT_EQ(g_pickerAlpha, 1200);
    // One probe near the top and one near the bottom, since neighbouring lines arrive from
    // opposite ends.
    EXPECT_NE(m_display.GetPixel(5, 5), 0xFFFF);
    EXPECT_NE(m_display.GetPixel(6, 315), 0xFFFF);

    g_pickerOpen = 0;
    g_paused = 0;
    // Once the battle is lost, the picker must neither open nor pause the game.
    g_planetLost = 1;
    OpenUpgradeScreen();
    EXPECT_FALSE(g_pickerOpen);
    EXPECT_FALSE(g_paused);
}

TEST_F(OutcomeTest, TheRewardCountsUntakenUpgradesAndFollowsDifficultyAndOptions) {
    struct Case {
        int32_t difficulty;
        uint8_t easy, hard;
        int32_t reward;
    };
    // Score 10000 with three upgrades earned and one taken: 20000 before the divisor.
    const Case cases[] = {{0, 0, 0, 1333}, {1, 0, 0, 666}, {2, 0, 0, 400}, {1, 1, 0, 1332}, {1, 0, 1, 333}};
    for (const Case& c : cases) {
        g_planetWon = 0;
        g_difficulty = c.difficulty;
        g_easyMode = c.easy;
        g_hardMode = c.hard;
        // Set again for every case, because StartVictory can itself add to the score through the
        // kills it causes.
        g_battleScore = 10000;
        g_battleKills = 12;
        g_upgradesEarned = 3;
        g_upgradesTaken = 1;
        StartVictory();
        EXPECT_EQ(g_planetReward, c.reward) << c.difficulty << " " << int{c.easy} << int{c.hard};
        EXPECT_EQ(g_victoryTally.reward, c.reward);
        EXPECT_EQ(g_victoryTally.upgradesBonus, 10000);
        EXPECT_EQ(g_victoryTally.kills, 12);
        EXPECT_EQ(g_currentPlanet, 3);
        EXPECT_EQ(g_outcomePanelY, -1000);
    }
}

TEST_F(OutcomeTest, KillsAtTheVictoryComeAfterTheRewardAndFireIsReleased) {
    // The kind table needs an entry before SpawnChopper can be asked for kind 0.
    g_chopperKindCount = 1;
    g_chopperKindRace[0] = 0;
    g_chopperKindClass[0] = 0;
    SpawnChopper(100, 150, 0);
    SpawnChopper(200, 150, 0);
    SpawnActiveObject(50, g_groundY, 0, Infantry);
    g_battleScore = 3000;
    g_firePrimary = 1;
    g_pickerOpen = 1;
    g_paused = 1;
    g_alienEffects[kAlienHudGarbling].m_on = 1;
    StartVictory();
    // 3000 / 30 = 100: the reward is fixed before the victory's own kills raise the score.
    // Computed afterwards, it would grow with whatever was left on the field.
    EXPECT_EQ(g_planetReward, 100);
    EXPECT_GT(g_battleScore, 3000) << "the falling choppers still score";
    EXPECT_EQ(g_battleKills, 3) << "the two choppers and the soldier";
    // Choppers may still be active while they fall, so the check is that none is still flying.
    for (const Chopper& c : g_choppers)
        if (c.m_active) {
            EXPECT_NE(c.m_state, kChopperFlying);
        }
    EXPECT_FALSE(g_activeObjects[0].m_active);
    EXPECT_FALSE(g_firePrimary);
    EXPECT_TRUE(g_guns[0].m_cannotFire);
    EXPECT_FALSE(g_pickerOpen);
    EXPECT_FALSE(g_paused);
    EXPECT_FALSE(g_alienEffects[kAlienHudGarbling].m_on);
    EXPECT_EQ(g_alienEffects[kAlienHudGarbling].m_secondsLeft, -1.0f);
}

TEST_F(OutcomeTest, PickingAWeaponToUnlock) {
    // Earth never unlocks one, and an older victory's unlock is not handed on.
    g_landingPlanet = 0;
    g_lastUnlock[0] = 1;
    g_lastUnlock[1] = 5;
    EXPECT_EQ(PickWeaponToUnlock(), -1);
    EXPECT_EQ(g_lastUnlock[0], -1);
    EXPECT_EQ(g_lastUnlock[1], -1);

    g_landingPlanet = 3;
    // With nothing left to unlock the answer is also -1, and the remembered pair is cleared here
    // too.
    UnlockAll();
    g_lastUnlock[0] = 2;
    g_lastUnlock[1] = 4;
    EXPECT_EQ(PickWeaponToUnlock(), -1);
    EXPECT_EQ(g_lastUnlock[0], -1);
    EXPECT_EQ(g_lastUnlock[1], -1);

    // A single locked entry leaves the pick no choice: group 1, entry 8, which is weapon 23. The
    // pick also sets the flag itself.
    g_weaponUnlocked[1][8] = 0;
    EXPECT_EQ(PickWeaponToUnlock(), 23);
    EXPECT_EQ(g_lastUnlock[0], 1);
    EXPECT_EQ(g_lastUnlock[1], 8);
    EXPECT_TRUE(g_weaponUnlocked[1][8]);

    // With the defaults, only the first two locked of a group are ever chosen.
    for (int32_t k = 0; k < 40; ++k) {
        // Every pick unlocks a weapon, so the defaults are restored first; otherwise the locked
        // entries would move along from one round to the next.
        std::memcpy(g_weaponUnlocked, kLandingWeaponDefaults, sizeof(g_weaponUnlocked));
        const int32_t weapon = PickWeaponToUnlock();
        const int32_t g = g_lastUnlock[0];
        // The index of the first locked entry, taking the defaults to open each group with three
        // or four unlocked ones. The pick must be this entry or the one after it.
        const int32_t first = kLandingWeaponDefaults[g][0] && kLandingWeaponDefaults[g][1] &&
                                      kLandingWeaponDefaults[g][2] && kLandingWeaponDefaults[g][3]
                                  ? 4
                                  : 3;
        EXPECT_TRUE(g_lastUnlock[1] == first || g_lastUnlock[1] == first + 1) << g << " " << g_lastUnlock[1];
        EXPECT_EQ(weapon, kLandingWeaponGroups[g][g_lastUnlock[1]]);
    }
}

TEST_F(OutcomeTest, AnEarthVictoryHandsNoWeaponToTheReturn) {
    g_lastUnlock[0] = 0;
    g_lastUnlock[1] = 4;  // left by an earlier victory
    g_landingPlanet = 0;
    // Progress equal to the requirement is enough to win, and a frame of zero seconds reaches the
    // decision without moving anything on.
    g_battleProgress = g_requiredProgress;
    PlanetBattleFrame(0.0f);
    ASSERT_TRUE(g_planetWon);
    EXPECT_EQ(g_unlockedWeaponShown, -1);
    EXPECT_EQ(g_lastUnlock[0], -1) << "the return to space would unlock an old weapon again";
    EXPECT_EQ(g_currentPlanet, 0);
}

TEST_F(OutcomeTest, AVictoryAndADefeatInOneFrameIsAVictory) {
    g_battleProgress = g_requiredProgress;
    // Both end conditions hold at once, so the result shows which one the frame lets win.
    g_guns[0].m_health = -5;
    PlanetBattleFrame(0.0f);
    EXPECT_TRUE(g_planetWon);
    EXPECT_FALSE(g_planetLost);
}

TEST_F(OutcomeTest, ThePanelArrivesThenEveryCounterReachesItsTarget) {
    g_battleKills = 11;  // under its limit of 12: one jump
    g_battleScore = 20000;
    g_upgradesEarned = 5;
    StartVictory();
    // The reward is (20000 + 5 x 5000) / 30 = 1500, so its first counting step is 120.
    const int32_t reward = g_planetReward;
    ASSERT_GT(reward, 19);
    // The panel drops 10 a draw from -1000: 99 draws leave it at -10, and the hundredth brings it
    // to 0 and already makes the first counting step.
    for (int32_t k = 0; k < 99; ++k) DrawVictoryScreen();
    EXPECT_EQ(g_outcomePanelY, -10);
    EXPECT_EQ(g_victoryTally.shownScore, 0) << "no counting before the panel arrives";
    DrawVictoryScreen();
    EXPECT_EQ(g_outcomePanelY, 0);
    EXPECT_EQ(g_victoryTally.shownKills, 11);
    // The steps are fractions of the target: 8 percent of 20000 is 1600, and 7 percent of the
    // 25000 bonus is 1750.
    EXPECT_EQ(g_victoryTally.shownScore, 1600);
    EXPECT_EQ(g_victoryTally.shownBonus, 1750);
    EXPECT_EQ(g_victoryTally.shownReward, static_cast<int32_t>(reward * 0.08f));
    g_battleScore += 500;  // a late kill: the shown score follows, the reward stays
    for (int32_t k = 0; k < 300; ++k) DrawVictoryScreen();
    EXPECT_EQ(g_victoryTally.shownScore, 20500);
    EXPECT_EQ(g_victoryTally.shownBonus, 25000);
    EXPECT_EQ(g_victoryTally.shownReward, reward);
    EXPECT_EQ(g_planetReward, reward);
    // The panel's translucent white frame stands out of its dark inside.
    EXPECT_GT(Green(m_display.GetPixel(20, 100)), Green(m_display.GetPixel(25, 250)));
    EXPECT_GT(Green(m_display.GetPixel(120, 20)), Green(m_display.GetPixel(120, 25)));
}

TEST_F(OutcomeTest, DefeatShowsItsPanelAndNamesThePlanet) {
    // The index comes from a saved game, so drawing must cope with one that has no name behind it.
    g_planets[3].m_nameIndex = 250;  // a spoiled save: no name, no fault
    // Starting from white, green 63, shows that the later dark corner is the curtain's work.
    m_display.Clear(0xFFFF);
    g_guns[0].m_health = -1;
    PlanetBattleFrame(0.0f);
    ASSERT_TRUE(g_planetLost);
    EXPECT_EQ(g_outcomePanelY, -690);
    for (int32_t k = 0; k < 80; ++k) DrawDefeatScreen();
    EXPECT_EQ(g_outcomePanelY, 0);
    EXPECT_GT(Green(m_display.GetPixel(10, 150)), Green(m_display.GetPixel(15, 150)));
    EXPECT_GT(Green(m_display.GetPixel(100, 110)), Green(m_display.GetPixel(100, 115)));
    EXPECT_LT(Green(m_display.GetPixel(5, 5)), 8) << "the curtain has closed";
    // The fixture does not restore the global planet table, so the test does.
    g_planets[3].m_nameIndex = 0;
}

// The victory panel over the generated program folder's pictures and fonts.
class OutcomePicturesTest : public OutcomeTest {
  protected:
    // Returns false when there is no generated folder, and the caller then skips. The stderr
    // capture is ended on that path too, because googletest allows only one at a time and the next
    // test's capture would abort.
    bool LoadPanel() {
        testing::internal::CaptureStderr();
        if (!UseGeneratedPack()) {
            testing::internal::GetCapturedStderr();
            return false;
        }
        LoadWeaponImages();
        LoadFont(g_fontNormBlue, g_display, u"smartfontnorm_blue.gif", 1, 33, 1, 1, 6);
        LoadFont(g_fontNormGreen, g_display, u"smartfontnorm_green.gif", 1, 33, 1, 2, 6);
        LoadFont(g_fontSmallBlue, g_display, u"smartfontsmall_blue.gif", 1, 33, 1, 1, 4);
        LoadFont(g_fontSmallGold, g_display, u"smartfontsmall_gold.gif", 1, 33, 1, 1, 4);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        return true;
    }
    // The panel at rest with its counts done, under a closed curtain.
    void DrawArrivedPanel(int32_t weapon) {
        g_planetWon = 1;
        g_outcomePanelY = 0;
        g_battleScore = 1395;
        // Targets and shown values are equal, and the shown score matches g_battleScore, so the
        // single draw below has nothing left to count.
        g_victoryTally = VictoryTally{16, 16, 0, 0, 1395, 31, 31};
        for (int32_t i = 0; i < kCurtainLines; ++i) {
            g_curtainPos[i] = i % 2 == 0 ? 0 : 240;
            // Zero speed keeps the curtain where it was placed during the draw.
            g_curtainSpeed[i] = 0;
        }
        g_unlockedWeaponShown = weapon;
        m_display.Clear(0x0010);
        DrawVictoryScreen();
    }
};

TEST_F(OutcomePicturesTest, EveryUnlockableWeaponIsNamedOnTheVictoryPanel) {
    if (!LoadPanel()) GTEST_SKIP() << "no generated program folder at " << KOVRANE_GAME_DIR;
    const Surface* namePanel = g_victoryWeaponImages[29];  // the name panel
    ASSERT_NE(namePanel, nullptr);
    for (int32_t g = 0; g < kLandingWeaponGroupCount; ++g) {
        // The loop runs to the group's real size rather than kUnlockEntries, so unused table
        // entries are not tested as weapons.
        for (int32_t k = 0; k < kLandingWeaponGroupSize[g]; ++k) {
            const int32_t weapon = kLandingWeaponGroups[g][k];
            DrawArrivedPanel(weapon);
            // The name panel is drawn opaque at (107, 227): what differs from its picture is text.
            int32_t text = 0;
            for (int32_t y = 0; y < namePanel->m_height; ++y)
                for (int32_t x = 0; x < namePanel->m_width; ++x)
                    text += m_display.GetPixel(107 + x, 227 + y) != namePanel->Row(y)[x];
            EXPECT_GT(text, 40) << "weapon " << weapon << " (display row "
                                << g_weaponSets[0].m_weapons[weapon].m_displayIndex << ") is not named";
        }
    }
}

TEST_F(OutcomePicturesTest, AnArrivedVictoryPanelDrawsExactlyAsTheReference) {
    if (!LoadPanel()) GTEST_SKIP() << "no generated program folder at " << KOVRANE_GAME_DIR;
    // A fixed weapon together with the hand-set state leaves nothing to chance, which a comparison
    // with a stored picture needs.
    DrawArrivedPanel(kLandingWeaponGroups[1][4]);
    reference_image::ExpectMatchesReference(m_backBuffer, "victory_panel");
}

}  // namespace
