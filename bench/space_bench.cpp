// The heaviest space frame: SpaceFrame over the generated program folder's pictures, a new
// campaign entered as the game enters it, then every pool full around the ship: 64 space objects
// of every kind in view, alien bases, a shop station and a teleporter beside it, 256 shots,
// 256 effects, the capsules and the floating texts; the ship firing, the HUD and its radar drawn.
// The pools are put back before every frame (outside the timing), so each frame meets the same
// full sky. A second case draws the same frame with the galaxy map open over it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "battle/screen_effects.h"
#include "bench_setup.h"
#include "combat/bonuses.h"
#include "combat/bullets.h"
#include "combat/effects.h"
#include "combat/fly_text.h"
#include "combat/parameters.h"
#include "frontend/main_menu.h"
#include "frontend/settings.h"
#include "shell/game_app.h"
#include "shell/glyph_table_font.h"
#include "shell/image_pack.h"
#include "shell/image_sets.h"
#include "shell/input.h"
#include "shell/mode_machine.h"
#include "shell/random.h"
#include "shell/shared_images.h"
#include "space/alien_bases.h"
#include "space/galaxy.h"
#include "space/player_ship.h"
#include "space/shop_stations.h"
#include "space/space_frame.h"
#include "space/space_hud.h"
#include "space/space_objects.h"
#include "space/teleporters.h"

namespace {

// Each frame is handed this same step, so what SpaceFrame simulates does not depend on how fast
// the machine runs.
constexpr float kFrameTime = 1.0f / 30.0f;

// The members are a private copy of the game's global pools. The constructor fills the globals
// once and Snapshot copies them in here; Restore, which is const, copies them back before a frame.
// A pool or count added to the scene has to go into both functions, or one frame's changes to it
// leak into the next.
struct FullSky : bench_setup::BenchScreen {
    // Stays false when the picture folder could not be loaded. The constructor then stops before
    // it fills anything, so RunFrames has to test this before it calls Restore.
    bool pictures = false;
    SpaceObject objects[kSpaceObjectCount];
    AlienBase bases[kAlienBaseCount];
    ShopStation stations[kShopStationCount];
    Teleporter teleporters[kTeleporterCount];
    Bullet bullets[kBulletCount];
    Effect effects[kEffectCount];
    Bonus bonuses[kBonusCount];
    PlayerShip ship;
    // In order: space objects, worms, the space object high mark, alien bases, the bullet high
    // water mark, shop stations. Snapshot and Restore address these by index and must agree on it.
    int32_t counts[6] = {};
    float camera[2] = {};

    FullSky() {
        if (!LoadPictures()) return;
        // A fixed seed makes the random choices during the set-up come out the same in every run.
        SeedRandom(7);
        g_graphicsQuality = 100;
        g_difficulty = 2;
        g_galaxySize = 2;
        // A new campaign entered from the main menu, as the game enters space.
        g_activeMode = kModeMainMenu;
        g_mode = kModeSpace;
        // InitMode runs while g_activeMode still names the main menu; the active mode is switched
        // over only afterwards.
        InitMode(kModeSpace);
        g_activeMode = kModeSpace;
        g_frameCounter = 1;

        PlayerShip& s = g_playerShip;
        s.m_active = 1;
        s.m_stateTimer = 10.0f;
        // 1 << 30 is over a billion points, far more than a frame of hits should take off, and it
        // still fits an int32_t.
        s.m_hull = s.m_maxHull = 1 << 30;
        for (Weapon& w : s.m_weapons) w.m_ammo = 100000;
        g_firePrimary = 1;
        g_stylusX = 200;
        g_stylusY = 60;
        // Puts the ship at screen position (120, 140). The offsets in the Fill functions are
        // chosen around that point: a shot at cx - 120, cy - 140 lands on the top left pixel.
        g_cameraX = s.m_x - 120.0f;
        g_cameraY = s.m_y - 140.0f;

        // The Fill functions place things around g_playerShip, so they have to follow InitMode and
        // the ship's set-up. Snapshot comes last, because whatever is changed after it is not
        // brought back by Restore.
        FillObjects();
        FillStructures();
        FillShots();
        FillEffects();
        Snapshot();
    }

    bool LoadPictures() {
        if (!bench_setup::LoadGeneratedProgramFolder()) return false;
        LoadPlanetNames(u"planetnames.txt");
        pictures = true;
        return true;
    }

    // Every kind the sky holds, in view of the ship and unkillable: ships of every behaviour,
    // worms, asteroids, wreckage and mines.
    static void FillObjects() {
        ClearSpaceObjects();
        // Indexed by k % 8, so out of every eight spawns three are enemy ships, two are asteroids,
        // and worm, drift and mine get one each.
        const int32_t kinds[8] = {kSpaceObjectEnemyShip, kSpaceObjectEnemyShip, kSpaceObjectEnemyShip,
                                  kSpaceObjectWorm,      kSpaceObjectAsteroid,  kSpaceObjectAsteroid,
                                  kSpaceObjectDrift,     kSpaceObjectMine};
        const float cx = g_playerShip.m_x, cy = g_playerShip.m_y;
        for (int32_t k = 0; k < kSpaceObjectCount; ++k) {
            const int32_t kind = kinds[k % 8];
            // Stepping by 37 modulo 220 scatters the objects without random numbers: k = 6 gives
            // 222 % 220 = 2, so x is cx - 108. The offsets run from -110 to 109 across and from
            // -130 to 119 down, which keeps them on the screen.
            const int32_t x = static_cast<int32_t>(cx) - 110 + (k * 37) % 220;
            const int32_t y = static_cast<int32_t>(cy) - 130 + (k * 53) % 250;
            SpawnSpaceObject(x, y, kind, -1, kind == kSpaceObjectEnemyShip ? k % 8 : -1);
        }
        // Health is raised over the whole pool after spawning, on active slots only. Clearing
        // m_far matters for the report as well, since RunFrames counts only objects that are not
        // far.
        for (SpaceObject& o : g_spaceObjects) {
            if (!o.m_active) continue;
            o.m_health = o.m_maxHealth = 1 << 30;
            o.m_far = 0;
        }
    }

    // Bases, a shop station and a teleporter beside the ship.
    static void FillStructures() {
        const int32_t cx = static_cast<int32_t>(g_playerShip.m_x),
                      cy = static_cast<int32_t>(g_playerShip.m_y);
        // The four bases zigzag around the ship, at offsets (-90, -100), (-30, 80), (30, -100) and
        // (90, 80).
        for (int32_t k = 0; k < 4; ++k) SpawnAlienBase(cx - 90 + 60 * k, cy - 100 + (k % 2) * 180, k % 4);
        for (AlienBase& b : g_alienBases) {
            if (!b.m_active) continue;
            b.m_health = b.m_maxHealth = 1 << 30;
            b.m_far = 0;
        }
        SpawnShopStation(cx + 60, cy + 40);
        // Teleporter 0 is moved here rather than spawned, so with a count of zero there is none
        // beside the ship.
        if (g_teleporterCount > 0) {
            g_teleporters[0].m_x = static_cast<float>(cx - 60);
            g_teleporters[0].m_y = static_cast<float>(cy + 50);
        }
    }

    static void FillShots() {
        ClearBullets();
        const float cx = g_playerShip.m_x, cy = g_playerShip.m_y;
        const int32_t types[4] = {kBulletStandard, kBulletAimingRocket, kBulletPlasmaMini,
                                  kBulletSimpleRocket};
        // Of every four shots the standard one belongs to the enemy and the other three to the
        // player. The steps 37 and 11 spread them: i = 26 gives offsets -118 and -134.
        for (int32_t i = 0; i < kBulletCount; ++i)
            SpawnBullet(types[i % 4], i % 4 == 0 ? kOwnerEnemy : kOwnerPlayer,
                        static_cast<int32_t>(cx) - 120 + (i * 37) % 240,
                        static_cast<int32_t>(cy) - 140 + (i * 11) % 280, 40.0f, -20.0f, 0.0f, 50.0f, 0.0f, 0,
                        -1, -1);
    }

    static void FillEffects() {
        ClearEffects();
        const int32_t cx = static_cast<int32_t>(g_playerShip.m_x),
                      cy = static_cast<int32_t>(g_playerShip.m_y);
        // The list goes out without a length and closes with -1. Being static, it still exists
        // when the effects run in later frames.
        static const int32_t frames[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, -1};
        const int32_t modes[4] = {kEffectDrawAdditive, kEffectDrawPlain, kEffectDrawAdditive, 0};
        // Stops one short of the pool, leaving a slot for the particle spawned after the loop.
        for (int32_t i = 0; i < kEffectCount - 1; ++i)
            SpawnEffect(cx - 120 + (i * 37) % 240, cy - 140 + (i * 11) % 280, 10.0f, -5.0f, 4, 0.0f, frames,
                        10.0f, modes[i % 4]);
        SpawnParticle(cx, cy, 0.0f, 0.0f, 0.0f, 255, 255, 255, 0.1f, 100.0f);
        ClearBonuses();
        for (int32_t i = 0; i < kBonusCount; ++i)
            SpawnBonus(cx - 100 + i * 6, cy + 60, 10, 100, 0, kBonusMoney + i % 3);
    }

    void Snapshot() {
        std::copy(std::begin(g_spaceObjects), std::end(g_spaceObjects), objects);
        std::copy(std::begin(g_alienBases), std::end(g_alienBases), bases);
        std::copy(std::begin(g_shopStations), std::end(g_shopStations), stations);
        std::copy(std::begin(g_teleporters), std::end(g_teleporters), teleporters);
        std::copy(std::begin(g_bullets), std::end(g_bullets), bullets);
        std::copy(std::begin(g_effects), std::end(g_effects), effects);
        std::copy(std::begin(g_bonuses), std::end(g_bonuses), bonuses);
        ship = g_playerShip;
        counts[0] = g_spaceObjectCount;
        counts[1] = g_wormCount;
        counts[2] = g_spaceObjectHighMark;
        counts[3] = g_alienBaseCount;
        counts[4] = g_bulletHighWater;
        counts[5] = g_shopStationCount;
        camera[0] = g_cameraX;
        camera[1] = g_cameraY;
    }

    void Restore(bool mapOpen) const {
        std::copy(std::begin(objects), std::end(objects), g_spaceObjects);
        std::copy(std::begin(bases), std::end(bases), g_alienBases);
        std::copy(std::begin(stations), std::end(stations), g_shopStations);
        std::copy(std::begin(teleporters), std::end(teleporters), g_teleporters);
        std::copy(std::begin(bullets), std::end(bullets), g_bullets);
        std::copy(std::begin(effects), std::end(effects), g_effects);
        // The effect pool has just been overwritten directly, so the effects code must be told
        // before the frame uses it.
        EffectSlotsChanged();
        std::copy(std::begin(bonuses), std::end(bonuses), g_bonuses);
        // The saved ship holds the radar pointer as it was before the first frame. Assigning it
        // back whole would drop a radar made since then, so the current pointer is carried across.
        Surface* radar = g_playerShip.m_radar;  // made once for the run
        g_playerShip = ship;
        g_playerShip.m_radar = radar;
        // Must follow the ship's assignment, which would overwrite it. Both cases share one
        // FullSky, and the next restore undoes the flag.
        if (mapOpen) {
            g_playerShip.m_mapOpen = 1;
            g_playerShip.m_mapY = 0.0f;
        }
        g_spaceObjectCount = counts[0];
        g_wormCount = counts[1];
        g_spaceObjectHighMark = counts[2];
        g_alienBaseCount = counts[3];
        g_bulletHighWater = counts[4];
        g_shopStationCount = counts[5];
        g_cameraX = camera[0];
        g_cameraY = camera[1];
        // The floating texts are rebuilt instead of saved: 24 of them on a diagonal from (-100,
        // -60) to (84, 32) relative to the ship.
        ClearFlyTexts();
        for (int32_t i = 0; i < 24; ++i)
            SpawnFlyText(static_cast<int32_t>(g_playerShip.m_x) - 100 + i * 8,
                         static_cast<int32_t>(g_playerShip.m_y) - 60 + i * 4, 0, -10, u"+250", 0);
        // Flashes and shakes raised by the frame before would otherwise carry over into this one.
        for (float& level : g_screenEffects) level = 0.0f;
        g_attackPanelOpen = 0;
        g_paused = 0;
    }
};

// Built on the first call and shared by both cases and by repeated runs of each, so the costly
// loading happens once and outside the timed loop.
FullSky& Sky() {
    static FullSky sky;
    return sky;
}

void RunFrames(benchmark::State& state, bool mapOpen) {
    FullSky& sky = Sky();
    if (!sky.pictures) {
        state.SkipWithError("no generated program folder");
        return;
    }
    int32_t frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        sky.Restore(mapOpen);
        // The frame number moves on while the pools stand still, so drawing that depends on it
        // goes through its phases.
        g_frameCounter = frame++;
        state.ResumeTiming();
        SpaceFrame(kFrameTime);
        benchmark::DoNotOptimize(sky.screen.m_pixels[0]);
    }
    bench_setup::KeepShotIfAsked(sky.screen);
    // Counted after the last frame, without a restore, so these show what was left of the sky once
    // a frame had run.
    int32_t shots = 0, objects = 0, effects = 0;
    for (const Bullet& b : g_bullets) shots += b.m_active;
    for (const SpaceObject& o : g_spaceObjects) objects += o.m_active && !o.m_far;
    for (const Effect& e : g_effects) effects += e.m_active;
    state.counters["shots"] = shots;
    state.counters["objects"] = objects;
    state.counters["effects"] = effects;
    state.counters["bases"] = g_alienBaseCount;
}

void BM_HeaviestSpaceFrame(benchmark::State& state) {
    RunFrames(state, false);
}
BENCHMARK(BM_HeaviestSpaceFrame)->Unit(benchmark::kMicrosecond);

void BM_SpaceFrameWithGalaxyMap(benchmark::State& state) {
    RunFrames(state, true);
}
BENCHMARK(BM_SpaceFrameWithGalaxyMap)->Unit(benchmark::kMicrosecond);

}  // namespace
