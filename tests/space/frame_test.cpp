// The space frame and its stylus input: the frozen scene behind the attack panel, the panels'
// buttons on the road to a landing, the map and menu buttons and the menu rows; and the main
// menu's two rows into a new campaign.
#include <gtest/gtest.h>

#include "battle/battle_outcome.h"
#include "frontend/main_menu.h"
#include "space/game_menu.h"
#include "space_fixture.h"

namespace {

using space_test::SpaceTest;

// The tests send presses at fixed pixels or run whole frames, then read the global panel, mode and
// camera state. Presses act at once, while movement and the correction of the bot choice need a
// SpaceFrame.
class Frame : public SpaceTest {
  protected:
    static void Press(int32_t x, int32_t y) { SpaceStylusInput(x, y, true); }
};

TEST_F(Frame, TheAttackPanelFreezesTheScene) {
    SpaceObject& o = Spawn(kSpaceObjectAsteroid, 0, -1, 300, 0);
    // Both objects get a speed, so standing still proves the freeze: at 50 the asteroid would
    // otherwise cover 7.5 px in five frames of 0.03 s.
    o.m_vx = 50.0f;
    const float x = o.m_x;
    PlayerShip& ship = g_playerShip;
    ship.m_vx = 80.0f;
    const float shipX = ship.m_x;
    g_attackPanelOpen = 1;
    for (int32_t frame = 0; frame < 5; ++frame) SpaceFrame(0.03f);
    EXPECT_FLOAT_EQ(o.m_x, x);
    EXPECT_FLOAT_EQ(ship.m_x, shipX);
    EXPECT_EQ(g_spaceObjectCount, 1) << "no spawning either";
    // One frame after closing is enough to move both, so the freeze has kept their speeds.
    g_attackPanelOpen = 0;
    SpaceFrame(0.03f);
    EXPECT_NE(o.m_x, x);
    EXPECT_NE(ship.m_x, shipX);
}

TEST_F(Frame, FireworksOfAWonCampaignOnlyWhileTheGameRuns) {
    g_campaignWon = 1;
    g_victoryTime = 1.0f;
    const auto effects = [] {
        int32_t n = 0;
        for (const Effect& e : g_effects) n += e.m_active ? 1 : 0;
        return n;
    };
    // A wreck far from its return makes no exhaust or ring of its own.
    g_playerShip.m_active = 0;
    g_playerShip.m_stateTimer = -5.0f;
    // A time step of zero stands for a stopped game: frames run but no time passes, and no
    // firework may start.
    for (int32_t frame = 0; frame < 30; ++frame) SpaceFrame(0.0f);
    EXPECT_EQ(effects(), 0);
    for (int32_t frame = 0; frame < 30; ++frame) SpaceFrame(0.03f);
    EXPECT_GT(effects(), 0);
    ClearEffects();
    // The 0.9 s of frames above may have advanced the timer, so it is set back to keep the ship's
    // return, and its effects, out of the next count.
    g_playerShip.m_stateTimer = -5.0f;
    g_victoryTime = 8.0f;
    for (int32_t frame = 0; frame < 30; ++frame) SpaceFrame(0.03f);
    EXPECT_EQ(effects(), 0) << "only in the first 8 s";
}

TEST_F(Frame, AttackWithoutBotsShowsTheMessageAndItsOkClosesAll) {
    g_botsLeft[0] = 0;
    g_attackPanelOpen = 1;
    Press(68, 251);
    EXPECT_EQ(g_noBotsMessage, 1);
    EXPECT_EQ(g_botChoiceOpen, 0);
    Press(83, 237);
    EXPECT_EQ(g_attackPanelOpen, 0);
    EXPECT_EQ(g_noBotsMessage, 0);
}

TEST_F(Frame, AttackThenLandRequestsTheLandingScene) {
    g_attackPanelOpen = 1;
    // A nonzero fade makes the reset to 0 visible when the bot choice opens.
    g_panelFade = 200;
    Press(117, 274);
    ASSERT_EQ(g_botChoiceOpen, 1);
    EXPECT_EQ(g_panelFade, 0);
    Press(124, 198);
    EXPECT_EQ(g_mode, kModeLandingScene);
    EXPECT_EQ(g_attackPanelOpen, 0);
    EXPECT_EQ(g_botChoiceOpen, 0);
}

TEST_F(Frame, CancelClosesThePanel) {
    g_attackPanelOpen = 1;
    Press(171, 251);
    EXPECT_EQ(g_attackPanelOpen, 0);
    EXPECT_EQ(g_mode, kModeSpace);
}

TEST_F(Frame, BotTypesWithoutBotsCannotBeChosenOrLanded) {
    g_botsLeft[0] = 0;
    g_botsLeft[1] = 2;
    // The bot choice lies on top of the attack panel, so both flags are set, as after a press on
    // Attack.
    g_attackPanelOpen = g_botChoiceOpen = 1;
    g_botSelection = g_botType = 0;
    Press(60, 120);
    EXPECT_EQ(g_botSelection, 0) << "type 0 has none";
    Press(143, 120);
    EXPECT_EQ(g_botSelection, 1) << "the shared strip: type 1, as type 2 has none";
    EXPECT_EQ(g_botType, 1);
    // Once type 2 has a bot, the same pixel picks it ahead of type 1.
    g_botsLeft[2] = 1;
    Press(143, 120);
    EXPECT_EQ(g_botSelection, 2);
    // The selection stays at 2 with no bots, as no frame runs in between to move it on; the
    // landing press must check the count itself.
    g_botsLeft[2] = 0;
    Press(124, 198);
    EXPECT_EQ(g_mode, kModeSpace) << "no bot of the chosen type to land";
}

TEST_F(Frame, TheBotChoiceMovesOnToTheNextTypeWithBots) {
    struct Case {
        int32_t bots[3];
        int32_t selection, expected;
    };
    // The search goes upward and wraps: from 1 with {1, 0, 0} it passes 2 and reaches 0, from 2
    // with {0, 3, 0} it passes 0 and reaches 1. A type that has bots is kept.
    const Case cases[] = {{{1, 0, 0}, 1, 0}, {{0, 0, 2}, 0, 2}, {{0, 3, 0}, 2, 1}, {{1, 1, 1}, 2, 2}};
    for (const Case& c : cases) {
        for (int32_t t = 0; t < 3; ++t) g_botsLeft[t] = c.bots[t];
        g_attackPanelOpen = g_botChoiceOpen = 1;
        g_botSelection = c.selection;
        SpaceFrame(0.0f);
        EXPECT_EQ(g_botSelection, c.expected) << c.selection;
        EXPECT_EQ(g_botType, c.expected);
    }
}

TEST_F(Frame, TheMapAndMenuButtons) {
    PlayerShip& ship = g_playerShip;
    // The button's left edge lies between x 100 and x 101.
    Press(100, 246);
    EXPECT_EQ(ship.m_mapOpen, 0);
    Press(101, 246);
    EXPECT_EQ(ship.m_mapOpen, 1);
    EXPECT_EQ(g_paused, 1);
    // This pixel is on the menu button, so the press must be used up by closing the map; the same
    // press repeated below opens the menu.
    Press(220, 310);
    EXPECT_EQ(ship.m_mapOpen, 0) << "any press closes the map";
    EXPECT_EQ(ship.m_menuOpen, 0) << "and opens nothing else";
    EXPECT_EQ(g_paused, 0);
    Press(220, 310);
    EXPECT_EQ(ship.m_menuOpen, 1);
    Press(101, 246);
    EXPECT_EQ(ship.m_menuOpen, 0) << "the map button counts as Resume";
    EXPECT_EQ(ship.m_mapOpen, 0);
}

TEST_F(Frame, TheGameMenuRows) {
    PlayerShip& ship = g_playerShip;
    struct Case {
        int32_t y;
        GameMode mode;
        float cameraX, cameraY;
    };
    const Case cases[] = {
        {140, kModeSaveGame, -500, 800}, {175, kModeLoadGame, -300, 700}, {191, kModeOptions, -300, -700}};
    for (const Case& c : cases) {
        g_mode = kModeSpace;
        // The fractions show that the camera is saved as whole pixels, 1000.7 becoming 1000,
        // before the row moves it to its own screen's place.
        g_cameraX = 1000.7f;
        g_cameraY = 2000.2f;
        // The previous row cleared the pause and changed the mode, so each case opens the menu
        // afresh.
        OpenGameMenu(ship);
        Press(52, c.y);
        EXPECT_EQ(g_mode, c.mode);
        EXPECT_EQ(g_savedCamera[0], 1000);
        EXPECT_EQ(g_savedCamera[1], 2000);
        EXPECT_FLOAT_EQ(g_cameraX, c.cameraX);
        EXPECT_FLOAT_EQ(g_cameraY, c.cameraY);
        EXPECT_EQ(g_returnToGame, 1);
        EXPECT_EQ(g_paused, 0);
        EXPECT_EQ(ship.m_menuOpen, 1) << "stays open until that screen returns";
    }
    // The menu is still open from the last case, so putting the mode back is enough for the next
    // press to reach its rows. Unlike the other rows, this one ends the game and leaves nothing to
    // return to.
    g_mode = kModeSpace;
    g_gameInProgress = 1;
    Press(185, 122);
    EXPECT_EQ(g_mode, kModeMainMenu);
    EXPECT_EQ(g_gameInProgress, 0);
    EXPECT_EQ(g_returnToGame, 0);
    EXPECT_EQ(ship.m_menuOpen, 0);
    EXPECT_FLOAT_EQ(g_cameraX, 270.0f);

    g_mode = kModeSpace;
    OpenGameMenu(ship);
    // One pixel right of the x that hit the row above.
    Press(186, 130);
    EXPECT_EQ(g_mode, kModeSpace) << "beside the rows: resume";
    EXPECT_EQ(ship.m_menuOpen, 0);
}

TEST_F(Frame, TheStylusSteersEveryFrameButNotWhilePaused) {
    g_stylusX = 200;
    g_stylusY = 20;
    SpaceFrame(0.03f);
    EXPECT_NE(g_playerShip.m_steerX, static_cast<int32_t>(space_test::kCentre));
    g_paused = 1;
    const int32_t steer = g_playerShip.m_steerX;
    // The stylus jumps 190 px, which would change the steering if the paused frame read it.
    g_stylusX = 10;
    SpaceFrame(0.0f);
    EXPECT_EQ(g_playerShip.m_steerX, steer);
}

TEST_F(Frame, TheMainMenuAndNewGameRowsLeadIntoACampaign) {
    g_mode = kModeMainMenu;
    // Taps are ignored at 0.4 s into the scene and accepted at 0.6 s, so a tap that led here
    // cannot also choose a row.
    g_sceneTime = 0.4f;
    MainMenuTap(19, 173);
    EXPECT_EQ(g_mode, kModeMainMenu) << "too early";
    g_sceneTime = 0.6f;
    MainMenuTap(149, 180);
    EXPECT_EQ(g_mode, kModeMainMenu);
    MainMenuTap(148, 187);
    EXPECT_EQ(g_mode, kModeNewGame);
    NewGameTap(114, 300);
    EXPECT_EQ(g_mode, kModeNewGame);
    // Cleared first, so the flag read below must come from this tap, which also sets up the
    // planets before the briefing.
    g_gameInProgress = 0;
    NewGameTap(115, 293);
    EXPECT_EQ(g_mode, kModeBriefing);
    EXPECT_EQ(g_gameInProgress, 1);
    EXPECT_EQ(g_planets[0].m_active, 1);
}

}  // namespace
