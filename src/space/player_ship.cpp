/*
 * Runs the player's ship through steering, ramming, firing, death, return, drawing and storage.
 * UpdatePlayerShip drives the frame: a living ship collides, moves, steers and then fires, while a
 * destroyed one counts m_stateTimer up from -5, jumps elsewhere at -2.5 and goes back through
 * InitPlayerShip once above 0. Each activation rebuilds the ship from globals such as
 * g_primaryWeaponId and g_armourKind, which DestroyPlayerShip leaves alone when it takes score and
 * money. The two record functions must agree offset by offset.
 */
#include "space/player_ship.h"

#include <cmath>
#include <cstring>

#include "battle/screen_effects.h"
#include "combat/effects.h"
#include "combat/fire_patterns.h"
#include "combat/parameters.h"
#include "combat/record_bytes.h"
#include "combat/saturating.h"
#include "frontend/main_menu.h"
#include "frontend/settings.h"
#include "shell/geometry.h"
#include "shell/image_sets.h"
#include "shell/input.h"
#include "shell/mode_machine.h"
#include "shell/random.h"
#include "shell/shaders.h"
#include "shell/shared_images.h"
#include "shell/sounds.h"
#include "space/alien_bases.h"
#include "space/galaxy.h"
#include "space/space_objects.h"
#include "space/space_shop.h"

PlayerShip g_playerShip;

namespace {

// 1000 squared is 1,000,000, so InitPlayerShip can square a loaded radius without overflowing
// int32_t.
constexpr int32_t kShipRadiusLimit = 1000;

constexpr double kPi = 3.1415926535;
constexpr int32_t kShipHull = 1000;
constexpr int32_t kBasicWeaponId = 44;
constexpr float kRespawnSeconds = -5.0f;
constexpr float kRelocateAt = -2.5f;
constexpr int32_t kNoCoordinate = 999999;
constexpr int32_t kRadarSide = 58;
constexpr int32_t kEffectSetFlames = 8;
constexpr int32_t kEffectSetImplosion = 9;
constexpr int32_t kDebrisPieces = 8;

// The radar lives as long as the program; every ship record points at this one.
Surface* ShipRadar() {
    // A function-local static is built on first use, so the constructor of the global g_playerShip
    // can call this during static initialisation, whatever order the source files are initialised
    // in.
    static Surface radar;
    if (!radar.m_pixels) radar.AllocatePixels(kRadarSide, kRadarSide);
    return &radar;
}

const Weapon& CatalogueWeapon(int32_t id) {
    // An id outside the catalogue, such as -1, yields entry 44 instead of reading past the array.
    const int32_t index = id >= 0 && id < kWeaponCount ? id : kBasicWeaponId;
    return g_weaponSets[0].m_weapons[index];
}

int32_t Trunc(double v) {
    // The double is rounded to float before the truncation, so 2.99999999 comes out as 3, not 2.
    return TruncateParameter(static_cast<float>(v));
}

// Touching, as the ramming tests take it: the squared float differences truncated, against the
// sum of the squared radii.
bool Touches(float dx, float dy, int32_t radiusSqA, int32_t radiusSqB) {
    const auto square = [](float d) {
        const double s = static_cast<double>(d) * d;
        // The cap keeps the sum of two squares at 8.0e18 at most, which int64_t still holds. A NaN
        // fails the comparison and takes the cap too, so it counts as far away.
        return static_cast<int64_t>(s < 4.0e18 ? s : 4.0e18);
    };
    // Adding squared radii gives a shorter reach than adding radii: 30 and 40 give 900 + 1600 =
    // 2500, so the two touch below 50 px, not below 70.
    return square(dx) + square(dy) < static_cast<int64_t>(radiusSqA) + radiusSqB;
}

void RamPuff(const PlayerShip& ship) {
    // Separate statements fix the order of the two draws, x before y; as arguments of one call
    // their order would be unspecified.
    const int32_t ox = Rand() % 21 - 10;
    const int32_t oy = Rand() % 21 - 10;
    SpawnFirePuff(Trunc(ship.m_x) + ox, Trunc(ship.m_y) + oy, 0.0f, 0);
}

void Shake(float level) {
    // The level is replaced, not added to: a base rammed after an asteroid in the same call leaves
    // 3, not 7.
    g_screenEffects[kScreenShake] = level;
}

float Clamp(float v, float limit) {
    if (v > limit) return limit;
    if (v < -limit) return -limit;
    return v;
}

int32_t ClampIndex(int32_t v, int32_t lo, int32_t hi) {
    // Both ends are inclusive, so callers pass the last valid index as hi, not the array size.
    return v < lo ? lo : (v > hi ? hi : v);
}

void DrawShipPicture(int32_t x, int32_t y, float angle, const Surface* picture, Rasterizer* display) {
    if (!picture) return;
    if (g_graphicsQuality < 51)
        display->BlitRotated(x, y, angle, picture);
    else
        display->BlitRotatedSmooth(x, y, angle, picture);
}

}  // namespace

PlayerShip::PlayerShip() : m_radar(ShipRadar()) {}

void InitPlayerShip(PlayerShip& ship, int32_t x, int32_t y, int32_t radius) {
    ship.m_active = 1;
    ship.m_x = static_cast<float>(x);
    ship.m_y = static_cast<float>(y);
    ship.m_radius = radius;
    // Kept beside the radius because the touch tests work on squares; whoever changes one must
    // change the other.
    ship.m_radiusSq = radius * radius;
    ship.m_vx = ship.m_vy = 0.0f;
    ship.m_stateTimer = 0.0f;
    ship.m_bulletOwner = 0;
    ship.m_heading = 0.0f;
    // The count must be 0 before the two appends, since AppendShipWeapon ignores a ship that
    // already has two weapons.
    ship.m_weaponCount = 0;
    AppendShipWeapon(ship, CatalogueWeapon(g_primaryWeaponId));
    AppendShipWeapon(ship, CatalogueWeapon(g_secondaryWeaponId));
    ship.m_bankFrame = 0;
    ship.m_maxHull = ship.m_hull = kShipHull;
    ship.m_armourKind = g_armourKind;
    ship.m_engineKind = g_engineKind;
    BuyShopItem(ship, kShopEngines, ship.m_engineKind);
    BuyShopItem(ship, kShopArmour, ship.m_armourKind);
    // Comes after BuyShopItem so that the doubling acts on the hull as it stands once the armour
    // is fitted. On the plain 1000, easy mode together with difficulty 0 would give 4000.
    ApplyEasyHullFactors(ship);
    // Slot 1 is filled either way; this flag decides whether it may fire. A secondary id of 44
    // leaves the basic gun in the slot but the flag at 0.
    ship.m_hasSecondWeapon = g_secondaryWeaponId > kBasicWeaponId ? 1 : 0;
    if (ship.m_arrivalRing) {
        static const int32_t kFrames[] = {2, 3, 4, -1};
        // Six flames 60 degrees apart, each with a component pair of length 150: k = 1 gives about
        // (130, 75). The respawn move sets m_arrivalRing and it is cleared below, so one move
        // yields one ring.
        for (int32_t k = 0; k < 6; ++k) {
            const double a = k * kPi / 3;
            SpawnEffect(x, y, static_cast<float>(150 * std::sin(a)), static_cast<float>(150 * std::cos(a)),
                        kEffectSetFlames, 0.0f, kFrames, 0.2f, kEffectDrawAdditive);
        }
    }
    ship.m_menuOpen = ship.m_mapOpen = 0;
    ship.m_mapY = ship.m_menuX = -500.0f;
    ship.m_arrivalRing = 0;
    // Rearms the latch for the next death; left at 1, the ship would come back where it was
    // destroyed and without a ring.
    ship.m_relocated = 0;
}

// Multiplies whatever hull it finds, so it must run once per fitting: a second call would double
// again. Maximum and current hull change together, which keeps their ratio.
void ApplyEasyHullFactors(PlayerShip& ship) {
    if (g_easyMode) {
        ship.m_maxHull *= 2;
        ship.m_hull *= 2;
    }
    if (g_difficulty == 0) {
        ship.m_maxHull *= 2;
        ship.m_hull *= 2;
    }
}

void AppendShipWeapon(PlayerShip& ship, const Weapon& weapon) {
    // The count is also the index of the next free slot, so 0 and 1 are the valid values; a third
    // weapon is dropped without notice.
    if (ship.m_weaponCount < 0 || ship.m_weaponCount > 1) return;
    Weapon& slot = ship.m_weapons[ship.m_weaponCount];
    slot = Weapon{};
    slot = weapon;
    ++ship.m_weaponCount;
}

void UpdatePlayerShip(PlayerShip& ship, float dt) {
    if (!ship.m_active && ship.m_stateTimer > kRelocateAt && dt != 0.0f) {
        static const int32_t kFrames[] = {2, -1};
        // The ring closes in on the return point as the timer nears 0. At -1 the radius is 100 px
        // and the angle starts at 1 radian, which gives 10 puffs; a larger countdown starts later
        // in the circle and leaves a wider gap.
        const double r = ship.m_stateTimer * 100.0;
        for (double a = -ship.m_stateTimer; a < 2 * kPi - kPi / 6; a += kPi / 6)
            SpawnEffect(Trunc(ship.m_x + r * std::sin(a)), Trunc(ship.m_y + r * std::cos(a)), 0.0f, 0.0f,
                        kEffectSetImplosion, 0.0f, kFrames, 0.15f, kEffectDrawAdditive);
    }
    ship.m_mapY += ship.m_mapSpeed * 0.06f;
    if (ship.m_mapY > 15.0f) ship.m_mapY = 15.0f;
    // The step is a fixed 0.06 per call, not dt, so the panel still slides while the game stands.
    // OpenGameMenu sets -250 and speed 400: 24 px a call, reaching the stop at 15 on the twelfth.
    ship.m_menuX += ship.m_menuSpeed * 0.06f;
    if (ship.m_menuX > 15.0f) ship.m_menuX = 15.0f;

    if (ship.m_active) {
        // A standing game (menu, map, dialog) neither rams nor fires.
        if (dt != 0.0f) {
            CollidePlayerShip(ship);
            // Movement also uses a fixed step: a speed of 300 gives 9.9 px per call whatever dt
            // is. Collisions were tested just before, at the position the ship had last frame.
            ship.m_x += ship.m_vx * 0.033f;
            ship.m_y += ship.m_vy * 0.033f;
        }
        ship.m_stateTimer += dt;
        ship.m_spareTimer -= dt;
        ship.m_weapons[0].m_reloadTimer -= dt;
        ship.m_weapons[1].m_reloadTimer -= dt;
        // The death ends the frame: a wreck neither flies nor fires.
        if (ship.m_hull < 0) {
            // A hull of exactly 0 still flies. The ramming damage taken above is already counted,
            // so a fatal collision destroys the ship in the same frame.
            DestroyPlayerShip(ship);
            return;
        }
        // Runs with dt 0 as well, so heading and speed still follow the target in a standing game;
        // the position is not advanced.
        FlyPlayerShip(ship, dt);
        if (dt == 0.0f) return;
        // Any stored value other than 1 becomes 0, which keeps the index inside the two weapon
        // slots.
        const int32_t slot = ship.m_activeSlot == 1 ? 1 : 0;
        ship.m_activeSlot = slot;
        // The timer tested belongs to the slot used last, and the slot changes afterwards:
        // following a secondary shot, the primary waits until the secondary's timer is below 0.
        if (g_firePrimary && ship.m_weapons[ship.m_activeSlot].m_reloadTimer < 0.0f) {
            ship.m_activeSlot = 0;
            FirePlayerShip(ship);
        }
        if (g_fireSecondary && ship.m_weapons[ship.m_activeSlot].m_reloadTimer < 0.0f &&
            ship.m_hasSecondWeapon) {
            ship.m_activeSlot = 1;
            FirePlayerShip(ship);
        }
        return;
    }

    ship.m_stateTimer += dt;
    if (ship.m_stateTimer > kRelocateAt && !ship.m_relocated) {
        ship.m_relocated = 1;
        ship.m_arrivalRing = 1;
        // A draw of 0 moves the ship by 1000 and one of 1999 by -999. The latch set above keeps
        // the move to one per death.
        const int32_t jx = 1000 - Rand() % 2000;
        ship.m_x += static_cast<float>(jx);
        const int32_t jy = 1000 - Rand() % 2000;
        ship.m_y += static_cast<float>(jy);
        if (ship.m_x < 240.0f) ship.m_x = 240.0f;
        if (ship.m_y < 320.0f) ship.m_y = 320.0f;
        // The upper limits come last and so win in a small world: at a width of 400 the ship lands
        // at 160, not 240.
        if (ship.m_x > static_cast<float>(g_worldWidth - 240))
            ship.m_x = static_cast<float>(g_worldWidth - 240);
        if (ship.m_y > static_cast<float>(g_worldHeight - 320))
            ship.m_y = static_cast<float>(g_worldHeight - 320);
    }
    // Reuses the ship's own place and radius; the call also refills the hull and sets the timer
    // back to 0, from where it counts time alive.
    if (ship.m_stateTimer > 0.0f) InitPlayerShip(ship, Trunc(ship.m_x), Trunc(ship.m_y), ship.m_radius);
}

void FlyPlayerShip(PlayerShip& ship, float dt) {
    const int32_t tx = ship.m_steerX;
    const int32_t ty = ship.m_steerY;
    ship.m_steerCopyX = tx;
    ship.m_steerCopyY = ty;

    const double a = TurnHeading(ship.m_heading, AngleBetween(Trunc(ship.m_x), Trunc(ship.m_y), tx, ty),
                                 ship.m_turnRate, dt);

    // The sign of this difference picks the bank, one picture per call: beyond 0.3 radians toward
    // 6, below -0.3 toward 0, otherwise back to the level picture 4. Going from level to full bank
    // takes two calls one way and four the other.
    const double u = ship.m_heading - a;
    if (u > 0.3) {
        if (ship.m_bankFrame < kShipBankFrames - 1) ++ship.m_bankFrame;
    } else if (u < -0.3) {
        if (ship.m_bankFrame > 0) --ship.m_bankFrame;
    } else if (ship.m_bankFrame < kShipLevelFrame) {
        ++ship.m_bankFrame;
    } else if (ship.m_bankFrame > kShipLevelFrame) {
        --ship.m_bankFrame;
    }

    const double w = g_reverse ? -0.7 : 1.0;
    const double h = ship.m_heading;
    // Pull grows with the target's distance on each axis: with thrust 100, a target 120 px to the
    // side gives 100. The sign is dropped below, because direction comes from the heading.
    const int32_t rx = Trunc((tx - ship.m_x) / 240.0 * ship.m_thrust * 2);
    const int32_t ry = Trunc((ty - ship.m_y) / 320.0 * ship.m_thrust * 2);
    // Per call the speed gains a fifth of the pull and loses 8 percent to drag. With a pull of 100
    // at heading 0, vx goes from 0 to 20 and then to 38.4; drag alone would balance at 250, so the
    // thrust limit below stops it first.
    ship.m_vx = static_cast<float>(ship.m_vx + std::abs(static_cast<double>(rx)) * w * 0.2 * std::cos(h) -
                                   0.08 * ship.m_vx);
    // The sine is subtracted because y grows downward on the screen while headings turn upward.
    ship.m_vy = static_cast<float>(
        ship.m_vy - (std::abs(static_cast<double>(ry)) * w * 0.2 * std::sin(h) + 0.08 * ship.m_vy));
    // Pushes at right angles to the heading: at heading 0, left takes s from vy and so moves the
    // ship up the screen. Both keys together cancel out.
    const auto strafe = [&ship, h](double s) {
        if (g_strafeLeft) {
            ship.m_vy = static_cast<float>(ship.m_vy - s * std::cos(h));
            ship.m_vx = static_cast<float>(ship.m_vx - s * std::sin(h));
        }
        if (g_strafeRight) {
            ship.m_vy = static_cast<float>(ship.m_vy + s * std::cos(h));
            ship.m_vx = static_cast<float>(ship.m_vx + s * std::sin(h));
        }
    };
    strafe(ship.m_engineKind == 1 ? 30.0 : 80.0);
    if (ship.m_engineKind == 3) {
        // Vector flight: the velocity points where the ship heads, as fast as the target is far.
        const double dx = ship.m_x - tx;
        const double dy = ship.m_y - ty;
        const int32_t d = Trunc(std::sqrt(dx * dx + dy * dy));
        const double k = Trunc(d / 240.0 * ship.m_thrust) * w;
        // Overwrites the speed built above, including the first strafe, which is why strafing is
        // applied again afterwards with 200. Thrust 100 and a target 120 px away give k = 50 and a
        // speed of 100, or -70 in reverse.
        ship.m_vx = static_cast<float>(2 * k * std::cos(h));
        ship.m_vy = static_cast<float>(-2 * k * std::sin(h));
        strafe(200.0);
    }
    const float limit = static_cast<float>(ship.m_thrust);
    // Each axis is limited on its own, so a diagonal flight can reach about 1.41 times the thrust.
    ship.m_vx = Clamp(ship.m_vx, limit);
    ship.m_vy = Clamp(ship.m_vy, limit);

    // The modulus grows with dt: 0.033 gives 1 and a puff on each call, 0.1 gives 3 and a puff
    // about one time in three. The dt test also keeps a standing game from using up random draws.
    if (dt != 0.0f && Rand() % Trunc(dt * 20 + 1) == 0) {
        const int32_t a1 = Rand() % 3;
        const int32_t a2 = Rand() % 3;
        // 17 px behind the ship along its heading; the difference of two draws scatters the puff
        // by up to 2 px, most often by 0.
        const int32_t px = Trunc(ship.m_x - 17 * std::cos(h) + a1 - a2);
        const int32_t b1 = Rand() % 3;
        const int32_t b2 = Rand() % 3;
        const int32_t py = Trunc(ship.m_y + b1 + 17 * std::sin(h) - b2);
        SpawnFirePuff(px, py, 0.0f, 0);
    }

    // Holds the position after this frame's move. The speed on the blocked axis is halved on each
    // call instead of being zeroed, so it dies away while the ship presses against the edge.
    if (ship.m_x < 120.0f) {
        ship.m_x = 120.0f;
        ship.m_vx /= 2;
    }
    if (ship.m_y < 160.0f) {
        ship.m_y = 160.0f;
        ship.m_vy /= 2;
    }
    if (ship.m_x > static_cast<float>(g_worldWidth)) {
        ship.m_x = static_cast<float>(g_worldWidth);
        ship.m_vx /= 2;
    }
    if (ship.m_y > static_cast<float>(g_worldHeight)) {
        ship.m_y = static_cast<float>(g_worldHeight);
        ship.m_vy /= 2;
    }
}

void SetShipSteerTarget(PlayerShip& ship, int32_t screenX, int32_t screenY) {
    if (g_paused) return;
    // Stored as a world point: screen 100 with the camera at 2000 gives 2100. It does not follow
    // the camera until the next call.
    if (screenX != kNoCoordinate) ship.m_steerX = TruncateParameter(static_cast<float>(screenX) + g_cameraX);
    if (screenY != kNoCoordinate) ship.m_steerY = TruncateParameter(static_cast<float>(screenY) + g_cameraY);
}

void DamagePlayerShip(PlayerShip& ship, int32_t damage) {
    // Nothing is destroyed here, so callers can go on using the ship; UpdatePlayerShip acts on the
    // hull later.
    ship.m_hull = SaturatingSub(ship.m_hull, damage);
}

void CollidePlayerShip(PlayerShip& ship) {
    const int32_t last = ClampIndex(g_spaceObjectHighMark, 0, kSpaceObjectCount - 1);
    for (int32_t i = 0; i <= last; ++i) {
        SpaceObject& o = g_spaceObjects[i];
        if (!o.m_active || o.m_far) continue;
        if (o.m_kind == kSpaceObjectWorm) {
            // The loop below includes its end value, hence the limit of one less than the trail's
            // length.
            const int32_t length = ClampIndex(o.m_wormLength, 0, kWormTrailLength - 1);
            // Tests one trail point in six, and each touching point costs 100: a ship lying over
            // three of them loses 300 in one call.
            for (int32_t p = 0; p <= length; p += 6) {
                if (!Touches(o.m_trailX[p] - ship.m_x, o.m_trailY[p] - ship.m_y, o.m_radiusSq,
                             ship.m_radiusSq))
                    continue;
                DamagePlayerShip(ship, 100);
                Shake(3.0f);
                RamPuff(ship);
            }
        } else if (o.m_kind == kSpaceObjectEnemyShip || o.m_kind == kSpaceObjectAsteroid ||
                   o.m_kind == kSpaceObjectDrift) {
            if (!Touches(o.m_x - ship.m_x, o.m_y - ship.m_y, o.m_radiusSq, ship.m_radiusSq)) continue;
            KillSpaceObject(o, false, true);
            // An object already shot below 0 this frame costs nothing and never mends the hull.
            const int64_t left = o.m_health > 0 ? o.m_health : 0;
            // Ramming costs twice the health that remains in the record after KillSpaceObject: 150
            // left costs 300. The 64-bit value keeps the doubling from overflowing.
            ship.m_hull = SaturatingSub(ship.m_hull, 2 * left);
            Shake(4.0f);
        }
    }
    for (AlienBase& base : g_alienBases) {
        if (!base.m_active || base.m_far) continue;
        const auto hit = [&ship, &base]() {
            DamageAlienBase(base, 20);
            DamagePlayerShip(ship, 100);
            RamPuff(ship);
            Shake(3.0f);
        };
        // Each touching circle hits separately, the main one included: two sub-circles plus the
        // main circle cost the ship 300 and deal the base 20 three times. An x offset of -1 ends
        // the list.
        for (const auto& sub : base.m_subCircles) {
            if (sub[0] == -1) break;
            const float cx = base.m_x + static_cast<float>(sub[0]);
            const float cy = base.m_y + static_cast<float>(sub[1]);
            if (Touches(cx - ship.m_x, cy - ship.m_y, base.m_subRadiusSq, ship.m_radiusSq)) hit();
        }
        if (Touches(base.m_x - ship.m_x, base.m_y - ship.m_y, base.m_radiusSq, ship.m_radiusSq)) hit();
    }
}

void FirePlayerShip(PlayerShip& ship) {
    // Leads the ship by a thirtieth of a second, close to the 0.033 step of the movement, plus 2
    // px: a vx of 300 puts the shot 12 px ahead in x.
    const int32_t mx = Trunc(ship.m_vx / 30.0 + ship.m_x + 2);
    const int32_t my = Trunc(ship.m_vy / 30.0 + ship.m_y + 2);
    const double h = ship.m_heading;
    // The aim is a point 5000 px along the heading, not the steering target, so shots go where the
    // nose points.
    const int32_t ax = Trunc(ship.m_x + 5000 * std::cos(h));
    const int32_t ay = Trunc(ship.m_y - 5000 * std::sin(h));
    FireShipWeapon(ship, mx, my, ax, ay, 0.0f);
}

void DestroyPlayerShip(PlayerShip& ship) {
    ship.m_active = 0;
    const int32_t x = Trunc(ship.m_x);
    const int32_t y = Trunc(ship.m_y);
    SpawnExplosion(x - 10, y - 5, 0.0f);
    SpawnExplosion(x + 10, y, 0.0f);
    SpawnExplosion(x + 7, y - 5, 0.0f);
    g_speaker.playSound(g_explosionSounds[3], hssSpeaker::kUnityGain);
    for (int32_t k = 0; k < kDebrisPieces; ++k) SpawnSpaceDebris(x, y);
    g_score = SaturatingSub(g_score, 500);
    ship.m_stateTimer = kRespawnSeconds;
    Shake(5.0f);
    // Keeps between 0.8 and about 0.97 of the money: 1000 becomes 800 to 971.
    const double keep = (Rand() % 20) / 111.0 + 0.8;
    g_money = Trunc(keep * g_money);
    // Tests the amount left after the first cut: below 200 all is lost, otherwise another fifth
    // goes, so 1000 can fall to 800 and then 640.
    if (g_hardMode) g_money = g_money < 200 ? 0 : Trunc(0.8 * g_money);
}

void DrawPlayerShip(const PlayerShip& ship, Rasterizer* display, int32_t shakeX, int32_t shakeY) {
    if (!ship.m_active || !display) return;
    const int32_t x = Trunc(ship.m_x - g_cameraX + shakeX);
    const int32_t y = Trunc(ship.m_y - g_cameraY + shakeY);
    // Hull, armour and engine pictures share this index, so the overlays bank with the hull. Kind
    // 0 has no overlay, which is why the kinds below index with one less.
    const int32_t bank = ClampIndex(ship.m_bankFrame, 0, kShipBankFrames - 1);
    DrawShipPicture(x, y, ship.m_heading, g_shipImages[bank], display);
    if (g_graphicsQuality > 0) {
        if (ship.m_armourKind >= 1 && ship.m_armourKind <= 3)
            DrawShipPicture(x, y, ship.m_heading, g_shipArmourImages[ship.m_armourKind - 1][bank], display);
        if (ship.m_engineKind >= 1 && ship.m_engineKind <= 3)
            DrawShipPicture(x, y, ship.m_heading, g_shipEngineImages[ship.m_engineKind - 1][bank], display);
    }
    const double h = ship.m_heading;
    const Surface* flame = g_effectFrames[kEffectSetFlames][2];
    const Surface* side = g_effectFrames[kEffectSetFlames][3];
    if (g_graphicsQuality < 21) {
        // BlitOr takes a corner, so half the picture's size is subtracted to centre the flame 12
        // px behind the ship.
        if (flame)
            display->BlitOr(Trunc(x - 12 * std::cos(h)) - flame->m_width / 2,
                            Trunc(y + 12 * std::sin(h)) - flame->m_height / 2, flame);
        return;
    }
    DrawCenteredAdditive(Trunc(x - 14 * std::cos(h)), Trunc(y + 14 * std::sin(h)), display, flame);
    // The side flames sit 0.9 radians, about 52 degrees, to either side of straight astern.
    DrawCenteredAdditive(Trunc(x - 14 * std::cos(h + 0.9)), Trunc(y + 1 + 14 * std::sin(h + 0.9)), display,
                         side);
    DrawCenteredAdditive(Trunc(x - 14 * std::cos(h - 0.9)), Trunc(y + 1 + 14 * std::sin(h - 0.9)), display,
                         side);
}

void WritePlayerShipRecord(const PlayerShip& s, uint8_t* out) {
    // Clears the gaps between the fields, such as bytes 48 to 131, so equal ships give equal
    // records.
    std::memset(out, 0, kPlayerShipRecordSize);
    PutI32(out, 4, s.m_active);
    PutF32(out, 8, s.m_stateTimer);
    PutF32(out, 12, s.m_x);
    PutF32(out, 16, s.m_y);
    PutF32(out, 20, s.m_vx);
    PutF32(out, 24, s.m_vy);
    PutF32(out, 28, s.m_heading);
    PutI32(out, 32, s.m_bankFrame);
    PutI32(out, 36, s.m_bulletOwner);
    PutI32(out, 40, s.m_maxHull);
    PutI32(out, 44, s.m_hull);
    PutI32(out, 132, s.m_radiusSq);
    PutI32(out, 136, s.m_radius);
    PutI32(out, 140, s.m_steerX);
    PutI32(out, 144, s.m_steerY);
    PutI32(out, 156, s.m_steerCopyX);
    PutI32(out, 160, s.m_steerCopyY);
    PutF32(out, 164, s.m_spareTimer);
    PutI32(out, 172, s.m_activeSlot);
    WriteWeaponRecord(s.m_weapons[0], out + 176);
    WriteWeaponRecord(s.m_weapons[1], out + 176 + kWeaponRecordSize);
    PutI32(out, 688, s.m_weaponCount);
    PutI32(out, 692, s.m_thrust);
    PutI32(out, 696, s.m_turnRate);
    PutI32(out, 700, s.m_armourKind);
    PutI32(out, 704, s.m_engineKind);
    PutU8(out, 708, s.m_hasSecondWeapon);
    PutU8(out, 709, s.m_arrivalRing);
    PutU8(out, 710, s.m_relocated);
    PutF32(out, 712, s.m_mapY);
    PutU8(out, 716, s.m_mapOpen);
    PutF32(out, 720, s.m_mapSpeed);
    PutF32(out, 724, s.m_menuX);
    PutU8(out, 728, s.m_menuOpen);
    PutF32(out, 732, s.m_menuSpeed);
}

void ReadPlayerShipRecord(PlayerShip& s, const uint8_t* in) {
    s.m_active = GetI32(in, 4);
    s.m_stateTimer = GetF32(in, 8);
    s.m_x = GetF32(in, 12);
    s.m_y = GetF32(in, 16);
    s.m_vx = GetF32(in, 20);
    s.m_vy = GetF32(in, 24);
    s.m_heading = GetF32(in, 28);
    s.m_bankFrame = ClampIndex(GetI32(in, 32), 0, kShipBankFrames - 1);
    s.m_bulletOwner = GetI32(in, 36);
    s.m_maxHull = GetI32(in, 40);
    s.m_hull = GetI32(in, 44);
    s.m_radiusSq = GetI32(in, 132);
    // The respawn squares the radius: held to what a ship picture can be.
    s.m_radius = ClampIndex(GetI32(in, 136), 0, kShipRadiusLimit);
    s.m_steerX = GetI32(in, 140);
    s.m_steerY = GetI32(in, 144);
    s.m_steerCopyX = GetI32(in, 156);
    s.m_steerCopyY = GetI32(in, 160);
    s.m_spareTimer = GetF32(in, 164);
    s.m_activeSlot = ClampIndex(GetI32(in, 172), 0, 1);
    ReadWeaponRecord(s.m_weapons[0], in + 176);
    ReadWeaponRecord(s.m_weapons[1], in + 176 + kWeaponRecordSize);
    s.m_weaponCount = ClampIndex(GetI32(in, 688), 0, 2);
    s.m_thrust = GetI32(in, 692);
    s.m_turnRate = GetI32(in, 696);
    // The drawing indexes the overlay pictures with the kind less one, so a kind above 3 must not
    // get through.
    s.m_armourKind = ClampIndex(GetI32(in, 700), 0, 3);
    s.m_engineKind = ClampIndex(GetI32(in, 704), 0, 3);
    s.m_hasSecondWeapon = GetU8(in, 708);
    s.m_arrivalRing = GetU8(in, 709);
    s.m_relocated = GetU8(in, 710);
    s.m_mapY = GetF32(in, 712);
    s.m_mapOpen = GetU8(in, 716);
    s.m_mapSpeed = GetF32(in, 720);
    s.m_menuX = GetF32(in, 724);
    s.m_menuOpen = GetU8(in, 728);
    s.m_menuSpeed = GetF32(in, 732);

    const float values[] = {s.m_stateTimer, s.m_x,    s.m_y,        s.m_vx,    s.m_vy,       s.m_heading,
                            s.m_spareTimer, s.m_mapY, s.m_mapSpeed, s.m_menuX, s.m_menuSpeed};
    bool finite = true;
    // One unusable value is enough to reset the whole placement, since position, speed and timers
    // depend on each other.
    for (float v : values) finite = finite && IsUsableRecordFloat(v);
    if (!finite) {
        // A ship that cannot be placed goes home and waits there.
        const Planet& earth = g_planets[0];
        // Takes Earth and the world size as they stand now, so both must be loaded before the
        // ship's record is read.
        s.m_x = static_cast<float>(earth.m_active ? earth.m_x : g_worldWidth / 2);
        s.m_y = static_cast<float>(earth.m_active ? earth.m_y : g_worldHeight / 2);
        s.m_vx = s.m_vy = 0.0f;
        s.m_heading = 0.0f;
        // For a destroyed ship, 0 means that the next update with a dt above 0 brings it back.
        s.m_stateTimer = 0.0f;
        s.m_spareTimer = 0.0f;
        s.m_mapY = s.m_menuX = -500.0f;
        s.m_mapSpeed = s.m_menuSpeed = 0.0f;
        // Steering at its own position leaves no distance to cover, so the ship gets no pull and
        // stays.
        s.m_steerX = static_cast<int32_t>(s.m_x);
        s.m_steerY = static_cast<int32_t>(s.m_y);
    }
}
