// How a gun turns its current weapon into shots, and the damage of its rays.
#include <cmath>

#include "battle/battle_state.h"
#include "battle/choppers.h"
#include "battle/ground_units.h"
#include "battle/guns.h"
#include "battle/upgrades.h"
#include "combat/bonuses.h"
#include "combat/bullets.h"
#include "combat/effects.h"
#include "frontend/settings.h"
#include "shell/geometry.h"
#include "shell/random.h"
#include "shell/sounds.h"

// UpdateRays multiplies this by dt and drops the fraction before any bonus: a frame of 0.05 s
// costs a target 15 health, one of 0.016 s costs 4, not 4.8.
int32_t g_beamDamagePerSecond = 300;

namespace {

// These five values share m_shotType with the kBullet kinds and one switch in Fire, so they must
// stay distinct from the kinds handled there. None is passed to SpawnBullet from its own case: the
// fan, spray and shotgun launch other kinds, the beam and gauss only switch a ray on.
constexpr int32_t kShotBeam = 211;
constexpr int32_t kShotGauss = 110;
constexpr int32_t kShotShotgun = 111;
constexpr int32_t kShotRocketFan = 14;
constexpr int32_t kShotRocketSpray = 15;
// Taken off whole at each UpdateRays call that finds a target in the ray, with neither dt nor
// RayDamage applied.
constexpr int32_t kGaussDamage = 10000;
// The glow of a gathering charge.
constexpr int32_t kChargeGlowSet = 13;

void Play(const hssSound* sound) {
    if (sound) g_speaker.playSound(*sound, hssSpeaker::kUnityGain);
}

// The upgrade result is cut to a whole number before quad damage multiplies it, so the order
// matters: 5 with an upgrade factor of 1.5 gives 7, then 28 rather than 30.
int32_t RayDamage(int32_t damage) {
    if (g_upgradeOwned[kUpgradeDamage]) damage = static_cast<int32_t>(damage * g_damageUpgradeFactor);
    if (g_powerUps[kPowerUpQuadDamage].m_on) damage *= 4;
    return damage;
}

}  // namespace

// Puts the point at fraction t of the segment into the circle's equation, giving a*t*t + b*t + k,
// which is negative inside the circle. Only the lowest value for t from 0 to 1 is tested. A
// touching line misses, and a zero-length segment becomes a point test. From (0,0) to (10,0) with
// a circle at (5,3) of radius 4: a = 100, b = -100, k = 18, and 7200 - 10000 is negative, a hit.
bool SegmentHitsCircle(int32_t cx, int32_t cy, float r, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const float ex = static_cast<float>(x2 - x1);
    const float ey = static_cast<float>(y2 - y1);
    const float qx = static_cast<float>(x1 - cx);
    const float qy = static_cast<float>(y1 - cy);
    const float a = ex * ex + ey * ey;
    const float b = 2.0f * (qx * ex + qy * ey);
    const float k = qx * qx + qy * qy - r * r;
    // The lowest point lies before the start, so the start itself decides.
    if (-b < 0.0f) return k < 0.0f;
    // The lowest point is within the segment. Its value k - b*b/(4a) is multiplied by 4a, which is
    // positive here, so no division is needed.
    if (-b < 2.0f * a) return 4.0f * a * k - b * b < 0.0f;
    return a + b + k < 0.0f;
}

// Early returns leave ammo and reload untouched. Past them the round, reload, sound, recoil and
// flash are spent whatever the shot type, and then one of three ways is taken: launcher, charging,
// or the switch by shot type. dt only feeds the charge.
void Gun::Fire(int32_t x, int32_t y, int32_t targetX, int32_t targetY, float dt) {
    Weapon& w = m_weapons[m_currentSlot];
    // A charge that has begun to gather stands still while the blaster ray burns.
    if (w.m_charge > 0.0f && m_blasterOn) return;
    if (w.m_reloadTimer > 0.0f) return;

    if (w.m_ammo <= 0.0f) {
        // The search runs downwards and stops at the first slot with ammo. With auto switch it
        // starts at 7, so it can also pick a slot above the current one. Slot 0 is accepted even
        // when empty, which ends the loop. No shot leaves in this call.
        int32_t slot = g_weaponAutoSwitch ? 7 : m_currentSlot;
        while (slot > 0 && m_weapons[slot].m_ammo <= 0.0f) slot -= 1;
        SelectWeapon(slot);
        return;
    }

    w.m_ammo -= 1.0f;
    // The reductions go into a local copy, so the weapon's own time survives when a power-up ends.
    // They multiply: 1 s with an upgrade factor of 0.8 and the power-up gives 0.56 s.
    float reload = w.m_reloadTime;
    if (g_upgradeOwned[kUpgradeReloadTime]) reload *= g_reloadUpgradeFactor;
    if (g_powerUps[kPowerUpFastReload].m_on) reload *= 0.7f;
    w.m_reloadTimer = reload;
    Play(WeaponSound(w.m_soundIndex));
    // The first shot swaps the music; the flag keeps later shots from restarting it.
    if (!g_battleMusicStarted) {
        g_battleMusicStarted = 1;
        g_speaker.stopMusics();
        g_speaker.playMusic(g_landingMusic, hssSpeaker::kUnityGain);
    }
    m_recoilOn = 1;
    m_recoilTimer = m_recoilPeriod;

    // Direction with spread; the muzzle flash alternates by the same rules.
    const double a = AngleBetween(x, y, targetX, targetY);
    // One counter serves all the gun's weapons, so changing weapon continues the alternation
    // instead of restarting it.
    m_shotCounter += 1;
    const int32_t n = m_shotCounter;
    // A weapon without alternation shoots straight, yet its flash keeps the fixed offset angle.
    double s = w.m_alternatePair ? w.m_spread : 0.0;
    double f = w.m_flashSpread;
    if (w.m_alternatePair && n % 2 == 0) {
        s = -w.m_spread;
        f = -w.m_flashSpread;
    }
    // Tested last, so it overrides the pair rule when both are set. Shots 1, 2 and 3 go to minus
    // the spread, straight and plus the spread.
    if (w.m_alternateTriple) {
        const int32_t phase = n % 3;
        s = phase == 0 ? w.m_spread : phase == 1 ? -w.m_spread : 0.0;
        f = phase == 0 ? w.m_flashSpread : phase == 1 ? -w.m_flashSpread : 0.0;
    }

    const double speed = g_weaponSets[0].m_bulletBaseSpeed;
    // Screen y grows downwards, hence the minus before the sine.
    float vx = static_cast<float>(speed * std::cos(a + s));
    float vy = static_cast<float>(-speed * std::sin(a + s));
    if (g_upgradeOwned[kUpgradeBulletSpeed]) {
        vx *= g_bulletSpeedUpgradeFactor;
        vy *= g_bulletSpeedUpgradeFactor;
    }
    const float fx = static_cast<float>(speed * std::cos(a + f));
    const float fy = static_cast<float>(-speed * std::sin(a + f));

    // A saved catalogue may hold any divisor; the muzzle sits on the gun then.
    const float d = w.m_muzzleDivisor > 0 ? static_cast<float>(w.m_muzzleDivisor) : 1.0f;
    // The muzzle offset is the velocity divided by d: a speed of 300 with divisor 10 puts the
    // flash 30 pixels from the gun.
    const float flashX = static_cast<float>(x) + fx / d;
    const float flashY = static_cast<float>(y) + fy / d;
    const int32_t Fx = static_cast<int32_t>(flashX);
    const int32_t Fy = static_cast<int32_t>(flashY);
    // Must be worked out before the slowdowns below, or slow rockets would start nearer the gun.
    // Only launchers use this point; it includes the shot's spread and speed upgrade, which the
    // flash point leaves out.
    const int32_t Mx = static_cast<int32_t>(static_cast<float>(x) + vx / d);
    const int32_t My = static_cast<int32_t>(static_cast<float>(y) + vy / d);
    SpawnFlash(Fx, Fy, w.m_flashKind);

    // These slowdowns add to later ones: a launcher's grenade at 300 drops to 200 here and to 100
    // when spawned.
    if (w.m_shotType == kBulletMiniRocketSimple) {
        vx /= 2.5f;
        vy /= 2.5f;
    } else if (w.m_shotType == kBulletGrenade || w.m_shotType == kBulletMirvRocket) {
        vx /= 1.5f;
        vy /= 1.5f;
    }

    const float gravity = w.m_bulletGravity;
    const float life = w.m_bulletLife;
    const float angle = static_cast<float>(a);
    if (w.m_launcher) {
        // Written to the weapon itself, so the change outlasts this shot.
        if (w.m_bulletSprite == 0) w.m_bulletSprite = -1;
        SpawnBullet(w.m_shotType, m_bulletOwner, Mx, My, vx / 2.0f, vy / 2.0f, gravity, life, angle, 0,
                    w.m_steered ? kTargetAimPoint : kTargetNone, w.m_bulletSprite);
        return;
    }

    if (w.m_chargeTime != 0.0f) {
        w.m_charge += dt;
        // A full charge releases itself without waiting for the trigger.
        if (w.m_charge >= w.m_chargeTime) {
            Play(&g_envSounds[4]);
            const int32_t frames[3] = {0, 0, -1};
            SpawnEffect(Fx, Fy, 0.0f, 0.0f, kChargeGlowSet, 0.0f, frames, 0.1f, kEffectDrawAdditive);
            ReleaseTrigger();
        } else {
            // The charge is below full here, so k runs from 0 to 3 and the glow frame from 4 down
            // to 1; frame 0 belongs to the full charge. Half charged gives k = 2, frame 2 and
            // sound 1.
            const int32_t k = static_cast<int32_t>(w.m_charge / w.m_chargeTime * 4.0f);
            const int32_t frames[3] = {4 - k, 4 - k, -1};
            SpawnEffect(Fx, Fy, 0.0f, 0.0f, kChargeGlowSet, 0.0f, frames, 0.1f, kEffectDrawAdditive);
            Play(&g_envSounds[k / 2 < 0 ? 0 : k / 2 > 4 ? 4 : k / 2]);
        }
        return;
    }

    switch (w.m_shotType) {
        case kShotRocketFan: {
            vx /= 2.0f;
            vy /= 2.0f;
            for (const float dx : {-100.0f, 0.0f, 100.0f}) {
                // The difference of two draws lies between -19 and 19 and favours small values.
                // Separate statements fix the order of the draws, which one expression would not.
                const int32_t up = Rand() % 20;
                const int32_t down = Rand() % 20;
                SpawnBullet(kBulletMiniRocketAiming, m_bulletOwner, Fx, Fy, vx + dx,
                            vy + static_cast<float>(up - down), gravity, life, angle, 0, -1, -1);
            }
            break;
        }
        case kShotRocketSpray: {
            vx /= 2.0f;
            vy /= 2.0f;
            // The rockets climb at 80 or faster even when the aim is level or downwards: a vy of
            // -50 becomes -80, while -200 stays.
            const float climb = vy < -80.0f ? vy : -80.0f;
            for (const float dx : {-105.0f, -35.0f, 35.0f, 105.0f})
                SpawnBullet(kBulletMiniRocketSimple, m_bulletOwner, Fx, Fy, vx + dx, climb, gravity, life,
                            angle, 0, 0, 3);
            break;
        }
        case kShotShotgun: {
            // The scatter follows the screen axes, up to 129 sideways but 19 vertically, so a shot
            // straight up fans wide while a level one mostly varies in speed.
            for (int32_t k = 0; k < 10; ++k) {
                const int32_t a1 = Rand() % 130;
                const int32_t a2 = Rand() % 130;
                const int32_t b1 = Rand() % 20;
                const int32_t b2 = Rand() % 20;
                SpawnBullet(kBulletStandard, m_bulletOwner, Fx, Fy, vx + static_cast<float>(a1 - a2),
                            vy + static_cast<float>(b1 - b2), gravity, life, angle, 0, -1, -1);
            }
            SpawnFlash(static_cast<int32_t>(flashX + 4.0f), static_cast<int32_t>(flashY + 3.0f),
                       w.m_flashKind);
            SpawnFlash(static_cast<int32_t>(flashX - 4.0f), static_cast<int32_t>(flashY - 3.0f),
                       w.m_flashKind);
            break;
        }
        case kBulletIonSphere:
        case kBulletSinusSphere:
            SpawnBullet(w.m_shotType, m_bulletOwner, Fx, Fy, vx / 2.0f, vy / 2.0f, gravity, life, angle, 0,
                        -1, -1);
            break;
        case kBulletSplitPlasma: {
            // A random 100 to 199 replaces the weapon's own gravity.
            const float fall = static_cast<float>(100 + Rand() % 100);
            SpawnBullet(w.m_shotType, m_bulletOwner, Fx, Fy, 0.8f * vx, 0.8f * vy, fall, life, angle, 0, -1,
                        -1);
            break;
        }
        case kShotBeam:
            // UpdateRays does the damage; the ray stays on after this call, and ReleaseTrigger
            // turns it off.
            m_beamOn = 1;
            break;
        case kShotGauss:
            m_gaussOn = 1;
            // The base reload time, without the upgrade or power-up reductions. The angle is
            // copied so the ray keeps its direction while the barrel turns on.
            m_gaussTimer = w.m_reloadTime;
            m_gaussAngle = m_barrelAngle;
            m_gaussFrame = 0;
            break;
        default:
            SpawnBullet(w.m_shotType, m_bulletOwner, Fx, Fy, vx, vy, gravity, life, angle, 0,
                        w.m_shotType == kBulletStandard ? w.m_bulletSprite : -1, -1);
            break;
    }
}

void Gun::ReleaseTrigger() {
    Weapon& w = m_weapons[m_currentSlot];
    // Has to precede the charge test, which returns at once for a weapon that does not charge.
    if (w.m_shotType == kShotBeam) m_beamOn = 0;
    if (w.m_chargeTime == 0.0f) return;
    // Nothing gathered, or no round left to spend: the release shows and costs nothing.
    if (w.m_charge <= 0.0f || w.m_ammo <= 0.0f) return;
    // Counts eighths of a full charge. Half gives 4, so frame 5 and power 1320; exactly full gives
    // 8, and only an overshoot of an eighth reaches 9. Below one eighth the power is 0, though the
    // round is still spent.
    int32_t n = static_cast<int32_t>(w.m_charge / w.m_chargeTime * 8.0f);
    if (n > 9) n = 9;
    if (n < 0) n = 0;
    Play(WeaponSound(0));
    w.m_charge = 0.0f;
    w.m_ammo -= 1.0f;
    if (w.m_ammo < 0.0f) w.m_ammo = 0.0f;
    w.m_reloadTimer = w.m_reloadTime;
    m_blasterOn = 1;
    m_blasterFrame = 9 - n;
    m_blasterTimer = m_blasterPeriod;
    m_blasterPower = 330 * n;
}

// Each ray runs 350 pixels from a point 8 above the gun's position and goes through everything, so
// all targets along it are hit in the same call. Angle 0 points straight up and positive angles
// lean left.
void Gun::UpdateRays(float dt) {
    if (!m_beamOn && !m_gaussOn && !m_blasterOn) return;
    const int32_t x0 = static_cast<int32_t>(m_x);
    const int32_t y0 = static_cast<int32_t>(m_y - 8.0f);
    struct Ray {
        bool on;
        double angle;
        float unitRadius;
        int32_t damage;
        bool unitFlash;
        bool chopperFlash;
        float chopperRadius;  // 0: the chopper's own hit radius
    };
    // Beam and blaster follow the barrel and scale with dt, so their damage per second hardly
    // depends on the frame rate; a blaster power of 2640 over 0.05 s takes 132.
    const Ray rays[3] = {
        {m_beamOn != 0, m_barrelAngle, 14.0f, RayDamage(static_cast<int32_t>(g_beamDamagePerSecond * dt)),
         true, true, 0.0f},
        {m_gaussOn != 0, m_gaussAngle, 9.0f, kGaussDamage, false, false, 15.0f},
        {m_blasterOn != 0, m_barrelAngle, 9.0f, RayDamage(static_cast<int32_t>(m_blasterPower * dt)), true,
         false, 0.0f},
    };
    for (const Ray& ray : rays) {
        if (!ray.on) continue;
        const double sinA = std::sin(ray.angle);
        const double cosA = std::cos(ray.angle);
        const int32_t x1 = x0 - static_cast<int32_t>(350.0 * sinA);
        const int32_t y1 = y0 - static_cast<int32_t>(350.0 * cosA);
        const int32_t units =
            g_activeObjectCount < kActiveObjectCount ? g_activeObjectCount : kActiveObjectCount;
        for (int32_t k = 0; k < units; ++k) {
            ActiveObject& u = g_activeObjects[k];
            // m_immune is not looked at: it stops bullets, not rays.
            if (!u.m_active || !u.m_hittable) continue;
            const int32_t px = static_cast<int32_t>(u.m_x + static_cast<float>(u.m_aimOffsetX));
            const int32_t py = static_cast<int32_t>(u.m_y - static_cast<float>(u.m_height / 2) +
                                                    static_cast<float>(u.m_aimOffsetY));
            if (!SegmentHitsCircle(px, py, ray.unitRadius, x0, y0, x1, y1)) continue;
            // Only health changes here; the unit dies in its own update, so a second ray can still
            // hit it in this pass.
            u.m_health -= ray.damage;
            if (!ray.unitFlash) continue;
            const int32_t dx = static_cast<int32_t>(m_x - u.m_x - static_cast<float>(u.m_aimOffsetX));
            const int32_t dy = static_cast<int32_t>(m_y - 8.0f - u.m_y - static_cast<float>(u.m_aimOffsetY));
            // Places the flash on the ray's line at the target's distance plus half its height:
            // 200 away and 30 tall gives 215.
            const int32_t r = static_cast<int32_t>(
                std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy) + u.m_height / 2);
            SpawnFlash(static_cast<int32_t>(m_x - r * sinA), static_cast<int32_t>(m_y - 8.0f - r * cosA), 0);
        }
        for (Chopper& c : g_choppers) {
            if (!c.m_active || c.m_state == kChopperDying) continue;
            const int32_t cx = static_cast<int32_t>(c.m_x);
            const int32_t cy = static_cast<int32_t>(c.m_y - static_cast<float>(c.m_height / 2));
            // The gauss ray uses its fixed 15 for every chopper; the others use the chopper's own
            // radius.
            const float radius =
                ray.chopperRadius > 0.0f ? ray.chopperRadius : static_cast<float>(c.m_hitRadius);
            if (c.m_shielded || !SegmentHitsCircle(cx, cy, radius, x0, y0, x1, y1)) continue;
            c.m_health -= static_cast<float>(ray.damage);
            if (!ray.chopperFlash) continue;
            const int32_t dx = static_cast<int32_t>(m_x - c.m_x);
            const int32_t dy = static_cast<int32_t>(m_y - c.m_y);
            const int32_t r = static_cast<int32_t>(
                std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy) + c.m_height / 2);
            SpawnFlash(static_cast<int32_t>(m_x - r * sinA), static_cast<int32_t>(m_y - r * cosA), 0);
        }
        for (Bonus& bonus : g_bonuses) {
            // A bonus appearing inside a burning ray survives until its age reaches 0.9; after
            // that one touch of any ray ends it, whatever the damage.
            if (!bonus.m_active || bonus.m_age < 0.9f) continue;
            if (SegmentHitsCircle(static_cast<int32_t>(bonus.m_x), static_cast<int32_t>(bonus.m_y), 10.0f, x0,
                                  y0, x1, y1))
                KillBonus(bonus, true);
        }
    }
}
