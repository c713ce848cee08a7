// The planet battle's shared state.
#pragma once

#include <cstdint>

// The ground line: world y of the landscape's surface.
extern int32_t g_groundY;
