// The heaviest planet-battle frame: PlanetBattleFrame over the generated program folder's
// pictures with every pool full (256 shots, 256 effects, 15 choppers, 511 ground units), rain,
// fire held and the HUD. The pools are put back before every frame (outside the timing), so each
// frame meets the same full battle.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "battle/battle_frame.h"
#include "battle/battle_outcome.h"
#include "battle/battle_state.h"
#include "battle/choppers.h"
#include "battle/ground_units.h"
#include "battle/guns.h"
#include "battle/level.h"
#include "battle/screen_effects.h"
#include "battle/upgrades.h"
#include "bench_setup.h"
#include "combat/bullets.h"
#include "combat/effects.h"
#include "combat/fly_text.h"
#include "combat/parameters.h"
#include "frontend/settings.h"
#include "shell/game_app.h"
#include "shell/glyph_table_font.h"
#include "shell/image_pack.h"
#include "shell/image_sets.h"
#include "shell/image_sets_battle.h"
#include "shell/input.h"
#include "shell/mode_machine.h"
#include "shell/random.h"
#include "shell/shared_images.h"
#include "space/galaxy.h"

namespace {

// The game code gets this fixed step instead of measured time, so a slow machine simulates the
// same battle as a fast one.
constexpr float kFrameTime = 1.0f / 30.0f;

// The arrays are copies of the game's global pools, not the pools themselves. The constructor
// fills the globals through the game's own spawn functions, Snapshot copies them in here once, and
// Restore writes them back before each timed frame.
struct FullBattle : bench_setup::BenchScreen {
    bool pictures = false;
    Bullet bullets[kBulletCount];
    Effect effects[kEffectCount];
    Chopper choppers[kChopperCount];
    ActiveObject units[kActiveObjectCount];
    Gun guns[kGunCount];
    int32_t unitCount = 0;
    int32_t bulletHighWater = 0;

    // The order matters: pictures, then the level, then the pools, with Snapshot last because it
    // can only keep what is already in the globals.
    FullBattle() {
        LoadPictures();
        // A fixed seed makes the random choices of the setup repeat from run to run.
        SeedRandom(7);

        // Three races on a rainy planet; the level as the game builds it.
        Planet planet;
        for (int32_t r = 0; r < 3; ++r) planet.m_races[r] = r;
        planet.m_background = planet.m_mountain = planet.m_ground = 1;
        planet.m_level = 5;
        planet.m_hasWeather = 1;
        planet.m_weather = kWeatherRain;
        // The planet is stored by value, so it must be complete by now, and g_landingPlanet has to
        // name the same slot.
        g_planets[3] = planet;
        g_landingPlanet = 3;
        g_mode = g_activeMode = kModePlanetBattle;
        g_graphicsQuality = 100;
        g_battleTime = 60.0f;
        g_botDropY = -100.0f;
        InitLevel(planet);
        g_requiredProgress = 1 << 30;  // the battle goes on
        g_botDropY = 5000.0f;          // landed
        Gun& bot = g_guns[0];
        bot.m_hidden = 0;
        bot.m_cannotFire = 0;
        // 1 << 30 is 1073741824, the largest power of two a signed 32-bit integer holds.
        bot.m_health = bot.m_maxHealth = 1 << 30;
        for (int32_t slot = 0; slot < kGunWeaponSlots; ++slot) bot.m_weapons[slot].m_ammo = 100000.0f;
        g_firePrimary = 1;
        g_stylusX = 150;
        g_stylusY = 120;

        FillChoppers();
        FillUnits();
        FillShots();
        FillEffects();
        Snapshot();
    }

    // When the folder is missing, pictures stays false and the constructor carries on, so the
    // battle can still be simulated.
    void LoadPictures() {
        if (!bench_setup::LoadGeneratedProgramFolder()) return;
        LoadBonuses();
        LoadGuns();
        LoadWeaponImages();
        pictures = true;
    }

    static void FillChoppers() {
        // Odd choppers enter at x -70 and even ones at 360, both outside the 240 pixel screen. The
        // max keeps the remainder from dividing by zero when no chopper kinds are loaded.
        for (int32_t k = 0; k < kChopperCount; ++k)
            SpawnChopper(k % 2 ? -70 : 360, 90 + (k * 23) % 100, k % std::max(1, g_chopperKindCount));
        for (Chopper& c : g_choppers) {
            // The pointer difference is the slot number, so slot 0 stands at x 10 and slot 14 at
            // 220.
            c.m_x = 10.0f + 15.0f * static_cast<float>(&c - g_choppers);  // in view
            c.m_health = 1.0e9f;
        }
    }

    // Every kind the battle walks, falls or drives with, spread over the field and unkillable.
    static void FillUnits() {
        const int32_t types[8] = {Infantry,    Infantry, Infantry, Paratrooper,
                                  Paratrooper, Bomb,     Attacker, AttackerStand};
        // One slot fewer than the pool holds is asked for, which leaves a slot free.
        for (int32_t k = 0; k < kActiveObjectCount - 1; ++k) {
            const int32_t type = types[k % 8];
            // 37 and 220 share no factor, so x takes each value from 10 to 229 before it repeats.
            const int32_t x = 10 + (k * 37) % 220;
            const int32_t y = type == Paratrooper || type == Bomb ? 60 + (k * 13) % 180 : g_groundY;
            // Keep them clear of the bot so none ends on it.
            const int32_t away = x > 80 && x < 160 ? x + 90 : x;
            // For k = 3, a paratrooper, x is 10 + 111 = 121, which lies in the bot's band and
            // moves to 211, while y is 60 + 39 = 99.
            const int32_t slot = SpawnActiveObject(away, y, k % 3, type);
            // A negative slot means nothing was spawned, and using it as an index would write
            // outside the pool.
            if (slot < 0) continue;
            ActiveObject& u = g_activeObjects[slot];
            u.m_health = u.m_maxHealth = 1 << 30;
        }
    }

    static void FillShots() {
        ClearBullets();
        const int32_t types[4] = {kBulletStandard, kBulletAimingRocket, kBulletPlasmaMini,
                                  kBulletSimpleRocket};
        // Each i divisible by 8 is also divisible by 4, so the ground enemy's shots are all
        // kBulletStandard: 32 of the 256.
        for (int32_t i = 0; i < kBulletCount; ++i)
            SpawnBullet(types[i % 4], i % 8 == 0 ? kOwnerGroundEnemy : kOwnerPlayer, (i * 37) % 240,
                        30 + (i * 11) % 250, 40.0f, -20.0f, 0.0f, 50.0f, 0.0f, 0, -1, -1);
    }

    static void FillEffects() {
        ClearEffects();
        // The list ends at -1. It is static so that it still exists in later frames if an effect
        // keeps the pointer.
        static const int32_t frames[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, -1};
        const int32_t modes[4] = {kEffectDrawAdditive, kEffectDrawPlain, kEffectDrawAdditive, 0};
        for (int32_t i = 0; i < kEffectCount - 1; ++i)
            SpawnEffect((i * 37) % 240, 20 + (i * 11) % 260, 10.0f, -5.0f, 4, 0.0f, frames, 10.0f,
                        modes[i % 4]);
        // The sprites stop one short of kEffectCount to leave this particle a slot.
        SpawnParticle(120, 160, 0.0f, 0.0f, 0.0f, 255, 255, 255, 0.1f, 100.0f);
    }

    void Snapshot() {
        std::copy(std::begin(g_bullets), std::end(g_bullets), bullets);
        std::copy(std::begin(g_effects), std::end(g_effects), effects);
        std::copy(std::begin(g_choppers), std::end(g_choppers), choppers);
        std::copy(std::begin(g_activeObjects), std::end(g_activeObjects), units);
        std::copy(std::begin(g_guns), std::end(g_guns), guns);
        unitCount = g_activeObjectCount;
        bulletHighWater = g_bulletHighWater;
    }

    // Only globals are written, hence const. Whatever a frame can change and the next one depends
    // on has to be put back here, or later iterations would measure a thinner battle.
    void Restore() const {
        std::copy(std::begin(bullets), std::end(bullets), g_bullets);
        std::copy(std::begin(effects), std::end(effects), g_effects);
        // The copy bypasses the effect functions, so the pool has to be told that its slots
        // changed.
        EffectSlotsChanged();
        std::copy(std::begin(choppers), std::end(choppers), g_choppers);
        std::copy(std::begin(units), std::end(units), g_activeObjects);
        std::copy(std::begin(guns), std::end(guns), g_guns);
        g_activeObjectCount = unitCount;
        g_bulletHighWater = bulletHighWater;
        ClearFlyTexts();
        for (float& level : g_screenEffects) level = 0.0f;
        // A win, loss or pause left from one frame must not carry over into the next.
        g_planetWon = g_planetLost = 0;
        g_paused = 0;
        g_battleTime = 60.0f;
    }
};

// One battle for both benchmarks: the pictures and the level are built once.
FullBattle& Battle() {
    // Built on the first call, by whichever benchmark runs first, and not at all when neither is
    // selected.
    static FullBattle battle;
    return battle;
}

void BM_HeaviestBattleFrame(benchmark::State& state) {
    FullBattle& battle = Battle();
    if (!battle.pictures) state.SetLabel("no generated program folder: nothing is drawn");
    int32_t frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        battle.Restore();
        // The counter moves on although the pools go back, so work done only on some frames, such
        // as the merging every 4th, is averaged in at its true rate.
        g_frameCounter = frame++;
        state.ResumeTiming();
        PlanetBattleFrame(kFrameTime);
        benchmark::DoNotOptimize(battle.screen.m_pixels[0]);
    }
    bench_setup::KeepShotIfAsked(battle.screen);
    // Counted after the last frame without a restore, so shots and units that ended in that one
    // frame are missing from the totals.
    int32_t shots = 0, units = 0;
    for (const Bullet& b : g_bullets) shots += b.m_active;
    for (const ActiveObject& u : g_activeObjects) units += u.m_active;
    state.counters["shots"] = shots;
    state.counters["units"] = units;
}
BENCHMARK(BM_HeaviestBattleFrame)->Unit(benchmark::kMicrosecond);

// The ground units' share: their update (walking, falling, the attackers' rules, contact with
// the guns, merging every 4th frame) and their drawing, over a full pool.
void BM_GroundUnitsFrame(benchmark::State& state) {
    FullBattle& battle = Battle();
    int32_t frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        battle.Restore();
        // The count starts again at 0 here, independent of the other benchmark.
        g_frameCounter = frame++;
        state.ResumeTiming();
        UpdateActiveObjects(kFrameTime);
        DrawActiveObjects(&battle.display);
        benchmark::DoNotOptimize(battle.screen.m_pixels[0]);
    }
}
// The same unit as the whole frame, so the share can be read off directly.
BENCHMARK(BM_GroundUnitsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
