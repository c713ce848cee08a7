/*
 * Advances every live shot by one time step. UpdateBullets applies gravity and velocity, runs the
 * timers and the animation, ends shots that are spent or have reached the ground, and then lets
 * FlyTypeStep add what is special to the type; homing shots are steered there by FlyHoming. Shots
 * end through EndShot, because KillBullet can leave another live shot in the same slot, and a
 * caller must not go on with that one. Target ids are read according to g_mode: the same number
 * can mean a chopper in battle and an object in space.
 */
#include "combat/bullet_flight.h"

#include <cmath>
#include <cstdlib>

#include "battle/battle_state.h"
#include "battle/choppers.h"
#include "combat/bullets.h"
#include "combat/detonation.h"
#include "combat/effects.h"
#include "combat/saturating.h"
#include "shell/geometry.h"
#include "shell/input.h"
#include "shell/mode_machine.h"
#include "shell/random.h"
#include "shell/shaders.h"
#include "shell/shared_images.h"
#include "space/alien_bases.h"
#include "space/player_ship.h"
#include "space/space_objects.h"

namespace {

constexpr double kTwoPi = 6.283185307;
constexpr double kPi = 3.1415926535;

// Gives 0 to n - 1 for a non-negative Rand(). n must not be 0, since the remainder would then be
// undefined.
int32_t R(int32_t n) {
    return Rand() % n;
}

// A plain cast of a value outside the int32_t range is undefined, so positions are converted
// through the saturating version.
int32_t Trunc(double v) {
    return SaturatingTrunc(v);
}

// Ends the shot and tells whether it flies on: an ion sphere that hit something or the ground
// comes back live in its own slot. Any other slot content afterwards is a new shot (a burst of
// sub-munitions may have taken the slot) that this pass leaves alone.
bool EndShot(int32_t i, bool quiet) {
    // Read before KillBullet, which may refill the slot; afterwards the old type could not be
    // told.
    const int32_t type = g_bullets[i].m_type;
    KillBullet(i, quiet);
    return g_bullets[i].m_active && g_bullets[i].m_type == type;
}

// Drops the fractions before squaring, so (3.9, 4.2) gives 9 + 16 = 25. The 64-bit products matter
// because an int32_t square overflows beyond 46340.
int64_t SquaredDistance(float dx, float dy) {
    const int64_t ix = static_cast<int64_t>(dx);
    const int64_t iy = static_cast<int64_t>(dy);
    return ix * ix + iy * iy;
}

// Puff of a homing shot at d px behind it (its smoke, or the sparks of a guided plasma).
void HomingPuff(const Bullet& b, double behind) {
    if (b.m_type == kBulletGuidedPlasma) {
        // Each random number goes into its own local because the language leaves the order of
        // evaluating arguments open; this way x always takes the first number and y the second.
        const int32_t vx = R(150) - 75;
        const int32_t vy = R(150) - 75;
        SpawnFireSpark(Trunc(b.m_x), Trunc(b.m_y), static_cast<float>(vx), static_cast<float>(vy));
        return;
    }
    const double a = b.m_angle;
    const int32_t ox = R(3);
    const int32_t oy = R(3);
    // R(3) less 1.5 moves the puff by -1.5, -0.5 or 0.5 px on each axis.
    SpawnRocketSmoke(b.m_type, Trunc(b.m_x - behind * std::cos(a) + ox - 1.5),
                     Trunc(b.m_y + behind * std::sin(a) + oy - 1.5));
}

// Turn rate in radians per second and the speed caps in px/s, one for each axis.
struct Steering {
    float m_turnRate;
    float m_capX;
    float m_capY;
};

// Modes other than space use the battle figures. The default serves the guided plasma, which flies
// alike in every mode.
Steering SteeringOf(int32_t type) {
    const bool space = g_mode == kModeSpace;
    switch (type) {
        case kBulletAimingRocket:
            return space ? Steering{3.0f, 80.0f, 80.0f} : Steering{5.0f, 60.0f, 30.0f};
        case kBulletMiniRocketAiming:
            return space ? Steering{5.0f, 45.0f, 45.0f} : Steering{6.0f, 60.0f, 30.0f};
        default:
            return Steering{4.0f, 35.0f, 35.0f};
    }
}

// The point a homing shot steers to. A target that is gone (or names no record) burns the
// shot out on the next frame.
void TargetPoint(Bullet& b, int32_t* tx, int32_t* ty) {
    // The point set next, far above the world's origin, remains for an id that names nothing, so a
    // shot without a target climbs away.
    const int32_t id = b.m_target;
    *tx = 120;
    *ty = -1000;
    // The stylus is in screen coordinates; adding the camera turns it into a world position.
    if (id == kTargetAimPoint) {
        *tx = Trunc(g_stylusX + g_cameraX);
        *ty = Trunc(g_stylusY + g_cameraY);
        return;
    }
    if (id == kTargetPlayerShip) {
        *tx = Trunc(g_playerShip.m_x);
        *ty = Trunc(g_playerShip.m_y);
        return;
    }
    if (id < kTargetObject) return;
    if (g_mode == kModeSpace) {
        // In space, ids from kTargetAlienBase up are bases and those from kTargetObject to just
        // below it are objects. In battle the ids from kTargetObject up are choppers.
        if (id < kTargetAlienBase) {
            const int32_t index = id - kTargetObject;
            if (index >= kSpaceObjectCount) {
                // The negative life takes effect at the next update: FlyHoming burns a rocket out,
                // while UpdateBullets ends a guided plasma.
                b.m_life = -1.0f;
                return;
            }
            const SpaceObject& o = g_spaceObjects[index];
            // The position of a vanished object still serves as the target for the rest of this
            // step.
            if (!o.m_active) b.m_life = -1.0f;
            *tx = Trunc(o.m_x);
            *ty = Trunc(o.m_y);
        } else {
            const int32_t index = id - kTargetAlienBase;
            if (index >= kAlienBaseCount) {
                b.m_life = -1.0f;
                return;
            }
            const AlienBase& base = g_alienBases[index];
            if (!base.m_active) b.m_life = -1.0f;
            *tx = Trunc(base.m_x);
            *ty = Trunc(base.m_y);
        }
    } else if (g_mode == kModePlanetBattle) {
        const int32_t index = id - kTargetObject;
        if (index >= kChopperCount) {
            b.m_life = -1.0f;
            return;
        }
        // The shot aims half the chopper's height above m_y, rounded down: a height of 31 raises
        // the point by 15 px.
        const Chopper& c = g_choppers[index];
        if (c.m_state == kChopperDying) b.m_life = -1.0f;
        *tx = Trunc(c.m_x);
        *ty = Trunc(c.m_y - static_cast<float>(c.m_height / 2));
    }
}

// Returns false when the shot ended.
bool FlyHoming(int32_t i, float dt) {
    Bullet& b = g_bullets[i];
    const int32_t type = b.m_type;
    if (b.m_life < 0.0f) {
        // Spent but still flying: from now on it hits bases, choppers and ground units.
        b.m_burntOut = 1;
        b.m_owner = kOwnerNone;
    }
    // During the straight phase there is no steering, thrust or cap; the shot keeps the velocity
    // UpdateBullets has already moved it by. This comes before the burnt-out test, so falling also
    // waits for the phase to end.
    if (b.m_straightTime > 0.0f) {
        if (b.m_trailTimer < 0.0f) {
            b.m_trailTimer = b.m_trailPeriod;
            HomingPuff(b, type == kBulletAimingRocket ? 15.0 : 5.0);
        }
        return true;
    }
    if (b.m_burntOut) {
        // Gravity set here is first applied by UpdateBullets on the next frame. Meanwhile the
        // angle shrinks towards 0 by 2 percent a call.
        b.m_gravity = kBurntOutGravity;
        b.m_angle *= 0.98f;
        if (b.m_y >= static_cast<float>(g_groundY - 3)) return EndShot(i, false);
        return true;
    }

    // A negative id asks for a target. The id found is stored, so a shot with a valid target keeps
    // to it instead of changing to whichever is nearest each frame.
    if (b.m_target < 0) b.m_target = FindNearestTarget(Trunc(b.m_x), Trunc(b.m_y));
    int32_t tx = 0;
    int32_t ty = 0;
    TargetPoint(b, &tx, &ty);

    // The marker is drawn from within the update, so a call with dt 0, which returns earlier,
    // draws none.
    if (g_mode == kModePlanetBattle) {
        const Surface* marker = g_targeterImages[b.m_target == kTargetAimPoint ? 1 : 0];
        DrawCentered(tx - Trunc(g_cameraX), ty - Trunc(g_cameraY), g_display, marker);
    }

    const Steering s = SteeringOf(type);
    double d = AngleBetween(Trunc(b.m_x), Trunc(b.m_y), tx, ty);
    // Both angles are brought between minus a full turn and 0 so that they can be compared; 1.0
    // becomes about -5.28.
    if (d > 0) d -= kTwoPi;
    double a = b.m_angle;
    if (a > 0) a -= kTwoPi;
    if (a < -kTwoPi) a += kTwoPi;
    b.m_angle = static_cast<float>(a);
    // Turn the short way round, and not at all inside the dead zone.
    const double dir = std::fabs(a - d) > kPi ? -1.0 : 1.0;
    // With a = -0.2 and d = -6.0 the gap is 5.8, more than half a turn, so dir is -1 and the angle
    // rises through 0, a way of only about 0.48. Without the dead zone the shot would swing to and
    // fro around its heading.
    if (std::fabs(a - d) > 0.1) {
        if (a < d)
            b.m_angle = static_cast<float>(b.m_angle + dir * s.m_turnRate * dt);
        else
            b.m_angle = static_cast<float>(b.m_angle - dir * s.m_turnRate * dt);
    }

    if (b.m_trailTimer < 0.0f) {
        b.m_trailTimer = b.m_trailPeriod;
        HomingPuff(b, type == kBulletAimingRocket ? 10.0 : 5.0);
    }

    // An acceleration in px/s^2 times dt. It acts along the angle just turned, so the flight path
    // follows the nose with a lag.
    double thrust = 0.0;
    if (type == kBulletGuidedPlasma)
        thrust = 700.0 * dt;
    else if (g_mode == kModePlanetBattle)
        thrust = 500.0 * dt;
    else if (g_mode == kModeSpace)
        thrust = 700.0 * dt;
    b.m_vx = static_cast<float>(b.m_vx + std::cos(static_cast<double>(b.m_angle)) * thrust);
    b.m_vy = static_cast<float>(b.m_vy - std::sin(static_cast<double>(b.m_angle)) * thrust);

    // Each axis is capped by itself, so a diagonal can be faster than either cap. As the shot
    // moves twice per update, a cap of 60 allows about 120 px/s along that axis.
    if (b.m_vx > s.m_capX) b.m_vx = s.m_capX;
    if (b.m_vx < -s.m_capX) b.m_vx = -s.m_capX;
    if (b.m_vy > s.m_capY) b.m_vy = s.m_capY;
    if (b.m_vy < -s.m_capY) b.m_vy = -s.m_capY;

    // Homing shots move a second time by their capped speed.
    b.m_x += b.m_vx * dt;
    b.m_y += b.m_vy * dt;
    return true;
}

// Runs after the common move, so positions are already those of this frame. The results of EndShot
// can be ignored because UpdateBullets does nothing more with the slot in this pass.
void FlyTypeStep(int32_t i, float dt) {
    Bullet& b = g_bullets[i];
    switch (b.m_type) {
        case kBulletNuke:
        case kBulletHeavyNuke:
        case kBulletPulson:
            // They detonate on their first update, one step from where they were started.
            EndShot(i, false);
            break;
        case kBulletGrenade: {
            b.m_angle += 20.0f * dt;
            if (b.m_y >= static_cast<float>(g_groundY)) {
                EndShot(i, false);
                break;
            }
            // The argument is at least 1 for any positive dt. Below 0.1 s it is exactly 1 and a
            // spark comes every frame; at 0.25 s it is 3, so about one frame in three.
            if (R(Trunc(dt * 10 + 1)) == 0) {
                const double spin = b.m_angle;
                // The difference of two draws gives -1, 0 or 1, with 0 the likeliest.
                const int32_t x1 = R(2);
                const int32_t x2 = R(2);
                const int32_t y1 = R(2);
                const int32_t y2 = R(2);
                SpawnFireSpark(Trunc(b.m_x - 5 * std::cos(spin) + x1 - x2),
                               Trunc(b.m_y + 5 * std::sin(spin) + y1 - y2), 0.0f, 0.0f);
            }
            break;
        }
        case kBulletDebris:
            if (R(Trunc(dt * 10 + 1)) == 0) {
                const int32_t x1 = R(2);
                const int32_t x2 = R(2);
                const int32_t y1 = R(2);
                const int32_t y2 = R(2);
                SpawnFireSpark(Trunc(b.m_x + x1 - x2), Trunc(b.m_y + y1 - y2), 0.0f, 0.0f);
            }
            break;
        case kBulletSimpleRocket:
        case kBulletMirvRocket:
        case kBulletGroundShell:
        case kBulletMiniRocketSimple: {
            const bool big = b.m_type != kBulletMiniRocketSimple;
            if (big && b.m_y >= static_cast<float>(g_groundY)) {
                EndShot(i, false);
                break;
            }
            // These rockets are not steered; the picture simply follows the velocity, so it tips
            // over as gravity bends the path.
            b.m_angle =
                AngleBetween(Trunc(b.m_x), Trunc(b.m_y), Trunc(b.m_x + b.m_vx), Trunc(b.m_y + b.m_vy));
            // The trail timer is not wound up again: once run down it puffs every frame.
            if (b.m_trailTimer < 0.0f) {
                const double heading = b.m_angle;
                const double behind = big ? 6.0 : 5.0;
                // A spread of 3 scatters the smoke by up to 2 px each way, a spread of 2 by 1 px.
                const int32_t spread = big ? 3 : 2;
                const int32_t x1 = R(spread);
                const int32_t x2 = R(spread);
                const int32_t y1 = R(spread);
                const int32_t y2 = R(spread);
                SpawnRocketSmoke(b.m_type, Trunc(b.m_x - behind * std::cos(heading) + x1 - x2),
                                 Trunc(b.m_y + behind * std::sin(heading) + y1 - y2));
            }
            break;
        }
        case kBulletAimingRocket:
        case kBulletMiniRocketAiming:
        case kBulletGuidedPlasma:
            FlyHoming(i, dt);
            break;
        case kBulletIonSphere:
            // Turns back above y 20 and beyond x -20 or 260. There is no lower bounce here, since
            // the ground is handled through EndShot.
            if (b.m_y < 20.0f) b.m_vy = -b.m_vy;
            if (b.m_x < -20.0f || b.m_x > 260.0f) b.m_vx = -b.m_vx;
            break;
        case kBulletSinusSphere:
            // A sway added to the shot's own velocity: 160 px/s at 20 radians per second swings
            // 160 / 20 = 8 px to either side, about three times a second.
            b.m_x = static_cast<float>(b.m_x + std::cos(static_cast<double>(b.m_age) * 20.0) * dt * 160.0);
            break;
        case kBulletAlienBlood:
            SpawnBloodDrop(1, Trunc(b.m_x), Trunc(b.m_y));
            // A second drop halfway back to the previous position closes the gap a fast shot would
            // leave. The previous position may only be updated after this.
            SpawnBloodDrop(1, Trunc((b.m_x + b.m_prevX) / 2), Trunc((b.m_y + b.m_prevY) / 2));
            b.m_prevX = b.m_x;
            b.m_prevY = b.m_y;
            break;
        default:
            break;
    }
}

}  // namespace

int32_t FindNearestTarget(int32_t x, int32_t y) {
    // This is also the search range: the square root is about 3162 px, and anything farther is not
    // found. The comparison is strict, so of two equally near targets the first one tested wins.
    int64_t best = 10000000;
    int32_t found = kTargetNotFound;
    auto consider = [&](float tx, float ty, int32_t id) {
        const int64_t d = SquaredDistance(tx - static_cast<float>(x), ty - static_cast<float>(y));
        if (d < best) {
            best = d;
            found = id;
        }
    };
    if (g_mode == kModePlanetBattle) {
        for (int32_t i = 0; i < kChopperCount; ++i)
            if (g_choppers[i].m_active) consider(g_choppers[i].m_x, g_choppers[i].m_y, kTargetObject + i);
        return found;
    }
    if (g_mode == kModeSpace) {
        // The mark is an inclusive index and can reach the pool size, so it is limited to the last
        // record.
        const int32_t last =
            g_spaceObjectHighMark < kSpaceObjectCount ? g_spaceObjectHighMark : kSpaceObjectCount - 1;
        for (int32_t i = 0; i <= last; ++i) {
            const SpaceObject& o = g_spaceObjects[i];
            if (o.m_active && !o.m_far) consider(o.m_x, o.m_y, kTargetObject + i);
        }
        // Bases compete against the best object found so far, so one id comes out of both pools.
        for (int32_t i = 0; i < kAlienBaseCount; ++i) {
            const AlienBase& base = g_alienBases[i];
            if (base.m_active && !base.m_far) consider(base.m_x, base.m_y, kTargetAlienBase + i);
        }
        return found;
    }
    return kTargetNone;
}

void UpdateBullets(float dt) {
    if (dt == 0.0f) return;
    // The mark is read again on every step: shots started during the pass are flown too.
    for (int32_t i = 0; i <= BulletPassEnd(); ++i) {
        Bullet& b = g_bullets[i];
        if (!b.m_active) continue;
        // Gravity changes the velocity before the move: with a pull of 130 and dt 0.1, a shot at
        // rest gains 13 px/s and already falls 1.3 px in this step.
        if (b.m_gravity != 0.0f) b.m_vy += b.m_gravity * dt;
        b.m_x += b.m_vx * dt;
        b.m_y += b.m_vy * dt;
        b.m_life -= dt;
        b.m_age += dt;
        // These two timers run on below 0 for every type; the flight steps only test their sign.
        b.m_straightTime -= dt;
        b.m_trailTimer -= dt;

        if (b.m_animated) {
            b.m_frameTimer -= dt;
            if (b.m_frameTimer < 0.0f) {
                b.m_frameTimer = b.m_frameTime;
                b.m_frameIndex += 1;
                // The -1 or the end of the array wraps to the start: a list 4, 5, 6, -1 runs
                // through indexes 0, 1, 2, 0. At most one step is taken per update, however long
                // dt is.
                if (b.m_frameIndex >= kBulletFrameCount || b.m_frames[b.m_frameIndex] < 0) b.m_frameIndex = 0;
            }
        }

        // Homing rockets outlive their fuel: they burn out and fall instead.
        if (b.m_type != kBulletAimingRocket && b.m_type != kBulletMiniRocketAiming && b.m_life < 0.0f) {
            // When the shot has ended, the slot may hold a new one that must not take the rest of
            // this step, hence the continue. Only an ion sphere is ended quietly here.
            if (!EndShot(i, b.m_type == kBulletIonSphere)) continue;
        }
        if (g_mode == kModePlanetBattle && b.m_y >= static_cast<float>(g_groundY)) {
            if (!EndShot(i, false)) continue;
        }
        FlyTypeStep(i, dt);
    }

    // The mark comes down one step a frame once the top slots are free; the slot at the mark
    // itself lies past the pool when every slot was taken.
    if (g_bulletHighWater > 0) {
        // The pool size is tested first, because a mark that high has no record to read.
        const bool atMarkFree = g_bulletHighWater >= kBulletCount || !g_bullets[g_bulletHighWater].m_active;
        const int32_t below = (g_bulletHighWater > kBulletCount ? kBulletCount : g_bulletHighWater) - 1;
        // Both the slot at the mark and the one below must be free: with mark 5 and slots 4 and 5
        // empty it drops to 4, but a live slot 4 holds it at 5.
        if (atMarkFree && !g_bullets[below].m_active) g_bulletHighWater -= 1;
    }
}
