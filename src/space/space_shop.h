// The space shop: bots, engines, armour and weapons for sale at a shop station.
#pragma once

#include <cstdint>

struct PlayerShip;

// 0 the item list, 1 the greeting, 2 the purchase confirmation, 3 not enough money.
extern int32_t g_shopPage;
// The item list's scroll position, 0 to kShopScrollMax.
constexpr int32_t kShopScrollMax = 131;
extern int32_t g_shopScroll;
// The open tab.
extern int32_t g_shopCategory;
// The list row the confirmation page offers.
extern int32_t g_shopSelectedItem;

enum ShopCategory : int32_t {
    kShopBots = 0,
    kShopEngines = 1,
    kShopArmour = 2,
    kShopWeapons = 3,
};

// Prices by category and kind 1-12 (0 where the category has no such kind).
extern const int32_t kShopPrices[4][12];
// The hull of armour kinds 0-3.
extern const int32_t kArmourHull[4];

// What a kind costs; 0 when it is owned (or the basic one), -1 when the shop has no such item.
int32_t GetShopPrice(const PlayerShip& ship, int32_t category, int32_t kind);
// Applies an item to the ship and the campaign; always 1.
int32_t BuyShopItem(PlayerShip& ship, int32_t category, int32_t kind);

// The whole frame of the shop screen.
void DrawSpaceShop();
// A stylus press: only the page on show answers, and the close button on every page.
void SpaceShopStylusInput(int32_t x, int32_t y);
