/*
 * Flies a small helper craft for the player while its power-up lasts. Spawn puts it in the air,
 * SetTarget names the point it heads for, and Update moves it, checks whether it must end, then
 * lets Steer set velocity and heading for the next frame. Shoot turns that heading into a distant
 * aim point, and Fire spends ammunition from the craft's own weapon copy. Positions mix world x
 * with screen y, so the camera is added or subtracted on x alone.
 */
#include "battle/fly_bot.h"

#include <cmath>

#include "battle/battle_state.h"
#include "combat/bonuses.h"
#include "combat/bullets.h"
#include "combat/effects.h"
#include "shell/geometry.h"
#include "shell/input.h"
#include "shell/mode_machine.h"
#include "shell/random.h"
#include "shell/shared_images.h"
#include "shell/sounds.h"

FlyBot g_flyBot;

namespace {

constexpr WeaponIndex kFlyBotWeapon = 3;
constexpr int32_t kKeepCoordinate = 999999;
constexpr double kPi = 3.1415926535;

}  // namespace

void FlyBot::Spawn(int32_t x, int32_t y, int32_t radius) {
    m_active = 1;
    m_x = static_cast<float>(x);
    m_y = static_cast<float>(y);
    m_vx = 0.0f;
    // Carries the craft through the first Update alone, since Steer overwrites the velocity at the
    // end of that call.
    m_vy = -65.0f;
    m_radius = radius;
    m_radiusSq = radius * radius;
    m_bulletOwner = kOwnerPlayer;
    SetWeapon(g_weaponSets[0].m_weapons[kFlyBotWeapon]);
}

void FlyBot::SetWeapon(const Weapon& weapon) {
    m_weapon = weapon;
}

void FlyBot::SetTarget(int32_t x, int32_t y) {
    if (g_paused) return;
    if (x != kKeepCoordinate) m_targetX = static_cast<int32_t>(static_cast<float>(x) + g_cameraX);
    if (y != kKeepCoordinate) m_targetY = y;
}

void FlyBot::Update(float dt) {
    if (!m_active) return;
    m_x += m_vx * dt;
    m_y += m_vy * dt;
    m_weapon.m_reloadTimer -= dt;
    // The move comes before this test, so a craft carried below the ground ends in the same frame,
    // before it can steer or shoot.
    if (m_y > static_cast<float>(g_groundY) || g_powerUps[kPowerUpFlyBot].m_secondsLeft < 0.0f) {
        End();
        return;
    }
    Steer(dt);
    if (g_firePrimary && g_powerUps[kPowerUpFlyBot].m_on) Shoot();
}

void FlyBot::Steer(float dt) {
    // Velocity is proportional to the distance left and to dt: 100 px away at dt 0.05 gives 80
    // px/s, a step of 4 px in the next frame of that length. The craft slows down as it closes in.
    m_vx = (static_cast<float>(m_targetX) - m_x) * dt * 16.0f;
    m_vy = (static_cast<float>(m_targetY) - m_y) * dt * 16.0f;
    m_heading = AngleBetween(static_cast<int32_t>(m_x), static_cast<int32_t>(m_y),
                             static_cast<int32_t>(m_x + m_vx), static_cast<int32_t>(m_y + m_vy));
    if (Rand() % 30 == 0 && dt != 0.0f) {
        const double h = m_heading;
        const int32_t a1 = Rand() % 3;
        const int32_t a2 = Rand() % 3;
        const int32_t b1 = Rand() % 3;
        const int32_t b2 = Rand() % 3;
        SpawnFirePuff(static_cast<int32_t>(m_x - 20.0 * std::cos(h) + a1 - a2),
                      static_cast<int32_t>(m_y + 20.0 * std::sin(h) + b1 - b2), 0.0f, 0);
    }
}

void FlyBot::Shoot() {
    // With the quarter turn taken off, -sin h equals the cosine of the heading and cos h its sine.
    // Heading 0 thus aims 5000 px to the right at the same height.
    const double h = static_cast<double>(m_heading) - kPi / 2.0;
    const int32_t aimX = static_cast<int32_t>(m_x - 5000.0 * std::sin(h));
    const int32_t aimY = static_cast<int32_t>(m_y - 5000.0 * std::cos(h));
    Fire(static_cast<int32_t>(m_x + 2.0f), static_cast<int32_t>(m_y + 2.0f), aimX, aimY);
}

void FlyBot::Fire(int32_t x, int32_t y, int32_t targetX, int32_t targetY) {
    Weapon& w = m_weapon;
    if (w.m_reloadTimer > 0.0f || w.m_ammo <= 0.0f) return;
    w.m_ammo -= 1.0f;
    w.m_reloadTimer = w.m_reloadTime;
    if (const hssSound* sound = WeaponSound(w.m_soundIndex))
        g_speaker.playSound(*sound, hssSpeaker::kUnityGain);
    const double a = AngleBetween(x, y, targetX, targetY);
    const double speed = g_weaponSets[0].m_bulletBaseSpeed;
    float vx = static_cast<float>(speed * std::cos(a));
    float vy = static_cast<float>(-speed * std::sin(a));
    const int32_t mx = static_cast<int32_t>(static_cast<float>(x) + vx / 20.0f);
    const int32_t my = static_cast<int32_t>(static_cast<float>(y) + vy / 20.0f);
    SpawnFlash(mx, my, w.m_flashKind);
    int32_t type = w.m_shotType;
    int32_t target = kTargetNone;
    if (w.m_launcher) {
        vx /= 2.0f;
        vy /= 2.0f;
        target = kTargetObject + Rand() % 10;
    } else if (type == 14) {
        // One unit of ammunition gives three rockets at half speed, their horizontal speeds 120
        // apart: two leave here and the third through the common call below.
        vx /= 2.0f;
        vy /= 2.0f;
        SpawnBullet(kBulletMiniRocketAiming, m_bulletOwner, mx, my, vx - 120.0f, vy, w.m_bulletGravity,
                    w.m_bulletLife, static_cast<float>(a), 0, kTargetNone, -1);
        SpawnBullet(kBulletMiniRocketAiming, m_bulletOwner, mx, my, vx, vy, w.m_bulletGravity, w.m_bulletLife,
                    static_cast<float>(a), 0, kTargetNone, -1);
        type = kBulletMiniRocketAiming;
        vx += 120.0f;
    }
    SpawnBullet(type, m_bulletOwner, mx, my, vx, vy, w.m_bulletGravity, w.m_bulletLife, static_cast<float>(a),
                0, target, -1);
}

void FlyBot::Draw(Rasterizer* display) {
    if (!m_active || !display || !g_flyBotImage) return;
    display->BlitRotatedSmooth(static_cast<int32_t>(m_x - g_cameraX), static_cast<int32_t>(m_y), m_heading,
                               g_flyBotImage);
}

void FlyBot::End() {
    m_active = 0;
    SpawnExplosion(static_cast<int32_t>(m_x), static_cast<int32_t>(m_y), 0.0f);
    g_powerUps[kPowerUpFlyBot].m_on = 0;
}
