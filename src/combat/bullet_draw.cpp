/*
 * Draws each live shot by its type, in slot order, and changes nothing in the shot itself.
 * Rockets, bombs, debris and standard shots are blitted at once at their place relative to the
 * camera. Most plasma types go another way: LeaveEffect hands their current frames to SpawnEffect
 * at the shot's world position, and the shot itself is not blitted. Pictures chosen by an index
 * stored in the shot are bounds-checked first, and a null picture is skipped.
 */
#include "combat/bullet_draw.h"

#include <cmath>
#include <initializer_list>

#include "combat/bullets.h"
#include "combat/effects.h"
#include "frontend/settings.h"
#include "platform/rasterizer.h"
#include "shell/geometry.h"
#include "shell/image_sets.h"
#include "shell/mode_machine.h"
#include "shell/shaders.h"
#include "shell/shared_images.h"

namespace {

// An empty slot, or an index outside the table, draws nothing.
const Surface* EffectFrame(int32_t row, int32_t frame) {
    if (row < 0 || row >= kEffectRows || frame < 0 || frame >= kEffectFrames) return nullptr;
    return g_effectFrames[row][frame];
}

// A sprite number outside the table gives null, which Rotated skips, so such a rocket can still
// show its flame.
const Surface* MissileImage(int32_t sprite) {
    if (sprite < 0 || sprite >= kMissileImageCount) return nullptr;
    return g_missileImages[sprite];
}

// A standard shot carries its picture number in m_target, the field that holds the target id in
// homing shots. Numbers 1 to 9 have their own picture; 0, negative and higher numbers get the main
// gun's.
const Surface* StandardShotImage(int32_t target) {
    switch (target) {
        case 1:
            return g_bulletAddGunImage;
        case 2:
            return g_bulletFlyBotImage;
        case 3:
            return g_bulletDualGunImage;
        case 4:
            return g_bulletDualApartImage;
        case 5:
            return g_bulletTriImage;
        case 6:
            return g_bulletTriApartImage;
        case 7:
            return g_bulletShootgunImage;
        case 8:
            return g_bulletBonusImage;
        case 9:
            return g_gatlingLaserImage;
        default:
            return g_bulletMainGunImage;
    }
}

// Accepts null so that callers can pass a lookup's result straight in.
void Rotated(Rasterizer* display, int32_t x, int32_t y, float angle, const Surface* picture) {
    if (picture) display->BlitRotated(x, y, angle, picture);
}

// The exhaust flame d px behind the shot, drawn additively.
void Flame(Rasterizer* display, const Bullet& b, double behind, int32_t frame) {
    const Surface* flame = EffectFrame(8, frame);
    if (!flame) return;
    const double a = b.m_angle;
    // Screen y grows downwards, so the point behind the shot takes minus the cosine in x but plus
    // the sine in y. At angle 0 with x 100, camera 20, 10 px behind and a flame 8 wide: 100 - 10 -
    // 20 = 70, less 4 puts the left edge at 66.
    const int32_t x = static_cast<int32_t>(b.m_x - behind * std::cos(a) - g_cameraX) - flame->m_width / 2;
    const int32_t y = static_cast<int32_t>(b.m_y + behind * std::sin(a) - g_cameraY) - flame->m_height / 2;
    display->BlitAdditive(x, y, flame);
}

// The plasma shots are seen through an effect left at their position each frame.
void LeaveEffect(const Bullet& b, int32_t row, std::initializer_list<int32_t> frames, float frameTime) {
    if (row < 0 || row >= kEffectRows) return;
    // Must hold the frames and the closing -1. The longest list passed in has four frames, so five
    // entries are used at most.
    int32_t list[kBulletFrameCount];
    int32_t n = 0;
    for (int32_t f : frames) list[n++] = f;
    list[n] = -1;
    // The position stays in world coordinates, without the camera subtracted, unlike the direct
    // blits.
    SpawnEffect(static_cast<int32_t>(b.m_x), static_cast<int32_t>(b.m_y), 0.0f, 0.0f, row, 0.0f, list,
                frameTime, 1000);
}

// Plays frames 0, 1 and 2 and then holds the last one: index 5 still gives 2.
int32_t SphereFrame(const Bullet& b) {
    return b.m_frameIndex < 2 ? b.m_frameIndex : 2;
}

// Looks the frame up in the shot's own list, where the others use the index itself as the frame.
// An index outside the list gives frame 0, not the list's first entry.
int32_t ListedFrame(const Bullet& b) {
    if (b.m_frameIndex < 0 || b.m_frameIndex >= kBulletFrameCount) return 0;
    return b.m_frames[b.m_frameIndex];
}

}  // namespace

void DrawBullets(Rasterizer* display, float dt) {
    if (!display) return;
    const bool effects = dt != 0.0f;
    for (int32_t i = 0; i <= BulletPassEnd(); ++i) {
        const Bullet& b = g_bullets[i];
        if (!b.m_active) continue;
        // Shot and camera are truncated separately: 10.6 and 3.9 give 10 - 3 = 7, where truncating
        // the difference would give 6.
        const int32_t sx = static_cast<int32_t>(b.m_x) - static_cast<int32_t>(g_cameraX);
        const int32_t sy = static_cast<int32_t>(b.m_y) - static_cast<int32_t>(g_cameraY);
        const float a = b.m_angle;
        switch (b.m_type) {
            case kBulletBomb:
                Rotated(display, sx, sy, a, g_bombImage);
                break;
            case kBulletGrenade:
                Rotated(display, sx, sy, a, g_grenadeImage);
                break;
            case kBulletDebris:
                if (b.m_debrisFrame >= 0 && b.m_debrisFrame < kFlinderImageCount &&
                    g_flinderImages[b.m_debrisFrame])
                    display->Blit(sx, sy, g_flinderImages[b.m_debrisFrame]);
                break;
            case kBulletAimingRocket:
                Rotated(display, sx, sy, a, MissileImage(b.m_sprite));
                // FlyHoming sets m_burntOut once the fuel is spent, and the flame goes out with
                // it.
                if (!b.m_burntOut) Flame(display, b, 10.0, 1);
                break;
            case kBulletSimpleRocket:
            case kBulletMirvRocket:
            case kBulletGroundShell:
                // The flame goes first here, so the rocket's picture lies over it.
                Flame(display, b, 10.0, 1);
                Rotated(display, sx, sy, a, MissileImage(b.m_sprite));
                break;
            case kBulletMiniRocketAiming:
                if (!b.m_burntOut) Flame(display, b, 8.0, 2);
                Rotated(display, sx, sy, a, MissileImage(b.m_sprite));
                break;
            case kBulletMiniRocketSimple:
                Rotated(display, sx, sy, a, MissileImage(b.m_sprite));
                break;
            case kBulletStandard:
            case kBulletSpaceStandard: {
                // The heading comes from the velocity, not from m_angle: it is the angle to the
                // point the shot would reach in one second, in whole pixels.
                const float heading =
                    AngleBetween(static_cast<int32_t>(b.m_x), static_cast<int32_t>(b.m_y),
                                 static_cast<int32_t>(b.m_x + b.m_vx), static_cast<int32_t>(b.m_y + b.m_vy));
                const Surface* picture = StandardShotImage(b.m_target);
                Rotated(display, sx, sy, heading, picture);
                if (g_graphicsQuality > 20 && picture) {
                    // A faint copy a little behind gives the shot its streak.
                    display->SetBlending(80);
                    // The copy trails by a 25th of a second of flight: at 250 px/s it lies 10 px
                    // behind.
                    Rotated(display, static_cast<int32_t>(sx - b.m_vx / 25),
                            static_cast<int32_t>(sy - b.m_vy / 25), heading, picture);
                    // The blending level stays set on the display, so without this the pictures
                    // drawn next would be faint too.
                    display->SetBlending(255);
                }
                break;
            }
            case kBulletPlasma:
                if (effects) LeaveEffect(b, b.m_effectSet + 9, {1, 2, 3, 4}, 0.15f);
                break;
            case kBulletPlasmaMini:
                // One frame per call: 2 while the animation is at its first step, 4 at any later
                // one.
                if (effects) LeaveEffect(b, b.m_effectSet + 9, {b.m_frameIndex != 0 ? 4 : 2}, 0.04f);
                break;
            case kBulletIonSphere:
                if (effects) LeaveEffect(b, 8, {SphereFrame(b)}, 0.04f);
                break;
            case kBulletSinusSphere:
                if (effects) LeaveEffect(b, 10, {SphereFrame(b)}, 0.04f);
                break;
            case kBulletGuidedPlasma:
                if (effects) LeaveEffect(b, 8, {SphereFrame(b)}, 0.15f);
                break;
            case kBulletFireShower:
                if (effects) LeaveEffect(b, b.m_effectSet + 12, {ListedFrame(b)}, 0.04f);
                break;
            case kBulletSplitPlasma:
            case kBulletSplitHalf:
                if (effects) LeaveEffect(b, 9, {SphereFrame(b)}, 0.04f);
                break;
            case kBulletPulsonShard: {
                const Surface* picture = EffectFrame(b.m_effectSet, b.m_frameIndex != 0 ? 1 : 0);
                // Blitted directly, so a shard stays visible when dt is 0.
                if (picture) display->BlitRotatedAdditive(sx, sy, a, picture);
                break;
            }
            case kBulletFireStream:
                if (effects) LeaveEffect(b, b.m_effectSet + 15, {ListedFrame(b)}, 0.04f);
                break;
            case kBulletShipPlasma:
                if (effects) LeaveEffect(b, b.m_effectSet, {b.m_frameIndex}, 0.04f);
                break;
            case kBulletPlasmaStorm:
                if (effects) {
                    // Drawn directly like the shards, but still tied to dt so that it vanishes
                    // with the other plasma in a paused frame.
                    const Surface* picture = EffectFrame(b.m_effectSet, b.m_frameIndex);
                    if (picture) DrawCentered(sx, sy, display, picture);
                }
                break;
            default:
                // Types without a case, such as the nukes and alien blood, have no picture of
                // their own; the blood shows through the drops FlyTypeStep spawns.
                break;
        }
    }
}
