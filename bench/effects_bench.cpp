// The effects' share of the heaviest battle frame: a full pool of 256 effects (sprites in both
// layers and a particle) of 32 x 32 pictures, 32 capsules and 24 floating texts, updated and drawn.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

#include "battle/battle_state.h"
#include "bench_setup.h"
#include "combat/bonuses.h"
#include "combat/effects.h"
#include "combat/fly_text.h"
#include "platform/rasterizer.h"
#include "shell/image_sets_battle.h"
#include "shell/mode_machine.h"

namespace {

struct BattleEffects {
    Surface screen;
    Surface sprite;
    Surface capsule;
    Rasterizer display{&screen};
    Effect startEffects[kEffectCount];
    Bonus startBonuses[kBonusCount];

    BattleEffects() {
        screen.AllocatePixels(240, 320);
        display.ResetToBackBuffer();  // the clip takes the screen's size
        sprite.AllocatePixels(32, 32);
        for (int32_t y = 0; y < 32; ++y)
            for (int32_t x = 0; x < 32; ++x)
                sprite.Row(y)[x] = static_cast<uint16_t>((x * 2048 + y * 64) | 1);
        sprite.m_colorKey = 0;
        capsule.AllocatePixels(20, 20);
        capsule.m_colorKey = 0;
        g_mode = kModePlanetBattle;
        g_groundY = 281;
        ClearEffects();
        // Mostly additive flashes and smoke, plain explosions and darkening smoke; the masked race
        // explosions come a few at a time.
        const int32_t modes[16] = {
            kEffectDrawAdditive, kEffectDrawPlain, kEffectDrawAdditive, 0,
            kEffectDrawAdditive, kEffectDrawPlain, kEffectDrawAdditive, 0,
            kEffectDrawAdditive, kEffectDrawPlain, kEffectDrawAdditive, 0,
            kEffectDrawAdditive, kEffectDrawPlain, kEffectDrawAdditive, kEffectDrawMasked};
        static const int32_t frames[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, -1};
        for (int32_t i = 0; i < kEffectCount - 1; ++i)
            SpawnEffect((i * 37) % 240, 20 + (i * 11) % 240, 10.0f, -5.0f, 4, 0.0f, frames, 10.0f,
                        modes[i % 16]);
        SpawnParticle(120, 160, 0.0f, 0.0f, 0.0f, 255, 255, 255, 0.1f, 100.0f);
        std::memcpy(static_cast<void*>(startEffects), g_effects, sizeof startEffects);
        ClearBonuses();
        for (int32_t i = 0; i < kBonusCount; ++i) SpawnBonus(10 + i * 7, 100, 10, 0, 0, i % 9);
        for (Bonus& b : g_bonuses) b.m_age = 1.0f;
        std::memcpy(static_cast<void*>(startBonuses), g_bonuses, sizeof startBonuses);
    }
};

void BM_BattleEffectsFrame(benchmark::State& state) {
    static BattleEffects scene;
    bench_setup::PictureLoan loan;
    for (auto& row : g_effectFrames)
        for (Surface*& s : row) loan.Lend(s, &scene.sprite);
    for (auto& row : g_bonusImages)
        for (Surface*& s : row) loan.Lend(s, &scene.capsule);
    for (Surface*& s : g_bonusFrameImages) loan.Lend(s, &scene.capsule);
    for (auto _ : state) {
        std::memcpy(static_cast<void*>(g_effects), scene.startEffects, sizeof scene.startEffects);
        EffectSlotsChanged();
        std::memcpy(static_cast<void*>(g_bonuses), scene.startBonuses, sizeof scene.startBonuses);
        ClearFlyTexts();
        for (int32_t i = 0; i < kFlyTextCount; ++i) SpawnFlyText(i * 10, 200, 0, -30, u"150", kFlyTextScore);
        UpdateBonuses(0.033f);
        UpdateFlyTexts(0.033f);
        UpdateEffects(0.033f);
        DrawBonuses(&scene.display);
        DrawEffects(&scene.display, 1);
        DrawEffects(&scene.display, 0);
        DrawFlyTexts(&scene.display);
        benchmark::DoNotOptimize(scene.screen.m_pixels[0]);
    }
}
BENCHMARK(BM_BattleEffectsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Spawning into a full sprite pool, as a big battle keeps it: every call finds no slot.
void BM_SpawnEffectFullPool(benchmark::State& state) {
    static const int32_t frames[] = {0, 1, 2, -1};
    ClearEffects();
    for (int32_t i = 0; i < kEffectCount; ++i) SpawnEffect(10, 10, 0.0f, 0.0f, 4, 0.0f, frames, 1.0f, 0);
    for (auto _ : state) {
        SpawnEffect(10, 10, 0.0f, 0.0f, 4, 0.0f, frames, 1.0f, 0);
        benchmark::ClobberMemory();
    }
    ClearEffects();
}
BENCHMARK(BM_SpawnEffectFullPool);

}  // namespace
