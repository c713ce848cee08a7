// The space shop: its catalogue, its pages and what a press on each of them does.
#include "frontend/main_menu.h"
#include "space/space_shop.h"
#include "space_fixture.h"

namespace {

using namespace space_test;

// Sends presses at fixed screen points to the shop's stylus handler and checks the globals they
// leave behind. SetUp builds on the base fixture's reset and puts the shop on page 0, the bots
// list, at scroll 0. From there a row press leads to page 2, the purchase question, or to page 3
// when the money falls short; YES buys and returns to page 0. Two tests call GetShopPrice or
// BuyShopItem directly instead of going through the pages. Ownership follows the global kind and
// item numbers, so tests set those before pressing.
class SpaceShopTest : public SpaceTest {
  protected:
    void SetUp() override {
        SpaceTest::SetUp();
        g_mode = kModeSpaceShop;
        g_shopPage = 0;
        g_shopScroll = 0;
        g_shopCategory = kShopBots;
        g_shopSelectedItem = 0;
    }

    static void Tap(int32_t x, int32_t y) { SpaceShopStylusInput(x, y); }
    // A failed assertion here ends this helper but not the calling test. The helper has to return
    // void, since a fatal googletest assertion leaves with a plain return. The greeting dialog
    // ignores tab presses, so call this with the list page showing.
    static void OpenTab(int32_t category) {
        static const int32_t kTabX[4] = {20, 80, 140, 200};
        Tap(kTabX[category], 40);
        ASSERT_EQ(g_shopCategory, category);
    }
    // The middle of list row r at scroll 0.
    static void TapRow(int32_t r) {
        // Weapon rows are 84.75 px apart and rows of the other lists 121 px, hence two formulas;
        // the added 5 puts the press just below the row's top edge. Row 1 is pressed at y = 209 +
        // 5 = 214 among weapons and at 156 + 121 + 5 = 282 elsewhere.
        if (g_shopCategory == kShopWeapons)
            Tap(150, static_cast<int32_t>(125 + 84.75 * r) + 5);
        else
            Tap(150, 156 + 121 * r + 5);
    }
    static void TapYes() { Tap(80, 250); }
};

TEST_F(SpaceShopTest, PricesFollowTheTableAndOwnedItemsCostNothing) {
    const PlayerShip& ship = g_playerShip;
    // The ship is not rebuilt after these writes, so the zero prices of engine 2 and armour 3
    // below come from the globals and not from the ship passed in.
    g_engineKind = 2;
    g_armourKind = 3;
    g_primaryWeaponItem = 4;    // kind 5 mounted
    g_secondaryWeaponItem = 7;  // kind 8 mounted
    // A price of 0 means owned, or the stock kind 0 of engines and weapons; -1 means a kind or
    // category outside the table. Weapon kinds are one above the item number, so item 4 makes kind
    // 5 free and item 7 makes kind 8 free.
    const struct {
        int32_t category, kind, price;
    } cases[] = {
        {kShopBots, 1, 500},
        {kShopBots, 3, 3000},
        {kShopBots, 0, -1},  // bots are never owned
        {kShopEngines, 0, 0},
        {kShopEngines, 1, 1000},
        {kShopEngines, 2, 0},
        {kShopEngines, 3, 10000},
        {kShopArmour, 1, 2000},
        {kShopArmour, 3, 0},
        {kShopArmour, 4, -1},
        {kShopWeapons, 0, 0},
        {kShopWeapons, 1, 1000},
        {kShopWeapons, 5, 0},
        {kShopWeapons, 8, 0},
        {kShopWeapons, 12, 12000},
        {kShopWeapons, 13, -1},
        {4, 1, -1},
        {-1, 1, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetShopPrice(ship, c.category, c.kind), c.price) << c.category << "/" << c.kind;
}

TEST_F(SpaceShopTest, GreetingRepairsTheHullAndOnlyItsOkAnswers) {
    g_shopPage = 1;
    g_playerShip.m_hull = 10;
    Tap(20, 40);    // a tab under the dialog
    Tap(150, 161);  // a row under the dialog
    EXPECT_EQ(g_shopPage, 1);
    EXPECT_EQ(g_shopCategory, kShopBots);
    Tap(100, 250);
    EXPECT_EQ(g_shopPage, 0);
    EXPECT_EQ(g_playerShip.m_hull, g_playerShip.m_maxHull);
    // The OK press does not also reach the list row it covers.
    EXPECT_EQ(g_botsLeft[0], 1);
}

TEST_F(SpaceShopTest, MoneyEqualToThePriceBuysAndLeavesNothing) {
    // Exactly the price of engine kind 1, so a test for more money than the price would refuse the
    // sale. Rows count from 0 and kinds from 1: row 0 sells kind 1.
    g_money = 1000;
    OpenTab(kShopEngines);
    TapRow(0);
    ASSERT_EQ(g_shopPage, 2);
    EXPECT_EQ(g_shopSelectedItem, 0);
    TapYes();
    EXPECT_EQ(g_shopPage, 0);
    EXPECT_EQ(g_money, 0);
    EXPECT_EQ(g_engineKind, 1);
    EXPECT_EQ(g_playerShip.m_thrust, 135);

    // Too little for the next one: the money page, whose OK leads back.
    TapRow(1);
    EXPECT_EQ(g_shopPage, 3);
    Tap(100, 250);
    EXPECT_EQ(g_shopPage, 0);

    // NO leaves everything as it was.
    g_money = 500;
    // 500 is just enough for bot kind 1, so the press does reach the question, and the NO press is
    // what prevents the sale.
    OpenTab(kShopBots);
    TapRow(0);
    ASSERT_EQ(g_shopPage, 2);
    Tap(150, 250);
    EXPECT_EQ(g_shopPage, 0);
    EXPECT_EQ(g_money, 500);
    EXPECT_EQ(g_botsLeft[0], 1);
}

TEST_F(SpaceShopTest, AnOwnedRowDoesNothing) {
    g_money = 100000;
    g_engineKind = 1;
    OpenTab(kShopEngines);
    TapRow(0);
    EXPECT_EQ(g_shopPage, 0);
    // Ownership looks at the second slot too: item 1 mounted there makes row 1 dead, while row 2
    // still opens the question.
    g_secondaryWeaponItem = 1;
    OpenTab(kShopWeapons);
    TapRow(1);
    EXPECT_EQ(g_shopPage, 0);
    TapRow(2);
    EXPECT_EQ(g_shopPage, 2);
    EXPECT_EQ(g_shopSelectedItem, 2);
}

TEST_F(SpaceShopTest, APrimaryWeaponLeavesAFreshBasicGunInTheOtherSlot) {
    g_playerShip.m_weapons[1].m_reloadTimer = 0.7f;  // state the rebuild must not keep
    // Different display numbers tell the two catalogue weapons apart once they are in the ship: 1
    // for the bought weapon 45, 0 for the basic gun 44.
    g_weaponSets[0].m_weapons[45].m_displayIndex = 1;
    g_weaponSets[0].m_weapons[44].m_displayIndex = 0;
    g_money = 1000;
    OpenTab(kShopWeapons);
    TapRow(0);
    TapYes();
    EXPECT_EQ(g_primaryWeaponItem, 0);
    EXPECT_EQ(g_primaryWeaponId, 45);
    EXPECT_EQ(g_secondaryWeaponId, 44);
    EXPECT_EQ(g_playerShip.m_weaponCount, 2);
    EXPECT_EQ(g_playerShip.m_weapons[0].m_displayIndex, 1);
    EXPECT_EQ(g_playerShip.m_weapons[1].m_displayIndex, 0);
    EXPECT_EQ(g_playerShip.m_weapons[1].m_reloadTimer, 0.0f);
    EXPECT_EQ(g_playerShip.m_hasSecondWeapon, 0);
    EXPECT_EQ(g_money, 0);
}

TEST_F(SpaceShopTest, EngineOneAfterThreeIsSlower) {
    // Called without the pages and with the money at 0: the item is fitted with no check of what
    // the player can pay. Engine 1 then replaces engine 3, so the thrust drops from 240 to 135
    // instead of adding up or keeping the better value.
    BuyShopItem(g_playerShip, kShopEngines, 3);
    EXPECT_EQ(g_playerShip.m_thrust, 240);
    EXPECT_EQ(GetShopPrice(g_playerShip, kShopEngines, 1), 1000);
    BuyShopItem(g_playerShip, kShopEngines, 1);
    EXPECT_EQ(g_playerShip.m_thrust, 135);
    EXPECT_EQ(g_playerShip.m_turnRate, 2);
    EXPECT_EQ(g_playerShip.m_engineKind, 1);
}

// The arrows move bots by 50 and weapons by 25, held at the ends of the list: 100 + 50 stops at
// 131, and 10 - 25 stops at 0. A press on the bar sets the position whatever it was before: y 113
// gives 0, y 246 gives 131, and y 200 gives 87 * 131 / 133, cut to 85.
TEST_F(SpaceShopTest, ArrowsAndTheBarScrollWithinTheList) {
    const struct {
        int32_t category, x, y, before, after;
    } cases[] = {
        {kShopBots, 228, 290, 0, 50},    {kShopBots, 228, 290, 100, 131}, {kShopBots, 228, 70, 40, 0},
        {kShopWeapons, 228, 290, 0, 25}, {kShopWeapons, 228, 70, 30, 5},  {kShopWeapons, 228, 70, 10, 0},
        {kShopArmour, 230, 113, 80, 0},  {kShopArmour, 230, 246, 0, 131}, {kShopArmour, 230, 200, 0, 85},
    };
    for (const auto& c : cases) {
        // Written directly, because a tab press would put the scroll back to 0 and lose the
        // starting value.
        g_shopCategory = c.category;
        g_shopScroll = c.before;
        Tap(c.x, c.y);
        EXPECT_EQ(g_shopScroll, c.after)
            << c.category << " at (" << c.x << ", " << c.y << ") from " << c.before;
    }
    // A tab starts its list from the top.
    g_shopScroll = 90;
    OpenTab(kShopEngines);
    EXPECT_EQ(g_shopScroll, 0);
}

TEST_F(SpaceShopTest, WeaponRowsFollowTheScrolledList) {
    g_money = 100000;
    g_shopCategory = kShopWeapons;
    // Scroll 10 moves the list by 59.9 px: row 1's top comes to (int)(125 - 59.9 + 84.75) = 149.
    g_shopScroll = 10;
    Tap(150, 148);
    EXPECT_EQ(g_shopPage, 0);
    Tap(150, 149);
    ASSERT_EQ(g_shopPage, 2);
    EXPECT_EQ(g_shopSelectedItem, 1);
    // Back to the list by hand, since an open question would take the next press for itself.
    g_shopPage = 0;
    Tap(150, 168);
    EXPECT_EQ(g_shopSelectedItem, 1);
    g_shopPage = 0;
    g_shopSelectedItem = -1;
    Tap(150, 169);  // the row's 20 px end here
    EXPECT_EQ(g_shopPage, 0);
    Tap(191, 155);  // right of the buttons
    EXPECT_EQ(g_shopPage, 0);
}

TEST_F(SpaceShopTest, CloseWorksOnEveryPageAndDropsAPendingPurchase) {
    for (int32_t page = 0; page < 4; ++page) {
        // Closing leaves the mode at kModeSpace, so the shop has to be entered again for the next
        // page.
        g_mode = kModeSpaceShop;
        g_shopPage = page;
        Tap(230, 10);
        EXPECT_EQ(g_mode, kModeSpace) << page;
    }
    g_mode = kModeSpaceShop;
    g_shopPage = 0;
    g_money = 3000;
    OpenTab(kShopBots);
    TapRow(1);
    ASSERT_EQ(g_shopPage, 2);
    Tap(230, 10);
    EXPECT_EQ(g_mode, kModeSpace);
    EXPECT_EQ(g_money, 3000);
    EXPECT_EQ(g_botsLeft[1], 0);
}

TEST_F(SpaceShopTest, ArmourKeepsTheEasyFactorsOfTheShip) {
    const struct {
        uint8_t easy;
        int32_t difficulty, maxHull;
    } cases[] = {{0, 1, 2500}, {1, 1, 5000}, {0, 0, 5000}, {1, 0, 10000}};
    // Armour kind 1 gives 2500, doubled by easy mode and doubled by difficulty 0, so both together
    // give 2500 * 2 * 2 = 10000. A purchase that wrote the bare 2500 would pass the first case
    // alone.
    for (const auto& c : cases) {
        g_easyMode = c.easy;
        g_difficulty = c.difficulty;
        // Without this the second pass would find armour 1 already owned, and the press on its row
        // would do nothing.
        g_armourKind = 0;
        InitPlayerShip(g_playerShip, 100, 100, 17);
        const int32_t before = g_playerShip.m_maxHull;
        g_money = 2000;
        g_shopPage = 0;
        OpenTab(kShopArmour);
        TapRow(0);
        TapYes();
        EXPECT_EQ(g_playerShip.m_maxHull, c.maxHull) << int{c.easy} << " " << c.difficulty;
        EXPECT_EQ(g_playerShip.m_hull, c.maxHull);
        EXPECT_GT(g_playerShip.m_maxHull, before);
        // The next rebuild of the ship gives it the same.
        InitPlayerShip(g_playerShip, 100, 100, 17);
        EXPECT_EQ(g_playerShip.m_maxHull, c.maxHull);
    }
}

}  // namespace
