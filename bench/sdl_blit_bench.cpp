// Our sprite blits against SDL's own on the same pictures, in the same run: a disc (about 69 %
// opaque) and a ring (about 28 %), 64 x 64 RGB565 onto a 240 x 320 RGB565 target, keyed, keyed and
// run-length encoded on SDL's side, alpha 128 with and without that encoding, and our additive blit
// against SDL's additive blend mode. Each case first draws one pass of positions both ways and
// compares the pixels where the two rules agree; then it times rounds of blits, ours and SDL's in
// turn, and reports the median time per blit of each and the ratio (SDL's time over ours: above 1
// means ours is faster).
//
// The bench is the only place outside the kit that talks to SDL directly.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/rasterizer.h"

namespace {

constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 320;
constexpr int32_t kSide = 64;
constexpr int32_t kBlitsPerRound = 272;
constexpr int32_t kRounds = 401;

enum class Shape { kDisc, kRing };
enum class Op { kKeyed, kKeyedRle, kAlpha, kAlphaRle, kAdditive };
// Whether our keyed copies may use 32-byte registers; the narrow runs show a processor without them.
enum class Width { kWide, kNarrow };

bool Inside(Shape shape, int32_t x, int32_t y) {
    const int32_t dx = x - 32, dy = y - 32;
    const int32_t r2 = dx * dx + dy * dy;
    return shape == Shape::kDisc ? r2 < 30 * 30 : r2 < 30 * 30 && r2 >= 535;
}

uint16_t SpritePixel(int32_t x, int32_t y) {
    return static_cast<uint16_t>(0x8410 + x * 33 + y);
}

uint16_t BackgroundPixel(int32_t x, int32_t y) {
    return static_cast<uint16_t>((x * 7 + y * 131) ^ (x * y));
}

// Sprites spread over the screen, some cut at the edges (the same walk as the display bench).
int32_t SpriteX(int64_t i) {
    return static_cast<int32_t>((i * 37) % (kWidth + 32)) - 48;
}
int32_t SpriteY(int64_t i) {
    return static_cast<int32_t>((i * 53) % (kHeight + 32)) - 48;
}

struct Case {
    Surface screen;
    Surface sprite;
    Rasterizer display{&screen};
    SDL_Surface* sdlScreen = nullptr;
    SDL_Surface* sdlSprite = nullptr;
    Op op;
    double opaqueShare = 0.0;

    Case(Shape shape, Op which) : op(which) {
        screen.AllocatePixels(kWidth, kHeight);
        display.ResetToBackBuffer();
        sprite.AllocatePixels(kSide, kSide);
        int32_t opaque = 0;
        for (int32_t y = 0; y < kSide; ++y)
            for (int32_t x = 0; x < kSide; ++x) {
                const bool in = Inside(shape, x, y);
                sprite.Row(y)[x] = in ? SpritePixel(x, y) : 0;
                opaque += in ? 1 : 0;
            }
        opaqueShare = static_cast<double>(opaque) / (kSide * kSide);
        sprite.m_colorKey = 0;
        // As the picture loader does once a picture's key is known.
        sprite.IndexOpaqueRuns();

        sdlScreen = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 16, SDL_PIXELFORMAT_RGB565);
        sdlSprite = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 16, SDL_PIXELFORMAT_RGB565);
        if (!sdlScreen || !sdlSprite) return;
        for (int32_t y = 0; y < kSide; ++y)
            std::memcpy(static_cast<uint8_t*>(sdlSprite->pixels) + y * sdlSprite->pitch, sprite.Row(y),
                        kSide * sizeof(uint16_t));
        const bool rle = op == Op::kKeyedRle || op == Op::kAlphaRle;
        SDL_SetColorKey(sdlSprite, SDL_TRUE | (rle ? SDL_RLEACCEL : 0), 0);
        if (op == Op::kAlpha || op == Op::kAlphaRle) {
            SDL_SetSurfaceBlendMode(sdlSprite, SDL_BLENDMODE_BLEND);
            SDL_SetSurfaceAlphaMod(sdlSprite, 128);
            display.SetBlending(128);
        } else if (op == Op::kAdditive) {
            SDL_SetSurfaceBlendMode(sdlSprite, SDL_BLENDMODE_ADD);
        } else {
            SDL_SetSurfaceBlendMode(sdlSprite, SDL_BLENDMODE_NONE);
        }
    }
    ~Case() {
        SDL_FreeSurface(sdlSprite);
        SDL_FreeSurface(sdlScreen);
    }
    Case(const Case&) = delete;
    Case& operator=(const Case&) = delete;

    void Ours(int64_t i) {
        if (op == Op::kAdditive) {
            display.BlitAdditive(SpriteX(i), SpriteY(i), &sprite);
        } else {
            display.Blit(SpriteX(i), SpriteY(i), &sprite);
        }
    }
    void Sdl(int64_t i) {
        SDL_Rect at{SpriteX(i), SpriteY(i), kSide, kSide};
        SDL_BlitSurface(sdlSprite, nullptr, sdlScreen, &at);
    }

    void FillBackgrounds() {
        for (int32_t y = 0; y < kHeight; ++y) {
            uint16_t* ours = screen.Row(y);
            uint16_t* theirs =
                reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(sdlScreen->pixels) + y * sdlScreen->pitch);
            for (int32_t x = 0; x < kWidth; ++x) ours[x] = theirs[x] = BackgroundPixel(x, y);
        }
    }

    // One pass of the positions both ways onto the same background; the pixels that differ.
    int64_t DifferingPixels() {
        FillBackgrounds();
        for (int64_t i = 0; i < 64; ++i) {
            Ours(i);
            Sdl(i);
        }
        int64_t differ = 0;
        for (int32_t y = 0; y < kHeight; ++y) {
            const uint16_t* ours = screen.Row(y);
            const uint16_t* theirs = reinterpret_cast<const uint16_t*>(
                static_cast<const uint8_t*>(sdlScreen->pixels) + y * sdlScreen->pitch);
            for (int32_t x = 0; x < kWidth; ++x) differ += ours[x] != theirs[x] ? 1 : 0;
        }
        return differ;
    }
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <class Fn>
double NanosecondsPerBlit(Fn&& blit) {
    const auto start = std::chrono::steady_clock::now();
    for (int64_t i = 0; i < kBlitsPerRound; ++i) {
        blit(i);
        benchmark::ClobberMemory();
    }
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(end - start).count() / kBlitsPerRound;
}

void BM_VersusSdl(benchmark::State& state, Shape shape, Op op, Width width) {
    SetWideCopiesAllowed(width == Width::kWide);
    struct Restore {
        ~Restore() { SetWideCopiesAllowed(true); }
    } restore;
    Case c(shape, op);
    if (!c.sdlScreen || !c.sdlSprite) {
        state.SkipWithError("SDL could not make the surfaces");
        return;
    }
    // Same pixels where the rules agree: a colour key is a colour key, and SDL's run-length
    // encoded blit at alpha 128 mixes each channel to the lower half of the sum as ours does. Its
    // plain alpha blit widens the channels to eight bits and rounds differently, and its additive
    // blend is a full-strength add where ours is the halved saturating one of the game's glows:
    // there only the time is compared.
    const bool sameRule = op == Op::kKeyed || op == Op::kKeyedRle || op == Op::kAlphaRle;
    const int64_t differ = c.DifferingPixels();
    if (sameRule && differ != 0) {
        state.SkipWithError(("our pixels differ from SDL's: " + std::to_string(differ)).c_str());
        return;
    }
    // Warm up both (SDL encodes its runs on the first blit).
    NanosecondsPerBlit([&](int64_t i) { c.Ours(i); });
    NanosecondsPerBlit([&](int64_t i) { c.Sdl(i); });
    std::vector<double> ours, theirs, ratios;
    bool oursFirst = true;
    for (auto _ : state) {
        double o, t;
        // Alternating which goes first keeps a slow stretch of the shared machine from landing
        // on one side only.
        if (oursFirst) {
            o = NanosecondsPerBlit([&](int64_t i) { c.Ours(i); });
            t = NanosecondsPerBlit([&](int64_t i) { c.Sdl(i); });
        } else {
            t = NanosecondsPerBlit([&](int64_t i) { c.Sdl(i); });
            o = NanosecondsPerBlit([&](int64_t i) { c.Ours(i); });
        }
        oursFirst = !oursFirst;
        ours.push_back(o);
        theirs.push_back(t);
        ratios.push_back(t / o);
    }
    state.counters["ours_ns"] = Median(ours);
    state.counters["sdl_ns"] = Median(theirs);
    state.counters["vs_sdl"] = Median(ratios);
    state.counters["opaque_pct"] = 100.0 * c.opaqueShare;
    state.SetLabel(sameRule ? "pixels equal"
                            : "rules differ in " + std::to_string(differ) + " pixels, time only");
}

void RegisterAll() {
    struct Named {
        const char* name;
        Op op;
    };
    const Named ops[] = {{"keyed", Op::kKeyed},
                         {"keyed_rle", Op::kKeyedRle},
                         {"alpha128", Op::kAlpha},
                         {"alpha128_rle", Op::kAlphaRle},
                         {"additive", Op::kAdditive}};
    const std::pair<const char*, Shape> shapes[] = {{"disc", Shape::kDisc}, {"ring", Shape::kRing}};
    for (const auto& [shapeName, shape] : shapes) {
        for (const Named& o : ops) {
            const std::string name = std::string("BM_VersusSdl/") + o.name + "/" + shapeName;
            benchmark::RegisterBenchmark(name.c_str(), BM_VersusSdl, shape, o.op, Width::kWide)
                ->Iterations(kRounds)
                ->Unit(benchmark::kMicrosecond);
        }
        // The opaque copies once more in 16-byte registers only.
        for (const Named& o : {ops[0], ops[1]}) {
            const std::string name = std::string("BM_VersusSdl/") + o.name + "_narrow/" + shapeName;
            benchmark::RegisterBenchmark(name.c_str(), BM_VersusSdl, shape, o.op, Width::kNarrow)
                ->Iterations(kRounds)
                ->Unit(benchmark::kMicrosecond);
        }
    }
}

const bool g_registered = (RegisterAll(), true);

}  // namespace
