// The shots' share of the heaviest battle frame: a full pool of 256 shots flown, tested against
// 15 choppers and 512 ground units, and drawn.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

#include "battle/choppers.h"
#include "battle/ground_units.h"
#include "bench_setup.h"
#include "combat/bullet_draw.h"
#include "combat/bullet_flight.h"
#include "combat/bullet_hits.h"
#include "combat/bullets.h"
#include "combat/weapons.h"
#include "platform/rasterizer.h"
#include "shell/mode_machine.h"
#include "shell/shared_images.h"

namespace {

// Builds its targets by writing the pools directly, without a level or loaded pictures, and keeps
// the full shot pool in start for replay.
struct BattleShots {
    Surface screen;
    Surface shot;
    Rasterizer display{&screen};
    Bullet start[kBulletCount];

    BattleShots() {
        screen.AllocatePixels(240, 320);
        display.ResetToBackBuffer();  // the clip takes the screen's size
        shot.AllocatePixels(5, 5);
        shot.m_colorKey = 0;
        g_mode = kModePlanetBattle;
        g_weaponSets[0].m_bulletStandartDamage = 25;
        g_weaponSets[0].m_aimingRocketDamage = 60;
        for (int32_t i = 0; i < kChopperCount; ++i) {
            Chopper& c = g_choppers[i];
            c.m_active = 1;
            // Steps of 16 with a width of 60 make neighbouring choppers overlap, so one shot can
            // lie within several.
            c.m_x = 16.0f * i;
            c.m_y = 120.0f;
            c.m_width = 60;
            c.m_height = 50;
            c.m_health = 1.0e9f;
            c.m_outlineCount[0] = 4;
            // Four sides need five points: the last repeats the first, so side v runs from point v
            // to v + 1 without wrapping.
            const Point box[5] = {{-25, -45}, {25, -45}, {25, 0}, {-25, 0}, {-25, -45}};
            for (int32_t v = 0; v < 5; ++v) c.m_outline[v][0] = box[v];
        }
        for (int32_t i = 0; i < kActiveObjectCount; ++i) {
            ActiveObject& u = g_activeObjects[i];
            u.m_active = 1;
            u.m_hittable = 1;
            // With 512 units over 240 columns, columns 0 to 31 hold three units and the rest two.
            u.m_x = static_cast<float>(i % 240);
            u.m_y = 281.0f;
            u.m_width = 16;
            u.m_height = 16;
            u.m_health = 1000000000;
            u.m_outlineCount = 4;
            const Point body[5] = {{-7, -14}, {0, -14}, {0, -4}, {-7, -4}, {-7, -14}};
            for (int32_t v = 0; v < 5; ++v) u.m_outline[v] = body[v];
        }
        // The units were not spawned, so the count is set by hand.
        g_activeObjectCount = kActiveObjectCount;
        ClearBullets();
        const int32_t types[4] = {kBulletStandard, kBulletAimingRocket, kBulletPlasmaMini,
                                  kBulletSimpleRocket};
        for (int32_t i = 0; i < kBulletCount; ++i)
            SpawnBullet(types[i % 4], kOwnerPlayer, (i * 37) % 240, 30 + (i * 11) % 200, 40.0f, -20.0f, 0.0f,
                        50.0f, 0.0f, 0, -1, -1);
        std::memcpy(static_cast<void*>(start), g_bullets, sizeof start);
    }
};

void BM_BattleShotsFrame(benchmark::State& state) {
    static BattleShots scene;
    // The loan ends with this function while the static scene lives on, so the lent pictures
    // outlast their stay in the slots.
    bench_setup::PictureLoan loan;
    loan.Lend(g_bulletMainGunImage, &scene.shot);
    for (Surface*& s : g_missileImages) loan.Lend(s, &scene.shot);
    for (auto _ : state) {
        // Without this copy, shots spent in one iteration would be missing from the next. It runs
        // inside the timing, so its cost is part of the result.
        std::memcpy(static_cast<void*>(g_bullets), scene.start, sizeof scene.start);
        // The raw copy covers only the pool, so the high-water mark is reset separately.
        g_bulletHighWater = kBulletCount;
        // Shots move first, so the hit tests and the drawing see the new positions.
        UpdateBullets(0.033f);
        CollideBulletsOnGround(0.033f);
        DrawBullets(&scene.display, 0.033f);
        benchmark::DoNotOptimize(g_bullets[0].m_x);
    }
}
BENCHMARK(BM_BattleShotsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
