#include "frontend/preamble_briefing.h"

#include "shell/mode_machine.h"

namespace {
// The preamble's four pages last 13.4 + 11.4 + 10 + 6 seconds, the briefing's two 11.4 + 8.
constexpr float kPreambleSeconds = 40.8f;
constexpr float kBriefingSeconds = 19.4f;
float g_filmTime = 0.0f;
}  // namespace

// The films' pages come with the story; until then each keeps only its length, and a key still
// skips it after its first 1.5 s.
void LoadPreambleImages() {}
void StartPreamble() {
    g_filmTime = 0.0f;
}

void UpdatePreamble(Rasterizer*, float dt) {
    g_filmTime += dt;
    if (g_filmTime > kPreambleSeconds) g_mode = kModeMainMenu;
}

void DeletePreamble() {}
void LoadBriefing() {}
void ResetBriefing() {
    g_filmTime = 0.0f;
}

void UpdateBriefing(Rasterizer*, float dt) {
    g_filmTime += dt;
    if (g_filmTime > kBriefingSeconds) g_mode = kModeSpace;
}

void DeleteBriefing() {}
