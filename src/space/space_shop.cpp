#include "space/space_shop.h"

int32_t g_shopPage = 0;
int32_t g_shopScroll = 0;
int32_t g_shopCategory = 0;

// The shop comes with space flight; until then it shows nothing.
void DrawSpaceShop() {}
void SpaceShopStylusInput(int32_t, int32_t) {}
