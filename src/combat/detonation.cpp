#include "combat/detonation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "battle/choppers.h"
#include "battle/ground_units.h"
#include "battle/screen_effects.h"
#include "combat/bullet_hits.h"
#include "combat/bullets.h"
#include "combat/effects.h"
#include "combat/parameters.h"
#include "combat/saturating.h"
#include "shell/mode_machine.h"
#include "space/space_objects.h"

namespace {

constexpr double kPi = 3.1415926535;

// The splash share at (dx, dy) from the centre, or nothing outside the square of the radius.
float SplashAt(int64_t radius, int32_t damage, float dxf, float dyf) {
    const int64_t dx = std::llabs(static_cast<int64_t>(dxf));
    const int64_t dy = std::llabs(static_cast<int64_t>(dyf));
    if (dx > radius || dy > radius) return 0.0f;
    const int64_t r2 = radius * radius;
    return static_cast<float>(r2 - dy * dy - dx * dx) / static_cast<float>(r2) * static_cast<float>(damage);
}

// A splash of a parameter file's extreme damage holds the health at the end of the int range.
int32_t LowerHealth(int32_t health, float f) {
    return SaturatingTrunc(static_cast<float>(health) - f);
}

}  // namespace

void SplashDamageGround(int32_t radius, int32_t damage, int32_t x, int32_t y) {
    // A splash of no radius reaches nothing.
    if (radius <= 0) return;
    const float px = static_cast<float>(x);
    const float py = static_cast<float>(y);
    if (const GroundUnitSpots* inPass = GroundUnitsOfThePass()) {
        // A shot's splash within the collision pass: the units where they stand, then the full
        // record of those the splash reaches (each at most once, so the order does not matter),
        // looking only at the cells of the square it reaches.
        const std::vector<GroundUnitSpot>& spots = inPass->spots;
        auto reach = [&](size_t first, size_t last) {
            for (size_t n = first; n < last; ++n) {
                const GroundUnitSpot& spot = spots[n];
                const float f = SplashAt(radius, damage, spot.x - px, spot.y - py);
                if (f <= 0.0f) continue;
                ActiveObject& u = g_activeObjects[spot.slot];
                if (u.m_active && u.m_hittable) u.m_health = LowerHealth(u.m_health, f);
            }
        };
        if (inPass->columns > 0 && radius < (1 << 22)) {
            // The grid's units lie within 2^20 of the origin, so one the splash reaches is within
            // 2^23 of it, where the centre and the margin are exact floats and the differences the
            // splash takes are exact to well within the pixel of margin.
            const float margin = static_cast<float>(radius + 2);
            const int32_t c0 = inPass->Column(px - margin), c1 = inPass->Column(px + margin);
            for (int32_t r = inPass->Row(py - margin), r1 = inPass->Row(py + margin); r <= r1; ++r) {
                const size_t row = static_cast<size_t>(r) * static_cast<size_t>(inPass->columns);
                reach(inPass->cellFirst[row + c0], inPass->cellFirst[row + c1 + 1]);
            }
        } else {
            reach(0, spots.size());
        }
    } else {
        const int32_t units =
            g_activeObjectCount < kActiveObjectCount ? g_activeObjectCount : kActiveObjectCount;
        for (int32_t i = 0; i < units; ++i) {
            ActiveObject& u = g_activeObjects[i];
            if (!u.m_active || !u.m_hittable) continue;
            const float f = SplashAt(radius, damage, u.m_x - px, u.m_y - py);
            if (f > 0.0f) u.m_health = LowerHealth(u.m_health, f);
        }
    }
    // The shield does not keep the splash off a chopper.
    for (Chopper& c : g_choppers) {
        if (!c.m_active) continue;
        const float f = SplashAt(radius, damage, c.m_x - px, c.m_y - py);
        if (f > 0.0f) c.m_health -= f;
    }
}

void SplashDamageSpace(int32_t radius, int32_t damage, int32_t x, int32_t y) {
    if (radius <= 0) return;
    const float px = static_cast<float>(x);
    const float py = static_cast<float>(y);
    if (const SpaceObjectSpots* inPass = SpaceObjectsOfThePass()) {
        // Within the collision pass: the objects where they stand, then the full record of those
        // the splash reaches. A difference of radius + 1 or more truncates past the radius; in
        // order of x only those within it on x are looked at (as on the ground).
        const double reach = static_cast<double>(radius) + 1.0;
        const SpaceObjectSpot* first = inPass->spots;
        const SpaceObjectSpot* last = inPass->spots + inPass->count;
        if (inPass->sortedByX && radius < (1 << 22)) {
            const float along = static_cast<float>(radius + 1);
            first = std::partition_point(first, last,
                                         [&](const SpaceObjectSpot& o) { return o.x - px <= -along; });
            last =
                std::partition_point(first, last, [&](const SpaceObjectSpot& o) { return o.x - px < along; });
        }
        for (const SpaceObjectSpot* spot = first; spot != last; ++spot) {
            const float dx = spot->x - px, dy = spot->y - py;
            if (std::fabs(static_cast<double>(dx)) >= reach || std::fabs(static_cast<double>(dy)) >= reach)
                continue;
            const float f = SplashAt(radius, damage, dx, dy);
            if (f <= 0.0f) continue;
            SpaceObject& o = g_spaceObjects[spot->slot];
            o.m_health = LowerHealth(o.m_health, f);
        }
        return;
    }
    for (SpaceObject& o : g_spaceObjects) {
        if (!o.m_active) continue;
        const float f = SplashAt(radius, damage, o.m_x - px, o.m_y - py);
        if (f > 0.0f) o.m_health = LowerHealth(o.m_health, f);
    }
}

void ApplyBulletSplash(int32_t index) {
    const Bullet& b = g_bullets[index];
    const int32_t x = static_cast<int32_t>(b.m_x);
    const int32_t y = static_cast<int32_t>(b.m_y);
    if (g_mode == kModePlanetBattle)
        SplashDamageGround(b.m_splashRange, b.m_splashDamage, x, y);
    else if (g_mode == kModeSpace)
        SplashDamageSpace(b.m_splashRange, b.m_splashDamage, x, y);
}

void KillBullet(int32_t index, bool quiet) {
    if (index < 0 || index >= kBulletCount) return;
    Bullet& b = g_bullets[index];
    b.m_active = 0;
    if (!quiet) ApplyBulletSplash(index);

    // Read everything first: the sub-munitions below may take this very slot.
    const int32_t x = static_cast<int32_t>(b.m_x);
    const int32_t y = static_cast<int32_t>(b.m_y);
    const float vx = b.m_vx;
    const float vy = b.m_vy;
    const float life = b.m_life;
    const double angle = b.m_angle;

    switch (b.m_type) {
        case kBulletBomb:
        case 1:
        case kBulletDebris:
        case kBulletAlienBlood:
            break;
        case kBulletNuke:
            if (!quiet) {
                g_screenEffects[kScreenShake] = 5.0f;
                g_screenEffects[kScreenWhiteFlash] = 175.0f;
            }
            break;
        case kBulletHeavyNuke:
            g_screenEffects[kScreenShake] = 10.0f;
            g_screenEffects[kScreenWhiteFlash] = 175.0f;
            break;
        case kBulletAimingRocket:
            SpawnRocketExplosion(x, y);
            break;
        case kBulletMirvRocket:
            SpawnRocketExplosion(x, y);
            // Only a rocket that ran its course releases its three mini rockets.
            if (life < 0.0f) {
                for (double offset = -kPi / 3; offset < kPi / 3; offset += kPi / 4) {
                    const double a = angle + offset - kPi / 2;
                    SpawnBullet(kBulletMiniRocketSimple, kOwnerPlayer, x, y,
                                static_cast<float>(static_cast<int32_t>(std::sin(a) * 200)),
                                static_cast<float>(static_cast<int32_t>(std::cos(a) * 200)), 0.0f, 3.0f, 0.0f,
                                0, 0, 5);
                }
            }
            break;
        case kBulletStandard:
        case kBulletSpaceStandard:
            if (!quiet) SpawnFlash(x, y, 1);
            break;
        case kBulletFireShower:
        case kBulletFireStream:
            SpawnFlash(x, y, 1);
            break;
        case kBulletPlasma:
            // A plasma shot always bursts into a ring of small ones.
            for (int32_t k = 0; k < 8; ++k) {
                const double a = k * kPi / 4;
                SpawnBullet(kBulletPlasmaMini, kOwnerPlayer, x, y,
                            static_cast<float>(static_cast<int32_t>(std::sin(a) * 140)),
                            static_cast<float>(static_cast<int32_t>(std::cos(a) * 140)), 0.0f, 3.0f, 0.0f, 0,
                            kTargetNone, -1);
            }
            break;
        case kBulletPlasmaMini:
        case kBulletSplitHalf:
        case kBulletPulsonShard:
        case kBulletShipPlasma:
        case kBulletPlasmaStorm:
            SpawnFlash(x, y, 3);
            break;
        case kBulletIonSphere:
            if (quiet) {
                const int32_t frames[] = {2, 3, 4, -1};
                SpawnEffect(x, y, 0.0f, 0.0f, 8, 0.0f, frames, 0.15f, 1000);
            } else {
                // It bounces off what it struck at a right angle and flies on.
                b.m_active = 1;
                b.m_vx = -vy;
                b.m_vy = static_cast<float>(static_cast<int32_t>(vx));
            }
            break;
        case kBulletSplitPlasma:
            SpawnFlash(x, y, 3);
            if (life < 0.0f) {
                SpawnBullet(kBulletSplitHalf, kOwnerPlayer, x, y, 80.0f, 0.0f, 20.0f, 3.0f, 0.0f, 0,
                            kTargetNone, -1);
                SpawnBullet(kBulletSplitHalf, kOwnerPlayer, x, y, -80.0f, 0.0f, 20.0f, 3.0f, 0.0f, 0,
                            kTargetNone, -1);
            }
            break;
        case kBulletPulson:
            if (!quiet) SpawnPulsonExplosion(x, y);
            break;
        default:
            if (!quiet) SpawnImpactExplosion(x, y, vx);
            break;
    }
}
