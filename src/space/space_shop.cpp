#include "space/space_shop.h"

#include "space/galaxy.h"
#include "space/player_ship.h"

int32_t g_shopPage = 0;
int32_t g_shopScroll = 0;
int32_t g_shopCategory = 0;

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
constexpr EngineStats kEngines[4] = {{90, 2}, {135, 2}, {115, 3}, {240, 4}};

struct WeaponItem {
    bool secondary;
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
    if (category == kShopEngines && (kind == 0 || kind == g_engineKind)) return 0;
    if (category == kShopArmour && (kind == 0 || kind == g_armourKind)) return 0;
    if (category == kShopWeapons &&
        (kind == 0 || kind == g_primaryWeaponItem + 1 || kind == g_secondaryWeaponItem + 1))
        return 0;
    if (kind < 1 || kind > KindsOf(category)) return -1;
    return kShopPrices[category][kind - 1];
}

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

// The shop's screen comes with the rest of the space screens; until then it shows nothing.
void DrawSpaceShop() {}
void SpaceShopStylusInput(int32_t, int32_t) {}
