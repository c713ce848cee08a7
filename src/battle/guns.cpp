/*
 * Runs the guns on the ground line and the alien effects that hinder them. Each frame UpdateGuns
 * takes every active gun through Update (timers, barrel, trigger), then UpdateRays, then
 * UpdateWeaponSwitch, and afterwards handles the missile pod and the effect timers. Slot 0 is
 * treated apart from the rest: it starts hidden and locked, sways the camera, carries the rays and
 * overlays, and turns into a ruin instead of giving up its slot. The guns share the global
 * power-ups, upgrades, fire flag and camera, so one shield or reload bonus serves them all.
 */
#include "battle/guns.h"

#include <cmath>

#include "battle/battle_outcome.h"
#include "battle/battle_state.h"
#include "battle/fly_bot.h"
#include "battle/level.h"
#include "battle/screen_effects.h"
#include "battle/upgrades.h"
#include "combat/bonuses.h"
#include "combat/bullets.h"
#include "combat/effects.h"
#include "shell/geometry.h"
#include "shell/image_sets_battle.h"
#include "shell/input.h"
#include "shell/mode_machine.h"
#include "shell/random.h"
#include "shell/shaders.h"
#include "shell/shared_images.h"
#include "shell/sounds.h"
#include "space/space_frame.h"

Gun g_guns[kGunCount];
AlienEffect g_alienEffects[kAlienEffectCount];
float g_alienEffectSeconds[kAlienEffectCount] = {10.0f, 10.0f, 10.0f, 10.0f, 10.0f};
float g_weaponSwitchTime = 0.2f;
float g_reloadUpgradeFactor = 0.8f;
float g_bulletSpeedUpgradeFactor = 1.25f;
float g_armourUpgradeFactor = 1.7f;

namespace {

constexpr double kPi = 3.1415926535;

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
// Serves both as the added gun's row and as the exclusive upper bound for bot kinds in Init, so
// the bot rows must stay in front of it.
constexpr int32_t kAddedGunKind = 3;
// The switch timer counts down even when idle; 100000 seconds is over 27 hours, so an idle timer
// does not reach zero during a battle.
constexpr float kNoSwitchPending = 100000.0f;
constexpr float kBeamPeriod = 0.1f;
constexpr float kBlasterPeriod = 0.09f;
constexpr int32_t kGunTopRows = 25;
constexpr int32_t kGunTopColumns = 10;

void Play(const hssSound& sound) {
    g_speaker.playSound(sound, hssSpeaker::kUnityGain);
}

// Returns null outside the picture table, and Draw then leaves the gun top out.
const Surface* GunTop(int32_t row, int32_t column) {
    if (row < 0 || row >= kGunTopRows || column < 0 || column >= kGunTopColumns) return nullptr;
    return g_gunTopImages[row][column];
}

}  // namespace

// An index outside the catalogue or a full gun is ignored without using up a slot, so the weapons
// after it move one slot forward. The gun owns a copy, which keeps its ammunition and reload timer
// apart from the catalogue's.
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
    m_beamPeriod = kBeamPeriod;
    m_blasterPeriod = kBlasterPeriod;
    // Slots that receive no weapon below must hold a default one, since Update counts down all of
    // them and SelectWeapon accepts any slot in range.
    for (Weapon& w : m_weapons) w = Weapon{};
    m_weaponCount = 0;
    m_bulletOwner = kOwnerPlayer;
    m_slotIndex = slotIndex;
    m_beamOn = 0;
    m_beamTimer = 0.0f;
    // A slot used again must not show the rays or the recoil of its last battle.
    m_gaussOn = 0;
    m_blasterOn = 0;
    m_recoilOn = 0;
    m_recoilFrame = 0;
    m_switchTimer = kNoSwitchPending;
    m_ruined = 0;
    m_currentSlot = 0;
    m_nextSlot = 0;
    m_barrelAngle = 0.0f;
    m_cannotFire = slotIndex == 0 ? 1 : 0;
    m_hidden = slotIndex == 0 ? 1 : 0;
    m_kind = kAddedGunKind;
    if (type == 1) {
        // A bot type outside 0-2 (a saved value) lands the first kind.
        m_kind = g_botType >= 0 && g_botType < kAddedGunKind ? g_botType : 0;
        // The bot kind doubles as a catalogue index: kind 2 carries weapon 2 in slot 0.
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

void Gun::Update(float dt) {
    m_fireTimer -= dt;
    m_frameCounter += 1;

    // Added guns rise out of the ground while the power-up lasts and sink back after it.
    if (m_slotIndex != 0) {
        const float ground = static_cast<float>(g_groundY);
        // Movement is one pixel per update, whatever dt is, so a gun starting 50 pixels below
        // ground needs 50 updates to rise. Positions start whole and change by whole steps, which
        // is why the exact comparison with the ground below works.
        if (g_powerUps[kPowerUpAddGuns].m_on) {
            if (m_y > ground) m_y -= 1.0f;
        } else if (m_y < ground + 50.0f) {
            m_y += 1.0f;
        }
        m_cannotFire = m_y == ground ? 0 : 1;
    }

    if (m_gaussOn) {
        m_gaussTimer -= dt;
        if (m_gaussTimer < 0.0f) m_gaussOn = 0;
    }
    if (m_beamOn) {
        m_beamTimer -= dt;
        if (m_beamTimer < 0.0f) {
            m_beamTimer = kBeamPeriod;
            m_beamFrame += 1;
            // Pictures 0 and 1 each last one beam period; after picture 1 the beam goes out unless
            // it is switched on again.
            if (m_beamFrame > 1) {
                m_beamFrame = 0;
                m_beamOn = 0;
            }
        }
    }
    if (m_blasterOn) {
        m_blasterTimer -= dt;
        if (m_blasterTimer < 0.0f) {
            m_blasterTimer = kBlasterPeriod;
            m_blasterFrame += 1;
            if (m_blasterFrame > 9) m_blasterOn = 0;
            // Each picture step keeps 70 percent of the power, truncated: 55 becomes 38, then 26.
            m_blasterPower = static_cast<int32_t>(m_blasterPower * 0.7);
        }
    }
    const Weapon& current = m_weapons[m_currentSlot];
    if (m_recoilOn) {
        m_recoilTimer -= dt;
        if (m_recoilTimer < 0.0f) {
            m_recoilFrame += 1;
            m_recoilTimer = m_recoilPeriod;
            if (m_recoilFrame > current.m_muzzleFrames) {
                m_recoilFrame = 0;
                m_recoilOn = 0;
            }
        }
    }

    // Exactly 0 health still lives. The ruin flag stops the bot, which stays active, from
    // exploding again on every update.
    if (m_health < 0 && !m_ruined) Kill(false);

    for (Weapon& w : m_weapons) w.m_reloadTimer -= dt;
    // Draw shows each gauss picture for two updates, so stopping at 18 holds the last one, 18 / 2
    // = 9.
    if (m_gaussFrame < 18) m_gaussFrame += 1;

    // The view sways with the bot's barrel.
    if (m_slotIndex == 0)
        g_cameraX = static_cast<float>(-30.0 * std::sin(static_cast<double>(m_barrelAngle)));

    // The barrel turns toward the aim point, the shorter way round.
    const double camera = static_cast<double>(g_cameraX);
    // Taking off a quarter turn makes straight up zero, as for m_barrelAngle; the two whole turns
    // added leave the direction unchanged.
    const double target =
        static_cast<double>(AngleBetween(static_cast<int32_t>(m_x - g_cameraX), static_cast<int32_t>(m_y),
                                         static_cast<int32_t>(m_aimX + camera), m_aimY)) -
        kPi / 2.0 + 4.0 * kPi;
    double angle = m_barrelAngle;
    double d = angle - target;
    // Whole turns are added to or taken from the angle and the difference separately, as they do
    // not alter the direction. With angle 6.0 and target 12.57, d goes from -6.57 to -0.28 and the
    // angle becomes 12.28, so the barrel moves up toward 12.57 by the short way.
    if (angle < 2.0 * kPi) angle += 2.0 * kPi;
    if (d < kPi) d += 2.0 * kPi;
    if (d > kPi) d -= 2.0 * kPi;
    // The step is a share of the remaining gap, so the barrel slows as it closes in. At dt 0.05 it
    // covers 10 percent per update, or 2.5 percent under the slow-barrel effect.
    const double turn = g_alienEffects[kAlienSlowBarrel].m_on ? 0.5 : 2.0;
    angle -= d * dt * turn;
    m_barrelAngle = static_cast<float>(angle);

    if (g_firePrimary && m_fireTimer < 0.0f && !m_cannotFire && !g_planetWon && !g_planetLost) {
        float reload = current.m_reloadTime;
        // Both bonuses multiply: a reload of 0.5 s becomes 0.5 * 0.8 * 0.7 = 0.28 s.
        if (g_upgradeOwned[kUpgradeReloadTime]) reload *= g_reloadUpgradeFactor;
        if (g_powerUps[kPowerUpFastReload].m_on) reload *= 0.7f;
        m_fireTimer = reload;
        // The shot follows the barrel, not the stylus, so it goes where the gun points even while
        // the barrel is still turning. Angle 0 gives a point 5000 pixels straight up.
        const double a = m_barrelAngle;
        Fire(static_cast<int32_t>(m_x + 1.0f), static_cast<int32_t>(m_y - 14.0f),
             static_cast<int32_t>(m_x - 5000.0 * std::sin(a)),
             static_cast<int32_t>(m_y - 5000.0 * std::cos(a)), dt);
    }
}

// Picking the slot in use does nothing, even with another switch pending. Picking a different one
// during a switch replaces the target and restarts the wait. UpdateWeaponSwitch completes the
// change.
void Gun::SelectWeapon(int32_t slot) {
    if (slot == m_currentSlot || slot < 0 || slot >= kGunWeaponSlots) return;
    m_beamOn = 0;
    m_switchTimer = g_weaponSwitchTime;
    if (m_blasterOn) m_switchTimer += g_weaponSwitchTime;
    m_nextSlot = slot;
    m_cannotFire = 1;
    // An aim height of 0 means the weapon leaves the current aim height alone.
    if (m_weapons[slot].m_aimHeight != 0) m_aimY = m_weapons[slot].m_aimHeight;
}

void Gun::UpdateWeaponSwitch(float dt) {
    m_switchTimer -= dt;
    if (m_switchTimer >= 0.0f) return;
    m_currentSlot = m_nextSlot >= 0 && m_nextSlot < kGunWeaponSlots ? m_nextSlot : 0;
    // The new weapon's own reload wait is dropped, so it is ready as soon as the switch ends.
    m_weapons[m_currentSlot].m_reloadTimer = 0.0f;
    m_switchTimer = kNoSwitchPending;
    // A bot still dropping in stays unable to fire until it lands.
    m_cannotFire = m_hidden ? 1 : 0;
    Play(g_switchSound);
    m_beamOn = 0;
}

void Gun::Damage(int32_t amount) {
    if (g_powerUps[kPowerUpShield].m_on) return;
    m_health -= amount;
    // Damage still counts during a strong white flash; only the red flash is held back.
    if (g_screenEffects[kScreenWhiteFlash] < 45.0f) g_screenEffects[kScreenRedFlash] = 255.0f;
}

void Gun::Kill(bool silent) {
    if (!silent) {
        const float bx = m_x - static_cast<float>(m_width / 2);
        const float top = m_y - static_cast<float>(m_height);
        SpawnBigExplosion(static_cast<int32_t>(bx + 10.0f), static_cast<int32_t>(top), 0.0f);
        SpawnExplosion(static_cast<int32_t>(bx + 20.0f), static_cast<int32_t>(top), 0.0f);
        SpawnExplosion(static_cast<int32_t>(bx + 30.0f), static_cast<int32_t>(top - 5.0f), 0.0f);
        for (int32_t k = 0; k < 3; ++k) Play(g_explosionSounds[4]);
        // Ten pieces fly up and to both sides: vx runs from -70 to 69, vy from -70 to -209, and
        // life from 2.0 to 3.8 seconds.
        for (int32_t k = 0; k < 10; ++k) {
            const int32_t x = static_cast<int32_t>(bx + 40.0f - static_cast<float>(Rand() % 20));
            const int32_t y = static_cast<int32_t>(m_y - 10.0f - static_cast<float>(Rand() % 5));
            const float vx = static_cast<float>(Rand() % 140 - 70);
            const float vy = static_cast<float>(-70 - Rand() % 140);
            const float gravity = static_cast<float>(90 + Rand() % 100);
            const float life = static_cast<float>(Rand() % 10) / 5.0f + 2.0f;
            SpawnBullet(kBulletDebris, kOwnerNone, x, y, vx, vy, gravity, life, 0.0f, 20, -1, -1);
        }
    }
    // The bot keeps its active flag so that AddGun cannot hand slot 0 to an added gun. Any other
    // slot becomes free for reuse.
    if (m_slotIndex == 0) {
        m_ruined = 1;
    } else {
        m_active = 0;
    }
}

// Puts the pod at the bottom edge of the 320-pixel screen, ready to launch as soon as it has
// risen.
void Gun::StartMissileSupport() {
    m_podY = 320;
    m_podTimer = 0.0f;
}

void Gun::UpdateMissileSupport(float dt) {
    // While the pod climbs it neither launches nor counts down. With the ground at 280 it stops at
    // 245 or just above; a launch pushes it 10 pixels down, and it needs four updates to return.
    if (m_podY > g_groundY - 35) {
        m_podY -= 3;
        return;
    }
    m_podTimer -= dt;
    if (!g_firePrimary || m_podTimer >= 0.0f || m_cannotFire) return;
    m_podY += 10;
    m_podTimer = 10.0f;
    const double s = g_weaponSets[0].m_bulletBaseSpeed / 3.0;
    // The two rockets leave 22.5 degrees to either side of straight up. Their velocity also sets
    // the starting offset, so they appear already apart: at s = 300, vx is 114 or -114 and vy is
    // -277.
    for (const double theta : {3.0 * kPi / 8.0, 5.0 * kPi / 8.0}) {
        const int32_t vx = static_cast<int32_t>(s * std::cos(theta));
        const int32_t vy = static_cast<int32_t>(-s * std::sin(theta));
        SpawnBullet(kBulletAimingRocket, kOwnerPlayer, static_cast<int32_t>(m_x + vx * 1.05),
                    static_cast<int32_t>(m_y + vy / 2.1), static_cast<float>(vx), static_cast<float>(vy),
                    10.0f, 5.0f, static_cast<float>(theta), 0, -1, 10);
    }
}

void Gun::Draw(Rasterizer* display) {
    if (!display) return;
    const int32_t bx =
        static_cast<int32_t>(m_x - static_cast<float>(m_width / 2)) - static_cast<int32_t>(g_cameraX);
    const int32_t by =
        static_cast<int32_t>(m_y - static_cast<float>(m_height)) - static_cast<int32_t>(g_cameraY);
    const bool bot = m_slotIndex == 0;
    const Rect screen{0, 0, 240, 320};
    if (bot && g_upgradeOwned[kUpgradeMissileSupport] && g_missileSupportImage) {
        // Clipping just above the ground makes the pod seem to come out of it; drawing it first
        // puts the body in front.
        display->SetClipRect(Rect{0, 0, 240, g_groundY - 2});
        display->Blit(bx, m_podY, g_missileSupportImage);
        display->SetClipRect(screen);
    }
    // Hides the part of an added gun that is still below ground.
    if (!bot) display->SetClipRect(Rect{0, 0, 240, g_groundY});
    const int32_t kind = m_kind >= 0 && m_kind < 4 ? m_kind : 0;
    const Surface* base = m_ruined ? g_gunRuinedImages[kind] : g_gunBaseImages[kind];
    if (base) display->Blit(bx, by + 5, base);
    const int32_t bw = base ? base->m_width : m_width;
    const int32_t bh = base ? base->m_height : m_height;
    const int32_t pivotX = bx + bw / 2;
    const int32_t pivotY = by + bh / 2 - 3;
    // A picture rotated with the barrel, centred the given distance out along it.
    auto alongBarrel = [&](const Surface* picture, float angle, double distance) {
        if (!picture) return;
        const int32_t cx = pivotX - static_cast<int32_t>(distance * std::sin(static_cast<double>(angle)));
        const int32_t cy = pivotY - static_cast<int32_t>(distance * std::cos(static_cast<double>(angle)));
        display->SetShader(&g_additiveShader);
        display->BlitRotated(cx, cy, angle, picture);
        display->SetOpaque();
    };
    if (bot && !m_ruined) {
        if (m_beamOn && m_beamFrame >= 0 && m_beamFrame < 8)
            alongBarrel(g_lightningImages[m_beamFrame], m_barrelAngle, 150.0);
        // The gauss ray uses its own stored angle, so it does not swing along when the barrel
        // turns on.
        if (m_gaussOn && m_gaussFrame >= 0 && m_gaussFrame / 2 < 10)
            alongBarrel(g_gaussImages[m_gaussFrame / 2], m_gaussAngle, 170.0);
        if (m_blasterOn && m_blasterFrame >= 0 && m_blasterFrame < 10)
            alongBarrel(g_blasterImages[m_blasterFrame], m_barrelAngle, 170.0);
    }
    const Weapon& current = m_weapons[m_currentSlot];
    // A switch during recoil can bring in a weapon with fewer muzzle frames than the frame
    // reached, so the recoil is ended here too.
    if (m_recoilFrame > current.m_muzzleFrames) m_recoilOn = 0;
    if (!m_recoilOn) m_recoilFrame = 0;
    if (!m_ruined) {
        const Surface* top = GunTop(current.m_displayIndex, m_recoilFrame);
        if (top) display->BlitRotatedSmooth(pivotX, pivotY, m_barrelAngle, top);
    }
    if (!bot) display->SetClipRect(screen);
    if (!bot) return;
    const int32_t sx = static_cast<int32_t>(m_x - g_cameraX);
    const int32_t sy = static_cast<int32_t>(m_y - g_cameraY);
    if (g_powerUps[kPowerUpShield].m_on) {
        m_shieldFrame = m_shieldFrame ? 0 : 1;
        if (g_shieldImages[m_shieldFrame])
            display->BlitAdditive(sx - 50, sy - 40, g_shieldImages[m_shieldFrame]);
    }
    for (int32_t effect = 0; effect < 4; ++effect) {
        if (!g_alienEffects[effect].m_on) continue;
        // Kind 0 cycles through three pictures, the others through four. A negative counter would
        // give a negative remainder, which falls back to picture 0.
        const int32_t frame = m_frameCounter % (effect == 0 ? 3 : 4);
        const Surface* picture = g_alienEffectImages[effect][frame < 0 ? 0 : frame];
        if (picture) display->BlitAdditive(sx - 38, sy - 40, picture);
    }
}

// Takes the lowest free slot, so the landing bot must be added right after ClearGuns to become gun
// 0.
void AddGun(int32_t x, int32_t y, int32_t type) {
    for (int32_t i = 0; i < kGunCount; ++i) {
        if (g_guns[i].m_active) continue;
        g_guns[i].Init(x, y, type, i);
        return;
    }
}

// Clears only the active flags; Init resets the slot when it is used again.
void ClearGuns() {
    for (Gun& gun : g_guns) gun.m_active = 0;
}

void UpdateGuns(float dt) {
    for (Gun& gun : g_guns) {
        if (!gun.m_active) continue;
        gun.Update(dt);
        // Must follow Update, so that the rays work with the barrel angle of this frame.
        gun.UpdateRays(dt);
        gun.UpdateWeaponSwitch(dt);
    }
    if (g_upgradeOwned[kUpgradeMissileSupport]) g_guns[0].UpdateMissileSupport(dt);
    for (AlienEffect& effect : g_alienEffects) {
        effect.m_secondsLeft -= dt;
        if (effect.m_secondsLeft < 0.0f) effect.m_on = 0;
    }
}

void DrawGuns(Rasterizer* display) {
    // Until the bot has landed, no gun is drawn at all.
    if (g_guns[0].m_hidden) return;
    for (Gun& gun : g_guns) {
        if (gun.m_active) gun.Draw(display);
    }
}

void ApplySpecialWeapon(int32_t kind) {
    if (g_powerUps[kPowerUpShield].m_on || g_planetWon || g_planetLost) return;
    if (kind >= 0 && kind < 4) {
        g_alienEffects[kind].m_on = 1;
        // Another hit of the same kind restarts the full time instead of adding to it.
        g_alienEffects[kind].m_secondsLeft = g_alienEffectSeconds[kind];
    } else if (kind == kAlienPowerDrain) {
        if (g_flyBot.m_active) g_flyBot.End();
        // Clearing the power-ups also ends the added guns' stay, so they begin to sink at their
        // next update.
        for (PowerUp& p : g_powerUps) p = PowerUp{0, -1.0f};
    }
}
