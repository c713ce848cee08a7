// The millisecond clock. Headless runs use a virtual clock that the loop advances per pass.
#pragma once

#include <cstdint>

// Milliseconds since an arbitrary start, wrapping at 32 bits.
uint32_t GetTimeMs();
void SleepMs(uint32_t milliseconds);

// Kit side: switch to the virtual clock (headless) and move it on.
void UseVirtualClock(uint32_t startMs);
void AdvanceVirtualClock(uint32_t milliseconds);
