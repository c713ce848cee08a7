#include "battle/guns.h"

#include "battle/level.h"
#include "space/space_frame.h"

Gun g_guns[kGunCount];

namespace {

struct GunKindValues {
    int32_t maxHealth;
    int32_t width;
    int32_t height;
    int32_t hitBox[4];
};

// Bot kinds 0-2, then the added gun.
constexpr GunKindValues kGunKinds[4] = {{1000, 66, 26, {-24, -16, 22, 0}},
                                        {1500, 66, 26, {-28, -14, 27, 15}},
                                        {1200, 66, 23, {-24, -13, 22, 3}},
                                        {200, 27, 18, {-10, -13, 14, 2}}};
constexpr int32_t kAddedGunKind = 3;
constexpr float kNoSwitchPending = 100000.0f;

}  // namespace

void Gun::AddWeapon(WeaponIndex index) {
    if (index < 0 || index >= kWeaponCount || m_weaponCount >= kGunWeaponSlots) return;
    m_weapons[m_weaponCount] = g_weaponSets[0].m_weapons[index];
    m_weaponCount += 1;
}

void Gun::Init(int32_t x, int32_t y, int32_t type, int32_t slotIndex) {
    m_active = 1;
    m_x = static_cast<float>(x);
    m_y = static_cast<float>(y);
    m_type = type;
    m_weaponCount = 0;
    m_bulletOwner = 0;
    m_slotIndex = slotIndex;
    m_switchTimer = kNoSwitchPending;
    m_ruined = 0;
    m_currentSlot = 0;
    m_cannotFire = slotIndex == 0 ? 1 : 0;
    m_hidden = slotIndex == 0 ? 1 : 0;
    m_kind = kAddedGunKind;
    if (type == 1) {
        // A bot type outside 0-2 (a saved value) lands the first kind.
        m_kind = g_botType >= 0 && g_botType < kAddedGunKind ? g_botType : 0;
        AddWeapon(m_kind);
        for (WeaponIndex w : g_landingWeapons) AddWeapon(w);
    } else if (type == 2) {
        m_cannotFire = 1;
        AddWeapon(0);
    }
    const GunKindValues& v = kGunKinds[m_kind];
    m_maxHealth = v.maxHealth;
    m_health = v.maxHealth;
    m_width = v.width;
    m_height = v.height;
    for (int32_t i = 0; i < 4; ++i) m_hitBox[i] = v.hitBox[i];
}

void AddGun(int32_t x, int32_t y, int32_t type) {
    for (int32_t i = 0; i < kGunCount; ++i) {
        if (g_guns[i].m_active) continue;
        g_guns[i].Init(x, y, type, i);
        return;
    }
}

// The switch delay and the trigger's shots come with the guns; until then a switch is only
// noted.
void Gun::SelectWeapon(int32_t slot) {
    m_nextSlot = slot;
}
void Gun::ReleaseTrigger() {}
