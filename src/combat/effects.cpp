#include "combat/effects.h"

// The pool and the presets are filled in with the effect work; until then nothing is shown.
void ClearEffects() {}
void SpawnEffect(int32_t, int32_t, float, float, int32_t, float, const int32_t*, float, int32_t) {}
void SpawnFlash(int32_t, int32_t, int32_t) {}
void SpawnRocketExplosion(int32_t, int32_t) {}
void SpawnImpactExplosion(int32_t, int32_t, float) {}
void SpawnRocketSmoke(int32_t, int32_t, int32_t) {}
void SpawnFireSpark(int32_t, int32_t, float, float) {}
void SpawnBloodDrop(int32_t, int32_t, int32_t) {}
void SpawnPulsonExplosion(int32_t, int32_t) {}
