// The battle's stylus: the weapon bar, the game menu, the upgrade button and picker, aiming.
#include "battle/battle_input.h"
#include "battle_fixture.h"
#include "space/game_menu.h"
#include "space/player_ship.h"

namespace {

using namespace battle_test;

// Stylus points go straight into PlanetStylusInput and the outcome is read back from the battle's
// globals: gun slots, aim, mode and picker state. The constructor lands a bot in gun 0, which the
// tests then inspect. Several tests build on earlier input within the same body, so their calls
// cannot be reordered. The destructor resets g_playerShip because the menu flag set here would
// otherwise outlive the test.
class StylusTest : public BattleTest {
  protected:
    StylusTest() { LandedBot(); }
    ~StylusTest() override { g_playerShip = PlayerShip(); }
    // The timer starts at an implausible 100000, so a lower value afterwards proves that the press
    // began a weapon switch. A result of -1 means no switch started, either because the point
    // missed the bar or because it hit slot 0, the current one.
    int32_t BarSlot(int32_t x, int32_t y) {
        Gun& bot = g_guns[0];
        bot.m_currentSlot = 0;
        bot.m_switchTimer = 100000.0f;
        bot.m_nextSlot = -1;
        PlanetStylusInput(x, y, true);
        return bot.m_switchTimer < 100000.0f ? bot.m_nextSlot : -1;
    }
};

TEST_F(StylusTest, TheWeaponBarCoversSevenSlots) {
    EXPECT_EQ(BarSlot(237, 10), 6);
    EXPECT_EQ(BarSlot(238, 10), -1);
    // The same column at three heights: y 1 hits slot 1, while 0 and 32 fall just outside the bar.
    EXPECT_EQ(BarSlot(76, 1), 1);
    EXPECT_EQ(BarSlot(76, 0), -1);
    EXPECT_EQ(BarSlot(76, 32), -1);
    EXPECT_EQ(BarSlot(49, 31), -1) << "slot 0 is the current one";
}

TEST_F(StylusTest, APressWhileTheMenuIsOpenClosesItAndStillAims) {
    g_playerShip.m_menuOpen = 1;
    g_paused = 1;
    PlanetStylusInput(30, 200, true);
    EXPECT_FALSE(g_paused);
    EXPECT_EQ(g_guns[0].m_aimX, 30);
    EXPECT_EQ(g_guns[0].m_aimY, 200);

    EXPECT_EQ(g_playerShip.m_menuOpen, 0);
    // The first press closed the menu, so it has to be reopened before an entry can be pressed.
    OpenGameMenu(g_playerShip);
    PlanetStylusInput(100, 110, true);  // "Abandon Bot"
    EXPECT_EQ(g_mode, kModeSpace);
    EXPECT_TRUE(g_planetLost);
    EXPECT_EQ(g_guns[0].m_aimX, 30) << "the event ended";
}

TEST_F(StylusTest, TheUpgradeButtonNeedsAnUpgradeInHandAndAnOpenField) {
    struct Case {
        int32_t earned;
        bool menu, won;
        // Only the first case opens the picker; the other three each break one condition.
        bool opens;
    } cases[] = {
        {1, false, false, true}, {0, false, false, false}, {1, true, false, false}, {1, false, true, false}};
    for (const Case& c : cases) {
        // Opening the picker also pauses the battle, so both flags are cleared before the next
        // case.
        g_pickerOpen = 0;
        g_paused = 0;
        g_upgradesEarned = c.earned;
        g_playerShip.m_menuOpen = c.menu;
        g_planetWon = c.won;
        PlanetStylusInput(10, 305, true);
        EXPECT_EQ(g_pickerOpen != 0, c.opens) << c.earned << c.menu << c.won;
    }
}

TEST_F(StylusTest, OwnedCellsCannotBeChosenAndTheTakeButtonTakesTheCursor) {
    g_upgradesEarned = 2;
    g_upgradeOwned[kUpgradeReloadTime] = 1;
    OpenUpgradeScreen();
    EXPECT_EQ(g_pickerCursor, kUpgradeBulletSpeed);
    // Cells are 39 apart across and 40 down, four to a row: column 1 of row 1 is 4 + 1 = 5.
    PlanetStylusInput(50 + 39 * 1, 100 + 40, true);  // cell 5: armour
    EXPECT_EQ(g_pickerCursor, kUpgradeArmour);
    PlanetStylusInput(50, 100, true);  // cell 0, owned
    EXPECT_EQ(g_pickerCursor, kUpgradeArmour);
    PlanetStylusInput(150, 225, true);
    EXPECT_TRUE(g_upgradeOwned[kUpgradeArmour]);
    EXPECT_EQ(g_guns[0].m_maxHealth, 1700);
    EXPECT_EQ(g_upgradesTaken, 1);
    EXPECT_FALSE(g_pickerOpen);
    EXPECT_FALSE(g_paused);

    // With everything owned the cursor rests past the cells and the take button takes nothing.
    for (uint8_t& owned : g_upgradeOwned) owned = 1;
    // Nine earned against one taken leaves upgrades in hand, so a shortage cannot explain why the
    // count stays at 1.
    g_upgradesEarned = 9;
    OpenUpgradeScreen();
    EXPECT_EQ(g_pickerCursor, kUpgradeCount);
    PlanetStylusInput(150, 225, true);
    EXPECT_EQ(g_upgradesTaken, 1);
}

TEST_F(StylusTest, AimingStopsAtTheGroundLineAndTakesTheWeaponsAimHeight) {
    g_cameraX = -10.0f;
    PlanetStylusInput(100, 275, false);
    // The aim subtracts the camera position: 100 - (-10) = 110.
    EXPECT_EQ(g_guns[0].m_aimX, 110);
    EXPECT_EQ(g_guns[0].m_aimY, g_groundY - 14);
    PlanetStylusInput(60, 281, false);
    EXPECT_EQ(g_guns[0].m_aimX, 110) << "on the ground line nothing changes";
    // This weapon's own aim height replaces the stylus y, so pressing at y 100 still gives -70.
    g_guns[0].m_weapons[0].m_aimHeight = -70;
    PlanetStylusInput(60, 100, true);
    EXPECT_EQ(g_guns[0].m_aimY, -70);
    EXPECT_EQ(g_guns[5].m_aimX, 70) << "every slot, active or not";
}

}  // namespace
