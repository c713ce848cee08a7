// Steering, behaviours and the fire rhythm of enemy ships and worms.
#include <cmath>

#include "combat/effects.h"
#include "combat/fire_patterns.h"
#include "combat/parameters.h"
#include "shell/geometry.h"
#include "shell/mode_machine.h"
#include "shell/random.h"
#include "space/player_ship.h"
#include "space/space_objects.h"

namespace {

constexpr double kPi = 3.1415926535;
constexpr int32_t kWanderRange = 300;
constexpr int32_t kWanderArrival = 30;
constexpr int32_t kCloseInBox = 60;
constexpr int32_t kHitAndRunBox = 80;
constexpr float kFleeStep = 0.01f;
constexpr int32_t kDodgeDistance = 120;
constexpr double kKamikazeOvershoot = 100.0;

int32_t Trunc(double v) {
    return TruncateParameter(static_cast<float>(v));
}

// A square test on each axis, not a distance. The limits are exclusive: with a box of 60 an offset
// of 59 is inside and 60 is outside.
bool WithinBox(const SpaceObject& o, int32_t box) {
    const int32_t dx = Trunc(o.m_x) - o.m_targetX;
    const int32_t dy = Trunc(o.m_y) - o.m_targetY;
    return dx < box && dx > -box && dy < box && dy > -box;
}

// Picks a point up to 300 units away on each axis: the remainder by 601 gives 0 to 600, less 300.
// The x draw comes before the y draw, which fixes the order in which random numbers are used up.
void NewWanderTarget(SpaceObject& o) {
    const int32_t dx = Rand() % (2 * kWanderRange + 1) - kWanderRange;
    o.m_targetX = Trunc(o.m_x) + dx;
    const int32_t dy = Rand() % (2 * kWanderRange + 1) - kWanderRange;
    o.m_targetY = Trunc(o.m_y) + dy;
}

float ClampSpeed(float v, int32_t limit) {
    const float l = static_cast<float>(limit);
    if (v > l) v = l;
    if (v < -l) v = -l;
    return v;
}

}  // namespace

// Turns heading towards desired by turnRate * dt after moving both into the range from -2 pi to 0;
// a desired 1.0 becomes about -5.28. At most one turn is added or taken off, so the inputs must
// already lie within about a turn of that range. Returns the moved desired angle, which the caller
// can compare with heading directly.
double TurnHeading(float& heading, double desired, double turnRate, float dt) {
    double a = desired;
    if (a > 0) a -= 2 * kPi;
    if (heading > 0.0f) heading = static_cast<float>(heading - 2 * kPi);
    if (heading < -2 * kPi) heading = static_cast<float>(heading + 2 * kPi);
    const double gap = std::fabs(heading - a);
    if (gap > 0.1) {
        // The shorter way round: across the wrap when the gap is over half a turn.
        const double s = gap > kPi ? -1.0 : 1.0;
        // A negative step reverses the turn. From heading -0.2 to -6.0 the gap is 5.8, over pi, so
        // heading rises through 0 and is then wrapped down by a full turn.
        const double step = turnRate * s * dt;
        heading = static_cast<float>(heading < a ? heading + step : heading - step);
    }
    return a;
}

void StartBehaviour(SpaceObject& o) {
    switch (o.m_behaviour) {
        case kBehaviourAttack:
        case kBehaviourCoward:
        case kBehaviourHitAndRun:
            o.m_braking = o.m_fleeing = o.m_wandering = 0;
            break;
        case kBehaviourShy:
            o.m_fleeing = 1;
            break;
        case kBehaviourWander:
            NewWanderTarget(o);
            o.m_passive = 1;
            o.m_wandering = 1;
            break;
        case kBehaviourDrift: {
            const int32_t vx = Rand() % 100 - 50;
            o.m_vx = static_cast<float>(vx);
            const int32_t vy = Rand() % 100 - 50;
            o.m_vy = static_cast<float>(vy);
            break;
        }
        case kBehaviourKamikaze:
            o.m_maxSpeed = 120 + Rand() % 50;
            o.m_turnRate = 5.0f;
            // Each call halves the maximum again, so StartBehaviour must run only once for an
            // object.
            o.m_maxHealth /= 2;
            o.m_passive = 1;
            o.m_dash = 1;
            break;
        default:
            break;
    }
}

void OnSpaceObjectHit(SpaceObject& o) {
    switch (o.m_behaviour) {
        case kBehaviourShy:
            o.m_fleeing = 0;
            o.m_braking = 1;
            break;
        case kBehaviourWander:
            o.m_fleeing = o.m_passive = o.m_wandering = 0;
            break;
        case kBehaviourHitAndRun:
            // Hits during a flight do not restart its timer, so steady fire cannot prolong it.
            if (!o.m_fleeing) {
                o.m_fleeTimer = 0.0f;
                o.m_fleeing = 1;
                o.m_braking = 0;
            }
            break;
        default:
            break;
    }
}

void UpdateBehaviour(SpaceObject& o) {
    switch (o.m_behaviour) {
        case kBehaviourWander:
            if (o.m_wandering) {
                const int32_t dx = Trunc(o.m_x) - o.m_targetX;
                const int32_t dy = Trunc(o.m_y) - o.m_targetY;
                // One axis is enough: 10 units off in x and 250 off in y counts as arrived.
                const bool arrived = (dx < kWanderArrival && dx > -kWanderArrival) ||
                                     (dy < kWanderArrival && dy > -kWanderArrival);
                if (arrived) NewWanderTarget(o);
            }
            break;
        case kBehaviourCloseIn:
            o.m_braking = WithinBox(o, kCloseInBox) ? 1 : 0;
            break;
        case kBehaviourCoward:
            // The product is 64-bit so that large health values cannot overflow. With a maximum of
            // 100 the flight starts at 33 (99 < 100) but not at 34 (102).
            if (static_cast<int64_t>(o.m_health) * 3 < o.m_maxHealth) o.m_fleeing = 1;
            break;
        case kBehaviourHitAndRun:
            if (o.m_fleeing) {
                // Counts calls, not seconds: at 0.01 a call the flight lasts about 100 calls.
                o.m_fleeTimer += kFleeStep;
                if (o.m_fleeTimer > 1.0f) o.m_fleeing = 0;
            } else {
                o.m_braking = WithinBox(o, kHitAndRunBox) ? 1 : 0;
            }
            break;
        default:
            break;
    }
}

void SteerSpaceObject(SpaceObject& o, float dt) {
    const PlayerShip& ship = g_playerShip;
    if (!o.m_wandering) {
        o.m_targetX = Trunc(ship.m_x);
        o.m_targetY = Trunc(ship.m_y);
    }
    int32_t tx = o.m_targetX;
    int32_t ty = o.m_targetY;
    if (o.m_behaviour == kBehaviourKamikaze) {
        const int32_t dx = Trunc(o.m_x - tx);
        const int32_t dy = Trunc(o.m_y - ty);
        const double d = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
        // Sitting on the ship there is no far side to aim at: it aims at the ship itself.
        if (d > 0.0) {
            // Aiming 100 units past the ship keeps up the thrust, which grows with distance, right
            // through the impact. From 50 units to the right of a ship at x = 200, dx / d is 1 and
            // the aim is x = 100.
            tx = Trunc(tx - dx / d * kKamikazeOvershoot);
            ty = Trunc(ty - dy / d * kKamikazeOvershoot);
        }
    }
    if (o.m_behaviour == kBehaviourDrift) {
        o.m_heading += dt;
        return;
    }
    double a = AngleBetween(Trunc(o.m_x), Trunc(o.m_y), tx, ty);
    if (o.m_fleeing) a += kPi;
    const double ex = o.m_x - tx;
    const double ey = o.m_y - ty;
    const int32_t dist = Trunc(std::sqrt(ex * ex + ey * ey));
    a = TurnHeading(o.m_heading, a, o.m_turnRate, dt);
    if (std::fabs(o.m_heading - a) < 0.1 && !o.m_fleeing) FireSpaceObjectWeapon(o);

    const double k = static_cast<double>(dist) * dt;
    const double h = o.m_heading;
    const int32_t eighth = o.m_maxSpeed / 8;
    // A dash overwrites the velocity, so no sideways motion survives from earlier frames; the
    // ordinary thrust below is still added.
    if (o.m_dash && !o.m_braking) {
        o.m_vx = static_cast<float>(std::cos(h) * k * o.m_maxSpeed / 4.0);
        o.m_vy = static_cast<float>(-std::sin(h) * k * o.m_maxSpeed / 4.0);
    }
    // Braking pushes backwards along the heading, and eighth makes it stronger than thrust: a top
    // speed of 120 gives a factor of 15. A top speed below 8 gives 0 and no braking at all.
    if (o.m_braking) {
        o.m_vx = static_cast<float>(o.m_vx - eighth * k * std::cos(h));
        o.m_vy = static_cast<float>(o.m_vy + eighth * k * std::sin(h));
    } else {
        o.m_vx = static_cast<float>(o.m_vx + k * std::cos(h));
        o.m_vy = static_cast<float>(o.m_vy - k * std::sin(h));
    }
    if (o.m_dodge && dist < kDodgeDistance) {
        o.m_vx = static_cast<float>(o.m_vx + eighth * k * std::cos(h + kPi / 2));
        o.m_vy = static_cast<float>(o.m_vy - eighth * k * std::sin(h + kPi / 2));
    }
    // Clamped last, so that dash, thrust and dodge together stay within the limit.
    o.m_vx = ClampSpeed(o.m_vx, o.m_maxSpeed);
    o.m_vy = ClampSpeed(o.m_vy, o.m_maxSpeed);

    if (o.m_armed && dt != 0.0f && (g_frameCounter & 3) == 0) {
        const int32_t sx = Trunc(o.m_x - ship.m_x);
        const int32_t sy = Trunc(o.m_y - ship.m_y);
        if (sx < 240 && sx > -240 && sy < 320 && sy > -320) {
            const double e = o.m_engineOffset + 3.0;
            SpawnFirePuff(Trunc(o.m_x - e * std::cos(h)), Trunc(o.m_y + e * std::sin(h)), 0.0f, 0);
        }
    }
}

// Aims 5000 units along the heading, not at the target, so a shot goes where the object points.
void FireSpaceObjectWeapon(SpaceObject& o) {
    const double h = o.m_heading;
    const int32_t ax = Trunc(o.m_x + 5000 * std::cos(h));
    const int32_t ay = Trunc(o.m_y - 5000 * std::sin(h));
    const int32_t mx = Trunc(o.m_x + 2.0);
    const int32_t my = Trunc(o.m_y + 2.0);
    const bool fired = FireEnemyWeapon(o, mx, my, ax, ay);
    if (!fired || !o.m_burst) return;
    // With a burst length of 3 the first shots find counts 0, 1 and 2 and reload after
    // m_burstInterval; the fourth finds 3, resets the count and doubles the reload timer.
    if (o.m_burstCount >= o.m_burstLength) {
        o.m_burstCount = 0.0f;
        o.m_weapon.m_reloadTimer *= 2;
    } else {
        o.m_burstCount += 1.0f;
        o.m_weapon.m_reloadTimer = o.m_burstInterval;
    }
}
