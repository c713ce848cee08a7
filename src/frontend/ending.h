// The ending: the outro picture with its two texts, then one surrender scene per alien race on its
// own landscape (its soldiers marching, its four chopper classes flying past, two bands of text
// and a framed portrait), then the hall of fame.
#pragma once

#include <cstdint>

#include "platform/rasterizer.h"

constexpr int32_t kEndingRaces = 5;

// The race whose scene shows (5 when all are done) and which of its choppers flies (-1 right
// after a scene is set up).
extern int32_t g_endingRace;
extern int32_t g_endingPhase;
// The outro picture phase runs, and its seconds.
extern uint8_t g_outroActive;
extern float g_outroTime;
// Loaded once and kept for the rest of the run.
extern Surface* g_outroImage;

// Each race's landscape picture numbers and the technology mankind gains from it.
struct EndingLandscape {
    int32_t background;
    int32_t mountains;
    int32_t ground;
};
extern const EndingLandscape kEndingLandscapes[kEndingRaces];
extern const char* const kEndingTechnologies[kEndingRaces];
extern const char* const kAlienRaceNames[kEndingRaces];

// Starts the outro picture phase.
void InitOutro();
// A frame of the ending: the outro picture while it runs, else the surrender scene.
void EndingFrame(float dt);
void OutroFrame(float dt);
// The scene of g_endingRace behind the black: its landscape, soldiers and choppers; after the
// last race the hall of fame.
void SetupSurrenderScene();
void DrawSurrenderText(Rasterizer* display);
