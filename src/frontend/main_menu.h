// The menu plane's main screens and the campaign choices made on them.
#pragma once

#include <cstdint>

// 0 easy, 1 normal, 2 hard.
extern int32_t g_difficulty;
