#include "battle/fly_bot.h"

#include "combat/bonuses.h"
#include "combat/bullets.h"
#include "combat/effects.h"

FlyBot g_flyBot;

namespace {

constexpr WeaponIndex kFlyBotWeapon = 3;

}  // namespace

void FlyBot::Spawn(int32_t x, int32_t y, int32_t radius) {
    m_active = 1;
    m_x = static_cast<float>(x);
    m_y = static_cast<float>(y);
    m_vx = 0.0f;
    m_vy = -65.0f;
    m_radius = radius;
    m_radiusSq = radius * radius;
    m_bulletOwner = kOwnerPlayer;
    m_weapon = g_weaponSets[0].m_weapons[kFlyBotWeapon];
}

void FlyBot::End() {
    m_active = 0;
    SpawnExplosion(static_cast<int32_t>(m_x), static_cast<int32_t>(m_y), 0.0f);
    g_powerUps[kPowerUpFlyBot].m_on = 0;
}
