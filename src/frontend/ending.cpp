#include "frontend/ending.h"

int32_t g_endingRace = 0;
int32_t g_endingPhase = 0;

// The scenes come with the ending; until then it shows nothing and a key leaves it.
void InitOutro() {}
void EndingFrame(float) {}
