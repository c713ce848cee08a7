// The space shop: bots, engines, armour and weapons for sale at a shop station.
#pragma once

#include <cstdint>

// 0 the item list, 1 the greeting, 2 the purchase confirmation, 3 not enough money.
extern int32_t g_shopPage;
// The item list's scroll position, 0-131.
extern int32_t g_shopScroll;
// The open tab.
extern int32_t g_shopCategory;

void DrawSpaceShop();
void SpaceShopStylusInput(int32_t x, int32_t y);
