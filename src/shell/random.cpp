/*
 * Steps a 32-bit linear congruential state and returns 15 of its upper bits.
 */
#include "shell/random.h"

namespace {
uint32_t g_randomState = 1;
}

void SeedRandom(uint32_t seed) { g_randomState = seed; }

int32_t Rand() {
    g_randomState = g_randomState * 214013u + 2531011u;
    return static_cast<int32_t>((g_randomState >> 16) & 0x7FFF);
}
