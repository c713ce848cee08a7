/*
 * Runs a fixed pool of short-lived visuals, animated sprites and fading particles, shown over
 * space flight and the planet battle. SpawnEffect and SpawnParticle fill slots in g_effects, and
 * the presets further down choose picture rows, frame lists and speeds for them. UpdateEffects
 * then ages the slots and frees finished ones, while DrawEffects paints one layer per call.
 * Positions are world pixels, and the camera is subtracted only when drawing. Two presets also
 * start real shots through SpawnBullet. Whatever clears m_active must also keep g_firstFreeHint
 * true, through Free, ClearEffects or EffectSlotsChanged.
 */
#include "combat/effects.h"

#include <cmath>

#include "battle/battle_state.h"
#include "combat/bullets.h"
#include "combat/saturating.h"
#include "frontend/settings.h"
#include "shell/image_sets.h"
#include "shell/mode_machine.h"
#include "shell/random.h"
#include "shell/sounds.h"

// Sprites and particles share these slots; m_isParticle decides how a slot is updated and drawn.
Effect g_effects[kEffectCount];

namespace {

// Sprites never take the last slot, so a particle always finds room behind a full sprite pool.
constexpr int32_t kSpriteSlots = kEffectCount - 1;

// Every slot below this one is active, so the search for the first free slot starts here. Taking
// a slot moves it past the slot; freeing one pulls it back. A pool kept full ends every search at
// once instead of walking all its slots.
int32_t g_firstFreeHint = 0;

int32_t FirstFreeSlot(int32_t limit) {
    int32_t slot = g_firstFreeHint;
    while (slot < limit && g_effects[slot].m_active) ++slot;
    // Every slot the search passed is active, whether or not it found a free one.
    g_firstFreeHint = slot;
    return slot;
}

void Free(Effect& e, int32_t slot) {
    e.m_active = 0;
    // Only a slot below the hint moves it. Freeing one at or above it leaves the promise about the
    // lower slots intact.
    if (slot < g_firstFreeHint) g_firstFreeHint = slot;
}

int32_t Trunc(float v) {
    return SaturatingTrunc(v);
}

// The picture of a sprite's current frame, or nothing for an empty slot or a list out of range.
const Surface* EffectPicture(const Effect& e) {
    if (e.m_imageSet < 0 || e.m_imageSet >= kEffectRows) return nullptr;
    if (e.m_frameIndex < 0 || e.m_frameIndex >= kEffectFrameListLength) return nullptr;
    // The -1 that ends a list is rejected by the next test, so a sprite standing on its terminator
    // draws nothing.
    const int32_t frame = e.m_frames[e.m_frameIndex];
    if (frame < 0 || frame >= kEffectFrames) return nullptr;
    return g_effectFrames[e.m_imageSet][frame];
}

void DrawParticle(Rasterizer* display, const Effect& e) {
    // Packs the colour as 5-6-5 bits, so each component must lie within 0 to 255 or it spills into
    // its neighbour. For example 100, 255, 100 gives 12, 63, 12, packed as 0x67EC.
    const uint16_t colour =
        static_cast<uint16_t>((e.m_red >> 3) << 11 | (e.m_green >> 2) << 5 | e.m_blue >> 3);
    const int32_t sx = Trunc(e.m_x - g_cameraX);
    const int32_t sy = Trunc(e.m_y - g_cameraY);
    display->SetPixel(sx, sy, colour);
    // Two opposite corners of the 2 by 2 dot are always set and the other two flicker at random.
    // Drawing therefore takes two numbers from Rand per particle, drawn pixels or not.
    if (Rand() % 2 == 0) display->SetPixel(sx + 1, sy, colour);
    if (Rand() % 2 == 0) display->SetPixel(sx, sy + 1, colour);
    display->SetPixel(sx + 1, sy + 1, colour);
}

void DrawSprite(Rasterizer* display, const Effect& e) {
    const Surface* picture = EffectPicture(e);
    if (!picture) return;
    // Position and camera are truncated separately, unlike for particles. At x 10.2 with the
    // camera at 0.5, a sprite of no width lands on 10 - 0 = 10, while a particle lands on 9.
    const int32_t x = Trunc(e.m_x - static_cast<float>(picture->m_width / 2)) - Trunc(g_cameraX);
    const int32_t y = Trunc(e.m_y - static_cast<float>(picture->m_height / 2)) - Trunc(g_cameraY);
    // Plain and masked are tested before the layer, so those sprites look the same on both layers.
    // Any other mode value adds light on layer 0 and subtracts on layer 1; low graphics quality
    // replaces the adding by an OR.
    if (e.m_drawMode == kEffectDrawPlain) {
        display->Blit(x, y, picture);
    } else if (e.m_drawMode == kEffectDrawMasked) {
        display->BlitMasked(x, y, picture, picture);
    } else if (e.m_layer == 1) {
        display->BlitSubtract(x, y, picture);
    } else if (g_graphicsQuality < 20) {
        display->BlitOr(x, y, picture);
    } else {
        display->BlitAdditive(x, y, picture);
    }
}

// The list a, a+1, ..., b ended by -1.
struct FrameRange {
    // One place more than the longest list, so the closing -1 fits even when the range is cut to
    // kEffectFrameListLength.
    int32_t frames[kEffectFrameListLength + 1];
    FrameRange(int32_t first, int32_t last) {
        int32_t n = 0;
        for (int32_t f = first; f <= last && n < kEffectFrameListLength; ++f) frames[n++] = f;
        frames[n] = -1;
    }
};

constexpr double kPi = 3.1415926535;

double Radians(double degrees) {
    return degrees * kPi / 180.0;
}

void PlayExplosionSound(int32_t index) {
    g_speaker.playSound(g_explosionSounds[index], hssSpeaker::kUnityGain);
}

}  // namespace

void SpawnEffect(int32_t x, int32_t y, float vx, float vy, int32_t imageSet, float gravity,
                 const int32_t* frames, float frameTime, int32_t drawMode) {
    const int32_t slot = FirstFreeSlot(kSpriteSlots);
    if (slot == kSpriteSlots) return;
    // Only the right and the lower side are tested: nothing is launched far past them.
    if (static_cast<float>(x) - g_cameraX > 480.0f || static_cast<float>(y) - g_cameraY > 640.0f) return;
    Effect& e = g_effects[slot];
    e.m_active = 1;
    e.m_x = static_cast<float>(x);
    e.m_y = static_cast<float>(y);
    e.m_vx = vx;
    e.m_vy = vy;
    e.m_gravity = gravity;
    e.m_imageSet = imageSet;
    e.m_frameIndex = 0;
    // The first picture gets its full time before UpdateEffects moves on.
    e.m_frameTimer = frameTime;
    e.m_frameTime = frameTime;
    e.m_isParticle = 0;
    e.m_layer = 0;
    e.m_drawMode = drawMode;
    // Wipes the list of the slot's previous user. With null frames the list stays all -1, so the
    // sprite is never visible and the next UpdateEffects frees it.
    for (int32_t& f : e.m_frames) f = -1;
    // The list is copied, so a caller may pass a local array, as KillBullet does. A list without
    // -1 is cut at the full length.
    for (int32_t i = 0; frames && i < kEffectFrameListLength; ++i) {
        e.m_frames[i] = frames[i];
        if (frames[i] == -1) break;
    }
}

void SpawnParticle(int32_t x, int32_t y, float vx, float vy, float gravity, int32_t red, int32_t green,
                   int32_t blue, float frameTime, float life) {
    const int32_t slot = FirstFreeSlot(kEffectCount);
    if (slot == kEffectCount) return;
    if (static_cast<float>(x) - g_cameraX > 480.0f) return;
    Effect& e = g_effects[slot];
    e.m_active = 1;
    e.m_x = static_cast<float>(x);
    e.m_y = static_cast<float>(y);
    e.m_vx = vx;
    e.m_vy = vy;
    e.m_gravity = gravity;
    e.m_red = red;
    e.m_green = green;
    e.m_blue = blue;
    e.m_frameTime = frameTime;
    e.m_frameTimer = frameTime;
    e.m_life = life;
    e.m_isParticle = 1;
    e.m_layer = 0;
    // A particle keeps to the front layer: no frame index ever equals this mode.
    e.m_frameIndex = 0;
    e.m_drawMode = kEffectDrawAdditive;
}

void UpdateEffects(float dt) {
    const bool battle = g_mode == kModePlanetBattle;
    for (int32_t slot = 0; slot < kEffectCount; ++slot) {
        Effect& e = g_effects[slot];
        if (!e.m_active) continue;
        // Only particles end by their life; a sprite ends when its frame list does.
        e.m_life -= dt;
        if (e.m_isParticle) {
            if (e.m_life < 0.0f) {
                Free(e, slot);
                continue;
            }
            // The fade is a fixed step per call, not scaled by dt: a component of 255 reaches 15
            // after twelve updates and 0 on the thirteenth. Stopping at 0 keeps the packing in
            // DrawParticle valid.
            e.m_red = e.m_red > 20 ? e.m_red - 20 : 0;
            e.m_green = e.m_green > 20 ? e.m_green - 20 : 0;
            e.m_blue = e.m_blue > 20 ? e.m_blue - 20 : 0;
        } else {
            if (e.m_gravity != 0.0f) e.m_vy += e.m_gravity * dt;
            e.m_y += e.m_vy * dt;
            e.m_x += e.m_vx * dt;
            // Animations run at twice their nominal rate.
            e.m_frameTimer -= 2.0f * dt;
            // At most one picture is passed per update and the time left over is dropped. A frame
            // time of 0 thus shows a new picture on each update with a positive dt, and 0.2 holds
            // each for about 0.1 seconds.
            if (e.m_frameTimer < 0.0f) {
                e.m_frameTimer = e.m_frameTime;
                e.m_frameIndex += 1;
            }
            // The index test must come first: a list that fills every place has no -1, and
            // m_frames would be read past its end.
            if (e.m_frameIndex >= kEffectFrameListLength || e.m_frames[e.m_frameIndex] < 0) {
                Free(e, slot);
                continue;
            }
        }
        // In battle, sprites and particles alike vanish once they are more than 10 pixels below
        // the ground line.
        if (battle && e.m_y > static_cast<float>(g_groundY + 10)) {
            Free(e, slot);
            continue;
        }
        // The draw mode doubles as a frame number: a sprite whose mode equals its current index
        // drops to layer 1 and stays there, since only spawning sets the layer back to 0.
        if (e.m_drawMode == e.m_frameIndex) e.m_layer = 1;
    }
}

// Slots are painted in pool order, not by age, as a new effect may take a low slot that was just
// freed.
void DrawEffects(Rasterizer* display, int32_t layer) {
    for (const Effect& e : g_effects) {
        if (!e.m_active || e.m_layer != layer) continue;
        if (e.m_isParticle) {
            DrawParticle(display, e);
        } else {
            DrawSprite(display, e);
        }
    }
}

void ClearEffects() {
    for (Effect& e : g_effects) e.m_active = 0;
    g_firstFreeHint = 0;
}

// For use after slots were changed without going through the functions here. A hint left too high
// would hide free slots below it from every search.
void EffectSlotsChanged() {
    g_firstFreeHint = 0;
}

// --- presets ---

void SpawnFirePuff(int32_t x, int32_t y, float vx, int32_t gravity) {
    static const int32_t kFrames[] = {0, 1, 2, 3, 8, 9, -1};
    SpawnEffect(x, y, vx, 0.0f, 2, static_cast<float>(gravity), kFrames, 0.2f, kEffectDrawAdditive);
}

void SpawnFireSpark(int32_t x, int32_t y, float vx, float vy) {
    static const int32_t kFrames[] = {1, 2, 3, 8, -1};
    SpawnEffect(x, y, vx, vy, 2, 0.0f, kFrames, 0.2f, kEffectDrawAdditive);
}

void SpawnExplosion(int32_t x, int32_t y, float vx) {
    static const int32_t kQuick[] = {0, 2, 4, 6, 8, 10, -1};
    static const int32_t kShort[] = {0, 1, 2, 3, 5, 8, -1};
    static const FrameRange kFull(0, 11);
    // Between 0 and 0.039 seconds, so explosions started together do not play in step.
    const float frameTime = static_cast<float>(Rand() % 40) / 1000.0f;
    const int32_t* frames = kFull.frames;
    if (Rand() % 3 == 0) {
        frames = kQuick;
    } else if (Rand() % 3 == 0) {
        frames = kShort;
    }
    SpawnEffect(x, y, vx, 0.0f, 4, 0.0f, frames, frameTime, kEffectDrawPlain);
    static const FrameRange kFlash(0, 4);
    // The glow stays where it started while the explosion drifts with vx.
    SpawnEffect(x, y, 0.0f, 0.0f, 8, 0.0f, kFlash.frames, 0.25f, kEffectDrawAdditive);
}

void SpawnImpactExplosion(int32_t x, int32_t y, float vx) {
    SpawnExplosion(x - 5, y - 5, vx / 2.0f);
}

void SpawnBigExplosion(int32_t x, int32_t y, float vx) {
    PlayExplosionSound(Rand() % 3);
    SpawnExplosion(x + 15, y + 5, vx / 2.0f);
    // The second burst is 5 pixels per second faster, so the two drift apart. They share the
    // single sound above.
    SpawnExplosion(x + 25, y + 9, vx / 2.0f + 5.0f);
}

void SpawnRaceDeathEffect(int32_t race, int32_t x, int32_t y) {
    if (race < 0 || race > 4) return;
    static const FrameRange kFrames(0, 10);
    const float frameTime = race <= 1 ? static_cast<float>(Rand() % 40) / 1000.0f : 0.04f;
    // Death effects use the odd rows 25 to 33 and SpawnRaceExplosion the even rows 26 to 34, so
    // race 2 has 29 and 30.
    SpawnEffect(x, y, 0.0f, 0.0f, 25 + 2 * race, 0.0f, kFrames.frames, frameTime, kEffectDrawAdditive);
    if (race != 0) return;
    // Four drops of blood round a whole number of radians.
    const int32_t a = Rand();
    for (int32_t k = 0; k < 4; ++k) {
        const double angle = static_cast<double>(a + k);
        // The difference of two rolls scatters each drop by -3 to 3 pixels, mostly near 0.
        const int32_t dx1 = Rand() % 4;
        const int32_t dx2 = Rand() % 4;
        const int32_t dy1 = Rand() % 4;
        const int32_t dy2 = Rand() % 4;
        const int32_t vx = static_cast<int32_t>(std::sin(angle) * 80.0);
        const int32_t vy = static_cast<int32_t>(std::cos(angle) * 80.0);
        SpawnBullet(kBulletAlienBlood, kOwnerPlayer, x + dx1 - dx2, y + dy1 - dy2, static_cast<float>(vx),
                    static_cast<float>(vy), 0.0f, 0.3f, 0.0f, 0, -1, -1);
    }
}

void SpawnRaceExplosion(int32_t race, int32_t x, int32_t y) {
    if (race < 0 || race > 4) return;
    static const FrameRange kFrames(0, 13);
    // Races other than 0 get a frame time of 0 and so run through their pictures one per update.
    const float frameTime = race == 0 ? static_cast<float>(Rand() % 20) / 1000.0f : 0.0f;
    const int32_t mode = (race == 2 || race == 3) ? kEffectDrawAdditive : kEffectDrawMasked;
    SpawnEffect(x, y, 0.0f, 0.0f, 26 + 2 * race, 0.0f, kFrames.frames, frameTime, mode);
}

void SpawnRocketExplosion(int32_t x, int32_t y) {
    static const FrameRange kFrames(0, 9);
    SpawnEffect(x, y, 0.0f, 0.0f, 7, 0.0f, kFrames.frames, 0.01f, kEffectDrawAdditive);
}

void SpawnFlash(int32_t x, int32_t y, int32_t kind) {
    if (kind < 0 || kind > 3) return;
    static const FrameRange kFrames(1, 4);
    // Kinds 0 and 1 share row 8, kinds 2 and 3 row 9. The four pictures last about 0.1 seconds.
    SpawnEffect(x, y, 0.0f, 0.0f, kind <= 1 ? 8 : 9, 0.0f, kFrames.frames, 0.05f, kEffectDrawAdditive);
}

void SpawnRocketSmoke(int32_t bulletType, int32_t x, int32_t y) {
    static const FrameRange kFrames(0, 7);
    // Row 40 serves any bullet type not picked out below.
    int32_t row = 40;
    if (bulletType == kBulletMiniRocketSimple) {
        row = 44;
    } else if (bulletType == kBulletSimpleRocket) {
        row = 42;
    } else if (bulletType == kBulletMirvRocket) {
        row = 41;
    }
    SpawnEffect(x, y, 0.0f, 0.0f, row, 10.0f, kFrames.frames, 0.05f, kEffectDrawAdditive);
}

void SpawnBloodDrop(int32_t kind, int32_t x, int32_t y) {
    // Other kinds leave no drop.
    if (kind != 0) return;
    SpawnParticle(x, y, 0.0f, 0.0f, 12.0f, 100, 255, 100, 0.5f, 0.1f);
}

void SpawnSpaceExplosion(int32_t x, int32_t y) {
    PlayExplosionSound(Rand() % 3);
    // The doubled 1 holds that picture twice as long and gives this list five entries, as many as
    // the blue one.
    static const int32_t kRedOrYellow[] = {1, 1, 2, 3, 4, -1};
    static const FrameRange kBlue(0, 4);
    struct Ring {
        int32_t count;
        int32_t row;
        const int32_t* frames;
        double speed;
        float frameTime;
    };
    // Speed and frame time together set how far a ring spreads: the first flies 220 pixels a
    // second for five pictures of about 0.1 seconds, roughly 110 pixels.
    static const Ring kRings[3] = {{12, 10, kRedOrYellow, 220.0, 0.2f},
                                   {8, 9, kBlue.frames, 180.0, 0.166f},
                                   {12, 8, kRedOrYellow, 280.0, 0.1f}};
    const Ring& ring = kRings[Rand() % 3];
    for (int32_t i = 0; i < ring.count; ++i) {
        const double c = Radians(360.0 * i / ring.count);
        SpawnEffect(x, y, static_cast<float>(std::cos(c) * ring.speed),
                    static_cast<float>(std::sin(c) * ring.speed), ring.row, 0.0f, ring.frames, ring.frameTime,
                    kEffectDrawAdditive);
    }
}

void SpawnPulsonExplosion(int32_t x, int32_t y) {
    static const FrameRange kFrames(0, 12);
    for (int32_t i = 0; i < 6; ++i) {
        const double c = Radians(60.0 * i);
        SpawnEffect(x, y, static_cast<float>(std::cos(c) * 100.0), static_cast<float>(std::sin(c) * 100.0), 5,
                    0.0f, kFrames.frames, 0.0f, kEffectDrawAdditive);
    }
    // Turned by 30 degrees, these six fly through the gaps of the first ring, at twice its speed
    // and with slower pictures.
    for (int32_t i = 0; i < 6; ++i) {
        const double c = Radians(60.0 * i - 30.0);
        SpawnEffect(x, y, static_cast<float>(std::cos(c) * 200.0), static_cast<float>(std::sin(c) * 200.0), 5,
                    0.0f, kFrames.frames, 0.1f, kEffectDrawAdditive);
    }
    // Ten shards, 36 degrees apart, start up to 10 pixels out (260 / 25) in their flight
    // direction. KillBullet ends a shard with a mere flash, so the burst does not set off another.
    for (int32_t i = 0; i < 10; ++i) {
        const double c = Radians(36.0 * i);
        const int32_t vx = static_cast<int32_t>(std::sin(c) * 260.0);
        const int32_t vy = static_cast<int32_t>(std::cos(c) * 260.0);
        // Target 6 draws the shards with effect row 6.
        SpawnBullet(kBulletPulsonShard, kOwnerPlayer, x + vx / 25, y + vy / 25, static_cast<float>(vx),
                    static_cast<float>(vy), 0.0f, 0.8f, 0.0f, 0, 6, -1);
    }
    SpawnRocketExplosion(x, y);
}
