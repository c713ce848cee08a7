/*
 * Turns one trigger pull in space into bullets, muzzle flashes and a sound. The three public
 * functions share a path: stop while the reload timer runs, restart it, play the sound, fill a
 * Volley with fire point, aim angle and speed, set its velocity and muzzle, then choose the shots
 * by the weapon's shot type. Enemies and bases go through one shared pattern switch, while the
 * player ship has its own. Patterns only read the Volley, so its velocity and muzzle must be set
 * before a pattern runs.
 */
#include "combat/fire_patterns.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "combat/bullets.h"
#include "combat/effects.h"
#include "combat/saturating.h"
#include "combat/weapons.h"
#include "shell/geometry.h"
#include "shell/mode_machine.h"
#include "shell/random.h"
#include "shell/sounds.h"
#include "space/alien_bases.h"
#include "space/player_ship.h"
#include "space/space_objects.h"

namespace {

constexpr double kPi = 3.1415926535;
constexpr uint32_t kUnityGain = 0x10000000;

struct Vec {
    double x;
    double y;
};

Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y};
}
Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}
Vec operator-(Vec a) {
    return {-a.x, -a.y};
}
Vec operator*(double k, Vec a) {
    return {k * a.x, k * a.y};
}

// The screen direction of an angle: y grows down the screen.
Vec D(double t) {
    return {std::cos(t), -std::sin(t)};
}

int32_t Trunc(double v) {
    return SaturatingTrunc(v);
}

// Everything a pattern builds its shots from.
struct Volley {
    int32_t m_owner;
    float m_life;
    int32_t m_x, m_y;  // fire point
    double m_a;        // angle to the target
    double m_s;        // shot speed
    Vec m_v;           // base velocity, as stored (single precision)
    Vec m_m;           // muzzle point
    int32_t m_sprite;  // rocket picture of the aimed-rocket patterns

    // Cuts the start point to whole pixels and the velocity to single precision. The bullet's
    // angle is the aim m_a even when v points elsewhere, as it does for the rear and side
    // patterns.
    void Shot(int32_t type, Vec at, Vec v, int32_t target, int32_t sprite = -1) const {
        SpawnBullet(type, m_owner, Trunc(at.x), Trunc(at.y), static_cast<float>(v.x), static_cast<float>(v.y),
                    0.0f, m_life, static_cast<float>(m_a), 0, target, sprite);
    }
    // Adds a fifth of the shot speed at w radians from the aim. With m_v along the aim and a speed
    // of 100, w = 0.9 gives about 112 forward and 16 sideways, some 8 degrees off. w = 1.9 points
    // partly backwards and gives about 94 forward and 19 sideways, some 11 degrees off.
    Vec Side(double w) const { return m_v + (m_s / 5) * D(m_a + w); }
    // A start point beside the muzzle, 5 px out at a speed of 270. Callers take w and -w and give
    // both shots the same velocity, so the pair flies parallel.
    Vec TwinPoint(double w) const { return m_m + (m_s / 54) * D(m_a + w); }
    void Flash(Vec at, int32_t kind) const { SpawnFlash(Trunc(at.x), Trunc(at.y), kind); }
    void FlashPair(double w, int32_t kind) const {
        Flash(m_m + (m_s / 125) * D(m_a + w), kind);
        Flash(m_m + (m_s / 125) * D(m_a - w), kind);
    }
};

// The round trip through float is deliberate state: patterns scale and add to the rounded values,
// so keeping full doubles here would shift the results slightly. The minus on the sine makes a
// positive angle point up the screen.
Vec StoredVelocity(double speed, double angle) {
    return {static_cast<float>(speed * std::cos(angle)), static_cast<float>(-speed * std::sin(angle))};
}

// One 101 with a random spread of up to a quarter radian either side of the aim.
void ScatterShot(const Volley& v, double speed, int32_t target) {
    // r runs from 0 to 99, so the offset from the aim runs from -0.25 to 0.245 radians.
    const int32_t r = Rand() % 100;
    v.Shot(kBulletStandard, v.m_m, speed * D(v.m_a + r / 200.0 - 0.25), target);
}

// Five mini rockets thrown back from behind the fire point.
void RearRockets(const Volley& v) {
    // Backwards means against the base velocity, at 0.7 of it, while the side parts below are
    // measured from the aim. For an enemy ship the two directions can differ, as its base velocity
    // follows its heading.
    const Vec w = -0.7 * v.m_v;
    // The start point lies 0.07 seconds of flight behind the fire point, cut to whole pixels: a
    // base velocity of 300 to the right puts it 21 px to the left.
    const Vec r{static_cast<double>(Trunc(v.m_x - 0.7 * v.m_v.x / 10)),
                static_cast<double>(Trunc(v.m_y - 0.7 * v.m_v.y / 10))};
    const double a = v.m_a;
    const double s = v.m_s;
    // An offset of 1.9 radians is more than a right angle, so these side parts also push
    // backwards. The fifth-speed pair makes the outer rockets, the tenth-speed pair the inner
    // ones, round the plain one in the middle.
    v.Shot(kBulletMiniRocketSimple, r, w + (s / 5) * D(a + 1.9), kTargetNone);
    v.Shot(kBulletMiniRocketSimple, r, w, kTargetNone);
    v.Shot(kBulletMiniRocketSimple, r, w + (s / 5) * D(a - 1.9), kTargetNone);
    v.Shot(kBulletMiniRocketSimple, r, w + (s / 10) * D(a - 1.9), kTargetNone);
    v.Shot(kBulletMiniRocketSimple, r, w + (s / 10) * D(a + 1.9), kTargetNone);
    v.Flash(r + (s / 125) * D(a + 1.9), 2);
    v.Flash(r + (s / 125) * D(a - 1.9), 2);
}

// Four plasma shots leaving to both sides of the fire point.
void SidePlasma(const Volley& v, int32_t type, int32_t target) {
    // u is square to the aim and f is a weak push along it, turned by 0.2 radians. At a speed of
    // 100 they measure 70 and 20, and the two start points lie 7 px either side of the fire point.
    // The base velocity plays no part here.
    const Vec u = (0.7 * v.m_s) * D(v.m_a + kPi / 2);
    const Vec f = (v.m_s / 5) * D(v.m_a - 0.2);
    const Vec l{static_cast<double>(Trunc(v.m_x - u.x / 10)), static_cast<double>(Trunc(v.m_y - u.y / 10))};
    const Vec r{static_cast<double>(Trunc(v.m_x + u.x / 10)), static_cast<double>(Trunc(v.m_y + u.y / 10))};
    // Each side sends one shot leaning forwards (plus f) and one leaning backwards (minus f).
    v.Shot(type, l, f - u, target);
    v.Shot(type, l, -u - f, target);
    v.Shot(type, r, f + u, target);
    v.Shot(type, r, u - f, target);
    v.Flash(l + (1.0 / 25) * f, 2);
    v.Flash(r + (1.0 / 25) * f, 2);
}

// Six plasma shots fanned out round the heading; the enemy keeps its angle in single precision,
// the base in double.
template <typename Angle>
void Fan(const Volley& v, double heading) {
    // The angles here count from straight down the screen, a quarter turn ahead of those D takes,
    // so h + pi/2 is the heading itself. The fan starts 30 degrees to one side of it and steps by
    // 11.25 degrees. The span of 60 degrees holds 5.33 steps, which gives six shots, the last
    // 26.25 degrees to the other side.
    const Angle h = static_cast<Angle>(heading);
    const Angle step = static_cast<Angle>(kPi / 16);
    const Angle stop = static_cast<Angle>(h + 2 * kPi / 3);
    for (Angle a = static_cast<Angle>(h + kPi / 3); a < stop; a += step) {
        // The speed is a fixed 350 px/s, not the volley's own. Dividing by 25 below starts each
        // shot up to 14 px out from the fire point, in whole pixels.
        const int32_t vx = Trunc(350 * std::sin(static_cast<double>(a)));
        const int32_t vy = Trunc(350 * std::cos(static_cast<double>(a)));
        SpawnBullet(kBulletPlasmaMini, v.m_owner, v.m_x + vx / 25, v.m_y + vy / 25, static_cast<float>(vx),
                    static_cast<float>(vy), 0.0f, v.m_life, 0.0f, 0, 1, -1);
    }
    SpawnRocketExplosion(v.m_x, v.m_y);
}

// The pattern switch shared by the enemy ships, worms and base turrets. Where the two differ the
// base takes its own bullet types and target arguments.
void SpacePattern(const Weapon& w, const Volley& v, bool base, bool worm, double heading) {
    const Vec m = v.m_m;
    const Vec V = v.m_v;
    switch (w.m_shotType) {
        case kBulletPlasmaMini:
            v.Shot(kBulletPlasmaMini, m, V, w.m_target);
            break;
        case 310:
            v.Shot(kBulletStandard, m, V, base ? 2 : 4);
            break;
        case 311:
            v.Shot(kBulletStandard, m, V, base ? 3 : 6);
            break;
        case 312:
            v.Shot(kBulletMiniRocketSimple, m, V, kTargetNone);
            break;
        case 313:
        case 314:
        case 319: {
            const int32_t target = w.m_shotType == 313 ? 7 : w.m_shotType == 314 ? 0 : 4;
            const Vec qPlus = v.TwinPoint(0.9);
            const Vec qMinus = v.TwinPoint(-0.9);
            v.Shot(kBulletStandard, qPlus, V, target);
            v.Shot(kBulletStandard, qMinus, V, target);
            // 319 is the twin pattern with a third shot from the muzzle itself between the two.
            if (w.m_shotType == 319) v.Shot(kBulletStandard, m, V, 1);
            v.Flash(qPlus, 1);
            v.Flash(qMinus, 1);
            break;
        }
        case 315:
            v.Shot(kBulletShipPlasma, m, V, base ? 9 : 20);
            break;
        case 316:
            if (base)
                v.Shot(kBulletPlasmaMini, m, V, 2);
            else
                v.Shot(kBulletShipPlasma, m, V, 21);
            break;
        case 317:
            if (base)
                v.Shot(kBulletPlasmaMini, m, V, 4);
            else
                v.Shot(kBulletPlasmaStorm, m, V, 24);
            break;
        case 318:
            ScatterShot(v, v.m_s, base ? 0 : 3);
            break;
        case 320:
        case 321: {
            const int32_t target = w.m_shotType == 320 ? 2 : 7;
            v.Shot(kBulletStandard, m, v.Side(0.9), target);
            v.Shot(kBulletStandard, m, V, target);
            v.Shot(kBulletStandard, m, v.Side(-0.9), target);
            v.FlashPair(0.9, 1);
            break;
        }
        case 322:
            // The two rocket cases trade roles: an enemy's 322 is the rocket aimed at the player
            // ship at three quarters speed, while for a base that is kBulletAimingRocket, and 322
            // goes out unaimed under its own type.
            if (base)
                v.Shot(322, m, V, kTargetNone);
            else
                v.Shot(kBulletAimingRocket, m, 0.75 * V, kTargetPlayerShip, w.m_patternSprite);
            break;
        case kBulletAimingRocket:
            if (base) {
                // Calls SpawnBullet directly because the life is a fixed 6 seconds here, where
                // Shot would pass the weapon's bullet life.
                SpawnBullet(kBulletAimingRocket, v.m_owner, Trunc(m.x), Trunc(m.y),
                            static_cast<float>(0.75 * V.x), static_cast<float>(0.75 * V.y), 0.0f, 6.0f,
                            static_cast<float>(v.m_a), 0, kTargetPlayerShip, w.m_patternSprite);
            } else {
                v.Shot(kBulletAimingRocket, m, V, kTargetNone);
            }
            break;
        case 323:
        case 324: {
            const int32_t target = w.m_shotType == 323 ? 1 : 2;
            const Vec qPlus = v.TwinPoint(0.9);
            const Vec qMinus = v.TwinPoint(-0.9);
            v.Shot(kBulletPlasmaMini, qPlus, V, target);
            v.Shot(kBulletPlasmaMini, qMinus, V, target);
            v.Flash(qPlus, 1);
            v.Flash(qMinus, 1);
            break;
        }
        case 325:
            v.Shot(kBulletFireShower, m, V, kTargetNone);
            break;
        case 326: {
            const Vec half = 0.5 * V;
            const double s = v.m_s;
            // Half the base velocity plus a fifth of the speed towards three corners round the
            // aim; the third is the exact opposite of the first. The player ship's version adds
            // the fourth corner.
            v.Shot(kBulletMiniRocketAiming, m, half + (s / 5) * D(v.m_a + 0.9), kTargetPlayerShip);
            v.Shot(kBulletMiniRocketAiming, m, half + (s / 5) * D(v.m_a - 0.9), kTargetPlayerShip);
            v.Shot(kBulletMiniRocketAiming, m, half - (s / 5) * D(v.m_a + 0.9), kTargetPlayerShip);
            break;
        }
        case 327:
            // A base sends three shots, an enemy only the two outer ones.
            if (base) {
                v.Shot(kBulletPlasmaMini, m, v.Side(1.9), 4);
                v.Shot(kBulletPlasmaMini, m, v.Side(-1.9), 4);
                v.Shot(kBulletPlasmaMini, m, V, 4);
            } else {
                v.Shot(kBulletShipPlasma, m, v.Side(1.9), 22);
                v.Shot(kBulletShipPlasma, m, v.Side(-1.9), 22);
            }
            v.FlashPair(1.9, 2);
            break;
        case 328:
        case 329: {
            const int32_t type = base ? kBulletPlasmaMini : kBulletShipPlasma;
            // For a base both numbers stay 0 in either case. Only an enemy's 329 tells the outer
            // shots from the middle one, and only there does a worm differ from a ship.
            int32_t sideTarget = 0;
            int32_t middleTarget = 0;
            if (!base && w.m_shotType == 328) sideTarget = middleTarget = 23;
            if (!base && w.m_shotType == 329) {
                sideTarget = worm ? 9 : 15;
                middleTarget = 13;
            }
            v.Shot(type, m, v.Side(1.9), sideTarget);
            v.Shot(type, m, v.Side(-1.9), sideTarget);
            v.Shot(type, m, V, middleTarget);
            v.FlashPair(1.9, 2);
            break;
        }
        case 304:
            ScatterShot(v, v.m_s, 4);
            break;
        case 305:
            RearRockets(v);
            break;
        case 306:
            SidePlasma(v, kBulletPlasmaMini, 0);
            break;
        // The fan opens round the heading, not the aim, even for a base, whose other patterns
        // follow the aim.
        case 330:
            if (base)
                Fan<double>(v, heading);
            else
                Fan<float>(v, heading);
            break;
        default:
            // A shot type with no pattern of its own is taken as the bullet type and leaves as one
            // untargeted shot.
            v.Shot(w.m_shotType, m, V, kTargetNone);
            break;
    }
}

// A space volley from (x, y) aimed at (tx, ty) at the base shot speed; the caller sets its
// velocity and muzzle.
Volley SpaceVolley(int32_t owner, const Weapon& w, int32_t x, int32_t y, int32_t tx, int32_t ty) {
    // The velocity and muzzle start as zero, so a caller that skipped them would fire motionless
    // shots from the world origin. The speed comes from weapon set 0 for every shooter, whichever
    // weapon is fired.
    Volley v{};
    v.m_owner = owner;
    v.m_life = w.m_bulletLife;
    v.m_x = x;
    v.m_y = y;
    v.m_a = AngleBetween(x, y, tx, ty);
    v.m_s = g_weaponSets[0].m_bulletBaseSpeed;
    return v;
}

void PlayFireSound(int32_t soundIndex) {
    // Without a sound for the index nothing is played, and the shot goes on.
    if (hssSound* sound = WeaponSound(soundIndex)) g_speaker.playSound(*sound, kUnityGain);
}

}  // namespace

bool FireEnemyWeapon(SpaceObject& object, int32_t x, int32_t y, int32_t tx, int32_t ty) {
    Weapon& w = object.m_weapon;
    // A refusal changes nothing, so the caller may try again each frame.
    if (object.m_passive || w.m_reloadTimer > 0.0f) return false;
    w.m_reloadTimer = w.m_reloadTime;

    // Only ships near the view are heard, and at half loudness.
    if (std::abs(Trunc(x - g_cameraX - 120)) < 240 && std::abs(Trunc(y - g_cameraY - 160)) < 320) {
        // An alternative index of 0 means there is none, and the ordinary sound is taken.
        const int32_t s = w.m_altSoundIndex != 0 ? w.m_altSoundIndex : w.m_soundIndex;
        if (hssSound* sound = WeaponSound(s)) {
            sound->volume(32);
            g_speaker.playSound(*sound, kUnityGain);
            // The volume belongs to the sound object, not to this one playing of it, so it is put
            // back to 64 for the next user.
            sound->volume(64);
        }
    }

    Volley v = SpaceVolley(object.m_bulletOwner, w, x, y, tx, ty);
    const double b = object.m_heading;
    // An enemy shoots where its nose points; the target only sets m_a, which turns the side shots,
    // twin points and scatter.
    v.m_v = StoredVelocity(v.m_s, b);
    const double d = object.m_muzzleDistance;
    v.m_m = {static_cast<double>(x + Trunc(d * std::cos(b))),
             static_cast<double>(y - Trunc(d * std::sin(b)))};
    SpawnFlash(Trunc(v.m_m.x), Trunc(v.m_m.y), w.m_flashKind);

    SpacePattern(w, v, false, object.m_kind == kSpaceObjectWorm, object.m_heading);
    return true;
}

void FireAlienBaseWeapon(AlienBase& base, int32_t x, int32_t y, int32_t tx, int32_t ty) {
    Weapon& w = base.m_weapon;
    if (base.m_passive || w.m_reloadTimer > 0.0f) return;
    w.m_reloadTimer = w.m_reloadTime;
    // A base is always heard.
    PlayFireSound(w.m_soundIndex);

    Volley v = SpaceVolley(base.m_bulletOwner, w, x, y, tx, ty);
    // A turret fires along its aim.
    v.m_v = StoredVelocity(v.m_s, v.m_a);
    const double d = base.m_muzzleDistance;
    v.m_m = {static_cast<double>(x + Trunc(d * std::cos(v.m_a))),
             static_cast<double>(y - Trunc(d * std::sin(v.m_a)))};
    SpawnFlash(Trunc(v.m_m.x), Trunc(v.m_m.y), w.m_flashKind);

    // The heading reaches only the fan pattern; velocity and muzzle above come from the aim.
    SpacePattern(w, v, true, false, base.m_heading);
}

void FireShipWeapon(PlayerShip& ship, int32_t x, int32_t y, int32_t tx, int32_t ty, float dt) {
    // Only slots 0 and 1 hold weapons that can fire; any other value leaves the ship silent, with
    // no timer touched.
    if (ship.m_activeSlot < 0 || ship.m_activeSlot > 1) return;
    Weapon& w = ship.m_weapons[ship.m_activeSlot];
    if (w.m_reloadTimer > 0.0f) return;
    w.m_reloadTimer = w.m_reloadTime;
    PlayFireSound(w.m_altSoundIndex != 0 ? w.m_altSoundIndex : w.m_soundIndex);

    Volley v = SpaceVolley(ship.m_bulletOwner, w, x, y, tx, ty);
    v.m_v = StoredVelocity(v.m_s, v.m_a);
    // The muzzle lies a twentieth of a second of flight ahead.
    v.m_m = {static_cast<double>(Trunc(x + v.m_v.x / 20)), static_cast<double>(Trunc(y + v.m_v.y / 20))};
    SpawnFlash(Trunc(v.m_m.x), Trunc(v.m_m.y), w.m_flashKind);

    const Vec m = v.m_m;
    const Vec V = v.m_v;
    const double s = v.m_s;
    const double a = v.m_a;

    // The launcher test comes first, so a launcher sends its single slower shot whatever its shot
    // type, and never reaches the charge or pattern code.
    if (w.m_launcher) {
        v.Shot(w.m_shotType, m, 0.75 * V, kTargetNone);
        return;
    }
    if (w.m_shotType == kBulletPlasmaMini) {
        v.Shot(kBulletShipPlasma, m, V, 18);
        return;
    }
    // A charge time of 0 marks an ordinary weapon and also keeps the division below from running.
    // The charge grows by dt only on calls that got past the reload timer.
    if (w.m_chargeTime != 0.0f) {
        // The glow grows while the charge gathers; no shot leaves here.
        w.m_charge += dt;
        // Held to the glow's five frames: a stored weapon may bring any charge and charge time.
        const int32_t step = std::clamp(Trunc(w.m_charge / w.m_chargeTime * 4.5), 0, 4);
        // The frames run backwards from 4 to 0. At half charge 0.5 * 4.5 = 2.25 gives step 2 and
        // frame 2; from about 0.89 of the charge time on it is frame 0, which also stays once the
        // charge is full.
        const int32_t frame = w.m_charge < w.m_chargeTime ? 4 - step : 0;
        const int32_t frames[] = {frame, -1};
        SpawnEffect(Trunc(m.x), Trunc(m.y), 0.0f, 0.0f, 8, 0.0f, frames, 0.1f, 1000);
        return;
    }

    switch (w.m_shotType) {
        case kBulletSpaceStandard: {
            const Vec qPlus = v.TwinPoint(0.9);
            const Vec qMinus = v.TwinPoint(-0.9);
            v.Shot(kBulletSpaceStandard, qPlus, V, 3);
            v.Shot(kBulletSpaceStandard, qMinus, V, 3);
            v.Flash(qPlus, 1);
            v.Flash(qMinus, 1);
            break;
        }
        case 301:
            v.Shot(kBulletStandard, m, v.Side(0.9), 5);
            v.Shot(kBulletStandard, m, V, 5);
            v.Shot(kBulletStandard, m, v.Side(-0.9), 5);
            v.FlashPair(0.9, 1);
            break;
        case 303:
            v.Shot(kBulletShipPlasma, m, v.Side(1.9), 19);
            v.Shot(kBulletShipPlasma, m, V, 19);
            v.Shot(kBulletShipPlasma, m, v.Side(-1.9), 19);
            v.FlashPair(1.9, 2);
            break;
        case kBulletMiniRocketAiming: {
            const Vec half = 0.5 * V;
            v.Shot(kBulletMiniRocketAiming, m, half + (s / 5) * D(a + 0.9), kTargetNone);
            v.Shot(kBulletMiniRocketAiming, m, half + (s / 5) * D(a - 0.9), kTargetNone);
            v.Shot(kBulletMiniRocketAiming, m, half - (s / 5) * D(a + 0.9), kTargetNone);
            v.Shot(kBulletMiniRocketAiming, m, half - (s / 5) * D(a - 0.9), kTargetNone);
            break;
        }
        case 302:
            // Ten pulson shards evenly round the ship, the first straight down the screen.
            for (float ring = 0.0f; ring < 6.2531853070f; ring += 0.6283185307f) {
                const int32_t vx = Trunc(350 * std::sin(static_cast<double>(ring)));
                const int32_t vy = Trunc(350 * std::cos(static_cast<double>(ring)));
                // The shards start round the ship's fire point, not the muzzle, and belong to
                // kOwnerPlayer rather than to the volley's owner.
                SpawnBullet(kBulletPulsonShard, kOwnerPlayer, x + vx / 25, y + vy / 25,
                            static_cast<float>(vx), static_cast<float>(vy), 0.0f, w.m_bulletLife, 0.0f, 0, 3,
                            -1);
            }
            SpawnRocketExplosion(x, y);
            break;
        case 304:
            // The player's scatter shot flies 1.7 times as fast as the enemy one.
            ScatterShot(v, 1.7 * s, 9);
            break;
        case 305:
            RearRockets(v);
            break;
        case 306:
            SidePlasma(v, kBulletShipPlasma, 16);
            break;
        default:
            v.Shot(w.m_shotType, m, V, kTargetNone);
            break;
    }
}
