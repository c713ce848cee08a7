// The display's hot operations on the 240 x 320 back buffer, in pixels per second.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/rasterizer.h"
#include "shell/shaders.h"

namespace {

constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 320;

// A round sprite on a black key, like the game's ships and explosions (64 x 64) or the worms'
// segments and the shots (24 x 24 and less).
void MakeSprite(Surface& sprite, int32_t side = 64) {
    sprite.AllocatePixels(side, side);
    const int32_t half = side / 2, radius = side * 15 / 32;
    for (int32_t y = 0; y < side; ++y)
        for (int32_t x = 0; x < side; ++x) {
            const int32_t dx = x - half, dy = y - half;
            sprite.Row(y)[x] =
                dx * dx + dy * dy < radius * radius ? static_cast<uint16_t>(0x8410 + x * 33 + y) : 0;
        }
    sprite.m_colorKey = 0;
}

struct Scene {
    Surface screen;
    Surface sprite;
    Rasterizer display{&screen};
    Scene() {
        screen.AllocatePixels(kWidth, kHeight);
        display.ResetToBackBuffer();
        display.Clear(0x2104);
        MakeSprite(sprite);
    }
};

// Sprites spread over the screen (a few cut at the edges), as a busy frame draws them.
int32_t SpriteX(int64_t i) {
    return static_cast<int32_t>((i * 37) % (kWidth + 32)) - 48;
}
int32_t SpriteY(int64_t i) {
    return static_cast<int32_t>((i * 53) % (kHeight + 32)) - 48;
}

void BM_BlitKeyed(benchmark::State& state) {
    Scene s;
    int64_t i = 0;
    for (auto _ : state) {
        s.display.Blit(SpriteX(i), SpriteY(i), &s.sprite);
        ++i;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 64 * 64);
}
BENCHMARK(BM_BlitKeyed);

void BM_BlitKeyedAlpha(benchmark::State& state) {
    Scene s;
    s.display.SetBlending(128);
    int64_t i = 0;
    for (auto _ : state) {
        s.display.Blit(SpriteX(i), SpriteY(i), &s.sprite);
        ++i;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 64 * 64);
}
BENCHMARK(BM_BlitKeyedAlpha);

void BM_BlitShader(benchmark::State& state) {
    Scene s;
    s.display.SetShader(&g_additiveShader);
    int64_t i = 0;
    for (auto _ : state) {
        s.display.Blit(SpriteX(i), SpriteY(i), &s.sprite);
        ++i;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 64 * 64);
}
BENCHMARK(BM_BlitShader);

void BM_Clear(benchmark::State& state) {
    Scene s;
    uint16_t color = 0;
    for (auto _ : state) {
        s.display.Clear(color++);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_Clear);

void BM_BlitAdditive(benchmark::State& state) {
    Scene s;
    int64_t i = 0;
    for (auto _ : state) {
        s.display.BlitAdditive(SpriteX(i), SpriteY(i), &s.sprite);
        ++i;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 64 * 64);
}
BENCHMARK(BM_BlitAdditive);

// The sprite as its own mask, as the effect pool draws the race effects.
void BM_BlitMasked(benchmark::State& state) {
    Scene s;
    int64_t i = 0;
    for (auto _ : state) {
        s.display.BlitMasked(SpriteX(i), SpriteY(i), &s.sprite, &s.sprite);
        ++i;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 64 * 64);
}
BENCHMARK(BM_BlitMasked);

void BM_BlitRotated(benchmark::State& state) {
    Scene s;
    int64_t i = 0;
    for (auto _ : state) {
        s.display.BlitRotated(SpriteX(i) + 32, SpriteY(i) + 32, 0.1f * static_cast<float>(i % 63), &s.sprite);
        ++i;
        benchmark::ClobberMemory();
    }
    // Counted as the sprite's own pixels, like the plain blits.
    state.SetItemsProcessed(state.iterations() * 64 * 64);
}
BENCHMARK(BM_BlitRotated);

// The space frame's rotated pictures are mostly small: many short rows.
void BM_BlitRotatedSmall(benchmark::State& state) {
    Scene s;
    Surface small;
    MakeSprite(small, 24);
    int64_t i = 0;
    for (auto _ : state) {
        s.display.BlitRotated(SpriteX(i) + 12, SpriteY(i) + 12, 0.1f * static_cast<float>(i % 63), &small);
        ++i;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 24 * 24);
}
BENCHMARK(BM_BlitRotatedSmall);

void BM_BlitRotatedSmooth(benchmark::State& state) {
    Scene s;
    int64_t i = 0;
    for (auto _ : state) {
        s.display.BlitRotatedSmooth(SpriteX(i) + 32, SpriteY(i) + 32, 0.1f * static_cast<float>(i % 63),
                                    &s.sprite);
        ++i;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 64 * 64);
}
BENCHMARK(BM_BlitRotatedSmooth);

void BM_TintAdditive(benchmark::State& state) {
    Scene s;
    for (auto _ : state) {
        s.display.TintAdditive(40, 0, 0);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_TintAdditive);

}  // namespace

BENCHMARK_MAIN();
