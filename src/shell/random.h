// The game's one random-number generator. Rules of the game depend on exact draws (one chance
// in N, a draw equal to one value), so it keeps the classic range 0..32767 and a fixed recurrence
// on every machine. Where a rule fixes the order of several draws, take them in separate
// statements: C++ does not order function arguments.
#pragma once

#include <cstdint>

constexpr int32_t kRandMax = 32767;

// Seeds the generator (the game seeds it once at start-up from the millisecond clock).
void SeedRandom(uint32_t seed);
// The next number in 0..kRandMax.
int32_t Rand();
