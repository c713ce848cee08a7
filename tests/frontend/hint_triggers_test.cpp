// The adviser's rules, seeded: which hints open when, and in what order.
#include <gtest/gtest.h>

#include <vector>

#include "battle/battle_outcome.h"
#include "battle/guns.h"
#include "battle/upgrades.h"
#include "frontend/hall_of_fame.h"
#include "hint_fixture.h"

namespace {

using frontend_test::HintFixture;

// Seconds in one simulated frame.
constexpr float kStep = 0.03f;

// Fly stands in for the game loop, and the tests judge the rules by the ids it returns. The rules
// keep their state in globals such as g_hintTimer and the shown flags, so successive Fly calls in
// a test continue one flight.
class HintTriggerTest : public HintFixture {
  protected:
    // These globals outlive a test, so they are put into a known state each time. Upgrades earned
    // and alien effects in particular can open battle hints.
    HintTriggerTest() {
        g_campaignWon = 0;
        g_victoryTime = 0.0f;
        g_upgradesEarned = 0;
        for (AlienEffect& effect : g_alienEffects) effect = AlienEffect();
        g_botsLeft[0] = 1;
        g_botsLeft[1] = g_botsLeft[2] = 1;
        g_armourKind = 1;
        g_playerShip.m_hasSecondWeapon = 1;
    }

    // Seconds of space flight as the loop runs it: the rules on two frames in eight, the clock
    // standing while a dialog is open. With close, each dialog is read and closed as it opens
    // (the mode stays space flight); the ids open in the order returned.
    std::vector<int32_t> Fly(float seconds, bool close = true, bool landing = false) {
        std::vector<int32_t> opened;
        // Frames with an open dialog count towards the seconds too, so a flight that shows dialogs
        // advances the hint clock by less than its length.
        for (int32_t frame = 0; frame * kStep < seconds; ++frame) {
            if (OpenCount() > 0) {
                // Without close the first dialog freezes the rest of the flight, so only what
                // opened in that one call is returned.
                if (!close) continue;
                // One call of the rules can open several dialogs; they are read in slot order,
                // which is the order they opened in.
                for (HintDialog& dialog : g_hintDialogs)
                    if (dialog.m_open) {
                        opened.push_back(dialog.m_hintId);
                        dialog.Close();
                    }
                // Closing some story hints changes the mode, which would otherwise carry over into
                // the rest of the flight.
                g_mode = kModeSpace;
                continue;
            }
            g_hintTimer += kStep;
            if (g_campaignWon) g_victoryTime += kStep;
            // The mask 5 tests bits 0 and 2, so of frames 0 to 7 only 0 and 2 run the rules, then
            // 8 and 10, and so on. A hint can therefore open a few frames after its time is
            // reached.
            if ((frame & 5) == 0) landing ? UpdateLandingHints(kStep) : UpdateSpaceHints(kStep);
        }
        // Collects dialogs that opened on the last frame, or that were left open because close is
        // false.
        for (HintDialog& dialog : g_hintDialogs)
            if (dialog.m_open) opened.push_back(dialog.m_hintId);
        return opened;
    }

    static bool Has(const std::vector<int32_t>& ids, int32_t id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
};

TEST_F(HintTriggerTest, WithHintsOffTheAttackOnEarthComesAfterSevenSecondsAndNoTutorial) {
    g_hintsEnabled = 0;
    g_money = 500;  // would tempt the money hint
    EXPECT_TRUE(Fly(6.9f, false).empty());
    // The hint clock carries over from the call before, so this flight runs from 6.9 to about 7.2
    // seconds and crosses the seven.
    const std::vector<int32_t> first = Fly(0.3f, false);
    ASSERT_EQ(first, std::vector<int32_t>{kHintDefendEarth});
    // Closed by hand, since a dialog left open would keep the clock standing in the next flight.
    g_hintDialogs[0].Close();
    const std::vector<int32_t> later = Fly(600.0f);
    for (int32_t id = 1; id <= 8; ++id) EXPECT_FALSE(Has(later, id)) << id;
}

TEST_F(HintTriggerTest, WithHintsOnNothingOpensBeforeTheAttackOnEarth) {
    // Everything else would be ready: milestones, the Kelavr, Earth lost nearby.
    g_victories = 30;
    g_money = 500;
    g_planets[0].m_kovraned = 0;
    g_playerShip.m_x = static_cast<float>(g_planets[6].m_x);
    g_playerShip.m_y = static_cast<float>(g_planets[6].m_y);
    for (int32_t round = 0; round < 40; ++round) {
        // Resetting the clock keeps each round under seven seconds, though forty rounds add up to
        // 260. The wait is thus measured by g_hintTimer and not by the total time flown.
        g_hintTimer = 0.0f;
        EXPECT_TRUE(Fly(6.5f, false).empty());
    }
    // The last round left the clock near 6.5, so one more second takes it past seven.
    const std::vector<int32_t> opened = Fly(1.0f, false);
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.front(), kHintDefendEarth) << "the rest may follow in the same call";
}

TEST_F(HintTriggerTest, TheTutorialFollowsTheAttackOnEarthInItsOrder) {
    // Any money at all makes the first money hint ready. When it comes depends on the money, so
    // the loop below takes it out before the order is compared.
    g_money = 1;
    const std::vector<int32_t> opened = Fly(900.0f);
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.front(), kHintDefendEarth);
    std::vector<int32_t> tutorial;
    for (int32_t id : opened)
        if (id >= 1 && id <= 8 && id != kHintFirstMoney) tutorial.push_back(id);
    EXPECT_EQ(tutorial, (std::vector<int32_t>{1, 2, 3, 5, 6, 7, 8}));
    EXPECT_TRUE(Has(opened, kHintFirstMoney));
}

TEST_F(HintTriggerTest, ASmallGalaxyNeverShowsTheThirdMilestone) {
    g_hintsEnabled = 0;
    g_galaxySize = 0;
    // The fixture has eleven planets, and the campaign is won at g_planetCount - 1, which is ten.
    // Nine victories keep the final victory from cutting in.
    g_victories = 9;  // one short of taking all ten
    const std::vector<int32_t> opened = Fly(3000.0f);
    EXPECT_TRUE(Has(opened, kHintMilestone1));
    EXPECT_TRUE(Has(opened, kHintMilestone2));
    EXPECT_FALSE(Has(opened, kHintMilestone3));
}

TEST_F(HintTriggerTest, TheKelavrWarnAndStrikeInOneCallWhenFirstSeenClose) {
    // The other story hints wait for the attack on Earth, so it is marked as told first.
    g_hintShown[kHintDefendEarth] = 1;
    g_playerShip.m_x = g_planets[6].m_x + 60.5f;
    g_playerShip.m_y = g_planets[6].m_y - 99.0f;
    UpdateSpaceHints(kStep);
    // The warning takes the lower slot, so it opened before the ambush although both came from the
    // same call.
    EXPECT_EQ(g_hintDialogs[0].m_hintId, kHintKelavrWarning);
    EXPECT_EQ(g_hintDialogs[1].m_hintId, kHintKelavrAmbush);
    EXPECT_EQ(OpenCount(), 2);
}

TEST_F(HintTriggerTest, TheKelavrAmbushNeverComesBeforeTheWarning) {
    g_hintShown[kHintDefendEarth] = 1;
    g_hintShown[kHintKelavrWarning] = 0;
    // At 400 pixels the ship is near enough for the warning but not for the ambush.
    g_playerShip.m_x = g_planets[6].m_x + 400.0f;  // warned from afar first
    g_playerShip.m_y = static_cast<float>(g_planets[6].m_y);
    UpdateSpaceHints(kStep);
    EXPECT_EQ(OpenCount(), 1);
    EXPECT_EQ(g_hintDialogs[0].m_hintId, kHintKelavrWarning);
}

TEST_F(HintTriggerTest, EarthsDefencesShowWhenTheShipNearsALostEarth) {
    g_hintShown[kHintDefendEarth] = 1;
    // The ship is 499 pixels from Earth on each axis. Only the kovraned flag changes between the
    // two calls, so that flag alone lets the hint open.
    g_playerShip.m_x = 3499.0f;
    g_playerShip.m_y = 2501.0f;
    UpdateSpaceHints(kStep);
    EXPECT_EQ(OpenCount(), 0) << "Earth is still ours";
    g_planets[0].m_kovraned = 0;
    UpdateSpaceHints(kStep);
    EXPECT_EQ(g_hintDialogs[0].m_hintId, kHintEarthDefences);
}

TEST_F(HintTriggerTest, TheFinalVictoryEntersTheHallThenTheGovernmentTheAdviserAndTheCrewSpeak) {
    g_hintsEnabled = 0;
    g_hintShown[kHintDefendEarth] = 1;
    // Every other story hint already told, so only the victory's three can open.
    for (int32_t id = 50; id < 80; ++id) g_hintShown[id] = 1;
    for (HallEntry& entry : g_hallOfFame) entry = HallEntry();
    // Every planet but one is taken, which is the condition for winning.
    g_victories = g_planetCount - 1;
    g_money = 12345;
    UpdateSpaceHints(kStep);
    EXPECT_EQ(g_campaignWon, 1);
    // The victory clock starts at zero in the call that wins; Fly advances it only once
    // g_campaignWon is set.
    EXPECT_EQ(g_victoryTime, 0.0f);
    EXPECT_EQ(g_hallOfFame[0].m_used, 1);
    EXPECT_EQ(g_hallOfFame[0].m_money, 12345);
    EXPECT_EQ(OpenCount(), 0);

    // No dialog opens in this stretch, so the victory clock runs through and stands just short of
    // ten for the next flight.
    EXPECT_TRUE(Fly(9.9f, false).empty()) << "ten seconds of fireworks first";
    const std::vector<int32_t> opened = Fly(120.0f);
    ASSERT_GE(opened.size(), 3u);
    EXPECT_EQ(opened[0], kHintFinalVictory);
    EXPECT_EQ(opened[1], kHintLegend);
    EXPECT_EQ(opened[2], kHintHomecoming);
    EXPECT_EQ(opened.size(), 3u);
    // Fly sets the mode back to space after each close, which hides the switch to the outro. The
    // homecoming is therefore closed once more by hand.
    g_mode = kModeSpace;
    g_hintDialogs[0].SetHint(kHintHomecoming);
    g_hintDialogs[0].Close();
    EXPECT_EQ(g_mode, kModeOutro);
}

TEST_F(HintTriggerTest, SwitchingHintsOnAgainReplaysOnlyTheSpaceTutorial) {
    for (int32_t id = 0; id < kHintIdCount; ++id) g_hintShown[id] = g_hintShownLanding[id] = 1;
    // Only g_hintShown is cleared, and only below 40. The landing rules keep their own flags in
    // g_hintShownLanding, which stay set.
    for (int32_t id = 0; id < 40; ++id) g_hintShown[id] = 0;  // as the options screen does
    const std::vector<int32_t> space = Fly(60.0f);
    EXPECT_TRUE(Has(space, kHintGreetings));
    g_hintTimer = 0.0f;
    EXPECT_TRUE(Fly(60.0f, true, true).empty()) << "the battle tutorial stays shown";
}

TEST_F(HintTriggerTest, TheBattleTutorialWaitsEightSecondsAndTheAutoswitchFollowsTheGun) {
    g_mode = kModePlanetBattle;
    EXPECT_TRUE(Fly(7.9f, false, true).empty());
    // The clock already stands near 7.9, so the first battle hint follows almost at once.
    std::vector<int32_t> opened = Fly(200.0f, true, true);
    ASSERT_GE(opened.size(), 5u);
    EXPECT_EQ(std::vector<int32_t>(opened.begin(), opened.begin() + 5),
              (std::vector<int32_t>{20, 21, 22, 23, 24}));

    g_hintsEnabled = 0;
    // The upgrade is earned while hints are off, so the check after switching them on shows that
    // the hint was held back and not lost.
    g_upgradesEarned = 1;
    EXPECT_TRUE(Fly(200.0f, true, true).empty()) << "hints off: no battle hint at all";
    g_hintsEnabled = 1;
    g_alienEffects[3].m_on = 1;
    opened = Fly(200.0f, true, true);
    EXPECT_TRUE(Has(opened, kHintFirstUpgrade));
    EXPECT_TRUE(Has(opened, kHintAlienSpecialWeapon));
}

TEST_F(HintTriggerTest, NoRuleRunsOnAStandingFrame) {
    // The clock is far past the waits for the first hints, so only the zero time step can be what
    // holds the rules back.
    g_hintTimer = 100.0f;
    UpdateSpaceHints(0.0f);
    UpdateLandingHints(0.0f);
    EXPECT_EQ(OpenCount(), 0);
}

}  // namespace
