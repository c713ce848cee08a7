/*
 * Draws the space shop, answers stylus presses and fits what is bought to the ship and the
 * campaign globals. A press goes to the page in g_shopPage; on the list page it can switch tabs,
 * scroll or pick a row, and the row's price decides between the confirmation and the no-money
 * page. YES leads to Purchase, which takes the money and then has BuyShopItem fit the item. Rows
 * count from 0 and kinds from 1, so row r sells kind r + 1. DrawList and RowAt work out the row
 * positions separately and must change together.
 */
#include "space/space_shop.h"

#include "shell/font.h"
#include "shell/geometry.h"
#include "shell/glyph_table_font.h"
#include "shell/image_sets_space.h"
#include "shell/mode_machine.h"
#include "shell/sounds.h"
#include "space/galaxy.h"
#include "space/player_ship.h"

int32_t g_shopPage = 0;
int32_t g_shopScroll = 0;
int32_t g_shopCategory = 0;
int32_t g_shopSelectedItem = 0;

// Indexed by kind - 1, so weapon kind 4 costs entry 3, which is 3000. The three short rows are
// filled up with zeros; KindsOf keeps GetShopPrice out of those, because a price of 0 means owned.
const int32_t kShopPrices[4][12] = {
    {500, 1500, 3000},
    {1000, 3000, 10000},
    {2000, 5000, 15000},
    {1000, 1500, 3000, 3000, 7000, 2000, 4000, 4000, 5000, 7000, 10000, 12000},
};
const int32_t kArmourHull[4] = {1500, 2500, 5000, 10000};

namespace {

struct EngineStats {
    int32_t thrust;
    int32_t turnRate;
};
// Indexed by the kind itself, with the basic engine, which the list does not sell, at 0.
constexpr EngineStats kEngines[4] = {{90, 2}, {135, 2}, {115, 3}, {240, 4}};

struct WeaponItem {
    // Which of the ship's two weapon slots the purchase replaces.
    bool secondary;
    // Index into g_weaponSets[0].m_weapons.
    int32_t weaponId;
};
// Weapon kinds 0-12; the item number stored is the kind - 1.
constexpr WeaponItem kWeaponItems[13] = {
    {false, 44}, {false, 45}, {false, 46}, {true, 51},  {false, 48}, {false, 47}, {true, 49},
    {true, 52},  {true, 55},  {true, 54},  {false, 53}, {true, 56},  {false, 50},
};

int32_t KindsOf(int32_t category) {
    return category == kShopWeapons ? 12 : 3;
}

}  // namespace

int32_t GetShopPrice(const PlayerShip&, int32_t category, int32_t kind) {
    if (category < kShopBots || category > kShopWeapons) return -1;
    // The owned tests come before the range test, so kind 0 gives 0 for engines, armour and
    // weapons but -1 for bots. Only the fitted kind is free: with engine 3 fitted, engine 1 still
    // costs 1000.
    if (category == kShopEngines && (kind == 0 || kind == g_engineKind)) return 0;
    if (category == kShopArmour && (kind == 0 || kind == g_armourKind)) return 0;
    if (category == kShopWeapons &&
        (kind == 0 || kind == g_primaryWeaponItem + 1 || kind == g_secondaryWeaponItem + 1))
        return 0;
    if (kind < 1 || kind > KindsOf(category)) return -1;
    return kShopPrices[category][kind - 1];
}

// Neither checks nor takes money; Purchase does both beforehand. A kind out of range changes
// nothing and still returns 1, so the result does not tell whether an item was fitted.
int32_t BuyShopItem(PlayerShip& ship, int32_t category, int32_t kind) {
    switch (category) {
        case kShopBots:
            if (kind >= 1 && kind <= 3) g_botsLeft[kind - 1] += 1;
            break;
        case kShopEngines:
            if (kind < 0 || kind > 3) break;
            ship.m_thrust = kEngines[kind].thrust;
            ship.m_turnRate = kEngines[kind].turnRate;
            g_engineKind = ship.m_engineKind = kind;
            break;
        case kShopArmour:
            if (kind < 0 || kind > 3) break;
            ship.m_maxHull = kArmourHull[kind];
            // New armour also repairs the ship, as the hull starts at its new maximum.
            ship.m_hull = ship.m_maxHull;
            g_armourKind = ship.m_armourKind = kind;
            break;
        case kShopWeapons: {
            if (kind < 0 || kind > 12) break;
            const WeaponItem& item = kWeaponItems[kind];
            if (item.secondary) {
                g_secondaryWeaponItem = kind - 1;
                g_secondaryWeaponId = item.weaponId;
                ship.m_hasSecondWeapon = 1;
            } else {
                g_primaryWeaponItem = kind - 1;
                g_primaryWeaponId = item.weaponId;
            }
            // The ship's list is rebuilt from both ids, primary first, so replacing one weapon
            // keeps the other and the order stays fixed.
            ship.m_weaponCount = 0;
            AppendShipWeapon(ship, g_weaponSets[0].m_weapons[g_primaryWeaponId]);
            AppendShipWeapon(ship, g_weaponSets[0].m_weapons[g_secondaryWeaponId]);
            break;
        }
        default:
            break;
    }
    return 1;
}

namespace {

constexpr int32_t kPageList = 0;
constexpr int32_t kPageGreeting = 1;
constexpr int32_t kPageConfirm = 2;
constexpr int32_t kPageNoMoney = 3;
constexpr int32_t kListTop = 65;
constexpr int32_t kRowButtonX = 115;
// The weapons list is almost six times as long as the others: the same scroll bar moves it
// that much faster.
constexpr double kWeaponScrollFactor = 5.99;
constexpr double kWeaponRowTop = 125.0;
// The height is fractional, so positions are computed from the row index and truncated once
// instead of adding up rounding: unscrolled row 4 lies at 125 + 339 = 464.
constexpr double kWeaponRowHeight = 84.75;
constexpr int32_t kRowTop = 155;
constexpr int32_t kRowHeight = 121;

constexpr int32_t kTabX[4] = {3, 49, 111, 166};

// The tab under a press of the list page, or -1.
int32_t TabAt(int32_t x, int32_t y) {
    if (InsideTapArea(x, y, 6, 35, 43, 51)) return 0;
    if (InsideTapArea(x, y, 51, 35, 106, 51)) return 1;
    if (InsideTapArea(x, y, 113, 35, 161, 51)) return 2;
    if (InsideTapArea(x, y, 167, 35, 236, 51)) return 3;
    return -1;
}

// The dialogs' buttons: OK of the greeting and of the no-money page, YES and NO of the
// confirmation.
bool OnDialogOk(int32_t x, int32_t y) {
    return InsideTapArea(x, y, 80, 242, 162, 281);
}
bool OnConfirmYes(int32_t x, int32_t y) {
    return InsideTapArea(x, y, 48, 233, 115, 267);
}
bool OnConfirmNo(int32_t x, int32_t y) {
    return InsideTapArea(x, y, 128, 233, 198, 267);
}

int32_t ClampScroll(int32_t scroll) {
    return scroll < 0 ? 0 : (scroll > kShopScrollMax ? kShopScrollMax : scroll);
}

bool WeaponsTab() {
    return g_shopCategory == kShopWeapons;
}

const Surface* ListImage(int32_t category) {
    switch (category) {
        case kShopBots:
            return g_shopBotsImage;
        case kShopEngines:
            return g_shopEnginesImage;
        case kShopArmour:
            return g_shopArmorImage;
        case kShopWeapons:
            return g_shopWeaponImage;
        default:
            return nullptr;
    }
}

// Whether list row r of the open tab shows the owned mark instead of the buy button.
bool RowOwned(int32_t row) {
    switch (g_shopCategory) {
        case kShopEngines:
            // The basic kind 0 gives -1 here and marks no row. Weapon items are stored as kind - 1
            // already, so they compare with the row directly.
            return row == g_engineKind - 1;
        case kShopArmour:
            return row == g_armourKind - 1;
        case kShopWeapons:
            return row == g_primaryWeaponItem || row == g_secondaryWeaponItem;
        default:
            return false;
    }
}

void DrawList(Rasterizer* display) {
    // Truncated once and used for both the list picture and the buttons, so they move together. At
    // the full scroll of 131 this is 784, which puts the last weapon button at y 273.
    const int32_t s = WeaponsTab() ? static_cast<int32_t>(g_shopScroll * kWeaponScrollFactor) : g_shopScroll;
    display->Blit(7, kListTop - s, ListImage(g_shopCategory));
    const int32_t rows = WeaponsTab() ? 12 : 3;
    for (int32_t r = 0; r < rows; ++r) {
        const int32_t y = WeaponsTab() ? static_cast<int32_t>(kWeaponRowTop + kWeaponRowHeight * r - s)
                                       : kRowTop + kRowHeight * r - s;
        display->Blit(kRowButtonX, y, RowOwned(r) ? g_shopItemOwnedImage : g_shopBuyButtonImage);
    }
    // Drawn after the list, so that its opaque parts cover rows scrolled out of the window.
    display->Blit(0, 0, g_shopBackgroundImage);
    // A press on the bar at y 180 sets the scroll to 65, which puts the top of this picture at
    // 145, 35 px above the press.
    display->Blit(222, 80 + g_shopScroll, g_shopScrollbarImage);
}

const Surface* DialogImage(int32_t page) {
    switch (page) {
        case kPageGreeting:
            return g_shopGreetingImage;
        case kPageConfirm:
            return g_shopConfirmImage;
        case kPageNoMoney:
            return g_shopNoMoneyImage;
        default:
            return nullptr;
    }
}

// The list row under a press of the open tab, or -1.
int32_t RowAt(int32_t x, int32_t y) {
    // Keeps buttons that have scrolled out of the window from answering.
    if (!InsideTapArea(x, y, 116, 66, 190, 299)) return -1;
    const int32_t s = g_shopScroll;
    if (WeaponsTab()) {
        for (int32_t r = 0; r < 12; ++r) {
            // Follows the button position in DrawList. Unscrolled row 1 has its top at 209.75 and
            // answers y 209 to 228.
            const double top = kWeaponRowTop - kWeaponScrollFactor * s + kWeaponRowHeight * r;
            if (y >= static_cast<int32_t>(top) && y < static_cast<int32_t>(top + 20.0)) return r;
        }
        return -1;
    }
    for (int32_t r = 0; r < 3; ++r) {
        // Starts one pixel below the drawn top and spans 20 px: unscrolled row 1 is drawn at 276
        // and answers 277 to 296.
        const int32_t top = kRowTop + 1 + kRowHeight * r - s;
        if (y >= top && y <= top + 19) return r;
    }
    return -1;
}

// The confirmed purchase. Armour in easy mode or at the easiest difficulty gets the doubling the
// ship's next rebuild would give it, so buying better armour never lowers the hull.
void Purchase(PlayerShip& ship) {
    const int32_t kind = g_shopSelectedItem + 1;
    // Must be read before BuyShopItem, after which a fitted item counts as owned and costs 0. A
    // price above 0 also means that the kind is in range, so money is not taken for an item that
    // does not exist.
    const int32_t price = GetShopPrice(ship, g_shopCategory, kind);
    if (price <= 0 || g_money < price) return;
    g_money -= price;
    BuyShopItem(ship, g_shopCategory, kind);
    // Has to follow BuyShopItem, which has just overwritten the hull with the plain table value.
    if (g_shopCategory == kShopArmour) ApplyEasyHullFactors(ship);
    g_speaker.playSound(g_buySound, hssSpeaker::kUnityGain);
}

void ListPress(PlayerShip& ship, int32_t x, int32_t y) {
    if (const int32_t tab = TabAt(x, y); tab >= 0) {
        g_shopCategory = tab;
        g_shopScroll = 0;
    }
    // The scroll bar, and its arrows above and below it.
    if (InsideTapArea(x, y, 220, 113, 239, 246)) g_shopScroll = ClampScroll(y - 115);
    // One unit of scroll moves the weapons list 5.99 px, so 25 units shift it about 150 px,
    // against 50 px on the other tabs.
    const int32_t step = WeaponsTab() ? 25 : 50;
    if (InsideTapArea(x, y, 220, 63, 237, 80)) g_shopScroll = ClampScroll(g_shopScroll - step);
    if (InsideTapArea(x, y, 220, 280, 237, 297)) g_shopScroll = ClampScroll(g_shopScroll + step);
    const int32_t row = RowAt(x, y);
    if (row < 0) return;
    const int32_t price = GetShopPrice(ship, g_shopCategory, row + 1);
    // Owned rows do not react. Bots have no owned state, so they can be bought repeatedly.
    if (price <= 0) return;
    if (g_money >= price) {
        g_shopSelectedItem = row;
        g_shopPage = kPageConfirm;
    } else {
        g_shopPage = kPageNoMoney;
    }
}

}  // namespace

void DrawSpaceShop() {
    // The music is looked at only when bits 0 and 2 of the counter are clear (0, 2, 8, 10 and so
    // on), and started when none is playing. This comes before the display test, so it works
    // without a display too.
    if ((g_frameCounter & 5) == 0 && g_speaker.playingChannelMusics() == 0)
        g_speaker.playMusic(g_shopMusic, hssSpeaker::kUnityGain);
    Rasterizer* display = g_display;
    if (!display) return;
    if (g_shopPage == kPageList) {
        DrawList(display);
    } else {
        display->Blit(0, 0, g_shopBackgroundImage);
        display->Blit(7, kListTop, DialogImage(g_shopPage));
    }
    if (g_shopCategory >= 0 && g_shopCategory < 4)
        display->Blit(kTabX[g_shopCategory], 34, g_shopTabImages[g_shopCategory]);
    char16_t text[16];
    // Padded with zeros to seven digits, so 1500 shows as 0001500.
    FormatText(text, 16, "%7.7i", g_money);
    DrawGlyphTableText(184, 312, g_fontDigital6, text, kNoTint, false, display);
    constexpr int32_t kBotCountX[3] = {25, 67, 106};
    for (int32_t type = 0; type < 3; ++type) {
        FormatText(text, 16, "%i", g_botsLeft[type]);
        DrawGlyphTableText(kBotCountX[type], 312, g_fontDigital8, text, kNoTint, true, display);
    }
}

void SpaceShopStylusInput(int32_t x, int32_t y) {
    PlayerShip& ship = g_playerShip;
    // Only the page that shows when the press comes answers it.
    switch (g_shopPage) {
        case kPageNoMoney:
            if (OnDialogOk(x, y)) g_shopPage = kPageList;
            break;
        case kPageConfirm:
            if (OnConfirmYes(x, y)) {
                // Tabs and rows answer only on the list page, so the category and row that
                // Purchase reads are still those the confirmation was opened for.
                g_shopPage = kPageList;
                Purchase(ship);
            } else if (OnConfirmNo(x, y)) {
                g_shopPage = kPageList;
            }
            break;
        case kPageGreeting:
            if (OnDialogOk(x, y)) {
                g_shopPage = kPageList;
                // Leaving the greeting repairs the hull free of charge.
                ship.m_hull = ship.m_maxHull;
            }
            break;
        case kPageList:
            ListPress(ship, x, y);
            break;
        default:
            break;
    }
    // A pending confirmation is dropped: nothing is bought on the way out.
    // The close button at the top right.
    if (InsideTapArea(x, y, 215, 2, 238, 22)) g_mode = kModeSpace;
}
