#include "frontend/landing_scene.h"

#include "shell/mode_machine.h"

namespace {
// The film's three phases last 7 + 3 + 5 seconds.
constexpr float kLandingFilmSeconds = 15.0f;
float g_landingFilmTime = 0.0f;
}  // namespace

// The film's pictures and phases come with the cut-scenes; until then it only keeps its length.
void LoadBotLandImages() {}
void StartAnimationBotLand() {
    g_landingFilmTime = 0.0f;
}

void UpdateAnimationBotLand(Rasterizer*, float dt) {
    g_landingFilmTime += dt;
    if (g_landingFilmTime > kLandingFilmSeconds) g_mode = kModePlanetBattle;
}

void DeleteBotLandImages() {}
