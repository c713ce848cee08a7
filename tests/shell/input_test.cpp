// The stylus and key events as the game object receives them from the kit.
#include <gtest/gtest.h>

#include "battle/guns.h"
#include "combat/parameters.h"
#include "platform/key_list.h"
#include "shell_fixture.h"
#include "space/game_menu.h"
#include "space/player_ship.h"
#include "space/space_shop.h"

namespace {

using shell_test::ShellFixture;

// Starts each test in the main menu with input enabled. g_mode and g_activeMode are set together,
// so no entry work for a new mode is pending when the first event arrives.
class InputTest : public ShellFixture {
  protected:
    InputTest() {
        g_inputEnabled = 1;
        g_mode = g_activeMode = kModeMainMenu;
    }
    // The tests pick keys by position: 0 is Up, 7 is App3, and 8 and 9 are App4 and App5.
    const KeyList m_keys = BuildKeyList();
};

TEST_F(InputTest, VgaScreensHalveEveryStylusPoint) {
    g_vga = 1;
    m_app.StylusDown(300, 500);
    EXPECT_EQ(g_stylusX, 150);
    EXPECT_EQ(g_stylusY, 250);
    // Halving drops the remainder: 301 gives 150 and 11 gives 5.
    m_app.StylusMove(301, 11);
    EXPECT_EQ(g_stylusX, 150);
    EXPECT_EQ(g_stylusY, 5);
    g_vga = 0;
    m_app.StylusUp(300, 500);
    EXPECT_EQ(g_stylusX, 300);
    EXPECT_EQ(g_stylusY, 500);
}

TEST_F(InputTest, PressesAndReleasesWaitForTheMainMenuButDragsDoNot) {
    g_inputEnabled = 0;
    m_app.StylusDown(10, 20);
    m_app.StylusUp(10, 20);
    // The coordinate from before the press is still there, so neither the press nor the release
    // was recorded.
    EXPECT_EQ(g_stylusX, 120);
    EXPECT_EQ(g_framePresented, 0) << "an ignored press presents nothing";
    m_app.StylusMove(10, 20);
    EXPECT_EQ(g_stylusX, 10);
    EXPECT_EQ(g_framePresented, 1);
}

TEST_F(InputTest, AnOpenDialogTakesEveryPress) {
    g_mode = g_activeMode = kModeInstructions;
    // The dialog covers x from 20 to 220 and y from 100 to 185. At an age of 0.5 it can't be
    // closed yet; at 1.2, used further down, it can.
    g_hintDialogs[2].Open(20, 100, 200, 85, u"");
    g_hintDialogs[2].m_age = 0.5f;
    m_app.StylusDown(50, 300);  // BACK, but outside the dialog
    EXPECT_EQ(g_mode, kModeInstructions);
    // The stylus position and the scroll target keep their old values, so a press outside the
    // dialog is dropped completely instead of being passed to the page.
    EXPECT_EQ(g_stylusX, 120);
    EXPECT_EQ(g_stylusY, 160);
    EXPECT_EQ(g_cameraTargetY, 0.0f);
    m_app.StylusDown(30, 110);  // inside, but too young to close
    EXPECT_EQ(g_hintDialogs[2].m_open, 1);

    g_hintDialogs[2].m_age = 1.2f;
    g_hintDialogs[5].Open(10, 90, 100, 85, u"");
    g_hintDialogs[5].m_age = 1.2f;
    m_app.StylusDown(30, 110);  // both overlap here: the topmost closes alone
    EXPECT_EQ(g_hintDialogs[5].m_open, 0);
    EXPECT_EQ(g_hintDialogs[2].m_open, 1);
    EXPECT_EQ(g_stylusX, 120);
    // The same point again now reaches the lower dialog: one press closes one dialog.
    m_app.StylusDown(30, 110);
    EXPECT_EQ(g_hintDialogs[2].m_open, 0);
    m_app.StylusDown(50, 300);  // no dialog left: the page takes it
    EXPECT_EQ(g_mode, kModeMainMenu);
}

TEST_F(InputTest, TheReleaseOfATapThatClosedADialogStaysWithTheDialog) {
    // A hint that opened over the battle's game menu, and a tap inside it that lies on the
    // menu's Abort Game row: the battle takes releases as presses, so the release must not reach
    // the menu.
    g_mode = g_activeMode = kModePlanetBattle;
    OpenGameMenu(g_playerShip);
    g_hintDialogs[0].Open(10, 100, 220, 60, u"");
    g_hintDialogs[0].m_age = 1.2f;
    m_app.StylusDown(100, 130);
    m_app.StylusUp(100, 130);
    EXPECT_EQ(g_hintDialogs[0].m_open, 0);
    EXPECT_EQ(g_mode, kModePlanetBattle);
    EXPECT_EQ(g_playerShip.m_menuOpen, 1);
    // The height is still the one from before the tap, so both the press and its release were held
    // back from the menu.
    EXPECT_EQ(g_stylusY, 160);

    m_app.StylusDown(100, 80);  // with the dialog gone, Resume closes the menu as before
    m_app.StylusUp(100, 80);
    EXPECT_EQ(g_playerShip.m_menuOpen, 0);
    EXPECT_EQ(g_stylusY, 80);
    // The menu and pause states are globals and are put back for the tests that follow.
    CloseGameMenu(g_playerShip);
    g_paused = 0;
}

TEST_F(InputTest, TextPagePressesScrollAndBackReturnsToTheMainMenu) {
    for (GameMode mode : {kModeInstructions, kModeCredits, kModeHallOfFame}) {
        g_mode = g_activeMode = mode;
        g_cameraTargetY = -300.0f;
        g_cameraY = -250.0f;
        m_app.StylusDown(120, 300);
        // A press moves the target by its height minus 160: -300 + (300 - 160) = -160. The press
        // at 60 then gives -160 + (60 - 160) = -260, and the one at 300 gives -120.
        EXPECT_EQ(g_cameraTargetY, -160.0f) << mode;
        EXPECT_EQ(g_mode, mode);
        m_app.StylusDown(120, 60);
        EXPECT_EQ(g_cameraTargetY, -260.0f) << mode;
        // The height is that of the first press, so it is the x position that makes this one BACK.
        // It scrolls like any other press and also leaves the page.
        m_app.StylusDown(50, 300);
        EXPECT_EQ(g_cameraTargetY, -120.0f) << mode;
        EXPECT_EQ(g_mode, kModeMainMenu) << mode;
        EXPECT_EQ(g_cameraY, 100.0f) << mode;
    }
}

TEST_F(InputTest, TheShopScrollBarFollowsADragWithinItsRange) {
    g_mode = g_activeMode = kModeSpaceShop;
    const struct {
        int32_t x, y, scroll;
    } drags[] = {{230, 150, 35},  {230, 113, 0},   {230, 246, 131},
                 {100, 150, 131}, {221, 150, 131}, {239, 200, 85}};
    // The scroll is y minus 115 and not below 0: 150 gives 35, 246 gives 131, and 113 would give
    // -2 and stops at 0. Drags at x = 100 and x = 221 miss the bar, so 131 stays although y = 150
    // would set 35.
    for (const auto& d : drags) {
        m_app.StylusMove(d.x, d.y);
        EXPECT_EQ(g_shopScroll, d.scroll) << d.x << ", " << d.y;
    }
}

TEST_F(InputTest, AKeyLeavesAFilmOnlyAfterItsFirstSecondAndAHalf) {
    const struct {
        GameMode film;
        GameMode next;
    } films[] = {{kModePreamble, kModeMainMenu}, {kModeBriefing, kModeSpace}};
    for (const auto& f : films) {
        g_mode = g_activeMode = f.film;
        // The two times lie on either side of the 1.5 second limit, and the same key is used for
        // both, so only the time decides.
        g_sceneTime = 1.4f;
        m_app.ButtonDown(m_keys.m_keys[4]);
        EXPECT_EQ(g_mode, f.film);
        g_sceneTime = 1.6f;
        m_app.ButtonDown(m_keys.m_keys[4]);
        EXPECT_EQ(g_mode, f.next);
    }
}

TEST_F(InputTest, KeysLeaveTheScenesAndTextScreensButNotTheCredits) {
    const struct {
        GameMode mode;
        GameMode next;
    } cases[] = {{kModeLandingScene, kModePlanetBattle}, {kModeOutro, kModeHallOfFame},
                 {kModeInstructions, kModeMainMenu},     {kModeHallOfFame, kModeMainMenu},
                 {kModeCredits, kModeCredits},           {kModeMainMenu, kModeMainMenu}};
    for (const auto& c : cases) {
        g_mode = g_activeMode = c.mode;
        // The credits and the main menu expect their own mode back: a key press there must not
        // change the screen.
        m_app.ButtonDown(m_keys.m_keys[0]);
        EXPECT_EQ(g_mode, c.next) << c.mode;
    }
}

TEST_F(InputTest, SpaceBindingsSetAndReleaseTheirFlags) {
    g_mode = g_activeMode = kModeSpace;
    g_keyFirePrimary = 0x41;
    g_keyFireSecondary = 0x42;
    m_app.ButtonDown(0x41);
    EXPECT_EQ(g_firePrimary, 1);
    m_app.ButtonDown(0x42);
    // The two weapons exclude each other: pressing the secondary key clears the primary flag even
    // though the first key is still down.
    EXPECT_EQ(g_firePrimary, 0);
    EXPECT_EQ(g_fireSecondary, 1);
    m_app.ButtonUp(0x41);
    EXPECT_EQ(g_fireSecondary, 0) << "releasing either fire key stops both";

    m_app.ButtonDown(g_keyToggleAutofire1);
    EXPECT_EQ(g_firePrimary, 1);
    m_app.ButtonUp(g_keyToggleAutofire1);
    EXPECT_EQ(g_firePrimary, 1) << "autofire stays on after the toggle key is released";
    m_app.ButtonDown(g_keyToggleAutofire2);
    EXPECT_EQ(g_fireSecondary, 1);
    // Switching the second autofire on takes over from the first. Switching it off again leaves
    // both flags clear; the primary fire doesn't come back.
    EXPECT_EQ(g_firePrimary, 0);
    m_app.ButtonDown(g_keyToggleAutofire2);
    EXPECT_EQ(g_fireSecondary, 0);

    m_app.ButtonDown(g_keyReverse);
    m_app.ButtonDown(g_keyStrafeLeft);
    EXPECT_EQ(g_reverse, 1);
    EXPECT_EQ(g_strafeLeft, 1);
    // The movement flags are independent, so releasing one key leaves the other movement running.
    m_app.ButtonUp(g_keyReverse);
    EXPECT_EQ(g_reverse, 0);
    EXPECT_EQ(g_strafeLeft, 1);
}

TEST_F(InputTest, OnlyTheCurrentModesGroupOfBindingsApplies) {
    // Up is REVERSE in space and TOGGLE AUTOFIRE in battle by default.
    const int32_t up = m_keys.m_keys[0];
    ASSERT_EQ(g_keyReverse, up);
    ASSERT_EQ(g_keyToggleAutofire, up);
    g_mode = g_activeMode = kModePlanetBattle;
    m_app.ButtonDown(up);
    EXPECT_EQ(g_firePrimary, 1);
    EXPECT_EQ(g_reverse, 0);
    // The second press turns the fire off again, so the zero expected in space below can only hold
    // if Up doesn't toggle it there.
    m_app.ButtonDown(up);
    EXPECT_EQ(g_firePrimary, 0);

    g_mode = g_activeMode = kModeSpace;
    m_app.ButtonDown(up);
    EXPECT_EQ(g_reverse, 1);
    EXPECT_EQ(g_firePrimary, 0);
}

TEST_F(InputTest, TheBattleFireKeyFiresUntilReleasedAndTheKeyAfterTheOutcomeCountsForSpace) {
    g_mode = g_activeMode = kModePlanetBattle;
    m_app.ButtonDown(g_keyFire);
    EXPECT_EQ(g_firePrimary, 1);
    // Unlike the autofire toggle, the fire key sets the flag on each press, and only its release
    // clears it.
    m_app.ButtonDown(g_keyFire);
    EXPECT_EQ(g_firePrimary, 1) << "a second press keeps firing";
    m_app.ButtonUp(g_keyFire);
    EXPECT_EQ(g_firePrimary, 0);

    g_planetWon = 1;
    // A won battle can be left once the victory clock has passed five seconds; 4.9 and 5.1 lie on
    // either side.
    g_victoryTime = 4.9f;
    m_app.ButtonDown(g_keyReverse);
    EXPECT_EQ(g_mode, kModePlanetBattle);
    g_victoryTime = 5.1f;
    m_app.ButtonDown(g_keyReverse);  // Up: also the space REVERSE key
    EXPECT_EQ(g_mode, kModeSpace);
    // One press does two things: it changes the mode to space and is then matched against the
    // space bindings. The order matters, because with the old mode's bindings the reverse flag
    // would stay 0.
    EXPECT_EQ(g_reverse, 1);

    g_mode = g_activeMode = kModePlanetBattle;
    g_planetWon = 0;
    g_planetLost = 1;
    // After a defeat its own clock is what counts, and the way out again leads to space.
    g_defeatTime = 5.5f;
    m_app.ButtonDown(m_keys.m_keys[4]);
    EXPECT_EQ(g_mode, kModeSpace);
}

TEST_F(InputTest, TheControlsScreenTakesOnlyTheDevicesKeysWhileCapturing) {
    g_mode = g_activeMode = kModeControls;
    g_keyCaptureActive = 0;
    g_capturedKey = 0;
    g_keyCaptureRow = 0;
    m_app.ButtonDown(m_keys.m_keys[5]);
    EXPECT_EQ(g_capturedKey, 0) << "no capture, no effect";
    g_keyCaptureActive = 1;
    m_app.ButtonDown(0x5A);  // not a key of the device
    // A foreign code leaves the capture running, so the player can still press a valid key. The
    // device key below is stored and ends the capture.
    EXPECT_EQ(g_keyCaptureActive, 1);
    EXPECT_EQ(g_capturedKey, 0);
    m_app.ButtonDown(m_keys.m_keys[7]);
    EXPECT_EQ(g_capturedKey, m_keys.m_keys[7]);
    EXPECT_EQ(g_keyCaptureActive, 0);
}

TEST_F(InputTest, CodeZeroMatchesNoUnboundAction) {
    g_mode = g_activeMode = kModeSpace;
    // An action without a key holds 0, so an event with code 0 would equal it in a plain
    // comparison. The event must set neither fire flag.
    ASSERT_EQ(g_keyFirePrimary, 0);
    m_app.ButtonDown(0);
    EXPECT_EQ(g_firePrimary, 0);
    EXPECT_EQ(g_fireSecondary, 0);
}

// Arms the landing bot, the first entry of g_guns, with ammunition in slots 0 and 3 only and slot
// 3 in use. Press sends one key and reports the slot the bot goes on with, so the tests can
// compare the three weapon searches by slot number.
class WeaponKeyTest : public InputTest {
  protected:
    WeaponKeyTest() {
        g_mode = g_activeMode = kModePlanetBattle;
        m_bot = Gun();
        m_bot.m_active = 1;
        m_bot.m_weapons[0].m_ammo = 100.0f;
        m_bot.m_weapons[3].m_ammo = 5.0f;
        m_bot.m_currentSlot = 3;
        m_bot.m_nextSlot = -1;
    }
    // m_bot refers to a global, so the slot is reset to keep the ammunition out of later tests.
    ~WeaponKeyTest() override { m_bot = Gun(); }
    // The slot the bot goes on with: the one a started switch selects, else the current one.
    int32_t Press(int32_t key) {
        m_bot.m_nextSlot = -1;
        // A started switch lowers the timer below this large value, which is how it is recognised.
        // Resetting it before each press keeps an earlier switch from being taken for a new one.
        m_bot.m_switchTimer = kNoSwitch;
        m_app.ButtonDown(key);
        return SwitchStarted() ? m_bot.m_nextSlot : m_bot.m_currentSlot;
    }
    bool SwitchStarted() const { return m_bot.m_switchTimer < kNoSwitch; }
    static constexpr float kNoSwitch = 100000.0f;
    Gun& m_bot = g_guns[0];
};

TEST_F(WeaponKeyTest, TheSearchesSkipSlotsWithoutAmmunition) {
    EXPECT_EQ(Press(g_keyNextWeapon), 0) << "3, then 4 to 11 are empty, then 0";
    // Going down from 3, slots 2 and 1 are empty and slot 0 is the first with ammunition.
    EXPECT_EQ(Press(g_keyPreviousWeapon), 0);
    EXPECT_EQ(Press(g_keySwitchToBest), 3);
    m_bot.m_currentSlot = 0;
    EXPECT_EQ(Press(g_keyNextWeapon), 3);
    // Slots 6, 5 and 4 are empty, so the downward search stops at 3.
    EXPECT_EQ(Press(g_keyPreviousWeapon), 3) << "from slot 0 the search goes on at slot 6";
    m_bot.m_weapons[6].m_ammo = 1.0f;
    EXPECT_EQ(Press(g_keySwitchToBest), 6);
    m_bot.m_weapons[11].m_ammo = 1.0f;
    m_bot.m_currentSlot = 6;
    // Slots 7 to 10 are empty, so the search runs on to 11, the last slot before it wraps to 0.
    EXPECT_EQ(Press(g_keyNextWeapon), 11);
}

TEST_F(WeaponKeyTest, EverySearchEndsEvenWithoutAnyAmmunition) {
    for (Weapon& weapon : m_bot.m_weapons) weapon.m_ammo = 0.0f;
    // The list includes 19 and -4, which are no valid slots. With no ammunition anywhere a search
    // can't stop on a match, so it needs a bound of its own; each one ends up at slot 0.
    for (int32_t current : {0, 5, 11, 19, -4}) {
        m_bot.m_currentSlot = current;
        EXPECT_EQ(Press(g_keyNextWeapon), 0) << current;
        EXPECT_EQ(Press(g_keyPreviousWeapon), 0) << current;
        EXPECT_EQ(Press(g_keySwitchToBest), 0) << current;
    }
}

TEST_F(WeaponKeyTest, NoSwitchWithoutTheLandingBot) {
    m_bot.m_active = 0;
    // The returned slot is ignored here, since only whether a switch started matters.
    Press(g_keyNextWeapon);
    EXPECT_FALSE(SwitchStarted());
    Press(g_keySwitchToBest);
    EXPECT_FALSE(SwitchStarted());
}

TEST_F(InputTest, TheInstantQuitKeysNeedTheDebugSwitch) {
    const int32_t app4 = m_keys.m_keys[8];
    const int32_t app5 = m_keys.m_keys[9];
    g_instantQuitEnabled = 0;
    m_app.ButtonDown(app4);
    m_app.ButtonDown(app5);
    EXPECT_EQ(g_mode, kModeMainMenu);

    g_instantQuitEnabled = 1;
    for (const int32_t key : {app4, app5}) {
        // The first key leaves the mode at quit, so it has to be set back before the second one is
        // tried.
        g_mode = g_activeMode = kModeMainMenu;
        m_app.ButtonDown(key);
        EXPECT_EQ(g_mode, kModeQuit);
    }
    // Early in a film the key still reaches the quit test; screens that take keys themselves
    // end the event first.
    g_mode = g_activeMode = kModePreamble;
    // Half a second is too early for a key to end the film, so the event isn't used up there and
    // goes on to the quit test.
    g_sceneTime = 0.5f;
    m_app.ButtonDown(app5);
    EXPECT_EQ(g_mode, kModeQuit);
    g_mode = g_activeMode = kModeControls;
    m_app.ButtonDown(app5);
    EXPECT_EQ(g_mode, kModeControls);
    g_mode = g_activeMode = kModeInstructions;
    m_app.ButtonDown(app5);
    EXPECT_EQ(g_mode, kModeMainMenu);
    m_app.ButtonDown(m_keys.m_keys[7]);  // App3 is no quit key
    // The switch is a global, and leaving it on would let App4 and App5 quit in later tests.
    g_instantQuitEnabled = 0;
}

}  // namespace
