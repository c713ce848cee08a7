// The ending: the outro picture with its texts, then one surrender scene per alien race, then
// the hall of fame.
#pragma once

#include <cstdint>

// The race whose scene shows (5 when all are done) and which of its choppers flies (-1 right
// after a scene is set up).
extern int32_t g_endingRace;
extern int32_t g_endingPhase;

// Starts the outro picture phase.
void InitOutro();
void EndingFrame(float dt);
